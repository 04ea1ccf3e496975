#include "print/InterfaceData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/MessageSigns.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "modules/ModuleTypes.h"
#include "print/ZoneText.h"

namespace print {
namespace {

namespace it = model::itype;

constexpr double kFirstRowTop = 105;

bool OneOf(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// Where the engravings of a type stand against the inputs of its picture: on keys large enough
// to carry them, right of a column of terminals, above or below a row of them (on the side of
// the board's middle); none for the types that show no engraving.
enum class MarkSide { None, On, Right, Above, Below };

MarkSide MarkSideOf(int type) {
  if (OneOf(type, {it::Panel2, it::Panel4, it::Panel8, it::QuinoLow})) return MarkSide::On;
  if (OneOf(type, {it::DigitalInput, it::DigitalInputBuiltin, it::DigitalInputFeedback})) return MarkSide::Right;
  if (type == it::Digital16Low) return MarkSide::Above;
  if (type == it::Digital16High) return MarkSide::Below;
  return MarkSide::None;
}

// The module picture as the page shows it: its corner and its printed size.
struct PlacedPicture {
  platform::PrintPicture picture;
  double left = 0, top = 0;
};

// The picture stands centred in the 85 mm square left of the data column, but below the page
// header (`below`) and above the key rows; a picture larger than that room is drawn smaller.
PlacedPicture PlacePicture(platform::PrintPicture picture, double below) {
  constexpr double kSquare = 85, kSquareTop = 19, kSquareBottom = kSquareTop + kSquare;
  const double room = std::max(kSquareBottom - below, 1.0);
  const double scale = std::min({1.0, kSquare / picture.widthMm, room / picture.heightMm});
  picture.widthMm *= scale;
  picture.heightMm *= scale;
  picture.scale *= scale;
  const double centred = (kSquare - picture.heightMm) / 2 + kSquareTop;
  return {picture, (kSquare - picture.widthMm) / 2,
          std::max(below, std::min(centred, kSquareBottom - picture.heightMm))};
}

// The marks of neighbouring inputs stand this far apart side by side; above and below a line's
// leading apart (LeadingOf) where they keep a readable size so, else with their rooms edge to
// edge, each mark's letters inside its room (MarkBlockOf).
constexpr double kMarkGapMm = 1;
// No mark prints smaller than an installer reads without a loupe.
constexpr double kReadablePoints = 6;
constexpr double kMmPerPoint = 25.4 / 72;

// The size the marks of a type print in where their rooms hold them: 8 points, and 5 on the keys
// of touch panels, but not below the readable size.
double MarkPoints(MarkSide side) { return std::max(side == MarkSide::On ? 5.0 : 8.0, kReadablePoints); }

// The room the mark of input k has on the picture, in the picture's pixels, clear of the rooms of
// the other inputs by `gapX` side by side and `gapY` above and below: on the input itself, no
// wider and no higher than its pitches to its neighbours leave; or right of it, as far as the
// picture's edge and as high as the column's pitch leaves; or above or below it, each level the
// input's height. Staggered, every other input of a row has its mark a level apart (the lower
// half of its key, or a level further out), so that each mark may take twice the row's pitch.
modules::Box MarkRoom(const modules::KeysOnPicture& inputs, int k, MarkSide side, const modules::Box& extent,
                      double gapX, double gapY, bool staggered) {
  const modules::Box& in = *inputs[size_t(k)];
  // The pitches to the nearest inputs in this one's row and in its column, and how many stand
  // before it in its row.
  double pitchX = std::numeric_limits<double>::infinity(), pitchY = pitchX;
  int before = 0;
  for (const auto& o : inputs) {
    if (!o || &*o == &in) continue;
    if (o->top < in.top + in.height && in.top < o->top + o->height) {
      if (o->left != in.left) pitchX = std::min(pitchX, std::abs(o->left - in.left));
      before += o->left < in.left;
    }
    if (o->left < in.left + in.width && in.left < o->left + o->width && o->top != in.top)
      pitchY = std::min(pitchY, std::abs(o->top - in.top));
  }
  const int level = staggered ? before % 2 : 0;
  const double rowWidth = staggered ? 2 * pitchX - gapX : pitchX - gapX;
  // A room centred on the input, as wide as the picture leaves it on both sides at most.
  const double centre = in.left + in.width / 2;
  auto centred = [&](double width) {
    width = std::min(width, 2 * std::min(centre - extent.left - 1, extent.left + extent.width - 1 - centre));
    return std::pair(centre - width / 2, width);
  };
  modules::Box room = in;
  switch (side) {
    case MarkSide::On: {
      const double height = std::min(in.height, pitchY - gapY);
      const auto [left, width] = centred(staggered ? rowWidth : std::min(in.width, rowWidth));
      const double lines = staggered ? (height - gapY) / 2 : height;
      room = {left, in.top + (in.height - height) / 2 + level * (lines + gapY), width, lines};
      break;
    }
    case MarkSide::Right: {
      const double left = in.left + in.width + 1, height = std::min(in.height, pitchY - gapY);
      room = {left, in.top + (in.height - height) / 2, extent.left + extent.width - 2 - left, height};
      break;
    }
    case MarkSide::Above:
    case MarkSide::Below: {
      const auto [left, width] = centred(std::min(2 * in.width, rowWidth));
      const double out = in.height * (1 + level);
      const double levelTop = side == MarkSide::Above ? in.top - out : in.top + out;
      room = {left, levelTop + gapY / 2, width, in.height - gapY};
      break;
    }
    default: break;
  }
  // Inside the picture's box.
  const double left = std::max(room.left, extent.left + 1), top = std::max(room.top, extent.top + 1);
  const double right = std::min(room.left + room.width, extent.left + extent.width - 1);
  const double bottom = std::min(room.top + room.height, extent.top + extent.height - 1);
  return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

// The rooms of the marks of a type's keys 0..7 on its picture, drawn in `picture`'s size with its
// upper-left corner at (`left`, `top`): boxes in millimetres on the page, `gapX` apart side by
// side and `gapY` above and below; none for a key whose input the picture lacks.
using MarkRooms = std::array<std::optional<modules::Box>, 8>;
MarkRooms KeyMarkRooms(int type, const platform::PrintPicture& picture, double left, double top, double gapX,
                       double gapY, bool staggered) {
  MarkRooms rooms;
  const MarkSide side = MarkSideOf(type);
  const modules::Box extent = modules::PictureExtent(type);
  if (side == MarkSide::None || extent.width <= 0 || extent.height <= 0) return rooms;
  const double mmX = picture.widthMm / extent.width, mmY = picture.heightMm / extent.height;
  const modules::KeysOnPicture inputs = modules::KeysOnPictureOf(type);
  for (size_t k = 0; k < rooms.size(); ++k) {
    if (!inputs[k]) continue;
    const modules::Box px = MarkRoom(inputs, int(k), side, extent, gapX / mmX, gapY / mmY, staggered);
    rooms[k] = modules::Box{left + (px.left - extent.left) * mmX, top + (px.top - extent.top) * mmY, px.width * mmX,
                            px.height * mmY};
  }
  return rooms;
}

std::string KeyOptionsText(const model::Env& env, uint8_t flags) {
  std::string text;
  auto add = [&](msg::Id msg) {
    if (!text.empty()) text += ", ";
    text += model::GetMsg(env, msg);
  };
  if (flags & model::keyflag::FunctionButton) add(msg::EnableButtonControl);
  if (flags & model::keyflag::RemoteControl) add(msg::EnableRemoteControl);
  if (flags & model::keyflag::Invert) add(msg::InputInverted);
  return text;
}

bool ShowsSensor(int type) {
  return OneOf(type, {it::AnalogInput, it::AnalogInputBuiltin, it::AnalogInput1And2, it::Airzone});
}
bool ShowsFunctions(int type) {
  return !OneOf(type, {it::AudioAccess, it::Rc5, it::Beo, it::AlarmPanel, it::Bose, it::IrAudio, it::Xantech,
                       it::BoseX8Low, it::BoseX8High});
}

// A key's comment as its two lines print it: the lines it holds, or the whole and an empty one.
std::array<std::string, 2> CommentLines(const std::string& comment) {
  const size_t cr = comment.find('\r');
  if (cr == std::string::npos) return {comment, std::string()};
  return {comment.substr(0, cr), cr + 2 < comment.size() ? comment.substr(cr + 2) : std::string()};
}

// The texts on the line of an analog input's sensor: its label, and the sensor's type, the name's
// label and its name, or the number of a sensor the table lacks.
std::vector<std::string> SensorLineTexts(const model::Env& env, const model::KeyRecord& key) {
  const int n = key.ShortFnc.Load;
  const std::string sensor = model::GetMsgWith(env, msg::Sensor, ": ");
  if (n < 1 || n > static_cast<int>(env.prj.Sensors.size())) return {sensor, std::to_string(n)};
  const model::SensorRecord& s = env.prj.Sensors[size_t(n - 1)];
  return {sensor, env.tt.SensorTypeName[s.SensorSettings[0] & 7], model::GetMsgWith(env, msg::Name, ": "),
          std::string(s.Name.RightTrimmed())};
}

// The label and the function of a key's short and long function lines.
std::array<std::vector<std::string>, 2> FunctionLineTexts(const model::Env& env, const model::KeyRecord& key) {
  auto name = [&](const model::FncRef& f) {
    return model::FunctionNameText(env, f.Fnc, f.Load, model::nameflag::Reference);
  };
  return {std::vector<std::string>{model::GetMsgWith(env, msg::Short, ": "), name(key.ShortFnc)},
          std::vector<std::string>{model::GetMsgWith(env, msg::Long, ": "), name(key.LongFnc)}};
}

// The sizes of a key row's label, its engraving, comment and function lines, and its options
// line; smaller steps where eight rows would not fit on the page.
struct RowFonts {
  double label = 10, line = 9, options = 7;
  RowFonts Smaller() const { return {label - 0.5, line - 0.5, options - 0.5}; }
};

// The height of a line of text in the device's font at `points`, bold or italic.
double LineHeight(platform::Printer& p, double points, bool bold = false, bool italic = false) {
  const double size = p.FontSize();
  p.SetFontSize(points);
  p.SetBold(bold);
  p.SetItalic(italic);
  const double h = p.TextHeight("Test");
  p.SetBold(false);
  p.SetItalic(false);
  p.SetFontSize(size);
  return h;
}

// How far the letters of a key row's lines reach beyond them, in the fonts the row prints them in
// (none in most faces and texts): the label, the engraving's and the comment's two lines each,
// and the two function lines and the options line, or the sensor's line. The row makes room for
// them: its first lines, which stand side by side, start lower by as far as any of them reaches
// above, and each further line stands lower by as far as the letters of the line above it reach
// below and its own above. A function shrunk to fit its line is measured in the line's size, which
// is room enough.
struct RowReach {
  Reach label, engraving[2], comment[2], lines[3];
  double Above() const { return std::max({label.above, engraving[0].above, comment[0].above}); }
  // The furthest either row's letters reach, line by line.
  void Take(const RowReach& o) {
    label.Take(o.label);
    for (int i = 0; i < 2; ++i) {
      engraving[i].Take(o.engraving[i]);
      comment[i].Take(o.comment[i]);
    }
    for (int i = 0; i < 3; ++i) lines[i].Take(o.lines[i]);
  }
};

RowReach KeyRowReach(PageRun& run, const model::ModuleRecord& m, int k, const RowFonts& fonts) {
  platform::Printer& p = run.printer;
  const model::KeyRecord& key = m.Key[k];
  const double size = p.FontSize();
  RowReach r;
  p.SetFontSize(fonts.label);
  r.label = LineReach(p, {KeyLabel(run.env, m.Type, k)});
  p.SetFontSize(fonts.line);
  p.SetBold(true);
  r.engraving[0] = LineReach(p, {key.EngraveTop.Str()});
  r.engraving[1] = LineReach(p, {key.EngraveBottom.Str()});
  p.SetBold(false);
  p.SetItalic(true);
  const std::array<std::string, 2> comment = CommentLines(key.Comment.Str());
  for (int i = 0; i < 2; ++i) r.comment[i] = LineReach(p, {comment[size_t(i)]});
  p.SetItalic(false);
  if (ShowsSensor(m.Type)) {
    if (key.ShortFnc.Load != 0) r.lines[0] = LineReach(p, SensorLineTexts(run.env, key));
  } else if (ShowsFunctions(m.Type)) {
    const auto lines = FunctionLineTexts(run.env, key);
    for (int i = 0; i < 2; ++i) r.lines[i] = LineReach(p, lines[size_t(i)]);
    p.SetFontSize(fonts.options);
    r.lines[2] = LineReach(p, {"  ", KeyOptionsText(run.env, key.KeyFlags)});
  }
  p.SetFontSize(size);
  return r;
}

// The furthest the letters of the rows of a module's keys reach, in `fonts`.
RowReach ModuleRowReach(PageRun& run, const model::ModuleRecord& m, const RowFonts& fonts) {
  RowReach r;
  for (int k = 0; k < 8; ++k)
    if (model::KeysInUseByType(k, m.Type)) r.Take(KeyRowReach(run, m, k, fonts));
  return r;
}

// The function lines start half a millimetre below the comment lines, on a whole millimetre as
// the row positions are, but never above the end of the engraving or comment lines, which may be
// taller in another font or start lower, nor where the letters of the first function line would
// reach up to those of the lines above it (`above`: how far they reach above their line; the
// ends: where the letters of the label, the engraving and the comment end).
double FunctionLinesTop(double engravingEnd, double commentEnd, double labelEnd, double above) {
  return std::max({RoundEven(commentEnd + 0.5), commentEnd, engravingEnd, engravingEnd + above, commentEnd + above,
                   labelEnd + above});
}

// The lowest point of a full key row that starts at `top` (label, engraving and comment lines,
// the two function lines and the options line), as PrintKeyRow places them, measured in the
// fonts it prints them in, with room for the letters of its lines as far as `reach` says they
// reach beyond them.
double KeyRowBottom(platform::Printer& p, double top, const RowFonts& fonts, const RowReach& reach) {
  const double label = LineHeight(p, fonts.label), line = LineHeight(p, fonts.line);
  const double engraving = LineHeight(p, fonts.line, true), comment = LineHeight(p, fonts.line, false, true);
  const double options = LineHeight(p, fonts.options);
  const RowReach& r = reach;
  const double first = top + r.Above();
  const double engravingTop = first + 0.5, rowTop = RoundEven(engravingTop);
  const double engravingEnd = engravingTop + 2 * engraving +
                              (r.engraving[0].below + r.engraving[1].above + r.engraving[1].below);
  const double commentEnd = rowTop + 2 * comment + (r.comment[0].below + r.comment[1].above + r.comment[1].below);
  const double labelEnd = first + label + r.label.below;
  const double fncTop = FunctionLinesTop(engravingEnd, commentEnd, labelEnd, r.lines[0].above);
  return std::max(labelEnd,
                  fncTop + 2 * line + options +
                      (r.lines[0].below + r.lines[1].above + r.lines[1].below + r.lines[2].above + r.lines[2].below));
}

// Rows start on whole millimetres; the rounding inside a row depends on whether that is even.
double KeyRowNeed(platform::Printer& p, const RowFonts& fonts, const RowReach& reach) {
  return std::ceil(std::max(KeyRowBottom(p, 0, fonts, reach), KeyRowBottom(p, 1, fonts, reach) - 1) - 1e-9);
}

struct RowLayout {
  RowFonts fonts;
  double top = kFirstRowTop;  // of the first row
  double pitch = 19;
  double Top(int k) const { return top + k * pitch; }
};

// Rows from `top` on, 19 mm apart where the fonts' lines allow it and the last row in use still
// ends above the bottom limit; else rows as close as their lines allow, and smaller fonts where
// even those would not fit, so that a module always keeps one page.
RowLayout KeyRowLayout(PageRun& run, const model::ModuleRecord& m, double top) {
  platform::Printer& p = run.printer;
  int last = 0;
  for (int k = 0; k < 8; ++k)
    if (model::KeysInUseByType(k, m.Type)) last = k;
  RowLayout layout;
  layout.top = top;
  for (; layout.fonts.line >= 4; layout.fonts = layout.fonts.Smaller()) {
    const RowReach reach = ModuleRowReach(run, m, layout.fonts);
    const double need = KeyRowNeed(p, layout.fonts, reach);
    for (layout.pitch = std::max(19.0, need); layout.pitch >= need; layout.pitch -= 1)
      if (KeyRowBottom(p, layout.Top(last), layout.fonts, reach) <= run.BottomLimit) return layout;
  }
  layout.pitch = KeyRowNeed(p, layout.fonts, ModuleRowReach(run, m, layout.fonts));
  return layout;
}

// How the keys' marks stand on a picture: their engravings in one size, each key's two lines in
// its room; or, where the picture cannot hold them in a readable size, each key's number, whose
// engravings its key row prints beside its label.
struct MarkLayout {
  bool numbers = false;
  double points = 0;
  MarkRooms rooms;
};

// The lines of key k's mark.
std::vector<std::string> MarkLines(const model::ModuleRecord& m, int k, bool numbers) {
  if (numbers) return {std::to_string(modules::KeyNumber(m.Type, k))};
  return {m.Key[k].EngraveTop.Str(), m.Key[k].EngraveBottom.Str()};
}

// The width of a mark's widest line in the current font; blanks at its end print nothing.
double MarkWidth(const platform::Printer& p, const std::vector<std::string>& lines) {
  double width = 0;
  for (const std::string& line : lines) {
    const size_t end = line.find_last_not_of(' ');
    width = std::max(width, end == std::string::npos ? 0.0 : p.TextWidth(line.substr(0, end + 1)));
  }
  return width;
}

// A mark's lines as they stand in its room: each a line's height below the one above it, and
// further where the letters of the two reach beyond their lines (accents above a face's line,
// descenders below it), so that no line's letters meet another's; the height from the top of
// their letters to the bottom, and where each line starts below that top.
struct MarkBlock {
  double height = 0;
  std::vector<double> tops;
};
MarkBlock MarkBlockOf(const platform::Printer& p, const std::vector<std::string>& lines) {
  const double h = p.TextHeight("Test");
  MarkBlock block;
  for (const std::string& line : lines) {
    const platform::Printer::Overhang o = p.TextOverhang(line);
    block.tops.push_back(block.height + o.above);
    block.height += o.above + h + o.below;
  }
  return block;
}

// The space a line of the current font keeps from the next beyond its letters' size.
double LeadingOf(platform::Printer& p, double points) {
  return std::max(0.0, LineHeight(p, points) - points * kMmPerPoint);
}

// The largest layout that holds every key's mark: the engravings in the type's own size or
// smaller, a line's leading apart above and below, rows staggered where that lets them keep a
// readable size; else without the leading, where the font's lines are tall for their size; else
// the numbers so; else, on a picture drawn very small, the numbers in whatever size they fit.
MarkLayout ChooseMarks(platform::Printer& p, const model::ModuleRecord& m, const PlacedPicture& placed) {
  const MarkSide side = MarkSideOf(m.Type);
  auto fits = [&](const MarkLayout& l) {
    p.SetFontSize(l.points);
    for (int k = 0; k < 8; ++k) {
      if (!model::KeysInUseByType(k, m.Type) || !l.rooms[size_t(k)]) continue;
      const std::vector<std::string> lines = MarkLines(m, k, l.numbers);
      const modules::Box& room = *l.rooms[size_t(k)];
      if (MarkWidth(p, lines) > room.width + 1e-9 || MarkBlockOf(p, lines).height > room.height + 1e-9) return false;
    }
    return true;
  };
  auto layout = [&](bool numbers, bool staggered, double points, bool leading = true) {
    return MarkLayout{numbers, points,
                      KeyMarkRooms(m.Type, placed.picture, placed.left, placed.top, kMarkGapMm,
                                   leading ? LeadingOf(p, points) : 0, staggered)};
  };
  const bool staggers = side != MarkSide::Right;
  for (const bool numbers : {false, true})
    for (const bool leading : {true, false})
      for (const bool staggered : {false, true}) {
        if (staggered && !staggers) continue;
        // Half a point at a time.
        for (double points = MarkPoints(side); points >= kReadablePoints - 1e-9; points -= 0.5)
          if (MarkLayout l = layout(numbers, staggered, points, leading); fits(l)) return l;
      }
  double points = kReadablePoints;
  MarkLayout l;
  do l = layout(true, false, points -= 0.5);
  while (!fits(l) && points > 1);
  return l;
}

// The keys' marks written onto the module picture, each inside its own room: on the inputs of
// touch panels, right of a column of terminals, above or below a row of them.
void PrintKeyMarks(PageRun& run, const model::ModuleRecord& m, const PlacedPicture& placed) {
  const MarkSide side = MarkSideOf(m.Type);
  if (side == MarkSide::None) return;
  platform::Printer& p = run.printer;
  p.SetFontName("Courier");
  const MarkLayout layout = ChooseMarks(p, m, placed);
  p.SetFontSize(layout.points);
  for (int k = 0; k < 8; ++k) {
    if (!model::KeysInUseByType(k, m.Type) || !layout.rooms[size_t(k)]) continue;
    const modules::Box& room = *layout.rooms[size_t(k)];
    const std::vector<std::string> lines = MarkLines(m, k, layout.numbers);
    const double width = MarkWidth(p, lines);
    const MarkBlock block = MarkBlockOf(p, lines);
    const double x = side == MarkSide::Right ? room.left : room.left + std::max(0.0, (room.width - width) / 2);
    double y = room.top + (room.height - block.height) / 2;
    if (side == MarkSide::Above) y = room.top + room.height - block.height;
    if (side == MarkSide::Below) y = room.top;
    for (size_t i = 0; i < lines.size(); ++i) {
      p.SetY(y + block.tops[i]);
      PrintAt(run, lines[i], x, true);
    }
  }
  p.SetFontName("Arial");
}

void PrintKeyRow(PageRun& run, const model::ModuleRecord& m, int k, double top, const RowFonts& fonts) {
  platform::Printer& p = run.printer;
  const model::KeyRecord& key = m.Key[k];
  p.SetX(0);
  p.SetY(top);
  if (!model::KeysInUseByType(k, m.Type)) return;
  const RowReach reach = KeyRowReach(run, m, k, fonts);
  MakeRoom(run, reach.Above());

  p.SetUnderline(true);
  p.SetFontSize(fonts.label);
  PrintAt(run, KeyLabel(run.env, m.Type, k), 0, false);
  const double labelRight = p.X(), labelEnd = p.Y() + p.TextHeight("Test") + reach.label.below;
  p.SetUnderline(false);
  p.Print("   ", false);

  p.SetFontSize(fonts.line);
  p.SetY(p.Y() + 0.5);
  // On a whole millimetre, but never nearer the label than the gutter between columns.
  const double column = std::max(RoundEven(p.X()), std::ceil(labelRight + kGutter - 1e-9));
  const double rowTop = RoundEven(p.Y());
  p.SetBold(true);
  // The comment stands 20 mm right of the engraving, or right of an engraving that is wider.
  const double commentX =
      FitColumns(run, {column, column + 20}, {{key.EngraveTop.Str()}, {key.EngraveBottom.Str()}}).x[1];
  PrintAt(run, key.EngraveTop.Str(), column, true);
  MakeRoom(run, reach.engraving[1].above);
  PrintAt(run, key.EngraveBottom.Str(), column, false);
  const double engravingEnd = p.Y() + p.TextHeight("Test") + reach.engraving[1].below;
  p.SetBold(false);

  p.SetY(rowTop);
  p.SetItalic(true);
  const std::string comment = key.Comment.Str();
  const std::array<std::string, 2> comments = CommentLines(comment);
  PrintFitted(run, comments[0], commentX, true, std::nullopt, reach.comment[0]);
  MakeRoom(run, reach.comment[1].above);
  if (comment.find('\r') != std::string::npos)
    PrintFitted(run, comments[1], commentX, true, std::nullopt, reach.comment[1]);
  else p.Print("", true);
  p.SetItalic(false);

  p.SetY(FunctionLinesTop(engravingEnd, p.Y(), labelEnd, reach.lines[0].above));
  p.SetFontSize(fonts.line);

  if (ShowsSensor(m.Type)) {
    if (key.ShortFnc.Load == 0) return;
    const std::vector<std::string> texts = SensorLineTexts(run.env, key);
    PrintAt(run, texts[0], 10, false);
    if (texts.size() == 2) {  // no sensor of the table
      p.Print(texts[1], true);
      MakeRoom(run, reach.lines[0].below);
      return;
    }
    const std::string& type = texts[1];
    const std::string& name = texts[2];
    // The name's label at 60, right of a longer sensor type as far as the line allows; the type
    // and the sensor's name each fit the room left to them on the line.
    const Columns c = FitColumns(run, {10, 60}, {{texts[0] + type, name}});
    PrintFitted(run, type, p.X(), false, c.End(0));
    PrintAt(run, name, c.x[1], false);
    PrintFitted(run, texts[3], p.X(), true, std::nullopt, reach.lines[0]);
    return;
  }
  if (!ShowsFunctions(m.Type)) return;
  const auto lines = FunctionLineTexts(run.env, key);
  for (size_t i = 0; i < 2; ++i) {
    if (i > 0) MakeRoom(run, reach.lines[i].above);
    PrintAt(run, lines[i][0], 10, false);
    PrintFitted(run, lines[i][1], p.X(), true, std::nullopt, reach.lines[i]);
  }
  p.SetFontSize(fonts.options);
  MakeRoom(run, reach.lines[2].above);
  PrintAt(run, "  ", 10, false);
  PrintFitted(run, KeyOptionsText(run.env, key.KeyFlags), p.X(), false);
}

}  // namespace

bool ShowsKeyMarks(int type) { return MarkSideOf(type) != MarkSide::None; }

void PrintInterfaceData(PageRun& run, const ModulePictures& pictures) {
  platform::Printer& p = run.printer;
  const model::Project& prj = run.env.prj;
  auto printed = [&](const model::ModuleRecord& m) { return !(m.Name == model::NotUsedName); };
  // Each module prints on a page of its own, with the picture of its type.
  std::map<int, int> placesOfType;
  for (const model::ModuleRecord& m : prj.Modules)
    if (printed(m)) ++placesOfType[m.Type];
  for (int a = 0; a < static_cast<int>(prj.Modules.size()); ++a) {
    const model::ModuleRecord& m = prj.Modules[a];
    if (!printed(m)) continue;
    PrintPageHeader(run, int(model::ListCategory::TouchPanels), true, std::string(m.Name.Trimmed()));

    std::optional<PlacedPicture> placed;
    if (auto picture = pictures ? pictures(m.Type) : std::nullopt) {
      picture->placesInRun = placesOfType[m.Type];
      placed = PlacePicture(*picture, p.Y());
      p.DrawPicture(placed->picture, placed->left, placed->top);
    }

    auto pair = [&](const std::string& label, const std::string& value) {
      p.SetUnderline(true);
      PrintLine(run, label, 90);
      p.SetUnderline(false);
      p.SetY(p.Y() + 1);
      MakeRoom(run, LineReach(p, {value}).above);
      PrintFitted(run, value, 95, true);
      p.SetY(p.Y() + 2);
    };
    const std::string typeName = m.Type >= 0 && m.Type < 255 ? run.env.tt.IfcName[m.Type] : std::to_string(m.Type);
    pair(model::GetMsgWith(run.env, msg::InterfaceAddress, ":"), std::to_string(a));
    pair(model::GetMsgWith(run.env, msg::Name, ":"), std::string(m.Name.RightTrimmed()));
    pair(model::GetMsgWith(run.env, msg::Type, ":"), typeName);
    if (!OneOf(m.Type, {it::AnalogInput, it::AnalogInputBuiltin, it::Input1To8, it::Input9To16, it::Input17To24,
                        it::Input25To32, it::AnalogInput1And2, it::Digital16Low, it::Digital16High, it::Airzone})) {
      pair(model::GetMsgWith(run.env, msg::InterfaceAudioZone, ": "), ZoneText(run.env, m.AudioZone, prj.AudioZones));
      pair(model::GetMsgWith(run.env, msg::SensorZone, ": "), ZoneText(run.env, m.TempZone, prj.Sensors));
    }
    // The key rows start below the data column where long names and zones make it reach further.
    const RowLayout rows = KeyRowLayout(run, m, std::max(kFirstRowTop, std::ceil(p.Y() - 1e-9)));
    for (int k = 0; k < 8; ++k) PrintKeyRow(run, m, k, rows.Top(k), rows.fonts);
    if (placed) PrintKeyMarks(run, m, *placed);
  }
}

}  // namespace print
