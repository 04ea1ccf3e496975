#pragma once
// A project holding items of every kind the documentation prints: outputs, input modules of
// every type (or of the types a test names) with full key rows, and `count` functions of each kind whose blocks grow and shrink from
// item to item (one to ten rows, long names), so that blocks of every height start at every
// place of a page. The texts are plain ASCII, so every language block can print them.
#include <string>
#include <vector>

#include "model/Codes.h"
#include "model/Env.h"

namespace printtest {

inline std::string LongName(const char* what, int i) {
  static const char* const kTail[] = {"", " at the garden door", " of the upper landing and the stairs",
                                      " WWWWW MMMMM"};
  return std::string(what) + " " + std::to_string(i) + kTail[i % 4];
}

// Every input-module type, or the types given.
inline void FillEveryKind(model::Env& env, int count, std::vector<int> moduleTypes = {}) {
  model::Project& prj = env.prj;
  const model::FncRef relay{1, 0, 3, 3, 600};  // "Uncoupled", the longest relay state
  const model::FncRef dimmer{2, 0, 9, 128, 30};
  for (int a = 0; a < 4; ++a) {  // relay modules at addresses 0..3, dimmers at 0 and 1
    auto& m = prj.OutputModules[size_t(a)];
    m.Name = "Relays " + std::to_string(a);
    m.Type = model::otype::Relay;
    m.Address = uint8_t(a);
    for (int c = 0; c < 8; ++c) {
      m.Channel[size_t(c)].Name = LongName("Light", a * 8 + c);
      m.Channel[size_t(c)].Power = uint16_t(60 * c);
    }
  }
  for (int a = 0; a < 2; ++a) {
    auto& m = prj.OutputModules[size_t(4 + a)];
    m.Name = "Dimmers " + std::to_string(a);
    m.Type = model::otype::Dimmer;
    m.Address = uint8_t(a);
    for (int c = 0; c < 8; ++c) m.Channel[size_t(c)].Name = LongName("Lamp", a * 8 + c);
  }
  for (int s = 0; s < 4; ++s) {
    prj.Sensors[size_t(s)].Name = LongName("Sensor", s);
    prj.Sensors[size_t(s)].SensorSettings[0] = uint8_t(1 + s);
    prj.AudioZones[size_t(s)].Name = LongName("Zone", s);
  }
  // Every input-module type, each key with both engravings, a two-line comment, functions and
  // every option.
  if (moduleTypes.empty())
    for (int type = 1; type <= 42; ++type)
      if (type != 3 && type != 7) moduleTypes.push_back(type);
  int address = 0;
  for (const int type : moduleTypes) {
    auto& m = prj.Modules[size_t(address)];
    m.Name = LongName("Module", address);
    m.Type = int16_t(type);
    m.AudioZone = uint8_t(address % 3);
    m.TempZone = uint8_t(address % 4);
    for (int k = 0; k < 8; ++k) {
      auto& key = m.Key[size_t(k)];
      key.EngraveTop = "WWWWWWW";
      key.EngraveBottom = "BOTTOM";
      key.Comment = std::string("First comment line\r\nSecond comment line");
      key.ShortFnc = type == 11 || type == 12 || type == 21 || type == 42
                         ? model::FncRef{20, 0, int16_t(1 + k % 4), 0, 0}
                         : relay;
      key.LongFnc = dimmer;
      key.KeyFlags = 64 | 128 | 32;
    }
    ++address;
  }
  auto name = [](auto& table, const char* what, int i) { table.at(size_t(i)).Name = LongName(what, i); };
  for (int i = 0; i < count; ++i) {
    const int rows = 1 + i % 10;
    if (i < int(prj.Flags.size())) name(prj.Flags, "Flag", i);
    if (i < int(prj.Transparents.size())) {
      name(prj.Transparents, "Transparent", i);
      prj.Transparents[size_t(i)].TargetFnc = relay;
    }
    if (i < int(prj.TimedFncs.size())) {
      name(prj.TimedFncs, "Timer", i);
      prj.TimedFncs[size_t(i)].OutputFnc = i % 2 ? relay : dimmer;
    }
    if (i < int(prj.IfThenElses.size())) {
      auto& f = prj.IfThenElses[size_t(i)];
      name(prj.IfThenElses, "If", i);
      f.IfFnc = {60, 0, 1, 0, 0};
      f.ThenFnc = relay;
      f.ElseFnc = dimmer;
    }
    if (i < int(prj.Fans.size())) {
      auto& f = prj.Fans[size_t(i)];
      name(prj.Fans, "Fan", i);
      f.LightFnc = relay;
      f.FanFnc = relay;
      f.Setting = uint8_t(i % 3);
    }
    if (i < int(prj.Motors.size())) {
      auto& f = prj.Motors[size_t(i)];
      name(prj.Motors, "Motor", i);
      f.DirectionFnc = relay;
      f.PowerFnc = i % 2 ? model::FncRef{103, 0, 1, 0, 600} : relay;
    }
    auto mood = [&](auto& table, const char* what) {
      if (i >= int(table.size())) return;
      auto& f = table[size_t(i)];
      name(table, what, i);
      f.Toggle = uint8_t(i % 2);
      for (int r = 0; r < rows; ++r) f.MemberFnc[size_t(r)] = r % 2 ? relay : dimmer;
    };
    mood(prj.LocalMoods, "Mood");
    mood(prj.TimedLocalMoods, "Timed mood");
    if (i < int(prj.GeneralMoods.size())) {
      auto& f = prj.GeneralMoods[size_t(i)];
      name(prj.GeneralMoods, "General mood", i);
      f.RelayLevel.fill(3);
      f.DimmerLevel.fill(3);
      for (int r = 1; r <= 4 * rows; ++r) f.RelayLevel[size_t(r)] = r % 2 ? 255 : 0;
      for (int r = 1; r <= rows; ++r) f.DimmerLevel[size_t(r)] = uint8_t(25 * r);
      for (int r = 0; r < rows / 2; ++r) f.MemberFnc[size_t(r)] = relay;
    }
    if (i < int(prj.Conditions.size())) {
      auto& f = prj.Conditions[size_t(i)];
      name(prj.Conditions, "Condition", i);
      for (int r = 0; r < 1 + i % 5; ++r) {
        f.TermFnc[size_t(r)] = r % 2 ? model::FncRef{28, 0, int16_t(r % 4), 130, 0} : relay;
        f.OpWord[size_t(r)] = int16_t((r % 2 ? 0x10 : 0) | r);
      }
    }
    if (i < int(prj.DisplayMessages.size())) {
      auto& f = prj.DisplayMessages[size_t(i)];
      name(prj.DisplayMessages, "Message", i);
      f.Line1 = "WWWWWWWWWWWWWWWW";
      f.Line2 = "Second line";
      f.Panel = uint8_t(i % 3);
      f.Beeps = 3;
    }
    if (i < int(prj.Processes.size())) {
      auto& f = prj.Processes[size_t(i)];
      name(prj.Processes, "Process", i);
      f.MonitoredFnc = relay;
      f.ExecutedFnc = dimmer;
      f.Setting = int16_t(i % 3);
    }
  }
  prj.Options.PrincipalName = "Principal with a rather long name";
  prj.Options.InstallerName = "Installer with a long name";
  prj.Options.PrincipalAddr1 = "Long Street 1234";
  prj.Options.InstallerAddr1 = "Short Road 5";
}

}  // namespace printtest
