#pragma once
// A print run over a recording device: the shipped English texts, a pinned date, and a count
// of the event passes the positioning functions made.
#include "support/RecordingPrinter.h"
#include "model/Env.h"
#include "model/TextTables.h"
#include "print/PageModel.h"

namespace printtest {

struct PrintFixture {
  platform::FixedLocale locale{'.'};
  platform::FixedWallClock clock{{2026, 12, 15, 9, 30, 0}};
  model::Env env;
  testsupport::RecordingPrinter printer;
  int eventPasses = 0;
  print::PageRun run{env, printer, locale, clock, [this] { ++eventPasses; }};

  PrintFixture() {
    env.locale = &locale;
    model::FillTextTables(env);
  }
};

}  // namespace printtest
