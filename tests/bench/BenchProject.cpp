/*
 * Builds the benchmark projects in an Env. Both builders first load the English text tables, make
 * a new project and set the VORTANE model, so the model's limits are known before any loop reads
 * them. MakeLargeProject fills every kind of record up to those limits, pointing every function at
 * a relay or a mood. MakeLayeredProject chains moods layer on layer. WriteLargeProject saves the
 * large project to a file.
 */
#include "bench/BenchProject.h"

#include <algorithm>
#include <memory>

#include "model/Codes.h"
#include "model/Palven.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "projectfile/ProjectFile.h"

namespace bench {

using namespace model;

void MakeLargeProject(Env& env, int screens) {
  FillTextTables(env);
  NewProject(env, 19200, 0);
  SetSystemModel(env, sysmodel::Vortane);
  Project& p = env.prj;
  const ModelLimits& l = p.Limits;
  // Relay modules on the first addresses, every channel named.
  const int relayModules = std::min<int>(l.MaxOutputModules, (l.MaxRelays + 7) / 8);
  for (int m = 0; m < relayModules; ++m) {
    OutputModuleRecord& om = p.OutputModules[size_t(m)];
    om.Name = ("Relays " + std::to_string(m + 1)).c_str();
    om.Type = otype::Relay;
    om.Address = uint8_t(m);
    for (size_t c = 0; c < om.Channel.size(); ++c) {
      om.Channel[c].Name = ("Light " + std::to_string(m * 8 + int(c) + 1)).c_str();
      // Rooms cycle from 1 to 20, offset by the module number, and match the twenty rooms named
      // below.
      om.Channel[c].Room = uint8_t(1 + (m + int(c)) % 20);
    }
  }
  // At least 1, so the modulo in `relay` never divides by zero, even when no relay module fits.
  const int relays = std::max<int>(1, std::min<int>(l.MaxRelays, relayModules * 8));
  // Relay loads are 1-based: with 24 relays, i = 24 wraps back to relay 1.
  auto relay = [&](int i) { return FncRef{.Fnc = fnc::Switch, .Opt = 0, .Load = int16_t(1 + i % relays), .Lvl = 255}; };
  for (int r = 1; r <= 20; ++r) p.Rooms[size_t(r)].Name = ("Room " + std::to_string(r)).c_str();
  // Every local mood switches ten relays; every key of every input module starts a mood and,
  // held, a relay: each mood stands under ten relays with its keys below it.
  for (int i = 0; i < l.MaxLocalMoods; ++i) {
    LocalMoodRecord& mood = p.LocalMoods[size_t(i)];
    mood.Name = ("Mood " + std::to_string(i + 1)).c_str();
    // Mood i switches relays i*10 onward, one per member slot, wrapping past the last relay.
    for (size_t r = 0; r < mood.MemberFnc.size(); ++r) mood.MemberFnc[r] = relay(i * 10 + int(r));
  }
  for (int i = 0; i < l.MaxTimedFncs; ++i) {
    p.TimedFncs[size_t(i)].Name = ("Timer " + std::to_string(i + 1)).c_str();
    p.TimedFncs[size_t(i)].OutputFnc = relay(i * 3);
  }
  for (int i = 0; i < l.MaxConditions; ++i) {
    p.Conditions[size_t(i)].Name = ("Condition " + std::to_string(i + 1)).c_str();
    for (size_t r = 0; r < p.Conditions[size_t(i)].TermFnc.size(); ++r)
      p.Conditions[size_t(i)].TermFnc[r] = relay(i * 5 + int(r));
  }
  for (int i = 0; i < l.MaxIfThenElses; ++i) {
    IfThenElseRecord& r = p.IfThenElses[size_t(i)];
    r.Name = ("Rule " + std::to_string(i + 1)).c_str();
    r.IfFnc = relay(i);
    r.ThenFnc = relay(i + 1);
    r.ElseFnc = relay(i + 2);
  }
  const int modules = std::min<int>(100, l.MaxModuleAddr + 1);
  for (int m = 0; m < modules; ++m) {
    ModuleRecord& mod = p.Modules[size_t(m)];
    mod.Name = ("Panel " + std::to_string(m + 1)).c_str();
    // The first `screens` modules are touch screens; the rest are eight-key panels.
    mod.Type = m < screens ? itype::Palven : itype::Panel8;
    for (size_t k = 0; k < mod.Key.size(); ++k) {
      const int n = m * 8 + int(k);
      // Mood loads are zero-based indexes. n wraps modulo the mood count, and the max(1) guards a
      // model without moods.
      mod.Key[k].ShortFnc = {.Fnc = fnc::LocalMood, .Load = int16_t(n % std::max<int>(1, l.MaxLocalMoods))};
      mod.Key[k].LongFnc = relay(n);
      mod.Key[k].Comment = ("key " + std::to_string(k + 1)).c_str();
    }
  }
  // Runs after the loop has set the module types; it gives each touch-screen module its record.
  for (int m = 0; m < std::min(screens, modules); ++m) AllocatePalvenRecord(env, m);
}

void MakeLayeredProject(Env& env, int layers) {
  FillTextTables(env);
  NewProject(env, 19200, 0);
  SetSystemModel(env, sysmodel::Vortane);
  Project& p = env.prj;
  OutputModuleRecord& om = p.OutputModules[0];
  om.Name = "Relays 1";
  om.Type = otype::Relay;
  om.Channel[0].Name = "Light";
  // Two moods per layer, capped at the model's limit, so a large `layers` is cut short.
  const int moods = std::min<int>(2 * layers, p.Limits.MaxLocalMoods);
  for (int i = 0; i < moods; ++i) {
    LocalMoodRecord& mood = p.LocalMoods[size_t(i)];
    // i = 5 gives "Layer 3b".
    mood.Name = ("Layer " + std::to_string(i / 2 + 1) + (i % 2 ? "b" : "a")).c_str();
    if (i < 2) {
      mood.MemberFnc[0] = {.Fnc = fnc::Switch, .Load = 1, .Lvl = 255};
    } else {
      // The first mood of the layer below: i = 4 or 5 gives 2, so both moods of layer 3 hold moods
      // 2 and 3.
      const int below = i / 2 * 2 - 2;
      mood.MemberFnc[0] = {.Fnc = fnc::LocalMood, .Load = int16_t(below)};
      mood.MemberFnc[1] = {.Fnc = fnc::LocalMood, .Load = int16_t(below + 1)};
    }
  }
  const int modules = std::min<int>(100, p.Limits.MaxModuleAddr + 1);
  for (int m = 0; m < modules; ++m) {
    ModuleRecord& mod = p.Modules[size_t(m)];
    mod.Name = ("Panel " + std::to_string(m + 1)).c_str();
    mod.Type = itype::Panel8;
    for (size_t k = 0; k < mod.Key.size(); ++k)
      mod.Key[k].ShortFnc = {.Fnc = fnc::LocalMood, .Load = int16_t(std::max(0, moods - 1 - int(k % 2)))};
  }
}

bool WriteLargeProject(const std::string& path, int screens) {
  auto env = std::make_unique<Env>();
  MakeLargeProject(*env, screens);
  // Returns the save's own result; the Env lives only for this call.
  return projectfile::SaveProjectFile(*env, path);
}

}  // namespace bench
