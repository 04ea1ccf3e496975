#include "projectfile/OldVersions.h"

#include <gtest/gtest.h>

#include <string>

#include "FixtureOld.h"
#include "model/ProjectSetup.h"

using fixture::OldFile;
using model::Text;
using projectfile::FindOldVersion;

namespace {

constexpr int kFamilyVersions[] = {24, 25, 26, 27, 28, 37, 38, 40, 60, 63, 64, 65, 66, 67, 68, 69, 70, 72};

const model::ModelLimits& LimitsOf(uint8_t m) { return *model::LimitsOfModel(m); }

// What opening gives, in the frame that every reader runs in: a new project given the file's
// model, the reader, then the model applied once more on what was read. `limits` stands for
// the set in force before the open, which models 2 and 4 keep.
struct Opened {
  model::Env env;
  bool complete = false;  // the body was read whole and the closing signature follows
  size_t consumed = 0;
};

void Frame(Opened& o, const std::string& file, const model::ModelLimits& limits, int sensors, bool second) {
  const uint8_t version = uint8_t(file[3]);
  uint8_t m = uint8_t(file[4]);
  if (version <= 11) m = uint8_t(m - '0');
  model::NewProject(o.env, o.env.IniBaudrate, o.env.IniLanguage);
  o.env.prj.Limits = limits;
  o.env.prj.SystemType = m;
  model::SetSystemModel(o.env, m);
  o.env.prj.SystemType = m;
  const projectfile::OldVersion* row = FindOldVersion(version);
  ASSERT_NE(row, nullptr);
  model::ByteReader in(std::string_view(file).substr(5));
  row->Read(in, o.env, {sensors});
  o.consumed = in.Pos();
  o.complete = !in.Short();
  if (row->HasTrailer) {
    char tail[3]{};
    in.Raw(tail, 3);
    o.complete = o.complete && !in.Short() && std::string(tail, 3) == "Q&V";
  }
  if (second) model::SetSystemModel(o.env, m);
}

Opened Read(const OldFile& f, int sensors = 0) {
  Opened o;
  Frame(o, f.File(), LimitsOf(f.model == 2 || f.model == 4 ? 3 : f.model), sensors, false);
  return o;
}

template <size_t N>
Text<N> Filled(uint8_t code) {
  return Text<N>(std::string(N, char(code)));
}

}  // namespace

TEST(OldVersions, EveryVersionWithAReaderHasOneRow) {
  for (int v = 0; v < 256; ++v) {
    bool expected = v == 10 || v == 11;
    for (int f : kFamilyVersions) expected = expected || f == v;
    EXPECT_EQ(FindOldVersion(uint8_t(v)) != nullptr, expected) << v;
  }
  EXPECT_FALSE(FindOldVersion(10)->HasTrailer);
  EXPECT_TRUE(FindOldVersion(72)->HasTrailer);
}

// The body lengths that the old programs wrote, for models 0, 1 and 3.
TEST(OldVersions, ReadersConsumeExactlyTheBodyOfTheirVersion) {
  struct Case {
    int version;
    size_t bytes[3];
  };
  const Case cases[] = {
      {27, {126727, 77328, 58804}},  {28, {127267, 77868, 58804}},  {37, {127667, 78268, 59204}},
      {38, {127667, 78268, 64157}},  {40, {127673, 78274, 64163}},  {60, {140225, 91274, 77163}},
      {63, {153061, 96458, 80995}},  {64, {153541, 96938, 81475}},  {65, {162936, 99178, 83715}},
      {66, {163160, 99178, 83715}},  {67, {163240, 99238, 83755}},  {68, {176040, 112038, 96555}},
      {69, {186871, 125700, 103861}}, {70, {186973, 125802, 103963}}, {72, {228573, 142858, 114779}},
  };
  const uint8_t models[] = {0, 1, 3};
  for (const Case& c : cases)
    for (size_t i = 0; i < 3; ++i) {
      OldFile f(c.version, models[i], LimitsOf(models[i]));
      ASSERT_EQ(f.body.size(), c.bytes[i]) << "fixture of version " << c.version << " model " << int(models[i]);
      Opened o = Read(f);
      EXPECT_TRUE(o.complete) << c.version << " model " << int(models[i]);
      EXPECT_EQ(o.consumed, c.bytes[i]) << c.version << " model " << int(models[i]);
    }
  for (int v : {24, 25, 26})
    for (uint8_t m : models) {
      OldFile f(v, m, LimitsOf(m));
      Opened o = Read(f);
      EXPECT_TRUE(o.complete) << v;
      EXPECT_EQ(o.consumed, f.body.size()) << v << " model " << int(m);
    }
}

