/*
 * Prints one function of the project. PrinterFnc picks a layout by kind: outputs get a line with
 * their power, bus interfaces a numbered name, and general moods their own print. Every other kind
 * with a layout gets a 12-point reference line, then 9-point detail lines from Details. Kinds
 * without a layout print nothing, and the font ends at 12 in every case.
 */
#include "print/FunctionPrint.h"

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/MessageSigns.h"
#include "model/DisplayTexts.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "print/ItemTexts.h"
#include "print/MoodPrint.h"

namespace print {
namespace {

namespace fnc = model::fnc;

// Holds the run, environment and project together, so the detail code builds each text with one
// short call.
struct Item {
  PageRun& run;
  const model::Env& env;
  const model::Project& prj;

  std::string Msg(msg::Id n, std::string_view sign = {}) const { return model::GetMsgWith(env, n, sign); }
  std::string Ref(const model::FncRef& r) const { return RefText(env, r); }
  std::string State(const model::FncRef& r) const { return StateText(env, r); }
  std::string Delay(const model::FncRef& r) const { return DelayText(env, r); }
  std::string Relay(int load) const {
    return model::FunctionNameText(env, fnc::Switch, load, model::nameflag::Reference);
  }
  // Detail lines pass 10 to PrintLine, where the function's own line passes 0.
  void Detail(const std::string& text) const { PrintLine(run, text, 10); }
};

// The output's text runs up to the column after the names, and no further than the power,
// which stands against the right limit on the row's first line.
void OutputLine(Item& it, int kind, int ld) {
  PageRun& run = it.run;
  const std::string text = model::FunctionNameText(it.env, kind, ld, model::nameflag::Details);
  const int module = kind == fnc::Switch ? model::FindRelayModule(it.prj, ld) : model::FindDimmerModule(it.prj, ld);
  std::string power;  // none when no module holds the output
  if (module >= 0) {
    // Outputs count from 1 in groups of eight, so output 9 is channel 0 of its module and output
    // 16 is channel 7.
    const int channel = (ld - 1) % 8;
    power = std::to_string(it.prj.OutputModules[size_t(module)].Channel[size_t(channel)].Power) + " VA";
  }
  const Columns titles = TitleColumns(run, kind, false);
  // The power stands flush against the right limit, starting its own width to the left of it.
  const double powerLeft = run.RightLimit - run.printer.TextWidth(power);
  // The text ends at the first of the column's end or a gap before the power: with End(1) = 120,
  // powerLeft = 150 and gap = 5 it ends at 120; with powerLeft = 110 it ends at 105.
  const double end = std::min(titles.End(1), powerLeft - titles.gap);
  PrintCells(run, {{text, 0, end}, {power, powerLeft, run.RightLimit, Cell::Right}});
}

void NotConnectedLine(Item& it, int ld) {
  // A number outside BusNames, negative or past the end, prints with an empty name.
  const std::string name = ld >= 0 && ld < int(it.prj.BusNames.size())
                               ? std::string(it.prj.BusNames[size_t(ld)].Name.RightTrimmed())
                               : "";
  PrintNumbered(it.run, ld, name);
}

// The detail lines of the function kinds that have them.
void Details(Item& it, int kind, int ld) {
  const model::Project& prj = it.prj;
  const size_t i = size_t(ld);
  switch (kind) {
    // Each case reads its kind's list with at(), which throws std::out_of_range when ld lies past
    // the end.
    case fnc::Transparent: it.Detail(it.Ref(prj.Transparents.at(i).TargetFnc)); break;
    case fnc::Message: {
      const auto& m = prj.DisplayMessages.at(i);
      // Panel 0 prints the alarm line for all LCD interfaces instead of a panel number.
      it.Detail(m.Panel != 0 ? it.Msg(msg::MessageOnInterface) + std::to_string(m.Panel)
                             : it.Msg(msg::AlarmOnAllLcdInterfaces));
      it.Detail(it.Msg(msg::Line) + " 1: " + m.Line1.Str());
      it.Detail(it.Msg(msg::Line) + " 2: " + m.Line2.Str());
      it.Detail(it.Msg(msg::NumberOfBeeps, ": ") + std::to_string(m.Beeps));
      break;
    }
    case fnc::Fan: {
      const auto& f = prj.Fans.at(i);
      it.Detail(it.Msg(msg::Light, ": ") + it.Ref(f.LightFnc) + " " + it.State(f.LightFnc));
      it.Detail(it.Msg(msg::Motor, ": ") + it.Relay(f.FanFnc.Load) + " " + it.Delay(f.FanFnc));
      // Settings other than 0 and 1 print no setting line.
      if (f.Setting == 0 || f.Setting == 1)
        it.Detail(it.Msg(msg::Setting, ": ") + it.Msg(f.Setting == 0 ? msg::VentilatorOnWhenSwitchingLightOff
                                                                     : msg::VentilatorOnWhenSwitchingLightOn));
      break;
    }
    case fnc::Motor: {
      const auto& m = prj.Motors.at(i);
      // Two relays print as separate direction and power lines; a motor output prints as one line,
      // found through DirectionFnc.Load.
      if (m.PowerFnc.Fnc != fnc::MotorOutput) {
        it.Detail(it.Msg(msg::Direction, ": ") + it.Relay(m.DirectionFnc.Load));
        it.Detail(it.Msg(msg::Power, ": ") + it.Relay(m.PowerFnc.Load) + " " + it.Delay(m.PowerFnc));
      } else {
        it.Detail(it.Msg(msg::Direction) + " & " + it.Msg(msg::Power, ": "));
        it.Detail(model::FunctionNameText(it.env, fnc::MotorOutput, m.DirectionFnc.Load, model::nameflag::Reference) +
                  " " + it.Delay(m.PowerFnc));
      }
      break;
    }
    // Timed functions and motion detectors share the TimedFncs list, so both read it at the same
    // index.
    case fnc::Timed:
    case fnc::MotionDetector: {
      const model::FncRef& r = prj.TimedFncs.at(i).OutputFnc;
      it.Detail(it.Ref(r) + " " + it.State(r) + " " + it.Delay(r));
      break;
    }
    case fnc::IfThenElse: {
      const auto& f = prj.IfThenElses.at(i);
      it.Detail(it.Msg(msg::IfConditionTrue) + " " + it.Ref(f.IfFnc));
      it.Detail(it.Msg(msg::Then) + " " + it.Ref(f.ThenFnc) + " " + it.State(f.ThenFnc));
      it.Detail(it.Msg(msg::Else) + " " + it.Ref(f.ElseFnc) + " " + it.State(f.ElseFnc));
      break;
    }
    case fnc::Process: {
      const auto& f = prj.Processes.at(i);
      // Bits 0-3 hold the operation; bits 4-7 what de-activation does.
      const int mode = f.Setting & 15;
      // Any mode above 1 prints the all-edges text: Setting 0x21 gives mode 1, and 0x03 gives the
      // all-edges text.
      it.Detail(it.Msg(msg::EffectAfterActivation, ": ") + it.Msg(mode == 0   ? msg::ContinuousMonitoringOnAndOff
                                                                  : mode == 1 ? msg::ContinuousOnIfTrue
                                                                              : msg::OnIfTrueOffIfFalseAllEdges));
      it.Detail(it.Msg(msg::FunctionToBeMonitored) + " " + it.Ref(f.MonitoredFnc) + " " + it.State(f.MonitoredFnc));
      it.Detail(it.Msg(msg::FunctionToBeExecuted) + " " + it.Ref(f.ExecutedFnc) + " " + it.State(f.ExecutedFnc));
      break;
    }
    case fnc::LocalMood:
    // Moods and conditions print their own lines, in the detail font that PrinterFnc has set.
    case fnc::TimedLocalMood: PrintLocalMood(it.run, kind, ld); break;
    case fnc::Condition: PrintCondition(it.run, ld); break;
    default: break;
  }
}

}  // namespace

// The kinds that PrinterFnc lays out; for any other kind it prints nothing.
bool HasItemLayout(int kind) {
  switch (kind) {
    case fnc::BusInterface:
    case fnc::Switch:
    case fnc::Dimming:
    case fnc::ContinuousDimming:
    case fnc::DimUp:
    case fnc::DimDown:
    case fnc::Condition:
    case fnc::Transparent:
    case fnc::Flag:
    case fnc::Message:
    case fnc::Fan:
    case fnc::Motor:
    case fnc::Timed:
    case fnc::MotionDetector:
    case fnc::LocalMood:
    case fnc::TimedLocalMood:
    case fnc::GeneralMood:
    case fnc::IfThenElse:
    case fnc::Process: return true;
    default: return false;
  }
}

void PrinterFnc(PageRun& run, int kind, int ld) {
  platform::Printer& p = run.printer;
  Item it{run, run.env, run.env.prj};
  p.SetFontSize(12);
  if (HasItemLayout(kind)) {
    if (kind == fnc::BusInterface) {
      NotConnectedLine(it, ld);
    } else if (kind == fnc::Switch || kind == fnc::Dimming || kind == fnc::ContinuousDimming || kind == fnc::DimUp ||
               kind == fnc::DimDown) {
      // All four dimming kinds go in as Dimming, so they share the dimmer module lookup and the
      // dimmer titles.
      OutputLine(it, kind == fnc::Switch ? fnc::Switch : fnc::Dimming, ld);
    } else if (kind == fnc::GeneralMood) {
      PrintGeneralMood(run, ld);
    } else {
      PrintLine(run, model::FunctionNameText(run.env, kind, ld, model::nameflag::Reference), 0);
      // Details has no Flag case, so a flag prints its reference line and the empty print, all in
      // 12 points.
      if (kind != fnc::Flag) p.SetFontSize(9);
      Details(it, kind, ld);
      p.Print("", true);
    }
  }
  // Resets the font after the 9-point details, so the next item starts at 12 whatever this kind
  // printed.
  p.SetFontSize(12);
}

}  // namespace print
