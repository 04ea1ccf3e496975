#include "modules/ModuleTypes.h"

#include <algorithm>

#include "ui/Twips.h"
#include "model/Codes.h"
#include "model/Items.h"
#include "model/MessageSigns.h"

namespace modules {

namespace it = model::itype;

bool IsFixedType(int type) {
  switch (type) {
    case 17: case 18: case 19: case 20: case 21: case 23: case 28: case 31: case 39: case 41: return true;
    default: return false;
  }
}

int SecondHalfOf(int type) {
  switch (type) {
    case it::Digital16Low: return it::Digital16High;
    case it::QuinoLow: return it::QuinoHigh;
    case it::BoseX8Low: return it::BoseX8High;
    default: return 0;
  }
}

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
    case 14: case 15: case 22: case 27: case 36: case 37: case 40: case 41: return true;
    default: return false;
  }
}

int ZoneClass(int type) {
  if (IsSensorModule(type) && type != it::AnalogInput1And2) return model::fnc::Sensor;
  if (IsAudioModule(type)) return model::fnc::AudioZone;
  if (type == it::AlarmPanel) return model::fnc::SecurityZone;
  return 0;
}

std::string CatalogueLabel(int type) {
  switch (type) {
    case 1: return "VX-RC8";
    case 2: return "VX-TP2";
    case 4: return "VX-TP4";
    case 5: return "VX-TP5L";
    case 6: return "VI-TP6";
    case 8: return "VX-TP8";
    case 9: return "VX-DI8";
    case 10: return "VX-DI8B";
    case 11: return "VX-AI8";
    case 12: return "VX-AI4B";
    case 13: return "VX-TEL";
    case 14: return "VX-AUD6";
    case 15: return "VX-RC5";
    case 16: return "VI-TP5";
    case 17: case 18: case 19: case 20: case 21: return "VX-CU";
    case 22: return "VX-BEO";
    case 24: return "VX-GAL";
    case 25: return "VX-CCR";
    case 26: return "VI-TP5V";
    case 27: return "VX-BOS";
    case 29: return "VX-PLV";
    case 30: case 31: return "VX-DI16";
    case 32: return "VX-ORV";
    case 33: return "VX-TVI";
    case 34: return "VX-DI8F";
    case 35: return "VX-PRX";
    case 36: return "VX-IRA";
    case 37: return "VX-XAN";
    case 38: case 39: return "VX-QTW";
    case 40: case 41: return "VX-BX8";
    case 42: return "VX-AIR";
    case 23: case 28: return CatalogueLabel(MainTypeOfExtension(type)) + "+";
    default: return "";
  }
}

std::string TypeEntryText(const model::Env& env, int type) {
  const std::string name = type >= 0 && size_t(type) < env.tt.IfcName.size() ? env.tt.IfcName[size_t(type)] : "";
  return CatalogueLabel(type) + model::Sign(env, ": ") + name;
}

std::vector<int> OfferedTypes(const model::ModuleRecord& module, model::Program program) {
  const int type = module.Type;
  if (type == it::Remote) return {1};
  if (IsFixedType(type)) return {17, 18, 19, 20, 21, 39, 41, 31, 23, 28};
  switch (model::InputInterfaceCategory(module, program)) {
    case model::cat::AudioZones: {
      std::vector<int> t = {14, 22, 23, 27, 28, 40};
      if (type == it::Rc5) t.push_back(15);
      t.insert(t.end(), {36, 37});
      return t;
    }
    case model::cat::SensorZones: {
      // An AIRZONE interface keeps its type: the list offers it to itself only.
      std::vector<int> t = {12, 11};
      if (type == it::Airzone) t.push_back(it::Airzone);
      return t;
    }
    case model::cat::Inputs: return {30, 9, 34, 10};
    default: {
      std::vector<int> t;
      if (type == it::Panel2) t.push_back(2);
      if (type == it::Panel4) t.push_back(4);
      t.insert(t.end(), {38, 16, 6, 8, 5, 26, 32, 29, 25, 35, 13, 24, 33});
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
Box CboTypesBox() { return PixelBox(8, 6, kPicFotoWidthPx - 16, 22); }

std::optional<PictureSize> ModulePictureSize(int type) {
  // Each picture is large enough for the inputs its keys stand on; the types whose keys stand
  // at fixed places of the picture box get a picture that reaches them.
  switch (type) {
    case 1: return PictureSize{130, 160};
    case 2: case 4: case 8: return PictureSize{170, 250};
    case 5: return PictureSize{175, 250};
    case 6: return PictureSize{290, 130};
    case 9: return PictureSize{120, 310};
    case 10: case 34: return PictureSize{100, 290};
    case 11: return PictureSize{260, 300};
    case 12: return PictureSize{150, 290};
    case 13: return PictureSize{280, 300};
    case 14: case 15: case 24: case 36: case 37: return PictureSize{400, 300};
    case 16: return PictureSize{290, 140};
    case 17: case 18: case 19: return PictureSize{200, 310};
    case 20: return PictureSize{240, 300};
    case 21: return PictureSize{290, 120};
    case 22: return PictureSize{300, 240};
    case 23: return PictureSize{200, 230};
    case 25: case 35: return PictureSize{120, 240};
    case 26: return PictureSize{330, 160};
    case 27: case 40: case 41: case 42: return PictureSize{424, 310};
    case 28: return PictureSize{200, 200};
    case 29: return PictureSize{200, 300};
    case 30: case 31: return PictureSize{310, 310};
    case 32: return PictureSize{260, 260};
    case 33: return PictureSize{200, 260};
    case 38: return PictureSize{270, 150};
    case 39: return PictureSize{310, 150};
    default: return std::nullopt;
  }
}

Box ModulePicturePlace(int type) {
  const PictureSize size = ModulePictureSize(type).value_or(PictureSize{});
  return PlaceModulePicture(PicFotoBox(), CboTypesBox(), ui::Twips(size.width), ui::Twips(size.height));
}

KeysOnPicture KeysOnPictureOf(int type) {
  KeysOnPicture out;
  if (!ModulePictureSize(type)) return out;
  model::ModuleRecord m;
  m.Type = int16_t(type);
  const Box place = ModulePicturePlace(type);
  const KeyButtons keys = LayoutInterfaceKeys(KeyButtons{}, m, place);
  for (size_t k = 0; k < out.size(); ++k) {
    const KeyButton& b = keys.Toets[k];
    if (b.Visible)
      out[k] = Box{ui::Px(b.Left - place.left) - 3.0, ui::Px(b.Top - place.top) - 3.0, ui::Px(b.Width) + 6.0,
                   ui::Px(b.Height) + 6.0};
  }
  return out;
}

std::vector<int> TypesOfPicture(int type) {
  if (type >= it::Input1To8 && type <= it::Input17To24) return {17, 18, 19};
  if (type == it::Digital16Low || type == it::Digital16High) return {30, 31};
  return {type};
}

}  // namespace modules
