#include "print/MoodPrint.h"

#include <algorithm>

#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/ValueText.h"
#include "print/ItemTexts.h"

namespace print {

void PrintLocalMood(PageRun& run, int kind, int ld) {
  const model::Env& env = run.env;
  const bool timed = kind == 9;
  const auto& rows = timed ? env.prj.TimedLocalMoods.at(size_t(ld)).MemberFnc : env.prj.LocalMoods.at(size_t(ld)).MemberFnc;
  const uint8_t toggle = timed ? env.prj.TimedLocalMoods.at(size_t(ld)).Toggle : env.prj.LocalMoods.at(size_t(ld)).Toggle;
  // Without the toggle a line of blanks keeps the place.
  PrintAt(run, toggle != 0 ? model::GetMsg(env, timed ? 460 : 454) : std::string(7, ' '), 10, true);
  for (const model::FncRef& r : rows) {
    if (r.Fnc == 0) continue;
    PrintAt(run, StateText(env, r), 15, false);
    if (timed) {
      PrintAt(run, DelayText(env, r), 25, false);
      PrintAt(run, RefText(env, r), 35, true);
    } else {
      PrintAt(run, RefText(env, r), 25, true);
    }
  }
}

void PrintCondition(PageRun& run, int ld) {
  const model::Env& env = run.env;
  const model::ConditionRecord& c = env.prj.Conditions.at(size_t(ld));
  static const char* const kCompare[] = {" =  ", " >  ", " <  ", " >= ", " <= "};
  for (size_t r = 0; r < 5; ++r) {
    const model::FncRef& term = c.TermFnc[r];
    if (term.Fnc == 0) continue;
    const int op = c.OpWord[r];
    if (r != 0) PrintAt(run, (op & 0xF0) != 0 ? "AND" : "OR", 20, true);
    PrintAt(run, RefText(env, term), 10, false);
    const int compare = op & 0x0F;
    if (compare <= 4) run.printer.Print(kCompare[compare], false);
    std::string value;
    if (term.Fnc != 28) {
      value = StateText(env, term);
    } else if (term.Load >= 0 && term.Load < int(env.prj.Sensors.size())) {
      const int type = env.prj.Sensors[size_t(term.Load)].SensorSettings[0] & 7;
      const int kind = type == 1 || type == 6 ? 1 : type == 2 ? 9 : type >= 3 && type <= 5 ? 8 : 0;
      if (kind != 0) value = model::FormatValue(env, kind, float(term.Lvl), term.Fnc);
    }
    run.printer.Print(value, true);
  }
}

void PrintGeneralMood(PageRun& run, int ld) {
  const model::Env& env = run.env;
  platform::Printer& p = run.printer;
  const model::GeneralMoodRecord& m = env.prj.GeneralMoods.at(size_t(ld));
  auto heading = [&](int flags) {
    PrintAt(run, ItemNumber(ld), 0, false);
    PrintAt(run, model::FunctionNameText(env, 10, ld, flags), 10, true);
  };
  // A line that would reach the bottom limit goes under a new page header and the heading.
  auto pageCheck = [&](int flags) {
    if (run.BottomLimit - p.TextHeight("T") <= p.Y()) {
      PrintPageHeader(run, 10, false, {});
      heading(flags);
      p.SetFontSize(8);
    }
  };
  auto row = [&](const std::string& state, const std::string& ref) {
    PrintAt(run, state, 15, false);
    PrintAt(run, ref, 25, true);
  };

  heading(56);
  p.SetFontSize(8);
  const int relays = std::min<int>(env.prj.Limits.MaxRelays, int(m.RelayLevel.size()) - 1);
  for (int i = 1; i <= relays; ++i) {
    if (m.RelayLevel[size_t(i)] == 3) continue;
    pageCheck(56);
    row(model::FormatValue(env, 3, m.RelayLevel[size_t(i)], 1), model::FunctionNameText(env, 1, i, 24));
  }
  p.Print("", true);
  const int dimmers = std::min<int>(env.prj.Limits.MaxDimmers, int(m.DimmerLevel.size()) - 1);
  for (int i = 1; i <= dimmers; ++i) {
    if (m.DimmerLevel[size_t(i)] == 3) continue;
    pageCheck(32);
    row(model::FormatValue(env, 3, m.DimmerLevel[size_t(i)], 2), model::FunctionNameText(env, 2, i, 24));
  }
  p.Print("", true);
  PrintAt(run, model::GetMsg(env, 741), 15, true);
  for (size_t r = 0; r < 5; ++r) {
    const model::FncRef& f = m.MemberFnc[r];
    if (f.Fnc == 0) continue;
    pageCheck(32);
    row(StateText(env, f), RefText(env, f));
  }
  p.Print("", true);
}

}  // namespace print
