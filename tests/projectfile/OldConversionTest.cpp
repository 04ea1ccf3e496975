/*
 * Checks two conversions for projects of old versions: ConvertAllFncRefs rewrites function
 * references of the old coding in some fields of a project and leaves others untouched, and the
 * old sensor converters spread a six-byte sensor record over twelve setting bytes. Each test
 * builds its input in code, runs the converter and compares every value the converter sets.
 */
#include "projectfile/OldConversion.h"

#include <gtest/gtest.h>

using model::FncRef;
using projectfile::SensorRecordV24;

TEST(ConvertAllFncRefs, ConvertsTheOldCodingOnceAndLeavesTheOtherReferences) {
  model::Project prj;
  // The same old reference goes into every field, so each expectation below shows whether that
  // field is converted: code 25 with load 3 becomes code 65 with 25 in its second field and load
  // 2, while level 40 and delay 0 are kept.
  const FncRef old{25, 0, 3, 40, 0}, converted{65, 25, 2, 40, 0};
  const int top = prj.Limits.MaxModuleAddr;
  prj.Modules[size_t(top)].Key[7].LongFnc = old;
  prj.Modules[size_t(top) + 1].Key[0].ShortFnc = old;  // above the limits: not the model's
  prj.Transparents[24].TargetFnc = old;
  prj.TimedFncs[size_t(prj.Limits.MaxTimedFncs - 1)].OutputFnc = old;
  auto& ite = prj.IfThenElses[0];
  ite.IfFnc = ite.ThenFnc = ite.ElseFnc = old;
  prj.Fans[9].LightFnc = prj.Fans[9].FanFnc = old;
  prj.Motors[0].DirectionFnc = prj.Motors[0].PowerFnc = old;
  prj.LocalMoods[0].MemberFnc[9] = old;
  prj.TimedLocalMoods[9].MemberFnc[0] = old;
  prj.GeneralMoods[19].MemberFnc[5] = old;
  prj.Options.StartFnc = old;
  prj.Conditions[0].TermFnc[5] = old;
  prj.AlarmSetting.AlarmFnc = old;
  prj.Processes[0].MonitoredFnc = prj.Processes[0].ExecutedFnc = old;

  // Run a second time on its own output, the conversion must change nothing.
  projectfile::ConvertAllFncRefs(prj);
  const model::Project once = prj;
  projectfile::ConvertAllFncRefs(prj);
  EXPECT_EQ(prj, once);

  EXPECT_EQ(prj.Modules[size_t(top)].Key[7].LongFnc, converted);
  EXPECT_EQ(prj.Modules[size_t(top) + 1].Key[0].ShortFnc, old);
  EXPECT_EQ(prj.Transparents[24].TargetFnc, converted);
  EXPECT_EQ(prj.TimedFncs[size_t(prj.Limits.MaxTimedFncs - 1)].OutputFnc, converted);
  // The If reference, the fan reference, both motor references, the monitored process reference
  // and the key above MaxModuleAddr keep the old bytes.
  EXPECT_EQ(ite.IfFnc, old);
  EXPECT_EQ(ite.ThenFnc, converted);
  EXPECT_EQ(ite.ElseFnc, converted);
  EXPECT_EQ(prj.Fans[9].LightFnc, converted);
  EXPECT_EQ(prj.Fans[9].FanFnc, old);
  EXPECT_EQ(prj.Motors[0].DirectionFnc, old);
  EXPECT_EQ(prj.Motors[0].PowerFnc, old);
  EXPECT_EQ(prj.LocalMoods[0].MemberFnc[9], converted);
  EXPECT_EQ(prj.TimedLocalMoods[9].MemberFnc[0], converted);
  EXPECT_EQ(prj.GeneralMoods[19].MemberFnc[5], converted);
  EXPECT_EQ(prj.Options.StartFnc, converted);
  EXPECT_EQ(prj.Conditions[0].TermFnc[5], converted);
  EXPECT_EQ(prj.AlarmSetting.AlarmFnc, converted);
  EXPECT_EQ(prj.Processes[0].MonitoredFnc, old);
  EXPECT_EQ(prj.Processes[0].ExecutedFnc, converted);
}

TEST(OldSensors, BothOldLayoutsAndTheVersion24Reading) {
  using S = std::array<uint8_t, 12>;
  struct Case {
    std::array<uint8_t, 6> b;
    S a, v24;
  };
  // Each case gives the six old bytes, then what layout A and the version-24 reading make of them;
  // byte 3 of both results is always 3.
  const Case cases[] = {
      // a climate sensor with a band: analog channels, only where an output is given
      {{1, 10, 11, 20, 0, 5}, {1, 10, 11, 3, 2, 0, 20, 0, 5, 0, 0, 0}, {1, 10, 11, 3, 2, 2, 20, 0, 5, 5, 0, 0}},
      {{1, 10, 11, 0, 0, 4}, {1, 10, 11, 3, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 10, 11, 3, 2, 2, 0, 0, 4, 4, 0, 0}},
      // without a band: relay channels (type 1 with compensation bits in the type byte too)
      {{1, 10, 11, 20, 21, 0}, {1, 10, 11, 3, 1, 1, 20, 21, 0, 0, 0, 0}, {1, 10, 11, 3, 1, 1, 20, 21, 0, 0, 0, 0}},
      {{9, 10, 11, 0, 21, 0}, {9, 10, 11, 3, 0, 1, 0, 21, 0, 0, 0, 0}, {9, 10, 11, 3, 0, 1, 0, 21, 0, 0, 0, 0}},
      // other sensor types keep their two bytes where the type reads them
      {{2, 10, 11, 20, 21, 5}, {2, 10, 11, 3, 20, 0, 21, 0, 0, 0, 0, 0}, {2, 10, 11, 3, 2, 2, 20, 21, 5, 5, 0, 0}},
  };
  for (const Case& c : cases) {
    SensorRecordV24 src{c.b, model::Text<50>("Hall")};
    model::SensorRecord a, v24;
    // Filled with 99, a value that no expected result holds, so any settings byte the converter
    // leaves unwritten fails the comparison.
    a.SensorSettings.fill(99);
    projectfile::ConvertOldSensorA(a, src);
    projectfile::ConvertSensorV24(v24, src);
    EXPECT_EQ(a.SensorSettings, c.a) << int(c.b[0]) << " " << int(c.b[3]);
    EXPECT_EQ(v24.SensorSettings, c.v24) << int(c.b[0]) << " " << int(c.b[3]);
    EXPECT_EQ(a.Name, src.Name);
    // Layout B takes only the first five bytes, so it is compared with layout A only where the
    // sixth byte is 0.
    if (c.b[5] == 0) {
      model::SensorRecord b;
      projectfile::ConvertOldSensorB(b, {{c.b[0], c.b[1], c.b[2], c.b[3], c.b[4]}, src.Name});
      EXPECT_EQ(b, a);
    }
  }
}
