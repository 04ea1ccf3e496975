#include "platform/qt/ProgramSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

namespace platform {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP};

ProgramSignals* running = nullptr;

// The pipe the handler notes a signal in; the event loop reads it. Never closed while a handler
// may write to it: its number could name another file by then.
int notes[2] = {-1, -1};

void Note(int signal) {
  const int saved = errno;
  const char which = char(signal);
  [[maybe_unused]] const ssize_t n = write(notes[1], &which, 1);
  errno = saved;
}

void Handle(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // A call a signal comes in goes on: no read or write of the programs is cut short by it.
  action.sa_flags = SA_RESTART;
  for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

ProgramSignals::ProgramSignals() {
  if (notes[0] < 0 && pipe2(notes, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(notes[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
    char drained[16];
    while (read(notes[0], drained, sizeof drained) > 0) {
    }
    End();
  });
  Handle(Note);
  running = this;
}

ProgramSignals::~ProgramSignals() {
  // What comes once the program is ending by itself lets it end.
  if (notifier_) Handle(SIG_IGN);
  if (running == this) running = nullptr;
}

void ProgramSignals::OnEnd(std::function<void()> end) {
  if (running) running->end_ = std::move(end);
}

int ProgramSignals::Exec() { return ending_ ? 0 : QCoreApplication::exec(); }

void ProgramSignals::End() {
  if (ending_) return;
  ending_ = true;
  // First every loop is told to end, so that a box the close's work shows does not wait.
  QCoreApplication::exit(0);
  if (std::function<void()> end = std::move(end_)) end();
}

}  // namespace platform
