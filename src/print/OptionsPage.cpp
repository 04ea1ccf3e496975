#include "print/OptionsPage.h"

#include "model/MessageSigns.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/ValueText.h"

namespace print {
namespace {

// The ID code as its editor shows it; a position left empty (byte 0) shows nothing.
std::string IdCodeText(const model::OptionsRecord& o) {
  std::string code;
  for (int i = 0; i < 6; ++i) code += o.IdCode[size_t(i)] == 0 ? ' ' : char(o.IdCode[size_t(i)]);
  const size_t first = code.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return code.substr(first, code.find_last_not_of(' ') - first + 1);
}

// A heating or cooling type by its message; a value the options dialog does not offer prints
// as its number.
std::string TypeName(const model::Env& env, int firstMsg, int value, int count) {
  if (value >= count) return std::to_string(value);
  return model::GetMsg(env, firstMsg + value);
}

}  // namespace

void PrintOptions(PageRun& run) {
  platform::Printer& p = run.printer;
  const model::Env& env = run.env;
  const model::OptionsRecord& o = env.prj.Options;
  const model::AlarmRecord& alarm = env.prj.AlarmSetting;
  auto msg = [&](int n, std::string_view sign = {}) { return model::GetMsgWith(env, n, sign); };
  // A value longer than the room behind its label continues below, under its own start.
  auto line = [&](double x, const std::string& label, const std::string& value) {
    PrintAt(run, label, x, false);
    PrintFlow(run, value, p.X(), true);
  };
  auto heading = [&](const std::string& label) { PrintAt(run, label, 0, true); };
  auto empty = [&] { p.Print("", true); };
  auto fncText = [&](const model::FncRef& r) { return model::FunctionNameText(env, r.Fnc, r.Load, 24); };

  PrintPageHeader(run, model::fnc::Option, false, {});
  p.SetX(0);
  empty();
  heading(msg(518, ":"));
  line(10, msg(519, ": "), "'" + IdCodeText(o) + "'");
  line(10, msg(520, ": "), model::FormatValue(env, 2, o.RelayDelay));
  empty();
  heading(msg(524, ":"));
  for (int d = 0; d < 7; ++d)
    if (o.Workday[size_t(d)] != 0) PrintAt(run, msg(525 + d), 10, true);
  empty();
  heading(msg(925));
  line(10, msg(926, ": "),
       model::FormatNumber(o.LongPressDelay / 2.0, 1, model::DecimalSeparator(env)) + " s");
  empty();
  heading(msg(927));
  line(10, msg(959, ": "), fncText(o.StartFnc));
  line(10, msg(918, ": "), fncText(alarm.AlarmFnc));
  line(10, msg(928, ": "), model::FormatValue(env, 7, alarm.NoActionDelay));
  empty();
  empty();
  heading(msg(120));
  line(10, msg(96, ": "), TypeName(env, 1226, o.HeatingType, 5));
  PrintAt(run, msg(97, ": "), 10, true);
  PrintFlow(run, TypeName(env, 1231, o.CoolingType, 3), 0, true);
  line(10, msg(516, ": "), model::FormatValue(env, 1, float(o.DeltaWarmCool + 80)));
  line(10, msg(517, ": "), model::FormatValue(env, 1, float(o.AntiFreeze)));
  line(10, msg(99, ": "), model::FormatValue(env, 1, float(o.AnalogScale + 80)));
  line(10, msg(941, ": "), model::FormatValue(env, 9, o.HumHysteresis));
  line(10, msg(940, ": "), model::FormatValue(env, 8, o.LightHysteresis));
}

}  // namespace print
