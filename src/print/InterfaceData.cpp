#include "print/InterfaceData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/Codes.h"
#include "model/MessageSigns.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "print/ZoneText.h"

namespace print {
namespace {

constexpr double kFirstRowTop = 105;

bool OneOf(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

struct Mark {
  double dx, dy, size;
  double pitch;  // from one key's mark to the next one's below it
};

// Where a key's engraving goes on the picture, for the types that show one.
std::optional<Mark> MarkOf(int type, int k) {
  namespace it = model::itype;
  if (OneOf(type, {it::Panel2, it::Panel4, it::Panel8, it::QuinoLow})) {
    static constexpr double kDx[8] = {10, 19.5, 29, 10, 19.5, 29, 10, 29};
    static constexpr double kDy[8] = {29, 29, 29, 41, 41, 41, 53, 53};
    return Mark{kDx[k], kDy[k], 5, 12};
  }
  if (OneOf(type, {it::DigitalInput, it::DigitalInputBuiltin, it::Digital16Low, it::Digital16High,
                   it::DigitalInputFeedback}))
    return Mark{15, 22 + 6.375 * k, 8, 6.375};
  return std::nullopt;
}

void PrintKeyOptions(PageRun& run, uint8_t flags) {
  std::string text;
  auto add = [&](int msg) {
    if (!text.empty()) text += ", ";
    text += model::GetMsg(run.env, msg);
  };
  if (flags & model::keyflag::FunctionButton) add(711);
  if (flags & model::keyflag::RemoteControl) add(710);
  if (flags & model::keyflag::Invert) add(931);
  PrintFitted(run, text, run.printer.X(), false);
}

// The sizes of a key row's label, its engraving, comment and function lines, and its options
// line; smaller steps where eight rows would not fit on the page.
struct RowFonts {
  double label = 10, line = 9, options = 7;
  RowFonts Smaller() const { return {label - 0.5, line - 0.5, options - 0.5}; }
};

// The lowest point of a full key row that starts at `top` (label, engraving and comment lines,
// the two function lines and the options line), as PrintKeyRow places them.
double KeyRowBottom(platform::Printer& p, double top, const RowFonts& fonts) {
  const double size = p.FontSize();
  p.SetFontSize(fonts.label);
  const double label = p.TextHeight("Test");
  p.SetFontSize(fonts.line);
  const double line = p.TextHeight("Test");
  p.SetFontSize(fonts.options);
  const double options = p.TextHeight("Test");
  p.SetFontSize(size);
  const double rowTop = RoundEven(top + 0.5);
  const double fncTop = RoundEven(rowTop + 2 * line + 0.5);
  return std::max(top + label, fncTop + 2 * line + options);
}

// Rows start on whole millimetres; the rounding inside a row depends on whether that is even.
double KeyRowNeed(platform::Printer& p, const RowFonts& fonts) {
  return std::ceil(std::max(KeyRowBottom(p, 0, fonts), KeyRowBottom(p, 1, fonts) - 1) - 1e-9);
}

struct RowLayout {
  RowFonts fonts;
  double pitch = 19;
};

// Rows of 19 mm where the fonts' lines allow it and the last row in use still ends above the
// bottom limit; else rows as close as their lines allow, and smaller fonts where even those
// would not fit, so that a module always keeps one page.
RowLayout KeyRowLayout(PageRun& run, int type) {
  platform::Printer& p = run.printer;
  int last = 0;
  for (int k = 0; k < 8; ++k)
    if (model::KeysInUseByType(k, type)) last = k;
  auto fits = [&](const RowLayout& l) { return KeyRowBottom(p, kFirstRowTop + last * l.pitch, l.fonts) <= run.BottomLimit; };
  RowLayout layout;
  for (; layout.fonts.line >= 4; layout.fonts = layout.fonts.Smaller()) {
    const double need = KeyRowNeed(p, layout.fonts);
    for (layout.pitch = std::max(19.0, need); layout.pitch >= need; layout.pitch -= 1)
      if (fits(layout)) return layout;
  }
  layout.pitch = KeyRowNeed(p, layout.fonts);
  return layout;
}

// The key's engraving written onto the module picture, for the types that show one.
void PrintKeyMark(PageRun& run, const model::ModuleRecord& m, int k, double picLeft, double picTop) {
  platform::Printer& p = run.printer;
  const model::KeyRecord& key = m.Key[k];
  p.SetFontSize(8);
  p.SetFontName("Courier");
  if (const auto mark = MarkOf(m.Type, k)) {
    // A smaller size where the two lines would run into the next key's mark.
    p.SetFontSize(mark->size);
    while (2 * p.TextHeight("Test") > mark->pitch && p.FontSize() > 3) p.SetFontSize(p.FontSize() - 0.5);
    p.SetY(picTop + mark->dy);
    PrintAt(run, key.EngraveTop.Str(), picLeft + mark->dx, true);
    PrintAt(run, key.EngraveBottom.Str(), picLeft + mark->dx, true);
  }
}

void PrintKeyRow(PageRun& run, const model::ModuleRecord& m, int k, double top, double picLeft,
                 double picTop, bool markOnPicture, const RowFonts& fonts) {
  platform::Printer& p = run.printer;
  const model::KeyRecord& key = m.Key[k];
  const std::string msgSep = ": ";
  p.SetX(0);
  p.SetY(top);
  if (!model::KeysInUseByType(k, m.Type)) return;

  p.SetUnderline(true);
  p.SetFontSize(fonts.label);
  PrintAt(run, KeyLabel(run.env, m.Type, k), 0, false);
  p.SetUnderline(false);
  p.Print("   ", false);

  p.SetFontSize(fonts.line);
  p.SetY(p.Y() + 0.5);
  const double column = RoundEven(p.X());
  const double rowTop = RoundEven(p.Y());
  p.SetBold(true);
  // The comment stands 20 mm right of the engraving, or right of an engraving that is wider.
  const double commentX = FitColumns(run, {column, column + 20}, {{key.EngraveTop.Str()}, {key.EngraveBottom.Str()}}).x[1];
  PrintAt(run, key.EngraveTop.Str(), column, true);
  PrintAt(run, key.EngraveBottom.Str(), column, false);
  p.SetBold(false);

  p.SetY(rowTop);
  p.SetItalic(true);
  const std::string comment = key.Comment.Str();
  const size_t cr = comment.find('\r');
  if (cr != std::string::npos) {
    PrintFitted(run, comment.substr(0, cr), commentX, true);
    PrintFitted(run, cr + 2 < comment.size() ? comment.substr(cr + 2) : std::string(), commentX, true);
  } else {
    PrintFitted(run, comment, commentX, true);
    p.Print("", true);
  }
  p.SetItalic(false);

  p.SetY(p.Y() + 0.5);
  const double fncTop = RoundEven(p.Y());

  if (markOnPicture) PrintKeyMark(run, m, k, picLeft, picTop);
  p.SetFontName("Arial");
  p.SetFontSize(fonts.line);
  p.SetY(fncTop);

  if (OneOf(m.Type, {11, 12, 21, 42})) {
    const int n = key.ShortFnc.Load;
    if (n == 0) return;
    const std::string sensor = model::GetMsgWith(run.env, 120, msgSep);
    PrintAt(run, sensor, 10, false);
    if (n < 1 || n > static_cast<int>(run.env.prj.Sensors.size())) {  // no sensor of the table
      p.Print(std::to_string(n), true);
      return;
    }
    const model::SensorRecord& s = run.env.prj.Sensors[n - 1];
    const std::string type = run.env.tt.SensorTypeName[s.SensorSettings[0] & 7];
    const std::string name = model::GetMsgWith(run.env, 16, msgSep);
    // The name at 60, right of a longer sensor type as far as the line allows.
    const Columns c = FitColumns(run, {10, 60}, {{sensor + type, name + s.Name.Str()}});
    PrintFitted(run, type, p.X(), false, c.End(0));
    PrintAt(run, name, c.x[1], false);
    PrintFitted(run, s.Name.Str(), p.X(), true);
    return;
  }
  if (OneOf(m.Type, {14, 15, 22, 24, 27, 36, 37, 40, 41})) return;
  PrintAt(run, model::GetMsgWith(run.env, 922, msgSep), 10, false);
  PrintFitted(run, model::FunctionNameText(run.env, key.ShortFnc.Fnc, key.ShortFnc.Load, 24), p.X(), true);
  PrintAt(run, model::GetMsgWith(run.env, 923, msgSep), 10, false);
  PrintFitted(run, model::FunctionNameText(run.env, key.LongFnc.Fnc, key.LongFnc.Load, 24), p.X(), true);
  p.SetFontSize(fonts.options);
  PrintAt(run, "  ", 10, false);
  PrintKeyOptions(run, key.KeyFlags);
}

}  // namespace

std::string KeyLabel(const model::Env& env, int type, int k) {
  namespace it = model::itype;
  int msg = 702, number = k + 1;
  if (OneOf(type, {it::DigitalInput, it::DigitalInputBuiltin, it::Input1To8, it::Digital16Low,
                   it::DigitalInputFeedback})) {
    msg = 701;
  } else if (OneOf(type, {it::AnalogInput, it::AnalogInputBuiltin, it::AnalogInput1And2, it::Airzone})) {
    msg = 700;
  } else if (OneOf(type, {it::Input9To16, it::Digital16High})) {
    msg = 701;
    number = k + 9;
  } else if (type == it::Input17To24) {
    msg = 701;
    number = k + 17;
  } else if (type == it::Input25To32) {
    msg = 701;
    number = k + 25;
  } else if (type == it::QuinoHigh) {
    number = k + 9;
  }
  return model::GetMsg(env, msg) + " " + std::to_string(number);
}

void PrintInterfaceData(PageRun& run, const ModulePictures& pictures) {
  platform::Printer& p = run.printer;
  const model::Project& prj = run.env.prj;
  for (int a = 0; a < static_cast<int>(prj.Modules.size()); ++a) {
    const model::ModuleRecord& m = prj.Modules[a];
    if (m.Name == model::NotUsedName) continue;
    PrintPageHeader(run, int(model::ListCategory::TouchPanels), true, std::string(m.Name.Trimmed()));

    std::optional<platform::PrintPicture> picture;
    if (pictures) picture = pictures(m.Type);
    double picLeft = 0, picTop = 19;
    if (picture) {
      // A picture larger than its 85 mm square is drawn smaller, so it stays clear of the data.
      const double scale = std::min({1.0, 85 / picture->widthMm, 85 / picture->heightMm});
      picture->widthMm *= scale;
      picture->heightMm *= scale;
      picLeft = (85 - picture->widthMm) / 2;
      picTop = (85 - picture->heightMm) / 2 + 19;
      p.DrawPicture(*picture, picLeft, picTop);
    }

    auto pair = [&](const std::string& label, const std::string& value) {
      p.SetUnderline(true);
      PrintAt(run, label, 90, true);
      p.SetUnderline(false);
      p.SetY(p.Y() + 1);
      PrintFitted(run, value, 95, true);
      p.SetY(p.Y() + 2);
    };
    const std::string typeName =
        m.Type >= 0 && m.Type < 255 ? run.env.tt.IfcName[m.Type] : std::to_string(m.Type);
    pair(model::GetMsgWith(run.env, 706, ":"), std::to_string(a));
    pair(model::GetMsgWith(run.env, 16, ":"), m.Name.Str());
    pair(model::GetMsgWith(run.env, 20, ":"), typeName);
    if (!OneOf(m.Type, {11, 12, 17, 18, 19, 20, 21, 30, 31, 42})) {
      pair(model::GetMsgWith(run.env, 708, ": "), ZoneText(run.env, m.AudioZone, prj.AudioZones));
      pair(model::GetMsgWith(run.env, 709, ": "), ZoneText(run.env, m.TempZone, prj.Sensors));
    }
    const RowLayout rows = KeyRowLayout(run, m.Type);
    for (int k = 0; k < 8; ++k)
      PrintKeyRow(run, m, k, kFirstRowTop + k * rows.pitch, picLeft, picTop, picture.has_value(), rows.fonts);
  }
}

}  // namespace print
