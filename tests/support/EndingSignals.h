#pragma once
// The programs' own handling of SIGTERM and SIGHUP (platform::ProgramSignals) inside one window
// test: while it stands, a signal raised ends the program as a shutdown does; after it, the
// application's loops run again and the signals do as they did, for the tests that follow.
#include <signal.h>

#include <QCoreApplication>
#include <QTimer>
#include <optional>

#include "platform/qt/ProgramSignals.h"

namespace testsupport {

// The loops that a program's end told to end (QCoreApplication::exit, which also ends every loop
// started later at once) run again: the application's own loop, run once, takes the end back.
inline void LetTheLoopsRunAgain() {
  QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

class EndingSignals {
 public:
  EndingSignals() { programSignals_.emplace(); }
  ~EndingSignals() {
    programSignals_.reset();
    for (const int s : {SIGTERM, SIGHUP}) signal(s, SIG_DFL);
    LetTheLoopsRunAgain();
  }
  EndingSignals(const EndingSignals&) = delete;
  EndingSignals& operator=(const EndingSignals&) = delete;
  bool Ending() const { return programSignals_->Ending(); }

 private:
  std::optional<platform::ProgramSignals> programSignals_;
};

}  // namespace testsupport
