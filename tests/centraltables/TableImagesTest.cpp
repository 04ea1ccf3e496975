// Every table built from the dense project, against images written out from the layouts.
#include <gtest/gtest.h>

#include "TableFixtures.h"
#include "centraltables/TableSet.h"
#include "model/Models.h"

using namespace tablestest;
using centraltables::TableBlocks;

namespace {

// Padding byte of the text fields in the sensor and message tables.
constexpr int kBlank = ' ';

// Runs every table test once for each model passed in INSTANTIATE_TEST_SUITE_P, building the dense
// project anew in SetUp, so record counts and offsets follow that model's limits in l.
class TableImages : public testing::TestWithParam<uint8_t> {
 protected:
  void SetUp() override {
    env = NewEnv(GetParam());
    FillDense(env->prj);
    centraltables::Diagnostics diags;
    blocks = BuildAll(*env, &diags);
    // Any diagnostic fails the test, but the images are still compared.
    EXPECT_TRUE(diags.empty()) << centraltables::DiagnosticsText(diags);
    l = env->prj.Limits;
  }
  // Compares block number table of the build with the expected image; an empty difference string
  // means ImageLen and every byte match.
  void Expect(int table, const Image& image) {
    EXPECT_EQ(ImageDifferences(blocks->Blocks[table], image), "") << "table " << table;
  }

  std::unique_ptr<model::Env> env;
  std::unique_ptr<TableBlocks> blocks;
  model::ModelLimits l{};
};

TEST_P(TableImages, ModuleTable) {
  const int last = l.MaxModuleAddr;
  Image image(56 * (last + 1));
  image.At(0, {8, 3, 7, 4, 128, 1, 4, 2, 1, 17, 0, 0, 0, 0});
  image.At(50, {2, 9, 0x31, 8, 4, 0});
  image.At(56 * last, {33, 0, 36, 8, 8, 8, 8, 1});
  image.At(56 * last + 26, {54, 49, 1, 0, 0, 0});
  Expect(0, image);
}

TEST_P(TableImages, FixedTimeTable) {
  Image image(34);
  image.At(0, {0, 1, 0, 2, 0, 4, 0, 5, 0, 8, 0, 14, 0, 20, 0, 29, 0, 59, 0, 117, 0, 234});
  image.At(22, {2, 74, 4, 148, 6, 223, 13, 188, 27, 119, 0, 10});
  Expect(1, image);
}

TEST_P(TableImages, FunctionTables) {
  Expect(2, Image(75).At(0, {1, 12, 7}).At(72, {10, 19, 0}));

  const int timed = l.MaxTimedFncs - 1;
  // Timed records are 6 bytes, and the delay goes high byte first, so 300 becomes 1 and 44 (1 *
  // 256 + 44).
  Expect(3, Image(6 * (timed + 1)).At(0, {1, 3, 2, 4, 1, 44}).At(6 * timed, {2, 120, 0x31, 255, 127, 255}));

  Expect(4, Image(80).At(0, {1, 5, 0, 0, 6, 2, 88, 1}).At(72, {2, 24, 0x13, 128, 96, 0, 1, 0}));

  const int ite = l.MaxIfThenElses - 1;
  Expect(5, Image(11 * (ite + 1))
                .At(0, {60, 2, 1, 1, 3, 0, 255, 1, 4, 0, 0})
                .At(11, {60, 5, 0})
                .At(11 * ite, {60, 1, 0, 0, 0, 0, 0, 8, 99, 0, 0}));

  const int motor = l.MaxMotors - 1;
  Expect(6, Image(3 * (motor + 1)).At(0, {10, 11, 30}).At(3, {12, 13, 0}).At(3 * motor, {255, 22, 200}));

  const int process = l.MaxProcesses - 1;
  Expect(
      10,
      Image(9 * (process + 1)).At(0, {20, 3, 1, 22, 17, 1, 7, 0, 255}).At(9 * process, {15, 2, 0, 0, 0, 15, 2, 1, 0}));
}

TEST_P(TableImages, MoodTables) {
  const int local = l.MaxLocalMoods - 1;
  // A local mood record is 41 bytes: one leading byte, then ten members of 4 bytes, with member k
  // at 1 + 4 * k, so member 9 is at 37.
  Expect(7, Image(41 * (local + 1))
                .At(0, {1, 1, 1, 0, 255})
                .At(37, {2, 24, 0x31, 100})
                .At(41 + 5, {1, 2, 0, 0})
                .At(41 * local, {0, 10, 19, 0, 0}));

  // Ten timed local mood records of 61 bytes, each with 6-byte members from byte 1, so member 9
  // starts at 55 and record 9 at 549; delay 7200 goes as 28 and 32.
  Expect(8,
         Image(610).At(0, {1, 1, 2, 0, 255, 28, 32}).At(55, {2, 3, 0x11, 50, 0, 1}).At(549, {0, 15, 49, 1, 0, 0, 0}));

  // Each general mood record takes r relay bytes twice, d dimmer bytes and 20 member bytes. Record
  // 19 starts at 19 * size, and record 5 stays zero.
  const int r = l.MaxRelays / 8, d = l.MaxDimmers, size = 2 * r + d + 20;
  Image general(20 * (l.MaxRelays + l.MaxDimmers + 20));
  general.At(0, {1}).At(r, {128, 1}).At(2 * r, {200}).At(2 * r + d - 1, {3});
  general.At(2 * r + d, {1, 5, 0, 255}).At(2 * r + d + 16, {8, 7, 0, 0});
  general.Fill(19 * size, r, 255).Fill(19 * size + 2 * r, d, 3).At(19 * size + 2 * r + d, {10, 1, 0, 0});
  Expect(9, general);
}

TEST_P(TableImages, InterfaceSensorAndAudioTables) {
  const int slot = l.MaxOutputModules - 1;
  Expect(20, Image(2 * (slot + 1)).At(0, {201, 0, 111, 0}).At(2 * slot, {202, 5}));

  // Table 11 is 22 bytes long, so of the pulses 21 to 24 of the module at address 5 only the first
  // two, at bytes 20 and 21, are expected, and the relay module's pulse 99 not at all.
  Expect(11, Image(22).At(0, {11, 12, 13, 14}).At(20, {21, 22}));

  const int sensor = l.MaxSensors - 1;
  Image sensors(29 * (sensor + 1));
  // A sensor record is 29 bytes: a 17-byte name padded with blanks, then 12 setting bytes.
  for (int s = 0; s <= sensor; ++s) sensors.Fill(29 * s, 17, kBlank);
  // SensorSettings[k] holds k + 1, so each expected byte names its source: the first five keep
  // their order and the rest come as 7, 9, 11, 6, 8, 10, 12.
  sensors.Text(0, "  Kitchen").At(17, {1, 2, 3, 4, 5, 7, 9, 11, 6, 8, 10, 12});
  sensors.Text(29 * sensor, "Living room temp").At(29 * sensor + 17, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200});
  Expect(12, sensors);

