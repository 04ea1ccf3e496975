/*
 * Tests for the printing of function blocks, outputs and bus lines: each test fills records in a
 * fresh PrintFixture, calls print::PrinterFnc through PrintItem, and checks the recorded texts for
 * their content, x position and font size. PrintItem joins the recorded text pieces into lines, so
 * expectations can be written as whole strings. A new fixture is taken for each print so that
 * texts from an earlier call do not stay in the recorder.
 */
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "model/DisplayTexts.h"
#include "print/FunctionPrint.h"

namespace {

using printtest::PrintFixture;

// One print call seen as lines: pieces are joined until one has endLine set, and each line keeps
// the x and font size of its first piece.
struct Printed {
  std::vector<std::pair<double, std::string>> lines;  // x of the first piece, the pieces joined
  std::vector<double> sizes;                          // font size of each line
  // Font size left on the printer after the call; PrintItem sets 7 beforehand, so reading 12 here
  // shows that PrinterFnc sets the size itself.
  double sizeAfter;
};

// SetupPrinter must run before PrinterFnc; the size of 7 makes any line that keeps an inherited
// size stand out from the 9 and 12 points expected.
Printed PrintItem(PrintFixture& f, int kind, int ld) {
  print::SetupPrinter(f.run);
  f.printer.SetFontSize(7);
  print::PrinterFnc(f.run, kind, ld);
  Printed out{{}, {}, f.printer.FontSize()};
  bool open = false;
  for (const auto& t : f.printer.texts) {
    // A piece opens a new line only when the previous piece ended one; the first piece always
    // opens one because `open` starts false.
    if (!open) {
      out.lines.emplace_back(t.x, "");
      out.sizes.push_back(t.font.size);
    }
    out.lines.back().second += t.text;
    open = !t.endLine;
  }
  return out;
}

// Expected function reference as 24 characters wide, the width the heading and detail lines use.
std::string Ref(const model::Env& env, int fnc, int load) { return model::FunctionNameText(env, fnc, load, 24); }

TEST(PrinterFnc, FunctionBlocksHeadingDetailsAndEmptyLine) {
  struct Case {
    const char* what;
    int kind;
    std::function<void(model::Project&)> fill;
    std::function<std::vector<std::string>(const model::Env&)> details;
  };
  // Every case fills record 2 and prints load 2, so the heading is always Ref(kind, 2).
  const std::vector<Case> cases = {
      {"flag", 15, [](model::Project& p) { p.Flags[2].Name = "Night"; },
       [](const model::Env&) { return std::vector<std::string>{}; }},
      {"message on panel 5", 54,
       [](model::Project& p) {
         auto& m = p.DisplayMessages[2];
         m.Name = "Door";
         m.Panel = 5;
         m.Line1 = "Front door";
         m.Beeps = 3;
       },
       [](const model::Env&) {
         // Display lines are padded to 16 characters: "Front door" takes 10, followed by 6 spaces,
         // and an empty line is 16 spaces.
         return std::vector<std::string>{"Message on interface5", "Line 1: Front door      ",
                                         "Line 2: " + std::string(16, ' '), "Number of beeps: 3"};
       }},
      {"alarm message", 54, [](model::Project& p) { p.DisplayMessages[2].Name = "Alarm"; },
       [](const model::Env&) {
         return std::vector<std::string>{"Alarm (on all LCD interfaces)", "Line 1: " + std::string(16, ' '),
                                         "Line 2: " + std::string(16, ' '), "Number of beeps: 0"};
       }},
      {"fan, setting 1", 7,
       [](model::Project& p) {
         auto& f = p.Fans[2];
         f.Name = "Bath";
         f.LightFnc = {1, 0, 4, 255, 0};
         f.FanFnc = {1, 0, 5, 0, 120};
         f.Setting = 1;
       },
       [](const model::Env& e) {
         // The fourth field 255 gives "On", the fifth gives the seconds; only setting 1 adds the
         // "Setting:" line.
         return std::vector<std::string>{"Light: " + Ref(e, 1, 4) + " On", "Motor: " + Ref(e, 1, 5) + " 120 Sec",
                                         "Setting: Ventilator ON when switching light ON"};
       }},
      {"fan, setting 2", 7,
       [](model::Project& p) {
         p.Fans[2].Name = "Bath";
         p.Fans[2].Setting = 2;
       },
       [](const model::Env& e) {
         // With default functions the light shows Ref(0, 0) Off, while the motor reference is
         // still built with kind 1 and load 0.
         return std::vector<std::string>{"Light: " + Ref(e, 0, 0) + " Off", "Motor: " + Ref(e, 1, 0) + " 0 Sec"};
       }},
      {"motor on relays", 6,
       [](model::Project& p) {
         auto& m = p.Motors[2];
         m.Name = "Blind";
         m.DirectionFnc = {1, 0, 7, 0, 0};
         m.PowerFnc = {1, 0, 8, 0, 30};
       },
       [](const model::Env& e) {
         return std::vector<std::string>{"Direction: " + Ref(e, 1, 7), "Power: " + Ref(e, 1, 8) + " 30 Sec"};
       }},
      {"motor on a motor output", 6,
       [](model::Project& p) {
         auto& m = p.Motors[2];
         m.Name = "Blind";
         m.DirectionFnc = {103, 0, 2, 0, 0};
         m.PowerFnc = {103, 0, 0, 0, 45};
       },
       [](const model::Env& e) {
         // On a motor output a single reference stands for both, built from the direction
         // function, with the seconds taken from the power function.
         return std::vector<std::string>{"Direction & Power: ", Ref(e, 103, 2) + " 45 Sec"};
       }},
      {"timed function on a dimmer", 5,
       [](model::Project& p) {
         p.TimedFncs[2].Name = "Stairs";
         p.TimedFncs[2].OutputFnc = {2, 0, 3, 255, 90};
       },
       [](const model::Env& e) { return std::vector<std::string>{Ref(e, 2, 3) + " 100 % 90 Sec"}; }},
      {"if-then-else without else", 4,
       [](model::Project& p) {
         p.IfThenElses[2].Name = "Check";
         p.IfThenElses[2].ThenFnc = {1, 0, 1, 1, 0};
       },
       [](const model::Env& e) {
         // A fourth field of 1 already prints "On"; the unset else function prints Ref(0, 0) Off.
         return std::vector<std::string>{"If condition (true) " + Ref(e, 0, 0), "'THEN " + Ref(e, 1, 1) + " On",
                                         "'ELSE " + Ref(e, 0, 0) + " Off"};
       }},
      {"process, mode 3", 3,
       [](model::Project& p) {
         p.Processes[2].Name = "Pump";
         p.Processes[2].Setting = 7;
       },
       [](const model::Env& e) {
         return std::vector<std::string>{"Effect after activation: ON if TRUE & OFF if FALSE (all edges)",
                                         "Function to be monitored " + Ref(e, 0, 0) + " Off",
                                         "Function to be executed " + Ref(e, 0, 0) + " Off"};
       }},
      // The operation is bits 0-3: 5 is none of the two named ones, whatever its low bits.
      {"process, operation 5", 3,
       [](model::Project& p) {
         p.Processes[2].Name = "Pump";
         p.Processes[2].Setting = 16 | 5;
       },
       [](const model::Env& e) {
         return std::vector<std::string>{"Effect after activation: ON if TRUE & OFF if FALSE (all edges)",
                                         "Function to be monitored " + Ref(e, 0, 0) + " Off",
                                         "Function to be executed " + Ref(e, 0, 0) + " Off"};
       }},
      // The keep-output bit does not change the monitoring mode that is shown.
      {"process, mode 1 keeping the output", 3,
       [](model::Project& p) {
         p.Processes[2].Name = "Pump";
         p.Processes[2].Setting = 16 | 1;
       },
       [](const model::Env& e) {
         return std::vector<std::string>{"Effect after activation: Continuous ON if TRUE",
                                         "Function to be monitored " + Ref(e, 0, 0) + " Off",
                                         "Function to be executed " + Ref(e, 0, 0) + " Off"};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrintFixture f;
    c.fill(f.env.prj);
    const Printed got = PrintItem(f, c.kind, 2);
    const std::vector<std::string> details = c.details(f.env);
    // Expected lines are the heading, then one line per detail, then the empty closing line.
    ASSERT_EQ(got.lines.size(), details.size() + 2);
    EXPECT_EQ(got.lines[0], std::make_pair(0.0, Ref(f.env, c.kind, 2)));
    EXPECT_EQ(got.sizes[0], 12);
    for (size_t i = 0; i < details.size(); ++i) {
      EXPECT_EQ(got.lines[i + 1], std::make_pair(10.0, details[i]));
      EXPECT_EQ(got.sizes[i + 1], 9);
    }
    EXPECT_EQ(got.lines.back().second, "");
    // A flag has no details, so its closing empty line keeps the 12-point heading size; every
    // other kind has switched to 9 points by then.
    EXPECT_EQ(got.sizes.back(), c.kind == 15 ? 12 : 9);
    EXPECT_EQ(got.sizeAfter, 12);
  }
}

TEST(PrinterFnc, RelayOutputLineWithThePowerOfItsChannel) {
  PrintFixture f;
  auto& m = f.env.prj.OutputModules[4];
  m.Name = "Relays 2";
  m.Type = 111;
  m.Address = 1;
  m.Channel[0].Name = "Hall";
  m.Channel[1].Name = "Porch";
  m.Channel[1].Power = 60;
  // In this setup, loads 9 and 10 are the first two channels of output module 4; channel 0 has no
  // power set and prints 0 VA.
  const Printed nine = PrintItem(f, 1, 9);
  ASSERT_EQ(nine.lines.size(), 1u);
  EXPECT_EQ(nine.lines[0].second, model::FunctionNameText(f.env, 1, 9, 8) + "0 VA");
  // The power ends at 180 mm: "0 VA" is 4 characters of 0.24 mm each, so it starts at 179.04.
  EXPECT_NEAR(f.printer.texts.back().x, 180 - 0.24 * 4, 1e-9);
  // A second fixture receives a copy of the module so that the texts of the load 10 print are
  // recorded on their own.
  PrintFixture g;
  g.env.prj.OutputModules[4] = m;
  EXPECT_EQ(PrintItem(g, 1, 10).lines[0].second, model::FunctionNameText(g.env, 1, 10, 8) + "60 VA");
}

// An output whose name, room and icon are longer than the name column continues below it, and no
// line of it runs under the power, which stands on the row's first line.
TEST(PrinterFnc, ALongOutputNameStopsBeforeThePower) {
  PrintFixture f;
  f.printer.widthMmPerPoint = 0.2;  // 2.4 mm a character at 12 points
  auto& m = f.env.prj.OutputModules[0];
  m.Name = "Relays";
  m.Type = 111;
  m.Channel[0].Name = "Hanglamp boven de eettafel in de woonkamer achter";
  m.Channel[0].Room = 1;
  m.Channel[0].Power = 1500;
  f.env.prj.Rooms[1].Name = "Woonkamer en keuken achter";
  PrintItem(f, 1, 1);
  const auto& t = f.printer.texts;
  const auto power = std::find_if(t.begin(), t.end(), [](auto& x) { return x.text == "1500 VA"; });
  ASSERT_NE(power, t.end());
  // "1500 VA" is 7 characters of 2.4 mm, so it starts at 180 - 16.8 = 163.2 mm and shares the
  // first row's y.
  EXPECT_NEAR(power->x, 180 - 2.4 * 7, 1e-9);
  EXPECT_EQ(power->y, t.front().y);
  std::string name;
  for (const auto& x : t) {
    if (&x == &*power) continue;
    // The name column ends at 158 mm, left of the power at 163.2, so this bound is 158 for every
    // other piece.
    EXPECT_LE(f.printer.InkRight(x), std::min(158.0, power->x) + 1e-9) << x.text;
    name += x.text + " ";
  }
  EXPECT_GT(t.size(), 2u);
  // Pieces are joined with spaces, so the name is found whole even when it wraps between words
  // onto several lines.
  EXPECT_NE(name.find("Hanglamp boven de eettafel in de woonkamer achter"), std::string::npos) << name;
}

TEST(PrinterFnc, NotConnectedLinesAndUnknownKinds) {
  PrintFixture f;
  f.env.prj.BusNames[7].Name = "Old panel";
  const Printed seven = PrintItem(f, 200, 7);
  // A bus line prints as a space and a two-digit number (" 07") followed by its name, and the name
  // starts at x 10.
  EXPECT_EQ(seven.lines, (std::vector<std::pair<double, std::string>>{{0, " 07Old panel"}}));
  EXPECT_EQ(f.printer.texts[1].x, 10);
  PrintFixture g;
  // A load without a bus name prints only its number.
  EXPECT_EQ(PrintItem(g, 200, 250).lines[0].second, "250");
  // Digits wider than the 10 mm place leaves them (3 mm at 12 points): every name of the list
  // stands a gutter right of the widest number.
  for (const int ld : {7, 250}) {
    PrintFixture w;
    w.printer.widthMmPerPoint = 0.25;
    w.env.prj.BusNames[size_t(ld)].Name = "Old panel";
    PrintItem(w, 200, ld);
    ASSERT_EQ(w.printer.texts.size(), 2u);
    // At 3 mm a digit, both " 07" and "250" are 9 mm wide, so the name moves to 9 mm plus the
    // gutter instead of 10.
    EXPECT_NEAR(w.printer.texts[1].x, 9 + print::kGutter, 1e-9) << ld;
  }
  PrintFixture h;
  // An unknown kind prints nothing but still leaves the printer at 12 points.
  const Printed unknown = PrintItem(h, 13, 0);
  EXPECT_TRUE(unknown.lines.empty());
  EXPECT_EQ(unknown.sizeAfter, 12);
}

}  // namespace
