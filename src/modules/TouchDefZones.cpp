// The security, audio and general data of the input-module editor: the alarm-panel code of a
// key, the audio zone of a key, the module's zones, IR options and the installation's ID code.
#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Codes.h"
#include "model/MessageRanges.h"
#include "model/Messages.h"
#include "model/Slots.h"
#include "modules/ModuleTypes.h"
#include "modules/TouchDefEditor.h"

namespace modules {

namespace fnc = model::fnc;
namespace it = model::itype;
using namespace touchdef;

namespace {

// Indexes into an audio zone's two ZoneSettings bytes. The kind byte gets 1 to 6 from
// StampAudioZone. The zone byte keeps the system number in its top three bits (mask 224) and the
// zone number in its low five bits (mask 31).
constexpr int kIfcKind = 0, kIfcZone = 1;  // the setting bytes of an audio zone

// Appends the entry and tags it with `data` through NewIndex, the index of the item just added, so
// later lookups go by data rather than by position.
void Add(platform::ListControl& list, const std::string& text, int32_t data) {
  list.AddItem(text);
  list.SetItemData(list.NewIndex(), data);
}

// Selects the entry of `data`; none matching, the list shows no selection.
void ShowEntry(platform::ListControl& list, int32_t data) {
  // A linear scan that selects the first entry whose data matches.
  for (int i = 0; i < list.ListCount(); ++i) {
    if (list.ItemData(i) == data) {
      list.SetListIndex(i);
      return;
    }
  }
  list.SetListIndex(-1);
}

// Pads to two digits: 3 gives "03" and 12 gives "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Security.

void TouchDefEditor::InitDataSecurity() {
  // The list holds none (data 0), then five security events tagged 250 to 254, then one code per
  // group, module and input. Odd groups have 16 modules and even groups have 15.
  platform::ListControl& codes = view_.List(CboGalaxy);
  codes.Clear();
  Add(codes, model::GetMsg(env_, msg::NoneChoice), 0);
  // The data of each code is 128*(g-1)+8*m+n. For example g=2, m=3, n=5 shows "2035" with data
  // 157. Groups 1 and 2 fall in 1 to 248, and groups 3 and 4 fall in 257 to 504.
  for (int e = 0; e < 5; ++e) Add(codes, model::GetMsg(env_, model::msgrange::SecurityEvents.Nth(e)), 250 + e);
  for (int g = 1; g <= 4; ++g) {
    const int modules = g % 2 ? 16 : 15;
    for (int m = 0; m < modules; ++m)
      for (int n = 1; n <= 8; ++n)
        Add(codes, std::to_string(g) + TwoDigits(m) + std::to_string(n), 128 * (g - 1) + 8 * m + n);
  }
}

// Maps the key's long function back to list data. A SecurityZone load of 1 to 248 or 250 to 254
// gives the load unchanged. A SecurityZoneAlt load of 1 to 248 gives load+256, so load 5 gives
// 261, the code "3005".
std::optional<int> TouchDefEditor::SecurityCode() const {
  const model::FncRef& l = work_.Key[size_t(selectedKey_)].LongFnc;
  if (l.Fnc == fnc::SecurityZone && ((l.Load >= 1 && l.Load <= 248) || (l.Load >= 250 && l.Load <= 254))) return l.Load;
  if (l.Fnc == fnc::SecurityZoneAlt && l.Load >= 1 && l.Load <= 248) return l.Load + 256;
  return std::nullopt;
}

// Writes the chosen code into the selected key's long function. Data of 256 or more is stored as
// SecurityZoneAlt with 256 taken off, so 261 becomes load 5.
void TouchDefEditor::CboGalaxy_Click() {
  platform::ListControl& codes = view_.List(CboGalaxy);
  if (codes.ListIndex() < 0) return;
  if (!FocusKeepsRefusal()) inputRefused_ = false;
  const int c = codes.ItemData(codes.ListIndex());
  model::FncRef& l = Key().LongFnc;
  if (c == 0) {
    // The code's name goes at OK, when no stored key links the code any more.
    if (const std::optional<int> code = SecurityCode()) securityNamesToBlank_.insert(*code);
    l.Fnc = l.Load = 0;
  } else if (c >= 256) {
    l.Fnc = fnc::SecurityZoneAlt;
    l.Load = int16_t(c - 256);
  } else {
    l.Fnc = fnc::SecurityZone;
    l.Load = int16_t(c);
  }
  ToonDataSecurity();
}

// Each non-empty edit renames the project's entry for the linked code at once. It also takes the
// code off the pending blank set, so a code chosen again keeps its name.
void TouchDefEditor::TxtSec_Change() {
  const std::optional<int> code = SecurityCode();
  const std::string text = view_.Text(TxtSec);
  // An emptied name acts when the box is left.
  if (!code || text.empty()) return;
  env_.prj.SecurityZones[size_t(*code)] = text;
  securityNamesToBlank_.erase(*code);
  Changed();
}

// Leaving the name empty clears both of the key's functions and queues the code's name to be
// blanked.
void TouchDefEditor::TxtSec_LostFocus() {
  if (!view_.Text(TxtSec).empty()) return;
  if (const std::optional<int> code = SecurityCode()) securityNamesToBlank_.insert(*code);
  model::KeyRecord& key = Key();
  key.LongFnc.Fnc = key.LongFnc.Load = 0;
  key.ShortFnc.Fnc = key.ShortFnc.Load = 0;
}

// Three cases. An empty long function selects "none". A function SecurityCode cannot map shows no
// selection. A mapped code shows its entry and stored name. ToonDataShort gets true only in the
// last case.
void TouchDefEditor::ToonDataSecurity() {
  view_.SetVisible(LblSecNr, true);
  platform::ListControl& codes = view_.List(CboGalaxy);
  const auto noName = [&] {
    view_.SetText(TxtSec, "");
    view_.SetVisible(TxtSec, false);
    view_.SetVisible(LblSecName, false);
  };
  if (Key().LongFnc.Empty()) {
    noName();
    if (codes.ListCount() > 0) codes.SetListIndex(0);
    ToonDataShort(false);
    return;
  }
  const std::optional<int> code = SecurityCode();
  if (!code) {
    // A link to no code of the list shows as none and stays as it is.
    noName();
    codes.SetListIndex(-1);
    ToonDataShort(false);
    return;
  }
  ShowEntry(codes, *code);
  view_.SetText(TxtSec, std::string(env_.prj.SecurityZones[size_t(*code)].RightTrimmed()));
  view_.SetVisible(TxtSec, true);
  view_.SetVisible(LblSecName, true);
  ToonDataShort(true);
}

// Audio.

void TouchDefEditor::InitDataAudio() {
  // AudioAccess modules offer systems 0 to 6, and other types offer 0 and 1. The data equals the
  // number.
  platform::ListControl& systems = view_.List(CboAudSystem);
  systems.Clear();
  const int last = work_.Type == it::AudioAccess ? 6 : 1;
  for (int s = 0; s <= last; ++s) Add(systems, std::to_string(s), s);
}

// The short function's load is one-based. Load 3 gives zone index 2. A wrong function, or a load
// outside 1 to the zone count, means no link.
std::optional<int> TouchDefEditor::LinkedAudioZone(const model::KeyRecord& key) const {
  const model::FncRef& s = key.ShortFnc;
  if (s.Fnc != fnc::AudioZone || s.Load < 1 || size_t(s.Load) > env_.prj.AudioZones.size()) return std::nullopt;
  return s.Load - 1;
}

std::optional<int> TouchDefEditor::LinkedAudioZone() const { return LinkedAudioZone(work_.Key[size_t(selectedKey_)]); }

// Sets the system bits of the linked zone. For an AudioAccess module it also sets them in every
// zone linked by any of the module's keys.
void TouchDefEditor::CboAudSystem_Click() {
  // The display shows the zone's system number; only the user's choice writes one.
  if (showing_) return;
  platform::ListControl& systems = view_.List(CboAudSystem);
  if (systems.ListIndex() < 0) return;
  const int s = systems.ItemData(systems.ListIndex());
  const auto write = [&](int zone) {
    uint8_t& b = env_.prj.AudioZones[size_t(zone)].ZoneSettings[kIfcZone];
    // Keeps the zone bits and replaces the system bits. With b=69 (system 2, zone 5) and s=3, the
    // result is 5 + 96 = 101.
    const uint8_t v = uint8_t((b & 31) | (s * 32));
    // An unchanged byte skips Changed().
    if (v == b) return;
    b = v;
    Changed();
  };
  if (const std::optional<int> z = LinkedAudioZone()) write(*z);
  // All zones of an Audio Access interface carry one system number.
  if (work_.Type == it::AudioAccess)
    for (const model::KeyRecord& k : work_.Key)
      if (const std::optional<int> z = LinkedAudioZone(k)) write(*z);
}

// Writes the interface kind and zone number that the module type and selected button imply.
// AudioAccess and the Bose X8 types keep the stored system bits. BoseX8High counts from 9, so
// button 0 gives zone 9. A type not listed leaves the zone untouched.
void TouchDefEditor::StampAudioZone(int zone) {
  auto& b = env_.prj.AudioZones[size_t(zone)].ZoneSettings;
  const int k = selectedButton_;
  int kind = 0, number = 0;
  switch (work_.Type) {
    case it::AudioAccess: kind = 1, number = (b[kIfcZone] & 224) + k + 1; break;
    case it::Rc5: kind = 2, number = 0; break;
    case it::Beo: kind = 4, number = k + 1; break;
    case it::Bose: kind = 5, number = k + 1; break;
    case it::IrAudio:
    case it::Xantech: kind = 3, number = k + 1; break;
    case it::BoseX8Low: kind = 6, number = (b[kIfcZone] & 224) + k + 1; break;
    case it::BoseX8High: kind = 6, number = (b[kIfcZone] & 224) + k + 9; break;
    default: return;
  }
  // Only a real difference marks the project changed. This matters because ToonDataAudio calls
  // this on every display.
  if (b[kIfcKind] == kind && b[kIfcZone] == number) return;
  b[kIfcKind] = uint8_t(kind);
  b[kIfcZone] = uint8_t(number);
  Changed();
}

// With a linked zone, the text renames it. Otherwise the first typed character claims a free slot,
// links it through the short function and fills it in. With no free slot the editor beeps and
// empties the box.
void TouchDefEditor::TxtAudName_Change() {
  const std::string text = view_.Text(TxtAudName);
  if (text.empty()) return;
  model::Project& prj = env_.prj;
  if (const std::optional<int> z = LinkedAudioZone()) {
    prj.AudioZones[size_t(*z)].Name = text;
    Changed();
    return;
  }
  const int16_t r = model::FindFreeSlot(env_, fnc::AudioZone);
  if (r < 0) {
    if (env_.ui) env_.ui->Beep();
    view_.SetText(TxtAudName, "");
    return;
  }
  model::FncRef& link = Key().ShortFnc;
  link.Fnc = fnc::AudioZone;
  link.Load = int16_t(r + 1);
  model::AudioZoneRecord& zone = prj.AudioZones[size_t(r)];
  zone.Name = text;
  // This pair is the initial value. StampAudioZone then overwrites it for every type it handles.
  zone.ZoneSettings = {0, uint8_t(work_.Type == it::Rc5 ? 0 : selectedButton_ + 1)};
  StampAudioZone(r);
  Changed();
  ToonDataAudio();
}

void TouchDefEditor::TxtAudName_LostFocus() {
  // Given up in the working copy only: OK frees the zone once no stored key links it.
  if (view_.Text(TxtAudName).empty() && LinkedAudioZone()) Key().ShortFnc.Fnc = Key().ShortFnc.Load = 0;
  ToonDataAudio();
}

// The linked case renames the tab with the one-based zone number and re-stamps the zone. It shows
// the stored system with showing_ set, so CboAudSystem_Click does not write back. The unlinked
// case marks the caption and offers the next free slot's name, or disables the name box when none
// is free.
void TouchDefEditor::ToonDataAudio() {
  ShowTabs(2);
  const int type = work_.Type;
  const bool extra = type == it::AudioAccess || type == it::BoseX8Low || type == it::BoseX8High;
  const auto enableExtra = [&](bool e) {
    for (C::Any c : {C::Any(FrmAudExtra), C::Any(LblAudSystem), C::Any(CboAudSystem)}) view_.SetEnabled(c, e);
  };
  const auto nameBox = [&](bool e) {
    view_.SetEnabled(LblAudName, e);
    view_.SetEnabled(TxtAudName, e);
  };
  const std::string caption = model::GetMsg(env_, msg::InterfaceAudioZone);
  if (const std::optional<int> z = LinkedAudioZone()) {
    nameBox(true);
    view_.SetText(TxtAudName, std::string(env_.prj.AudioZones[size_t(*z)].Name.RightTrimmed()));
    view_.SetTabCaption(TabProp, 2, caption + " " + std::to_string(*z + 1));
    StampAudioZone(*z);
    view_.SetVisible(FrmAudExtra, extra);
    if (extra) {
      bool before = showing_;
      showing_ = true;
      // Shifting right by 5 leaves the three system bits. Zone byte 101 shows system 3.
      ShowEntry(view_.List(CboAudSystem), env_.prj.AudioZones[size_t(*z)].ZoneSettings[kIfcZone] >> 5);
      // Restores the earlier value rather than clearing it, so a call made during an outer display
      // keeps its guard.
      showing_ = before;
      enableExtra(true);
    }
    return;
  }
  view_.SetTabCaption(TabProp, 2, model::WithSign(env_, caption, " ?"));
  const int16_t r = model::FindFreeSlot(env_, fnc::AudioZone);
  if (r < 0) {
    nameBox(false);
    view_.SetText(TxtAudName, "");
    view_.SetVisible(FrmAudExtra, false);
    return;
  }
  // No slot is taken until a name is typed.
  nameBox(true);
  view_.SetText(TxtAudName, std::string(env_.prj.AudioZones[size_t(r)].Name.RightTrimmed()));
  view_.SetVisible(FrmAudExtra, extra);
  if (extra) enableExtra(false);
}

// General data.

void TouchDefEditor::InitDataGeneral() {
  // Only named zones and sensors are listed, tagged with their one-based index. Data 0 means none.
  const model::Project& prj = env_.prj;
  platform::ListControl& audio = view_.List(CboAudioZone);
  audio.Clear();
  Add(audio, model::GetMsg(env_, msg::NoneChoice), 0);
  for (size_t z = 0; z < prj.AudioZones.size(); ++z)
    if (!prj.AudioZones[z].Name.IsBlank()) Add(audio, std::string(prj.AudioZones[z].Name.RightTrimmed()), int(z) + 1);
  platform::ListControl& sensors = view_.List(CboTempZone);
  sensors.Clear();
  Add(sensors, model::GetMsg(env_, msg::NoneChoice), 0);
  for (size_t s = 0; s < prj.Sensors.size(); ++s)
    if (!prj.Sensors[s].Name.IsBlank()) Add(sensors, std::string(prj.Sensors[s].Name.RightTrimmed()), int(s) + 1);
}

// Stores the list data directly, so "none" stores 0.
void TouchDefEditor::CboAudioZone_Click() {
  platform::ListControl& l = view_.List(CboAudioZone);
  if (l.ListIndex() >= 0) work_.AudioZone = int16_t(l.ItemData(l.ListIndex()));
}

void TouchDefEditor::CboTempZone_Click() {
  platform::ListControl& l = view_.List(CboTempZone);
  if (l.ListIndex() >= 0) work_.TempZone = int16_t(l.ItemData(l.ListIndex()));
}

// Picks the visible general fields by module type. Remote shows the central label and the sensor
// list. Telephone and card readers show the ID code. The listed input, audio and alarm types show
// none of these. Any other type shows the zones and IR.
void TouchDefEditor::ToonDataGeneral() {
  const int t = work_.Type;
  bool zones = false, tempLabel = false, central = false, tempList = false, ir = false, buzzer = false, id = false;
  switch (t) {
    case it::Remote: central = tempList = true; break;
    case it::Telephone:
    case it::ChipcardReader:
    case it::ProximityReader: id = true; break;
    case it::AnalogInput:
    case it::AnalogInputBuiltin:
    case it::AudioAccess:
    case it::Rc5:
    case it::Input1To8:
    case it::Input9To16:
    case it::Input17To24:
    case it::Input25To32:
    case it::AnalogInput1And2:
    case it::Beo:
    case it::AlarmPanel:
    case it::Bose:
    case it::Digital16Low:
    case it::Digital16High:
    case it::IrAudio:
    case it::Xantech:
    case it::QuinoHigh:
    case it::BoseX8Low:
    case it::BoseX8High:
    case it::Airzone: break;
    default:
      zones = tempLabel = tempList = ir = true;
      // The buzzer box appears only on a QuinoLow with option bit 1 set.
      buzzer = t == it::QuinoLow && (work_.OptionBits & 1);
      break;
  }
  view_.SetVisible(LblAudiozone, zones);
  view_.SetVisible(CboAudioZone, zones);
  view_.SetVisible(LblTempZone, tempLabel);
  view_.SetVisible(LblCentral, central);
  view_.SetVisible(CboTempZone, tempList);
  view_.SetVisible(ChkIR, ir);
  view_.SetVisible(ChkBzr, buzzer);
  view_.SetVisible(LblFonva, id);
  view_.SetVisible(TxtFonva, id);

  // Fills the address, the name and the ID code from the editor's state rather than from the view.
  view_.SetText(TxtAddress, std::to_string(curAddress_));
  view_.SetText(TxtName, std::string(work_.Name.RightTrimmed()));
  view_.SetText(TxtFonva, idCode_);
  // A zone the list does not offer shows no selection and stays in the module.
  ShowEntry(view_.List(CboAudioZone), work_.AudioZone);
  ShowEntry(view_.List(CboTempZone), work_.TempZone);
  // The IR box follows option bit 1 and the buzzer box follows option bit 2.
  view_.SetChecked(ChkIR, work_.OptionBits & 1);
  view_.SetChecked(ChkBzr, work_.OptionBits & 2);
}

}  // namespace modules
