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

// How long the hand-over waits for the server at any one step (the connection, each answer,
// each part of the document it takes) before it gives up.
inline constexpr int kQueueAnswerSeconds = 15;

struct QueueResult {
  int job = 0;            // the server's number of the job; 0: it took none
  std::string error;      // the server's reason when it took none, in the desktop's language
  bool noAnswer = false;  // the server did not answer in time: `error` is its address
};

// `queue` as the printer set-up names it ("name" or "name/instance": the job goes to the queue
// with the options the instance and the user's own settings of the queue keep, where `options`
// does not choose otherwise). The job and its document are titled `title`. A queue that refuses
// jobs, a server that has gone (its address first) and one that does not answer all come back
// with their reason, and a job begun is cancelled again where its document did not reach it.
QueueResult SubmitToQueue(const std::string& queue, std::string_view pdf, const std::string& title,
                          const JobOptions& options);

// Whether the print server answers a question about its printers within the time limit, and its
// address. Asked on a connection of its own off this thread, while this thread's events other
// than the user's input go on: Qt's print support asks the server on the calling thread and
// waits as long as a hung server keeps it waiting. A server that is not there counts as one that
// answered: Qt's print support then finds no printer at once; one whose computer takes no
// connection within the limit does not (Qt's would wait on it at every call).
struct ServerAnswer {
  bool answered = true;
  std::string server;
};
ServerAnswer AskPrintServer();

}  // namespace platform