TEST(OldVersions, EveryTableLandsInItsEntries) {
  for (int v : kFamilyVersions)
    for (uint8_t m : {0, 1, 3}) {
      OldFile f(v, m, LimitsOf(m));
      Opened o = Read(f);
      const model::Project& prj = o.env.prj;
      auto last = [&](const char* t) { return f.Table(t).Count - 1; };
      auto code = [&](const char* t, size_t i) { return OldFile::Code(f.TableIndex(t), i); };
      const std::string at = "version " + std::to_string(v) + " model " + std::to_string(m);
      EXPECT_EQ(prj.BusNames[250].Name, Filled<50>(code("BusNames", 250))) << at;
      EXPECT_EQ(prj.Modules[last("Modules")].Name, Filled<50>(code("Modules", last("Modules")))) << at;
      EXPECT_EQ(prj.AudioZones[last("AudioZones")].Name.View().substr(2),
                Filled<50>(code("AudioZones", last("AudioZones"))).View().substr(2)) << at;
      EXPECT_EQ(prj.Sensors[last("Sensors")].Name, Filled<50>(code("Sensors", last("Sensors")))) << at;
      EXPECT_EQ(prj.Conditions[last("Conditions")].Name, Filled<50>(code("Conditions", last("Conditions")))) << at;
      EXPECT_EQ(prj.DisplayMessages[last("Messages")].Name, Filled<50>(code("Messages", last("Messages")))) << at;
      EXPECT_EQ(prj.OutputModules[last("OutputModules")].Name,
                Filled<50>(code("OutputModules", last("OutputModules")))) << at;
      EXPECT_EQ(prj.Processes[last("Processes")].Name, Filled<50>(code("Processes", last("Processes")))) << at;
      const model::FlagRecord& flag = prj.Flags[last("Flags")];
      EXPECT_EQ(flag.Name, Filled<50>(code("Flags", last("Flags")))) << at;
      EXPECT_EQ(flag.Room, v >= 67 ? code("Flags", last("Flags")) : 0) << at;
      if (v >= 60) {
        EXPECT_EQ(prj.SecurityZones[last("SecurityZones")], Filled<50>(code("SecurityZones", last("SecurityZones"))))
            << at;
      }
      if (v >= 64) {
        EXPECT_EQ(prj.Rooms[last("Rooms")].Name, Filled<25>(code("Rooms", last("Rooms")))) << at;
      }
      if (v >= 70) {
        EXPECT_EQ(prj.SpareBytes[100], code("SpareBytes", 100)) << at;
      }
      if (v >= 25) {
        EXPECT_EQ(prj.Options.PrincipalName, Filled<50>(code("Options", 0))) << at;
      }
    }
}

TEST(OldVersions, AFileThatEndsInsideItsBodyIsIncomplete) {
  for (int v : kFamilyVersions) {
    OldFile f(v, 3, LimitsOf(3));
    std::string file = f.File();
    for (size_t keep : {size_t(5 + f.body.size() - 1), size_t(5 + f.body.size() / 2), size_t(6)}) {
      Opened o;
      Frame(o, file.substr(0, keep), LimitsOf(3), 0, false);
      EXPECT_FALSE(o.complete) << v << " cut at " << keep;
    }
  }
}

// Models 2 and 4 keep the limits in force before; a writer used those of its own program.
TEST(OldVersions, Models2And4ReadWithTheLimitsInForce) {
  for (int v : kFamilyVersions)
    for (uint8_t m : {2, 4}) {
      const projectfile::OldVersion& row = *FindOldVersion(uint8_t(v));
      for (int sensors : projectfile::SensorCountsToTry(row, m)) {
        OldFile f(v, m, LimitsOf(1), sensors);
        Opened o;
        Frame(o, f.File(), LimitsOf(1), sensors, false);
        EXPECT_TRUE(o.complete) << v << " model " << int(m) << " sensors " << sensors;
        EXPECT_EQ(o.consumed, f.body.size()) << v;
      }
    }
  EXPECT_EQ(projectfile::SensorCountsToTry(*FindOldVersion(63), 2), (std::vector<int>{32, 24, 18}));
  EXPECT_EQ(projectfile::SensorCountsToTry(*FindOldVersion(66), 2), (std::vector<int>{0}));
  EXPECT_EQ(projectfile::SensorCountsToTry(*FindOldVersion(63), 1), (std::vector<int>{0}));
}
