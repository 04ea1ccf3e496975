#pragma once
// A small project for the mood and condition editors (rooms, relay and dimmer outputs, one relay
// switched by a motor, one item of each kind the rows point to), and the function rows of an
// editor in memory.
#include <memory>
#include <vector>

#include "SelectorRig.h"
#include "editors/FncSelector.h"
#include "model/Codes.h"
#include "model/Fixtures.h"
#include "model/TestTexts.h"

namespace editorstest {

inline model::FncRef Ref(int fnc, int opt, int load, int lvl, int delay = 0) {
  return {int16_t(fnc), int16_t(opt), int16_t(load), int16_t(lvl), int16_t(delay)};
}

inline model::Env MoodEnv() {
  namespace icon = model::icon;
  model::Env env = modeltest::MakeShippedEnv();
  model::Project& prj = env.prj;
  const char* rooms[] = {"None", "Kitchen", "Hall", "Garage"};
  for (int r = 0; r < 4; ++r) prj.Rooms[size_t(r)].Name = rooms[r];
  auto& relays = modeltest::PutOutputModule(prj, 0, model::otype::Relay, 0, "Relays");
  modeltest::PutChannel(relays, 0, "Porch", 2, icon::Light);  // relay output 1
  modeltest::PutChannel(relays, 1, "Garden", 0, icon::Light);
  modeltest::PutChannel(relays, 2, "Shutter power");  // 3, the motor's; 4..8 have no name
  auto& dimmers = modeltest::PutOutputModule(prj, 1, model::otype::Dimmer, 0, "Dimmers");
  modeltest::PutChannel(dimmers, 0, "Hall spots", 2, icon::Light);  // dimmer output 1
  modeltest::PutChannel(dimmers, 1, "Kitchen table", 1, icon::Light);
  prj.Motors[0].Name = "Shutter";
  prj.Motors[0].PowerFnc = Ref(1, 0, 3, 255, 20);
  prj.Processes[1].Name = "Night";
  prj.TimedFncs[1].Name = "Stairs";
  prj.Fans[0].Name = "Bathroom fan";
  prj.IfThenElses[1].Name = "Garage";
  prj.LocalMoods[6].Name = "Dinner";
  prj.LocalMoods[6].Toggle = 1;
  prj.TimedLocalMoods[2].Name = "Wake up";
  prj.GeneralMoods[0].Name = "Leaving";
  prj.DisplayMessages[0].Name = "Door open";
  prj.Flags[2].Name = "Holiday";
  prj.Conditions[3].Name = "Dark";
  return env;
}

// The function rows of an editor: a selector on each row, the row passing its lists' events on.
struct MemoryRows {
  MemoryRows(model::Env& env, int n) {
    for (int i = 0; i < n; ++i) {
      rows.push_back(std::make_unique<MemoryRow>());
      selectors.push_back(std::make_unique<editors::FncSelector>(env, *rows.back()));
      rows.back()->Bind(*selectors.back());
    }
  }
  editors::FncSelector& operator[](int i) { return *selectors.at(size_t(i)); }
  MemoryRow& row(int i) { return *rows.at(size_t(i)); }

  std::vector<std::unique_ptr<MemoryRow>> rows;
  std::vector<std::unique_ptr<editors::FncSelector>> selectors;
};

}  // namespace editorstest
