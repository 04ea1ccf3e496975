/*
 * Tests the zone clean-up and the screen check on a default Project. From the cases, CleanUpZones
 * keeps a sensor's or audio zone's name only while some key's short function refers to it, and
 * sets every other name to NotUsedName. A short function whose load points at no zone is reset to
 * kind 0 and load 0, with its last two fields kept. HasScreenInterface needs a named module of a
 * screen type at an address from 1 to the model's limit.
 */
#include "model/CleanUp.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

// Every zone gets a name, so a name the clean-up cleared reads as NotUsedName.
void NameZones(Project& prj) {
  for (auto& s : prj.Sensors) s.Name = "sensor";
  for (auto& z : prj.AudioZones) z.Name = "audio";
}

}  // namespace

TEST(CleanUpZones, KeepsOnlyZonesThatAShortFunctionRefersTo) {
  Project prj;
  NameZones(prj);
  prj.Modules[0].Key[0].ShortFnc = {fnc::Sensor, 0, 1, 0, 0};    // sensor 1
  prj.Modules[99].Key[7].ShortFnc = {fnc::Sensor, 0, 36, 0, 0};  // above every model's limit, free module
  prj.Modules[3].Key[2].LongFnc = {fnc::Sensor, 0, 2, 0, 0};     // long presses do not count
  prj.Modules[4].Key[0].ShortFnc = {fnc::AudioZone, 0, 32, 0, 0};
  prj.Modules[4].Key[1].ShortFnc = {fnc::Switch, 0, 3, 0, 0};  // not a zone reference
  CleanUpZones(prj);
  EXPECT_EQ(prj.Sensors[0].Name.Trimmed(), "sensor");
  // Loads count from 1: load 1 keeps index 0 and load 36 keeps index 35.
  EXPECT_EQ(prj.Sensors[35].Name.Trimmed(), "sensor");
  EXPECT_EQ(prj.Sensors[1].Name, NotUsedName);
  EXPECT_EQ(prj.Sensors[2].Name, NotUsedName);
  EXPECT_EQ(prj.AudioZones[31].Name.Trimmed(), "audio");
  // Audio zone load 32 kept index 31, so the audio table's last load is 32.
  EXPECT_EQ(prj.AudioZones[2].Name, NotUsedName);

  // Once the key refers to something else, the next clean-up clears the zone.
  prj.Modules[0].Key[0].ShortFnc = {fnc::Switch, 0, 1, 0, 0};
  CleanUpZones(prj);
  EXPECT_EQ(prj.Sensors[0].Name, NotUsedName);
}

TEST(CleanUpZones, RepairsReferencesToNoZone) {
  Project prj;
  NameZones(prj);
  struct Case {
    int16_t fnc, load;
  } cases[] = {{fnc::Sensor, 0}, {fnc::Sensor, 37}, {fnc::Sensor, -1}, {fnc::AudioZone, 0}, {fnc::AudioZone, 33}};
  int k = 0;
  for (const Case& c : cases) {
    // Cases go to module 1, keys 0 to 4, one key each, in order.
    KeyRecord& key = prj.Modules[1 + k / 8].Key[k % 8];
    key.ShortFnc = {c.fnc, 5, c.load, 200, 30};
    // Each long function refers to sensor 2, yet every sensor is cleared below, sensor 2 included.
    key.LongFnc = {fnc::Sensor, 0, 2, 0, 0};
    ++k;
  }
  CleanUpZones(prj);
  for (int i = 0; i < k; ++i) {
    const KeyRecord& key = prj.Modules[1 + i / 8].Key[i % 8];
    EXPECT_EQ(key.ShortFnc, (FncRef{0, 0, 0, 200, 30})) << i;  // level and delay stay
    EXPECT_EQ(key.LongFnc, (FncRef{fnc::Sensor, 0, 2, 0, 0})) << i;
  }
  for (const auto& s : prj.Sensors) EXPECT_EQ(s.Name, NotUsedName);
}

// Address 0, address 36 and an unnamed module are all passed over; only the named TvInterface at
// 35 counts.
TEST(HasScreenInterface, NamedScreensAtAddresses1ToTheLimit) {
  Project prj;  // model 3: addresses up to 35
  EXPECT_FALSE(HasScreenInterface(prj));
  prj.Modules[0].Name = "screen at 0";
  prj.Modules[0].Type = itype::Palven;
  prj.Modules[36].Name = "screen above the limit";
  prj.Modules[36].Type = itype::Orvex;
  prj.Modules[7].Type = itype::TvInterface;  // no name: free
  EXPECT_FALSE(HasScreenInterface(prj));
  prj.Modules[35].Name = "tv";
  prj.Modules[35].Type = itype::TvInterface;
  EXPECT_TRUE(HasScreenInterface(prj));
}
