/*
 * Answers the input-module editor's questions about module types: which types are grouped
 * together, their catalogue labels and list entries, which types the type list offers, and where
 * each type's picture and its inputs stand. The picture geometry is derived, not stored.
 * KeysOnPictureOf runs LayoutInterfaceKeys on a blank record of the type, at the place
 * ModulePicturePlace computes. It then turns each visible key's twips box back into pixels
 * relative to the picture. PictureExtent and DrawModulePicture both walk TypesOfPicture and that
 * result, so a change to a layout moves the drawn inputs and the extent with it.
 */
#include "modules/ModuleTypes.h"

#include <algorithm>

#include "ui/Twips.h"
#include "model/Codes.h"
#include "model/Items.h"
#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"

namespace modules {

namespace it = model::itype;

bool IsFixedType(int type) {
  switch (type) {
    case it::Input1To8:
    case it::Input9To16:
    case it::Input17To24:
    case it::Input25To32:
    case it::AnalogInput1And2:
    case it::BoExtension:
    case it::BoseExtension:
    case it::Digital16High:
    case it::QuinoHigh:
    case it::BoseX8High: return true;
    default: return false;
  }
}

// Only the three low halves map to a high half. A high half itself, or any other type, yields 0,
// so a non-zero result marks a type that has a second half.
int SecondHalfOf(int type) {
  switch (type) {
    case it::Digital16Low: return it::Digital16High;
    case it::QuinoLow: return it::QuinoHigh;
    case it::BoseX8Low: return it::BoseX8High;
    default: return 0;
  }
}

// Only extensions map here; a main type yields 0 like every other type.
int MainTypeOfExtension(int type) {
  if (type == it::BoExtension) return it::Beo;
  if (type == it::BoseExtension) return it::Bose;
  return 0;
}

bool IsSensorModule(int type) {
  return type == it::AnalogInput || type == it::AnalogInputBuiltin || type == it::AnalogInput1And2 ||
         type == it::Airzone;
}

bool IsAudioModule(int type) {
  switch (type) {
    case it::AudioAccess:
    case it::Rc5:
    case it::Beo:
    case it::Bose:
    case it::IrAudio:
    case it::Xantech:
    case it::BoseX8Low:
    case it::BoseX8High: return true;
    default: return false;
  }
}

// Order matters here. The sensor test comes first but leaves out AnalogInput1And2, which counts as
// a sensor module yet falls through the audio and alarm tests to 0.
int ZoneClass(int type) {
  if (IsSensorModule(type) && type != it::AnalogInput1And2) return model::fnc::Sensor;
  if (IsAudioModule(type)) return model::fnc::AudioZone;
  if (type == it::AlarmPanel) return model::fnc::SecurityZone;
  return 0;
}

std::string CatalogueLabel(int type) {
  switch (type) {
    case it::Remote: return "VX-RC8";
    case it::Panel2: return "VX-TP2";
    case it::Panel4: return "VX-TP4";
    case it::Panel5Lcd: return "VX-TP5L";
    case it::PanelItaly6: return "VI-TP6";
    case it::Panel8: return "VX-TP8";
    case it::DigitalInput: return "VX-DI8";
    case it::DigitalInputBuiltin: return "VX-DI8B";
    case it::AnalogInput: return "VX-AI8";
    case it::AnalogInputBuiltin: return "VX-AI4B";
    case it::Telephone: return "VX-TEL";
    case it::AudioAccess: return "VX-AUD6";
    case it::Rc5: return "VX-RC5";
    case it::PanelItaly5: return "VI-TP5";
    case it::Input1To8:
    case it::Input9To16:
    case it::Input17To24:
    case it::Input25To32:
    case it::AnalogInput1And2: return "VX-CU";
    case it::Beo: return "VX-BEO";
    case it::AlarmPanel: return "VX-GAL";
    case it::ChipcardReader: return "VX-CCR";
    case it::PanelItaly5Vfd: return "VI-TP5V";
    case it::Bose: return "VX-BOS";
    case it::Palven: return "VX-PLV";
    case it::Digital16Low:
    case it::Digital16High: return "VX-DI16";
    case it::Orvex: return "VX-ORV";
    case it::TvInterface: return "VX-TVI";
    case it::DigitalInputFeedback: return "VX-DI8F";
    case it::ProximityReader: return "VX-PRX";
    case it::IrAudio: return "VX-IRA";
    case it::Xantech: return "VX-XAN";
    case it::QuinoLow:
    case it::QuinoHigh: return "VX-QTW";
    case it::BoseX8Low:
    case it::BoseX8High: return "VX-BX8";
    case it::Airzone: return "VX-AIR";
    case it::BoExtension:
    // An extension's label is its main type's label with a plus sign. MainTypeOfExtension never
    // returns an extension, so the recursion stops after one step.
    case it::BoseExtension: return CatalogueLabel(MainTypeOfExtension(type)) + "+";
    default: return "";
  }
}

std::string TypeEntryText(const model::Env& env, int type) {
  // A type outside the name table, negative ones included, gets an empty name instead of an index
  // past the table.
  const std::string name = type >= 0 && size_t(type) < env.tt.IfcName.size() ? env.tt.IfcName[size_t(type)] : "";
  return CatalogueLabel(type) + model::Sign(env, ": ") + name;
}

std::vector<int> OfferedTypes(const model::ModuleRecord& module, model::Program program) {
  const int type = module.Type;
  // Checked before the fixed types and the category: a remote is offered only its own type.
  if (type == it::Remote) return {it::Remote};
  // Every fixed type gets this same list in this order; the category is not consulted.
  if (IsFixedType(type))
    return {it::Input1To8, it::Input9To16, it::Input17To24,   it::Input25To32, it::AnalogInput1And2,
            it::QuinoHigh, it::BoseX8High, it::Digital16High, it::BoExtension, it::BoseExtension};
  // The other types get a list chosen by the module's category. A few types are added only when
  // the module already has them, so they are offered to themselves alone. For example, a module
  // stored as Rc5 in the audio category gets Rc5 as the seventh entry, after the six audio types
  // and before IrAudio.
  switch (model::InputInterfaceCategory(module, program)) {
    case model::cat::AudioZones: {
      std::vector<int> t = {it::AudioAccess, it::Beo, it::BoExtension, it::Bose, it::BoseExtension, it::BoseX8Low};
      if (type == it::Rc5) t.push_back(it::Rc5);
      t.insert(t.end(), {it::IrAudio, it::Xantech});
      return t;
    }
    case model::cat::SensorZones: {
      // An AIRZONE interface keeps its type: the list offers it to itself only.
      std::vector<int> t = {it::AnalogInputBuiltin, it::AnalogInput};
      if (type == it::Airzone) t.push_back(it::Airzone);
      return t;
    }
    case model::cat::Inputs:
      return {it::Digital16Low, it::DigitalInput, it::DigitalInputFeedback, it::DigitalInputBuiltin};
    default: {
      std::vector<int> t;
      // Panel2 and Panel4 likewise lead the list only for a module that already has that type.
      if (type == it::Panel2) t.push_back(it::Panel2);
      if (type == it::Panel4) t.push_back(it::Panel4);
      t.insert(t.end(), {it::QuinoLow, it::PanelItaly5, it::PanelItaly6, it::Panel8, it::Panel5Lcd, it::PanelItaly5Vfd,
                         it::Orvex, it::Palven, it::ChipcardReader, it::ProximityReader, it::Telephone, it::AlarmPanel,
                         it::TvInterface});
      return t;
    }
  }
}

namespace {

Box PixelBox(int left, int top, int width, int height) {
  return {ui::Twips(left), ui::Twips(top), ui::Twips(width), ui::Twips(height)};
}

}  // namespace

Box PicFotoBox() { return PixelBox(0, 0, kPicFotoWidthPx, kPicFotoHeightPx); }
// The type list sits 8 pixels in from each side and 6 from the top, and is 22 pixels high.
Box CboTypesBox() { return PixelBox(8, 6, kPicFotoWidthPx - 16, 22); }

std::optional<PictureSize> ModulePictureSize(int type) {
  // Each picture is large enough for the inputs its keys stand on; the types whose keys stand
  // at fixed places of the picture box get a picture that reaches them.
  switch (type) {
    case it::Remote: return PictureSize{130, 160};
    case it::Panel2:
    case it::Panel4:
    case it::Panel8: return PictureSize{170, 250};
    case it::Panel5Lcd: return PictureSize{175, 250};
    case it::PanelItaly6: return PictureSize{290, 130};
    case it::DigitalInput: return PictureSize{120, 310};
    case it::DigitalInputBuiltin:
    case it::DigitalInputFeedback: return PictureSize{100, 290};
    case it::AnalogInput: return PictureSize{260, 300};
    case it::AnalogInputBuiltin: return PictureSize{150, 290};
    case it::Telephone: return PictureSize{280, 300};
    case it::AudioAccess:
    case it::Rc5:
    case it::AlarmPanel:
    case it::IrAudio:
    case it::Xantech: return PictureSize{400, 300};
    case it::PanelItaly5: return PictureSize{290, 140};
    case it::Input1To8:
    case it::Input9To16:
    case it::Input17To24: return PictureSize{200, 310};
    case it::Input25To32: return PictureSize{240, 300};
    case it::AnalogInput1And2: return PictureSize{290, 120};
    case it::Beo: return PictureSize{300, 240};
    case it::BoExtension: return PictureSize{200, 230};
    case it::ChipcardReader:
    case it::ProximityReader: return PictureSize{120, 240};
    case it::PanelItaly5Vfd: return PictureSize{330, 160};
    case it::Bose:
    case it::BoseX8Low:
    case it::BoseX8High:
    case it::Airzone: return PictureSize{424, 310};
    case it::BoseExtension: return PictureSize{200, 200};
    case it::Palven: return PictureSize{200, 300};
    case it::Digital16Low:
    case it::Digital16High: return PictureSize{310, 310};
    case it::Orvex: return PictureSize{260, 260};
    case it::TvInterface: return PictureSize{200, 260};
    case it::QuinoLow: return PictureSize{270, 150};
    case it::QuinoHigh: return PictureSize{310, 150};
    default: return std::nullopt;
  }
}

Box ModulePicturePlace(int type) {
  // A type without picture gets a zero size, so PlaceModulePicture places an empty box.
  const PictureSize size = ModulePictureSize(type).value_or(PictureSize{});
  return PlaceModulePicture(PicFotoBox(), CboTypesBox(), ui::Twips(size.width), ui::Twips(size.height));
}

KeysOnPicture KeysOnPictureOf(int type) {
  KeysOnPicture out;
  // A type without picture returns every key empty before any layout is run.
  if (!ModulePictureSize(type)) return out;
  // Only the type is set on a default record, and the layout starts from default buttons, so the
  // result depends on the type alone.
  model::ModuleRecord m;
  m.Type = int16_t(type);
  const Box place = ModulePicturePlace(type);
  const KeyButtons keys = LayoutInterfaceKeys(KeyButtons{}, m, place);
  for (size_t k = 0; k < out.size(); ++k) {
    const KeyButton& b = keys.Toets[k];
    // Only visible keys get an input. The key's twips box is made relative to the picture's
    // corner, converted to pixels and grown by 3 pixels on every side. For example, at 15 twips to
    // a pixel, a key 300 twips wide whose left edge is 150 twips right of the picture gives an
    // input from pixel 7, 26 pixels wide.
    if (b.Visible)
      out[k] = Box{ui::Px(b.Left - place.left) - 3.0, ui::Px(b.Top - place.top) - 3.0, ui::Px(b.Width) + 6.0,
                   ui::Px(b.Height) + 6.0};
  }
  return out;
}

Box PictureExtent(int type) {
  const auto size = ModulePictureSize(type);
  if (!size) return {};
  // A pixel round each input beside the picture keeps its outline inside the box too.
  double left = 0, top = 0, right = size->width, bottom = size->height;
  // The box starts as the picture itself and grows to take in every input of every type that
  // shares the picture, so inputs left of or above the picture make left or top negative.
  for (int t : TypesOfPicture(type))
    for (const std::optional<Box>& k : KeysOnPictureOf(t))
      if (k) {
        left = std::min(left, k->left - 1);
        top = std::min(top, k->top - 1);
        right = std::max(right, k->left + k->width + 1);
        bottom = std::max(bottom, k->top + k->height + 1);
      }
  // Width and height are measured from the possibly negative corner. For example, a picture 200
  // wide with an input reaching from -4 to 20 gives left -5, right 200 and width 205.
  return {left, top, right - left, bottom - top};
}

std::vector<int> TypesOfPicture(int type) {
  // A range test: any type numbered from Input1To8 through Input17To24 gets the three-group list,
  // so their picture draws the inputs of all three.
  if (type >= it::Input1To8 && type <= it::Input17To24) return {it::Input1To8, it::Input9To16, it::Input17To24};
  if (type == it::Digital16Low || type == it::Digital16High) return {it::Digital16Low, it::Digital16High};
  return {type};
}

// Key indices count from 0 and numbers from 1. The high half of a split type goes on at 9, and the
// central unit's later groups at 17 and 25. For example, key 3 of Input17To24 is number 20.
int KeyNumber(int type, int k) {
  switch (type) {
    case it::Input9To16:
    case it::Digital16High:
    case it::QuinoHigh: return k + 9;
    case it::Input17To24: return k + 17;
    case it::Input25To32: return k + 25;
    default: return k + 1;
  }
}

std::string KeyLabel(const model::Env& env, int type, int k) {
  // Button is the default. Digital and analog input types swap in their own message, and the
  // number comes from KeyNumber, so the label follows the module's numbering.
  msg::Id message = msg::ButtonNumber;
  switch (type) {
    case it::DigitalInput:
    case it::DigitalInputBuiltin:
    case it::Input1To8:
    case it::Input9To16:
    case it::Input17To24:
    case it::Input25To32:
    case it::Digital16Low:
    case it::Digital16High:
    case it::DigitalInputFeedback: message = msg::DigitalInputNumber; break;
    case it::AnalogInput:
    case it::AnalogInputBuiltin:
    case it::AnalogInput1And2:
    case it::Airzone: message = msg::AnalogInputNumber; break;
    default: break;
  }
  return model::GetMsg(env, message) + " " + std::to_string(KeyNumber(type, k));
}

}  // namespace modules
