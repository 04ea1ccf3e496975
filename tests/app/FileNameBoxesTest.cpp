// Every box that names a file of the desktop shows the name whole, whatever letters the project's
// code page holds: a Cyrillic name in a western project, a Latin-1 name in a Russian one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "AppDoubles.h"
#include "app/MainCommands.h"
#include "clock/ClkFile.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "model/TextTables.h"
#include "projectfile/ProjectFile.h"

namespace {

using platform::CodePage;

// Whether the text is well-formed UTF-8: a program text left in the page's bytes is not.
bool IsUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence's length: below 0x80 one byte, 110xxxxx two, 1110xxxx
    // three, 11110xxx four; any other lead, such as a continuation byte, gives 0. For "é", 0xC3
    // 0xA9: 0xC3 & 0xE0 is 0xC0, so n is 2.
    const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // A bad lead, or a sequence that the end of the text cuts short, makes the text not UTF-8.
    if (n == 0 || i + n > s.size()) return false;
    // Each byte after the lead must have the form 10xxxxxx.
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// A main view that draws nothing and shows no tree, so that MainCommands can run without a window.
class NullView : public app::MainView {
 public:
  void DrawScreenInfo() override {}
  void Retranslate() override {}
  bool TreeShown() const override { return false; }
  void DrawOutputs() override {}
};

// A file name, with a project language and code page that cannot hold all of its letters.
struct Naming {
  const char* name;
  int32_t language;
  CodePage page;
};

TEST(FileNameBoxes, EveryBoxThatNamesAFileShowsItWhole) {
  const Naming namings[] = {{"Квартира Иванова", model::lang::English, CodePage::Cp1252},
                            {"Café Jansen", model::lang::Russian, CodePage::Cp1251}};
  for (const Naming& n : namings) {
    SCOPED_TRACE(n.name);
    // Fresh doubles for each naming, so that neither the folder nor the recorded boxes carry over.
    testsupport::AppDoubles d;
    model::Env& env = d.ctx.env;
    env.prj.Options.LanguageBase = n.language;
    env.codePage = n.page;
    model::FillTextTables(env);
    // Every box takes its default answer, so no case waits on a reply.
    d.ui.AnswerAllWithDefault();
    NullView view;
    app::MainCommands commands(d.ctx, view);
    const std::string folder = d.dir / n.name;
    const std::string file = folder + ".vuv";

    // Each case's show must raise exactly one box, and that box's text must hold named whole.
    struct Case {
      const char* what;
      std::function<void()> show;
      std::string named;  // what the box names
    };
    const std::vector<Case> cases = {
        {"a project file that is not there", [&] { projectfile::OpenProjectFile(env, file); }, file},
        {"a project file that cannot be read",
         [&] {
           // A folder under a project file's name exists, but it cannot be read as a file.
           std::filesystem::create_directory(folder + " (map).vuv");
           projectfile::OpenProjectFile(env, folder + " (map).vuv");
         },
         folder + " (map).vuv"},
        {"the save question", [&] { model::AskSaveChanged(env, file); }, file},
        {"a clock file that cannot be read",
         [&] {
           clk::ClockState state;
           clk::LoadClkFile(env, state, folder + ".clk", {2026, 12, 16, 14, 35, 0});
         },
         folder + ".clk"},
        {"help files looked for in a folder",
         [&] {
           d.ctx.helpDirs = {folder};
           commands.HelpIndex();
         },
         folder},
        {"a help viewer that fails on the file",
         [&] {
           d.ctx.helpDirs = {d.dir.path()};
           // A help file of the language's name is written so that HelpIndex finds it and hands it
           // to the viewer, whose double then fails with a text that names file.
           d.dir.Write("QZB" + std::to_string(n.language) + ".html", "");
           d.help.failWith = "xdg-open: " + file + ": not found";
           commands.HelpIndex();
         },
         file},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // Only the box of this case is counted.
      d.ui.boxes.clear();
      c.show();
      ASSERT_EQ(d.ui.boxes.size(), 1u);
      const platform::Box& box = d.ui.boxes[0];
      // The box must be flagged as UTF-8, its bytes must really be UTF-8, and it must hold the
      // name as the UTF-8 literal spells it.
      EXPECT_TRUE(box.utf8);
      EXPECT_TRUE(IsUtf8(box.text)) << box.text;
      EXPECT_NE(box.text.find(c.named), std::string::npos) << box.text;
    }
  }
}

}  // namespace
