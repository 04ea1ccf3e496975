/*
 * Turns a clock line into what the calendar shows of it and prepares lines for the Edit commands.
 * ClkIcon picks a picture number from a function reference, LegendText gives the caption under
 * each picture from the project's names and messages, and the detail and delete texts are built
 * from the line's function, level, date, time and repeat rule. The remaining helpers find a free
 * line, fill a new one and find the week that shows a line. The functions keep no state: each
 * reads only the environment, the line and the moment passed.
 */
#include "clock/ClkTexts.h"

#include <algorithm>
#include <cstdio>

#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/ValueText.h"

namespace clk {

// Sensor functions are told apart by their option first; any function that is not sensor, audio,
// buzzer or message falls to its level. A switch at Lvl 255 gives On (1), the same switch at Lvl 0
// gives Off (2).
int ClkIcon(const model::FncRef& f) {
  namespace fnc = model::fnc;
  if (f.Fnc == fnc::SensorFunctions) {
    if (f.Opt == model::sensoropt::Day) return clkicon::Day;
    if (f.Opt == model::sensoropt::Night) return clkicon::Night;
    if (f.Opt == model::sensoropt::Frost) return clkicon::Frost;
    return clkicon::Sensor;
  }
  if (f.Fnc == fnc::Audio) return clkicon::Audio;
  if (f.Fnc == fnc::Buzzer) return clkicon::Buzzer;
  if (f.Fnc == fnc::Message) return clkicon::Message;
  return f.Lvl != 0 ? clkicon::On : clkicon::Off;
}

// An n outside 1..9 gives an empty text. The audio icon takes the name of the audio zone, not of
// Audio.
std::string LegendText(const model::Env& env, int n) {
  namespace fnc = model::fnc;
  const auto& name = env.tt.FncName;
  switch (n) {
    case clkicon::On: return model::GetMsg(env, msg::DimmingLevelOn);
    case clkicon::Off: return model::GetMsg(env, msg::DimmingLevelOff);
    case clkicon::Buzzer: return name[fnc::Buzzer];
    // substr keeps a name shorter than 9 characters whole; a longer one is cut so the caption fits
    // under its icon.
    case clkicon::Message: return name[fnc::Message].substr(0, 9);
    case clkicon::Audio: return name[fnc::AudioZone];
    case clkicon::Sensor: return name[fnc::Sensor].substr(0, 7);
    case clkicon::Day: return name[model::sensoropt::Day];  // the regimes by their option codes
    case clkicon::Night: return name[model::sensoropt::Night];
    case clkicon::Frost: return name[model::sensoropt::Frost];
    default: return {};
  }
}

std::string DetailTextA(const model::Env& env, const ClkLine& line) {
  return model::FunctionNameText(env, line.ClkFnc.Fnc, line.ClkFnc.Load, model::nameflag::Reference);
}

// The time comes from ClkDate relative to now. Each part goes through % 100, so "hh:mm" never
// needs more than 5 characters plus the end mark in the 8 of the buffer: 7 hours 5 minutes prints
// "07:05".
std::string DetailTextB(const model::Env& env, const ClkLine& line, const Moment& now) {
  Moment t = ClkDate(line, now);
  char hhmm[8];
  std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", t.hour % 100, t.minute % 100);
  const std::string level = model::FormatValue(env, model::vkind::Level, float(line.ClkFnc.Lvl), line.ClkFnc.Fnc);
  std::string s = " " + model::WithSign(env, level, ": ") + hhmm;
  const auto& units = env.tt.RepeatUnitName;
  // A line run once shows unit name 0 alone, without a count.
  if (line.RepeatUnit == kOnce) return s + " " + units[0].Str();
  // A unit code past the table leaves the unit word empty, while the count is still shown.
  std::string unit = line.RepeatUnit < units.size() ? units[line.RepeatUnit].Str() : std::string();
  return s + " " + model::GetMsg(env, msg::Every) + " " + std::to_string(line.RepeatCount) + " " + unit;
}

std::string DeleteQuestion(const model::Env& env, const ClkLine& line) {
  const std::string level = model::FormatValue(env, model::vkind::Level, float(line.ClkFnc.Lvl), line.ClkFnc.Fnc);
  const std::string function = model::FunctionNameText(env, line.ClkFnc.Fnc, line.ClkFnc.Load,
                                                       model::nameflag::Reference);
  // One pass over the message: the texts put in are never searched for a place-holder.
  const std::string text = model::GetMsg(env, msg::AskDelete);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // "%1" becomes the level and "%2" the function. Any other '%', or one at the end of the text,
    // is copied as it stands.
    if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
      out += text[++i] == '1' ? level : function;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Bounded by both maxClocks and kClkLineCount. A maxClocks of 0 or less finds nothing and gives
// -1.
int FirstFreeLine(const ClkLineTable& lines, int maxClocks) {
  for (int i = 0; i < maxClocks && i < kClkLineCount; ++i)
    if (!lines[size_t(i)].Used()) return i;
  return -1;
}

void SetNewLineDefaults(ClkLine& line, int table, const Moment& now) {
  line.ClkFnc.Fnc = model::fnc::Switch;
  line.ClkFnc.Opt = 0;
  line.ClkFnc.Load = 1;
  // A level above 0, so ClkIcon shows the new line as On.
  line.ClkFnc.Lvl = 255;
  line.Hour = uint8_t(now.hour);
  line.Minute = 0;
  // The Monday of now's week. A new line may therefore start earlier in the week than now.
  SetClkDate(line, MondayOf(now));
  line.Table = uint8_t(table);
  line.RepeatUnit = kDays;
  line.RepeatCount = 1;
}

int WeekOffsetOf(const ClkLine& line, const Moment& now) {
  // Both dates are moved to their Monday, so the days between them are a whole number of weeks.
  // With now on Wednesday the 10th and the line on Tuesday the 16th, the Mondays are the 8th and
  // the 15th, giving 7 days and offset 1.
  int64_t days = DaysBetween(MondayOf(now), MondayOf(ClkDate(line, now)));
  int64_t w = days / 7;
  // A line in an earlier week gives a negative w and shows week 0. The cap of 1 << 20 keeps a far
  // date from overflowing the int.
  return w > 0 ? int(std::min<int64_t>(w, 1 << 20)) : 0;
}

}  // namespace clk
