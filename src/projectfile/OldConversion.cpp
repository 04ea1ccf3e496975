/*
 * Turns records read from older project files into their current shapes. ConvertAllFncRefs runs
 * ConvertFncRefCode over the function references that used the old coding. The sensor converters
 * spread six old setting bytes over the twelve of a current sensor. The key passes
 * (CompleteLongPresses, LongPressMotorCodes, NameZonesFromKeys) walk the keys of every module once
 * they are read. ConvertOldKey sets up the codes and flags of a single key, and each old module
 * reader calls it.
 */
#include "projectfile/OldConversion.h"

#include <algorithm>
#include <span>
#include <string>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/RecordTables.h"
#include "projectfile/ConvertFncRef.h"

namespace projectfile {

using model::FncRef;
using model::Project;
namespace fnc = model::fnc;
namespace it = model::itype;
namespace keyflag = model::keyflag;

void ConvertAllFncRefs(Project& prj) {
  auto conv = [&prj](FncRef& r) { ConvertFncRefCode(prj, r); };
  // For the tables the model limits, only the records KeptRecords yields are converted;
  // Transparents, Fans, the timed local moods and the general moods are walked whole.
  auto kept = [&prj](auto table) { return model::KeptRecords(prj, table); };
  for (auto& m : kept(&Project::Modules))
    for (auto& k : m.Key) conv(k.ShortFnc), conv(k.LongFnc);
  for (auto& t : prj.Transparents) conv(t.TargetFnc);
  for (auto& t : kept(&Project::TimedFncs)) conv(t.OutputFnc);
  for (auto& f : kept(&Project::IfThenElses)) conv(f.ElseFnc), conv(f.ThenFnc);
  for (auto& f : prj.Fans) conv(f.LightFnc);
  for (auto& m : kept(&Project::LocalMoods))
    for (auto& r : m.MemberFnc) conv(r);
  for (auto& m : prj.TimedLocalMoods)
    for (auto& r : m.MemberFnc) conv(r);
  for (auto& m : prj.GeneralMoods)
    for (auto& r : m.MemberFnc) conv(r);
  conv(prj.Options.StartFnc);
  for (auto& c : kept(&Project::Conditions))
    for (auto& r : c.TermFnc) conv(r);
  conv(prj.AlarmSetting.AlarmFnc);
  for (auto& p : kept(&Project::Processes)) conv(p.ExecutedFnc);
}

namespace {

// The name, the type and the presets, which both old layouts hold alike; the rest starts at 0.
std::array<uint8_t, 12>& SensorHead(model::SensorRecord& dst, const SensorRecordV24& src) {
  auto& s = dst.SensorSettings;
  dst.Name = src.Name;
  s = {};
  // Bytes 0-2 pass over unchanged and byte 3 is set to 3; bytes 4 and up stay 0 for the caller to
  // fill.
  s[0] = src.b[0], s[1] = src.b[1], s[2] = src.b[2], s[3] = 3;
  return s;
}

}  // namespace

void ConvertOldSensorA(model::SensorRecord& dst, const SensorRecordV24& src) {
  const auto& b = src.b;
  auto& s = SensorHead(dst, src);
  // Low three bits of byte 0 other than 1 mean no climate sensor, so old bytes 3 and 4 go to
  // settings 4 and 6 unchanged.
  if ((b[0] & 7) != 1) {
    s[4] = b[3], s[6] = b[4];
    return;
  }
  // A climate sensor: each channel that has an output is relay-driven, or analog with a
  // band when the old record gave one.
  const uint8_t mode = b[5] != 0 ? 2 : 1;
  // Example: b[3]=12, b[4]=0, b[5]=0 gives s[4]=1, s[6]=12, s[8]=0 and leaves the second channel
  // at 0; with b[5]=4 instead, s[4]=2 and s[8]=4.
  if (b[3] != 0) s[4] = mode, s[6] = b[3], s[8] = b[5];
  if (b[4] != 0) s[5] = mode, s[7] = b[4], s[9] = b[5];
}

void ConvertOldSensorB(model::SensorRecord& dst, const SensorRecordV10& src) {
  SensorRecordV24 wide;
  // wide.b starts all zero, so its sixth byte stays 0 and a climate sensor from these files always
  // gets mode 1.
  std::copy(src.b.begin(), src.b.end(), wide.b.begin());
  wide.Name = src.Name;
  ConvertOldSensorA(dst, wide);
}

void ConvertSensorV24(model::SensorRecord& dst, const SensorRecordV24& src) {
  const auto& b = src.b;
  auto& s = SensorHead(dst, src);
  // No check of the sensor type here: a nonzero band makes both channels analog (mode 2) sharing
  // that band, even a channel whose output byte is 0.
  if (b[5] > 0) {
    s[4] = 2, s[5] = 2, s[6] = b[3], s[7] = b[4], s[8] = b[5], s[9] = b[5];
    return;
  }
  // Without a band, each channel with a nonzero output byte gets mode 1.
  if (b[3] > 0) s[4] = 1, s[6] = b[3];
  if (b[4] > 0) s[5] = 1, s[7] = b[4];
}

namespace {

// Every key of every module address, 99 included.
template <class F>
void EachKey(Project& prj, F f) {
  // Walks all of prj.Modules, not only the records the limits keep.
  for (auto& m : prj.Modules)
    for (int k = 0; k < 8; ++k) f(m.Key[size_t(k)], k);
}

// The motor stop of old keys, which the motor's own code replaced.
constexpr int16_t kOldMotorStop = 17;

// The long-press code that an old short-press code implied; 0 for none.
int16_t ImpliedLongCode(int16_t shortCode) {
  namespace so = model::sensoropt;
  namespace ao = model::audioopt;
  // clang-format off
  static constexpr std::array<std::pair<int16_t, int16_t>, 14> kImplied{{
      {fnc::Dimming, fnc::ContinuousDimming}, {fnc::Motor, fnc::Motor},
      {so::Up, so::Day},                      {so::Down, so::Night},
      {fnc::Display, fnc::Display},
      {ao::VolumeUp, ao::VolumeUp},           {ao::VolumeDown, ao::VolumeDown},
      {ao::On, ao::OnExtra},                  {ao::Off, ao::OffExtra},
      {ao::Fm, ao::FmExtra},                  {ao::Cd, ao::CdExtra},
      {ao::Tape, ao::TapeExtra},              {ao::Video, ao::VideoExtra},
      {ao::Aux, ao::AuxExtra}}};
  // clang-format on
  for (auto [s, l] : kImplied)
    if (s == shortCode) return l;
  // Linear search; the first matching short code wins.
  return 0;
}

}  // namespace

void CompleteLongPresses(Project& prj) {
  EachKey(prj, [](model::KeyRecord& key, int) {
    // Only bits 0-5 are the code; the rewrites below keep bits 6 and 7 of the long code.
    const int16_t code = int16_t(key.ShortFnc.Fnc & 63);
    // A transparent or motion-detector short press leaves no long press: its code and item are
    // cleared.
    if (code == fnc::Transparent || code == fnc::MotionDetector) {
      key.LongFnc.Fnc = 0;
      key.LongFnc.Load = 0;
    } else if (int16_t l = ImpliedLongCode(code)) {
      key.LongFnc.Fnc = int16_t((key.LongFnc.Fnc & 0xC0) | l);
      key.LongFnc.Load = key.ShortFnc.Load;
    }
  });
}

void LongPressMotorCodes(Project& prj) {
  EachKey(prj, [](model::KeyRecord& key, int) {
    // Only the code bits change; bits 6 and 7 are kept.
    if ((key.LongFnc.Fnc & 63) == kOldMotorStop) key.LongFnc.Fnc = int16_t((key.LongFnc.Fnc & 0xC0) | fnc::Motor);
  });
}

void NameZonesFromKeys(Project& prj, const std::array<model::Text<50>, 8>& names) {
  EachKey(prj, [&](model::KeyRecord& key, int k) {
    if ((key.LongFnc.Fnc & 63) == fnc::SecurityZone) {
      // The item is read as an unsigned 16-bit zone number; a number past the zone table is
      // ignored, and when several keys arm one zone the last key walked names it.
      size_t zone = size_t(uint16_t(key.LongFnc.Load));
      if (zone < prj.SecurityZones.size()) prj.SecurityZones[zone] = names[size_t(k)];
    }
  });
}

void DefaultInputComment(const model::Env& env, model::ModuleRecord& m, int address, int key) {
  // Only digital inputs with a blank comment are filled, so a comment from the file must already
  // be read in.
  if (!it::IsDigitalInput(m.Type)) return;
  auto& comment = m.Key[size_t(key)].Comment;
  if (!comment.Trimmed().empty()) return;
  // Example: address 3, key 2 gives (3-1)*8+2+1 = 19.
  comment = GetMsg(env, msg::DigitalInputNumber) + " " + std::to_string((address - 1) * 8 + key + 1);
}

void ConvertOldKey(const model::Env& env, model::ModuleRecord& m, int address, int k, uint8_t zoneByte,
                   uint8_t shortCode, uint8_t shortItem, uint8_t longCode, uint8_t longItem) {
  model::KeyRecord& key = m.Key[size_t(k)];
  // The codes keep bits 0-5 only; bits 6 and 7 of the raw bytes become key flags below.
  key.ShortFnc.Fnc = int16_t(shortCode & 63);
  key.ShortFnc.Load = shortItem;
  key.LongFnc.Fnc = int16_t(longCode & 63);
  key.LongFnc.Load = longItem;
  DefaultInputComment(env, m, address, k);
  // Flags and spare byte restart at 0, so nothing a key held before survives.
  key.KeyFlags = 0;
  key.SpareByte = 0;
  // Remote control needs both bit 0 of the module's zone byte and bit 7 of the short code, and it
  // also sets the module's option bit of value 2.
  if ((zoneByte & 1) && (shortCode & 128)) {
    key.KeyFlags = keyflag::RemoteControl;
    m.OptionBits = int16_t(m.OptionBits | 2);
  }
  if (shortCode & 64) key.KeyFlags |= keyflag::FunctionButton;
  // Tested on the masked code, so bits 6 and 7 of the short code play no part here.
  if (key.ShortFnc.Fnc == fnc::Transparent || key.ShortFnc.Fnc == fnc::MotionDetector)
    key.KeyFlags |= keyflag::Bistable;
  if (longCode & 64) key.KeyFlags |= keyflag::Invert;
}

}  // namespace projectfile
