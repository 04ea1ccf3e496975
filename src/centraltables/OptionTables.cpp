/*
 * Writes the installation options and alarm settings into the 42-byte table 15 and reads most of
 * them back. It also writes table 1 from the model's fixed time table. The heating and cooling
 * cycle bytes are derived: the type's cycle constant is divided by the analog scale, rounded half
 * to even, and written with the scale beside it.
 */
#include "centraltables/OptionTables.h"

#include <cmath>

#include "messages/MessageIds.h"
#include "model/Models.h"

namespace centraltables {

namespace {

constexpr int kOptionSize = 42;
constexpr int kTimeEntries = 17;

// Cycle constants of heating types 1..4 and cooling types 1..2: 10, 15, 20 and 30 minutes.
constexpr int kHeatingCycle[] = {40, 60, 80, 120};
constexpr int kCoolingCycle[] = {40, 60};

// Halves go to the even neighbour: 40 / 16 = 2.5 gives 2.
int RoundHalfEven(double x) {
  double floor = std::floor(x);
  double diff = x - floor;
  // 60 / 16 = 3.75 gives 4; 120 / 16 = 7.5 has the odd floor 7 and so gives 8.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) floor += 1.0;
  return int(floor);
}

template <size_t N>
bool HasCycle(int type, const int (&)[N]) {
  // Types count from 1; type 0 and any type past the array have no cycle.
  return type >= 1 && type <= int(N);
}

// Bytes cycleAt and scaleAt for a climate type (1-based into `cycles`); type 0 or an unknown
// type leaves both 0, and so does a zero scale (reported by the caller).
template <size_t N>
void PutCycle(TableWriter& w, int type, const int (&cycles)[N], int scale, int cycleAt, int scaleAt) {
  if (!HasCycle(type, cycles) || scale == 0) return;
  w.Put(cycleAt, uint8_t(RoundHalfEven(double(cycles[type - 1]) / scale) & 255));
  w.Put(scaleAt, uint8_t(scale));
}

}  // namespace

void BuildOptionTable(BuildJob& job, int tableNo) {
  const model::OptionsRecord& o = job.prj().Options;
  const model::AlarmRecord& alarm = job.prj().AlarmSetting;
  TableWriter w(job, tableNo, kOptionSize);
  for (int d = 0; d < 7; ++d) w.Put(d, model::IsWorkday(o.Workday, d) ? 1 : 0);
  // The zero scale is reported once here; both PutCycle calls then leave their bytes at 0.
  if (o.AnalogScale == 0 && (HasCycle(o.CoolingType, kCoolingCycle) || HasCycle(o.HeatingType, kHeatingCycle)))
    w.Fail("AnalogScale", 0, msg::CycleTimesCannotBeComputedWithAnalogScaleZero);
  PutCycle(w, o.CoolingType, kCoolingCycle, o.AnalogScale, 8, 10);
  PutCycle(w, o.HeatingType, kHeatingCycle, o.AnalogScale, 7, 9);
  w.Put(11, o.DeltaWarmCool);
  w.Put(12, o.AnalogScale);
  w.Put(13, o.AntiFreeze);
  w.Put(14, o.HumHysteresis);
  w.Put(15, o.LightHysteresis);
  // The seven code bytes fill positions 16..22 and their digit counts fill 23..29; byte 30 is not
  // written.
  for (int k = 0; k < 7; ++k) {
    w.Put(16 + k, o.IdCode[k]);
    w.Put(23 + k, o.IdCodeDigits[k]);
  }
  w.Put(31, o.RelayDelay);
  w.Row(32, alarm.AlarmFnc, RowForm::CodeItemOpt, "AlarmFnc");
  w.Put(35, alarm.NoActionDelay);
  w.Put(36, o.LongPressDelay);
  w.Row(37, o.StartFnc, RowForm::CodeItemOpt, "StartFnc");
  w.Put(40, o.SummerAuto);
  // Fade-out goes in the high nibble and fade-in in the low one: out 3 with in 5 gives 53. A sum
  // over 255 is reported and not written.
  w.Byte(41, o.DefaultFadeOut * 16 + o.DefaultFadeIn, "DefaultFadeOut * 16 + DefaultFadeIn");
}

bool ParseOptionTable(ParseJob& job, int tableNo) {
  model::OptionsRecord& o = job.prj().Options;
  model::AlarmRecord& alarm = job.prj().AlarmSetting;
  TableReader r(job, tableNo, kOptionSize);
  // Each workday byte comes back as it was received; the build sends 1 or 0.
  for (int d = 0; d < 7; ++d) o.Workday[d] = r.Byte(d);
  o.DeltaWarmCool = r.Byte(11);
  o.AnalogScale = r.Byte(12);
  o.AntiFreeze = r.Byte(13);
  o.HumHysteresis = r.Byte(14);
  o.LightHysteresis = r.Byte(15);
  for (int k = 0; k < 7; ++k) {
    o.IdCode[k] = r.Byte(16 + k);
    o.IdCodeDigits[k] = r.Byte(23 + k);
  }
  o.RelayDelay = r.Byte(31);
  // A record of -1 means the options are not a numbered record.
  r.Row(32, alarm.AlarmFnc, RowForm::CodeItemOpt, -1, "AlarmFnc");
  alarm.NoActionDelay = r.Byte(35);
  o.LongPressDelay = r.Byte(36);
  r.Row(37, o.StartFnc, RowForm::CodeItemOpt, -1, "StartFnc");
  o.SummerAuto = r.Byte(40);
  return r.Ok();
}

void BuildTable01(BuildJob& job, int tableNo) {
  TableWriter w(job, tableNo, kTimeEntries * 2);
  // Seventeen words, high byte first, make 34 bytes.
  for (int i = 0; i < kTimeEntries; ++i) w.Word(2 * i, model::TimeTable[i], "TimeTable");
}

}  // namespace centraltables
