#pragma once
// A finished document handed to a print queue of the print server (CUPS), and what the server
// said. The documentation is drawn whole first and handed over only at its end, so a print that
// is cancelled or fails on the way sends the queue nothing. And a question to the server, with
// the same time limit, before Qt's print support asks it without one.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using JobOptions = std::vector<std::pair<std::string, std::string>>;

// How long the programs wait for the server at any one step (the connection, each answer, each
// part of the document it takes) before they give up. The calls take the limit, which tests
// shorten.
inline constexpr int kQueueAnswerSeconds = 15;

struct QueueResult {
  int job = 0;            // the server's number of the job; 0: it took none
  std::string error;      // the server's reason when it took none, in the desktop's language
  bool noAnswer = false;  // the server did not answer in time: `error` is its address
  // Where the queue took the job but holds it (the queue stopped, its printer not reached, or on
  // a job before it for the time limit and more), the server's reason.
  std::string waits;
};

// `queue` as the printer set-up names it ("name" or "name/instance": the job carries what the
// system's print command sends for that destination, the options the server and this computer's
// settings keep for the queue or its instance, where `options` does not choose otherwise). The
// job and its document are titled `title`. A queue that refuses jobs, a server that has gone
// (its address first) and one that does not answer within `seconds` at a step all come back
// with their reason, and a job begun is cancelled again where its document did not reach it.
// Once the queue has the job, the state of its printer is read within the same limit.
QueueResult SubmitToQueue(const std::string& queue, std::string_view pdf, const std::string& title,
                          const JobOptions& options, int seconds = kQueueAnswerSeconds);

// Whether the print server answers a question about its printers within `seconds`, and its
// address. Asked on a connection of its own off this thread, while this thread's events other
// than the user's input go on (where no thread can be had, on this thread): Qt's print support
// asks the server on the calling thread and waits as long as a hung server keeps it waiting. A
// server that is not there counts as one that answered: Qt's print support then finds no
// printer at once; one whose computer takes no connection within the limit does not (Qt's would
// wait on it at every call).
struct ServerAnswer {
  bool answered = true;
  std::string server;
};
ServerAnswer AskPrintServer(int seconds = kQueueAnswerSeconds);

// While it lives, the print server library asks no print server on this thread: Qt's print
// support then lists no printer, at once, where it would wait on a server that does not answer.
class NoPrintServer {
 public:
  NoPrintServer();
  ~NoPrintServer();
  NoPrintServer(const NoPrintServer&) = delete;
  NoPrintServer& operator=(const NoPrintServer&) = delete;
};

}  // namespace platform
