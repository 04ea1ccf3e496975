#pragma once
// A small project for the touch-screen tests: rooms 1..4 named, a relay module at address 0
// with outputs 3 and 4 (lights in room 3), a touch screen at bus address 5, and the built-in
// English texts.
#include "model/Env.h"

namespace testsupport {

inline model::Env ScreenEnv() {
  using namespace model;
  Env env;  // built-in texts
  Project& prj = env.prj;
  const char* rooms[] = {"None", "Kitchen", "Living", "Bedroom", "Garden"};
  for (int r = 0; r < 5; ++r) prj.Rooms[r].Name = rooms[r];
  OutputModuleRecord& relays = prj.OutputModules[0];
  relays.Name = "Relays";
  relays.Type = otype::Relay;
  relays.Address = 0;
  relays.Channel[2].Name = "Ceiling";
  relays.Channel[2].Room = 3;
  relays.Channel[2].Icon = icon::Light;
  relays.Channel[3].Name = "Wall";
  relays.Channel[3].Room = 3;
  relays.Channel[3].Icon = icon::Light;
  prj.Modules[5].Name = "Hall screen";
  prj.Modules[5].Type = itype::Palven;
  return env;
}

}  // namespace testsupport
