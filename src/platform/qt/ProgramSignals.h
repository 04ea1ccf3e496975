#pragma once
// What the system's signals do to either program, set up once at its start. SIGTERM and SIGHUP (a
// shutdown, a logout without session management, a closed terminal) end it as its close does,
// without the questions: every event loop ends (a dialog or box then up answers as if cancelled,
// and one shown later answers so at once), the close's own work runs (OnEnd: the settings
// written), and the start returns, so that the lock files of its open files, its ports and its
// windows go as at a close. A change not saved is not saved: only the user may say where it goes.
// The signal only notes itself; the ending runs in the event loop, so a save under way ends first.
#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class ProgramSignals {
 public:
  // Made once the application object stands, before the start; lives as long as it.
  ProgramSignals();
  ~ProgramSignals();
  ProgramSignals(const ProgramSignals&) = delete;
  ProgramSignals& operator=(const ProgramSignals&) = delete;

  // The close's own work, without its questions, run once when a signal ends the program that
  // runs now (none where no ProgramSignals stands): given by the start once a close could run it
  // (the settings read, the clock program's project open). Before, a signal ends the start as a
  // Cancel there would.
  static void OnEnd(std::function<void()> end);
  // Whether a signal has asked the program to end.
  bool Ending() const { return ending_; }
  // The program's event loop, unless a signal ended the start already: its result.
  int Exec();

 private:
  void End();
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> end_;
  bool ending_ = false;
};

}  // namespace platform