  const int zone = l.MaxAudioZones - 1;
  Expect(16, Image(2 * (zone + 1)).At(0, {5, 200}).At(2 * zone, {0, 7}));
}

TEST_P(TableImages, OptionTable) {
  Image image(42);
  image.At(0, {1, 1, 1, 1, 0, 0, 1, 4, 2, 16, 16, 6, 16, 90, 5, 7});
  image.At(16, {49, 50, 51, 0, 0, 0, 0, 3, 2, 1, 0, 0, 0, 0, 0, 25});
  image.At(32, {8, 4, 2, 41, 2, 10, 3, 0, 255, 0x52});
  Expect(15, image);
}

TEST_P(TableImages, ConditionAndMessageTables) {
  const int cond = l.MaxConditions - 1;
  Image conditions(25 * (cond + 1));
  conditions.At(0, {20, 0, 0, 0, 15, 3, 0, 0, 0, 2, 1, 0, 0, 0, 0, 22, 0, 0, 0, 1, 0x13, 0, 0, 0, 2});
  conditions.At(25 * cond, {0, 1, 0, 0, 0, 0, 5, 0, 0, 0}).At(25 * cond + 21, {3});
  Expect(17, conditions);

  const int msg = l.MaxMessages - 1;
  Image messages(34 * (msg + 1));
  // A message record is 34 bytes: two 16-byte text lines padded with blanks, then two value bytes.
  // The message's first string is not in the image.
  for (int m = 0; m <= msg; ++m) messages.Fill(34 * m, 32, kBlank);
  messages.Text(0, "Alarm").Text(16, "Garage door").At(32, {0, 3});
  messages.Text(34 * msg, "Hello").At(34 * msg + 32, {7, 0});
  Expect(19, messages);
}

// Only three models run here, and ModelName gives each instance its suffix.
INSTANTIATE_TEST_SUITE_P(Models, TableImages,
                         testing::Values(model::sysmodel::Vortane, model::sysmodel::Miralex, model::sysmodel::Nuvelo),
                         [](const testing::TestParamInfo<uint8_t>& info) { return ModelName(info.param); });

}  // namespace
