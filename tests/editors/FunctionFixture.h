#pragma once
// A small project for the function editors' tests: relay outputs 1..4, dimmer output 1 and
// motor outputs 1 and 2 in rooms 1..3 with their icons, a flag, a local mood, an if-then-else,
// a condition and a panel that shows messages at bus address 4.
#include <utility>
#include <vector>

#include "model/Codes.h"
#include "model/Fixtures.h"
#include "model/FncRef.h"
#include "model/Project.h"

namespace editorstest {

inline model::FncRef Ref(int f, int opt, int load, int lvl, int delay = 0) {
  return {int16_t(f), int16_t(opt), int16_t(load), int16_t(lvl), int16_t(delay)};
}

inline void PutFunctionProject(model::Project& p) {
  namespace icon = model::icon;
  auto& relays = modeltest::PutOutputModule(p, 0, model::otype::Relay, 0, "Relays");
  modeltest::PutChannel(relays, 0, "Porch", 1, icon::Light);
  modeltest::PutChannel(relays, 1, "Garden", 2, icon::Device);
  modeltest::PutChannel(relays, 2, "Blind up", 3, icon::MotorDirection);
  modeltest::PutChannel(relays, 3, "Fan", 2, icon::Device);
  auto& dimmers = modeltest::PutOutputModule(p, 1, model::otype::Dimmer, 0, "Dimmers");
  modeltest::PutChannel(dimmers, 0, "Lamp", 1, icon::Light);
  auto& motors = modeltest::PutOutputModule(p, 2, model::otype::CoraviaMotor, 0, "Motors");
  modeltest::PutChannel(motors, 0, "Blind north", 3, icon::MotorPower);
  modeltest::PutChannel(motors, 1, "Blind south", 1, icon::MotorPower);
  p.Rooms[1].Name = "Kitchen";
  p.Rooms[2].Name = "Living";
  p.Rooms[3].Name = "Bedroom";
  p.Flags[1].Name = "Holiday";
  p.LocalMoods[0].Name = "Dinner";
  p.IfThenElses[0].Name = "Dark";
  p.Conditions[2].Name = "Cold";
  p.Modules[4].Name = "Hall panel";
  p.Modules[4].Type = model::itype::Panel5Lcd;
}

// A record of every kind of the two-function and display message editors, each field filled
// with a value that only the record itself holds (within what the editors show); the kinds
// and indexes filled. Needs PutFunctionProject's items.
inline std::vector<std::pair<int16_t, int16_t>> PutEveryKind(model::Project& p) {
  namespace fnc = model::fnc;
  auto& process = p.Processes[4];
  process.Name = "  Night watch";  // leading blanks are the user's
  process.MonitoredFnc = Ref(fnc::Condition, 0, 2, 0);
  process.ExecutedFnc = Ref(fnc::Dimming, 5 * 16 + 3, 1, 127, 7);
  process.Setting = 18;
  auto& ite = p.IfThenElses[3];
  ite.Name = "Evening \xE9t\xE9";  // code-page bytes
  ite.IfFnc = Ref(fnc::Flag, 0, 1, 255);
  ite.ThenFnc = Ref(fnc::LocalMood, 0, 0, 255);
  ite.ElseFnc = Ref(fnc::Switch, 0, 3, 0);
  p.TimedFncs[6].Name = "Stairs";
  p.TimedFncs[6].OutputFnc = Ref(fnc::Switch, 0, 2, 255, 90);
  p.TimedFncs[7].Name = "Hall sensor";
  p.TimedFncs[7].OutputFnc = Ref(fnc::Dimming, 0x21, 1, 252, 600);
  p.Motors[5].Name = "Blind";
  p.Motors[5].DirectionFnc = Ref(fnc::MotorOutput, 0, 2, 255);
  p.Motors[5].PowerFnc = Ref(fnc::MotorOutput, 0, 2, 255, 30);
  p.Fans[2].Name = std::string(50, 'f');  // the whole field
  p.Fans[2].LightFnc = Ref(fnc::Flag, 0, 1, 0);
  p.Fans[2].FanFnc = Ref(fnc::Switch, 0, 4, 255, 120);
  p.Fans[2].Setting = 1;
  p.Transparents[1].Name = "Pass on";
  p.Transparents[1].TargetFnc = Ref(fnc::IfThenElse, 0, 0, 255);
  auto& msg = p.DisplayMessages[5];
  msg.Name = "Front door";
  msg.Line1 = "Door open   !";
  msg.Line2 = std::string(16, 'x');
  msg.Panel = 4;
  msg.Beeps = 140;  // above what the box takes
  return {{fnc::Process, 4}, {fnc::IfThenElse, 3}, {fnc::Timed, 6},       {fnc::MotionDetector, 7},
          {fnc::Motor, 5},   {fnc::Fan, 2},        {fnc::Transparent, 1}, {fnc::Message, 5}};
}

}  // namespace editorstest
