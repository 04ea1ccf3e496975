/*
 * Readers for the record layouts of older project files. Each takes its bytes from a ByteReader in
 * the order the file holds them and fills a current record, giving defaults to fields the old
 * layout lacked. Some take a version number, a key size or a flag to choose among layouts, and the
 * module reader hands each key to ConvertOldKey.
 */
#include "projectfile/OldLayouts.h"

#include "model/RecordCodec.h"

namespace projectfile::oldlayout {

using model::ByteReader;
using model::Env;
using model::FncRef;

// An old action: code, item and level bytes.
void Action(ByteReader& in, FncRef& r) {
  // Exactly three bytes; the delay of r is left as it was, for callers that read their own delay
  // after.
  r.Fnc = in.U8();
  r.Load = in.U8();
  r.Lvl = in.U8();
}

void ReadOldModule(ByteReader& in, const Env& env, model::ModuleRecord& m, int address, size_t keySize) {
  in.Read(m.Name);
  // Zone byte: bit 0 is the module's option bit and the bits above are its audio zone;
  // ConvertOldKey reads bit 0 again for remote-control keys.
  const uint8_t type = in.U8(), zone = in.U8(), temp = in.U8();
  m.Type = type;
  m.OptionBits = int16_t(zone & 1);
  m.AudioZone = int16_t(zone >> 1);
  m.TempZone = temp;
  for (int k = 0; k < 8; ++k) {
    model::KeyRecord& key = m.Key[size_t(k)];
    const uint8_t sc = in.U8(), si = in.U8(), lc = in.U8(), li = in.U8();
    in.Read(key.Comment);
    // keySize picks the layout: 104 holds one engraving text, any other size two texts followed by
    // keySize - 68 bytes skipped, e.g. 52 for a 120-byte key.
    if (keySize == 104) {
      // One engraving text; the two lines were cut from it overlapping.
      model::Text<50> engraving;
      in.Read(engraving);
      // Top takes characters 0-6 and bottom 3-9, so characters 3-6 show on both.
      key.EngraveTop = engraving.View().substr(0, 7);
      key.EngraveBottom = engraving.View().substr(3, 7);
    } else {
      in.Read(key.EngraveTop);
      in.Read(key.EngraveBottom);
      in.Skip(keySize - 68);
    }
    // Comes after the comment is read, so DefaultInputComment fills only comments the file left
    // blank.
    ConvertOldKey(env, m, address, k, zone, sc, si, lc, li);
  }
}

// The options up to the ID code, as versions 25 and later store them.
static void ReadOptionsV25(ByteReader& in, model::OptionsRecord& o) {
  model::codec::Reading io(in);
  io(o.LinkBaudrate, o.PrincipalName, o.PrincipalAddr1, o.PrincipalAddr2, o.InstallerName, o.InstallerAddr1,
     o.InstallerAddr2, o.LanguageBase, o.RelayDelay, o.LongPressDelay, o.Workday, o.HeatingType, o.CoolingType,
     o.DeltaWarmCool, o.AntiFreeze, o.AnalogScale, o.HumHysteresis, o.LightHysteresis, o.IdCode, o.IdCodeDigits);
}

void ReadOptions(ByteReader& in, const Env& env, model::OptionsRecord& o, int v) {
  model::codec::Reading io(in);
  // Version 24: a shorter layout; link speed and language come from the settings, and the start
  // function is left untouched.
  if (v == 24) {
    io(o.Workday);
    in.Skip(6);
    io(o.AntiFreeze, o.DeltaWarmCool, o.IdCode, o.IdCodeDigits, o.RelayDelay);
    o.HeatingType = 0;
    o.CoolingType = 0;
    o.LinkBaudrate = env.IniBaudrate;
    o.LanguageBase = env.IniLanguage;
    return;
  }
  ReadOptionsV25(in, o);
  // Version 25 stores no start function, so it is cleared before returning.
  o.StartFnc.Fnc = 0;
  o.StartFnc.Load = 0;
  if (v == 25) return;
  o.StartFnc.Fnc = in.U8();
  o.StartFnc.Load = in.U8();
  // Level 255 and SummerAuto 255 are defaults; SummerAuto is read only from version 40 on,
  // followed by 5 skipped bytes.
  o.StartFnc.Lvl = 255;
  o.SummerAuto = 255;
  if (v >= 40) {
    o.SummerAuto = in.U8();
    in.Skip(5);
  }
}

void ReadOldOutputModule(ByteReader& in, model::OutputModuleRecord& m) {
  in.Read(m.Name);
  m.Type = in.U8();
  m.Address = in.U8();
  for (auto& ch : m.Channel) {
    in.Read(ch.Name);
    const uint8_t kind = in.U8();
    // Kind letter to icon: 'L' gives 2, 'S' gives 1, anything else 0.
    ch.Icon = kind == 'L' ? 2 : kind == 'S' ? 1 : 0;
    ch.Power = in.I16();
    ch.Pulse = in.U8();
    ch.ChannelSpare = {};
  }
  // Each old output module ends in 8 bytes that are stepped over.
  in.Skip(8);
}

void ReadCondition(ByteReader& in, model::ConditionRecord& c) {
  in.Read(c.Name);
  // Stored column by column: every term's code, then every item, then every level, then the
  // operators.
  for (auto& t : c.TermFnc) t.Fnc = in.U8();
  for (auto& t : c.TermFnc) t.Load = in.U8();
  for (auto& t : c.TermFnc) t.Lvl = in.U8();
  for (auto& op : c.OpWord) op = in.U8();
}

void ReadTimedFnc(ByteReader& in, model::TimedFncRecord& t) {
  Action(in, t.OutputFnc);
  // The timed function's delay is 16 bits, unlike the one-byte delays of the V10 moods.
  t.OutputFnc.Delay = in.I16();
  in.Read(t.Name);
}

void ReadLocalMood(ByteReader& in, model::LocalMoodRecord& m, bool roomAndIcon) {
  for (auto& r : m.MemberFnc) Action(in, r);
  m.Toggle = in.U8();
  in.Read(m.Name);
  // Without room and icon in the layout, room 0 and icon 7.
  m.Room = roomAndIcon ? in.U8() : 0;
  m.Icon = roomAndIcon ? in.U8() : 7;
}

// Versions 24 to 72: a 16-bit delay per action.
void ReadTimedLocalMood(ByteReader& in, model::TimedLocalMoodRecord& m, bool roomAndIcon) {
  // Toggle comes first here, while ReadLocalMood reads it after the members.
  m.Toggle = in.U8();
  for (auto& r : m.MemberFnc) Action(in, r), r.Delay = in.I16();
  in.Read(m.Name);
  m.Room = roomAndIcon ? in.U8() : 0;
  m.Icon = roomAndIcon ? in.U8() : 7;
}

void ReadGeneralMood(ByteReader& in, model::GeneralMoodRecord& m, size_t relays, int v) {
  // The relay level count comes from the caller (145 for versions 10 and 11); the dimmer levels
  // are always 121 bytes.
  in.Raw(m.RelayLevel.data(), relays);
  in.Raw(m.DimmerLevel.data(), 121);
  for (auto& r : m.MemberFnc) Action(in, r);
  in.Read(m.Name);
  if (v >= 65) {
    m.Room = in.U8();
    m.Icon = in.U8();
    return;
  }
  // Versions 63 and 64 hold two bytes here that are skipped; earlier versions hold none.
  if (v >= 63) in.Skip(2);
  m.Room = 0;
  m.Icon = 7;
}

SensorRecordV24 ReadSensorV24(ByteReader& in) {
  SensorRecordV24 s;
  // Six raw setting bytes, then the name.
  in.Raw(s.b.data(), s.b.size());
  in.Read(s.Name);
  return s;
}

}  // namespace projectfile::oldlayout
