#include "print/MoodPrint.h"

#include <algorithm>
#include <optional>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/ValueText.h"
#include "print/ItemTexts.h"

namespace print {
namespace {

namespace nameflag = model::nameflag;

// Rows of a table at the columns' places, or further right where a column's texts need it; a text
// longer than its column continues below in it.
void PrintRows(PageRun& run, const std::vector<double>& columns, const std::vector<std::vector<std::string>>& rows) {
  const Columns x = FitColumns(run, columns, rows);
  for (const std::vector<std::string>& row : rows) PrintRow(run, x, row);
}

}  // namespace

void PrintLocalMood(PageRun& run, int kind, int ld) {
  const model::Env& env = run.env;
  const bool timed = kind == model::fnc::TimedLocalMood;
  const auto& rows = timed ? env.prj.TimedLocalMoods.at(size_t(ld)).MemberFnc
                           : env.prj.LocalMoods.at(size_t(ld)).MemberFnc;
  const uint8_t toggle = timed ? env.prj.TimedLocalMoods.at(size_t(ld)).Toggle
                               : env.prj.LocalMoods.at(size_t(ld)).Toggle;
  // Without the toggle a line of blanks keeps the place.
  PrintLine(run, toggle != 0 ? model::GetMsg(env, timed ? msg::Repeat : msg::Toggle) : std::string(7, ' '), 10);
  std::vector<std::vector<std::string>> table;
  for (const model::FncRef& r : rows) {
    if (r.Empty()) continue;
    if (timed) table.push_back({StateText(env, r), DelayText(env, r), RefText(env, r)});
    else table.push_back({StateText(env, r), RefText(env, r)});
  }
  PrintRows(run, timed ? std::vector<double>{15, 25, 35} : std::vector<double>{15, 25}, table);
}

void PrintCondition(PageRun& run, int ld) {
  const model::Env& env = run.env;
  const model::ConditionRecord& c = env.prj.Conditions.at(size_t(ld));
  static const char* const kCompare[] = {" =  ", " >  ", " <  ", " >= ", " <= "};
  // A row holds its link to the row after it, as the editor shows and stores it: the word
  // between two printed rows is the upper one's.
  std::optional<int> link;
  for (size_t r = 0; r < 5; ++r) {
    const model::FncRef& term = c.TermFnc[r];
    if (term.Empty()) continue;
    const int op = c.OpWord[r];
    if (link) PrintLine(run, model::LogicWord(env, (*link & 0xF0) != 0), 20);
    link = op;
    const int compare = op & 0x0F;
    const std::string ref = RefText(env, term), sign = compare <= 4 ? kCompare[compare] : "";
    std::string value;
    if (term.Fnc != model::fnc::SensorLevels) {
      value = StateText(env, term);
    } else if (term.Load >= 0 && term.Load < int(env.prj.Sensors.size())) {
      const int type = env.prj.Sensors[size_t(term.Load)].SensorSettings[0] & 7;
      namespace st = model::sensortype;
      int kind = 0;  // the value kind of the sensor's levels
      if (type == st::Temperature || type == st::Airzone) kind = model::vkind::Temperature;
      else if (type == st::Humidity) kind = model::vkind::Percent;
      else if (type >= st::LightDark && type <= st::LightSun) kind = model::vkind::Lux;
      if (kind != 0) value = model::FormatValue(env, kind, float(term.Lvl), term.Fnc);
    }
    // The reference, the comparison and the value continue one another on the line, as far as
    // it goes; the line's letters get their room from all three.
    MakeRoom(run, LineReach(run.printer, {ref, sign, value}).above);
    PrintAt(run, ref, 10, false);
    if (compare <= 4) PrintFlow(run, sign, 10, false);
    PrintFlow(run, value, 10, true, std::nullopt, WordBreak::Hyphen, LineReach(run.printer, {ref, sign}));
  }
}

void PrintGeneralMood(PageRun& run, int ld) {
  const model::Env& env = run.env;
  platform::Printer& p = run.printer;
  const model::GeneralMoodRecord& m = env.prj.GeneralMoods.at(size_t(ld));
  auto heading = [&](int flags) {
    PrintNumbered(run, ld, model::FunctionNameText(env, model::fnc::GeneralMood, ld, flags));
  };
  // A line that would reach the bottom limit goes under a new page header and the heading; a
  // row whose texts continue below needs its further lines too.
  auto pageCheck = [&](int flags, size_t lines = 1, double reach = 0) {
    if (run.BottomLimit - (double(lines) * p.TextHeight("T") + reach) <= p.Y()) {
      PrintPageHeader(run, model::fnc::GeneralMood, false, {});
      heading(flags);
      p.SetFontSize(8);
    }
  };

  using Rows = std::vector<std::vector<std::string>>;
  Rows relays, dimmers, extras;
  const int relayCount = std::min<int>(env.prj.Limits.MaxRelays, int(m.RelayLevel.size()) - 1);
  for (int i = 1; i <= relayCount; ++i)
    if (m.RelayLevel[size_t(i)] != model::UncoupledLevel)
      relays.push_back({model::FormatValue(env, model::vkind::Level, m.RelayLevel[size_t(i)], model::fnc::Switch),
                        model::FunctionNameText(env, model::fnc::Switch, i, nameflag::Reference)});
  const int dimmerCount = std::min<int>(env.prj.Limits.MaxDimmers, int(m.DimmerLevel.size()) - 1);
  for (int i = 1; i <= dimmerCount; ++i)
    if (m.DimmerLevel[size_t(i)] != model::UncoupledLevel)
      dimmers.push_back({model::FormatValue(env, model::vkind::Level, m.DimmerLevel[size_t(i)], model::fnc::Dimming),
                         model::FunctionNameText(env, model::fnc::Dimming, i, nameflag::Reference)});
  for (size_t r = 0; r < 5; ++r)
    if (!m.MemberFnc[r].Empty()) extras.push_back({StateText(env, m.MemberFnc[r]), RefText(env, m.MemberFnc[r])});

  heading(nameflag::ReferenceColumns);
  p.SetFontSize(8);
  // One reference column for the whole mood, right of its widest level.
  Rows all = relays;
  all.insert(all.end(), dimmers.begin(), dimmers.end());
  all.insert(all.end(), extras.begin(), extras.end());
  const Columns x = FitColumns(run, {15, 25}, all);
  auto print = [&](const Rows& rows, int flags) {
    for (const auto& row : rows) {
      const CellTexts lines = WrapCells(run, x.Row(row));
      pageCheck(flags, CellLines(lines), CellsReach(run, lines));
      PrintRow(run, x, row, lines);
    }
  };
  print(relays, nameflag::ReferenceColumns);
  p.Print("", true);
  print(dimmers, nameflag::Tabs);
  p.Print("", true);
  const std::string extra = model::GetMsg(env, msg::ExtraFunctions);
  const Reach reach = LineReach(p, {extra});
  pageCheck(nameflag::Tabs, 1, reach.above + reach.below);
  PrintLine(run, extra, 15);
  print(extras, nameflag::Tabs);
  p.Print("", true);
}

}  // namespace print
