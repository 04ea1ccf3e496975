/*
 * Prints the page of installation-wide options: after a page header, labelled value lines grouped
 * under headings, read from the project's options and alarm settings. Each value goes through a
 * message or value formatter; the `line` helper keeps a value beside its label and wraps it under
 * its own start.
 */
#include "print/OptionsPage.h"

#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/MessageRanges.h"
#include "model/ValueText.h"

namespace print {
namespace {

namespace vkind = model::vkind;

// The ID code as its editor shows it; a position left empty (byte 0) shows nothing.
std::string IdCodeText(const model::OptionsRecord& o) {
  std::string code;
  // Six bytes become six characters, a zero byte turning into a blank so the trim below treats it
  // as empty; e.g. bytes 'A',0,'B',0,0,0 give "A B".
  for (int i = 0; i < 6; ++i) code += o.IdCode[size_t(i)] == 0 ? ' ' : char(o.IdCode[size_t(i)]);
  const size_t first = code.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return code.substr(first, code.find_last_not_of(' ') - first + 1);
}

// A heating or cooling type by its message; a value the options dialog does not offer prints
// as its number.
std::string TypeName(const model::Env& env, model::MessageRange types, int value) {
  // Only values below the range's count are looked up; larger ones print as digits, e.g. 7 in a
  // range of 4 prints "7".
  if (value >= types.Count()) return std::to_string(value);
  return model::GetMsg(env, types.Nth(value));
}

}  // namespace

void PrintOptions(PageRun& run) {
  platform::Printer& p = run.printer;
  const model::Env& env = run.env;
  const model::OptionsRecord& o = env.prj.Options;
  const model::AlarmRecord& alarm = env.prj.AlarmSetting;
  auto msg = [&](msg::Id n, std::string_view sign = {}) { return model::GetMsgWith(env, n, sign); };
  // A value longer than the room behind its label continues below, under its own start.
  // The line's letters get their room from both texts.
  auto line = [&](double x, const std::string& label, const std::string& value) {
    // Room above is made once for both texts, so label and value share one line; the value then
    // continues from where the label ended (p.X()).
    MakeRoom(run, LineReach(p, {label, value}).above);
    PrintAt(run, label, x, false);
    PrintFlow(run, value, p.X(), true, std::nullopt, WordBreak::Hyphen, LineReach(p, {label}));
  };
  auto heading = [&](const std::string& label) { PrintLine(run, label, 0); };
  auto empty = [&] { p.Print("", true); };
  auto fncText = [&](const model::FncRef& r) {
    return model::FunctionNameText(env, r.Fnc, r.Load, model::nameflag::Reference);
  };

  PrintPageHeader(run, model::fnc::Option, false, {});
  p.SetX(0);
  empty();
  heading(msg(msg::Specials, ":"));
  line(10, msg(msg::IdCode, ": "), "'" + IdCodeText(o) + "'");
  line(10, msg(msg::RelaysDelay, ": "), model::FormatValue(env, vkind::Ms2, o.RelayDelay));
  empty();
  heading(msg(msg::Workdays, ":"));
  for (int d = 0; d < 7; ++d)
    if (model::IsWorkday(o.Workday, d)) PrintLine(run, msg(model::msgrange::Weekdays.Nth(d)), 10);
  empty();
  heading(msg(msg::InputOptions));
  line(10, msg(msg::DirectInputsLongPress, ": "), model::FormatValue(env, vkind::HalfSeconds, o.LongPressDelay));
  empty();
  heading(msg(msg::ServiceOptions));
  line(10, msg(msg::AutomaticStartFunction, ": "), fncText(o.StartFnc));
  line(10, msg(msg::NoActionControlOnOff, ": "), fncText(alarm.AlarmFnc));
  line(10, msg(msg::NoActionTimer, ": "), model::FormatValue(env, vkind::QuarterHours, alarm.NoActionDelay));
  empty();
  empty();
  heading(msg(msg::Sensor));
  line(10, msg(msg::TypeOfHeatingSystem, ": "), TypeName(env, model::msgrange::HeatingTypes, o.HeatingType));
  // The cooling label stands on a line of its own and its type name on the next, at the left
  // margin, instead of beside each other.
  PrintLine(run, msg(msg::TypeOfCoolingSystemAirConditioning, ": "), 10);
  PrintLine(run, TypeName(env, model::msgrange::CoolingTypes, o.CoolingType), 0);
  // The stored delta and scale are offset by 80 before formatting as a temperature; the frost
  // protection value is formatted as stored.
  line(10, msg(msg::DeltaHeatCool, ": "), model::FormatValue(env, vkind::Temperature, float(o.DeltaWarmCool + 80)));
  line(10, msg(msg::FrostProtectionTemperature, ": "),
       model::FormatValue(env, vkind::Temperature, float(o.AntiFreeze)));
  line(10, msg(msg::DeltaTDegreesPer10Volt, ": "),
       model::FormatValue(env, vkind::Temperature, float(o.AnalogScale + 80)));
  line(10, msg(msg::HysteresisHumiditySensor, ": "), model::FormatValue(env, vkind::Percent, o.HumHysteresis));
  line(10, msg(msg::HysteresisLightSensor, ": "), model::FormatValue(env, vkind::Lux, o.LightHysteresis));
}

}  // namespace print
