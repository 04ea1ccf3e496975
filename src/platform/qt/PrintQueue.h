#pragma once
// A finished document handed to a print queue of the print server (CUPS), and what the server
// said. The documentation is drawn whole first and handed over only at its end, so a print that
// is cancelled or fails on the way sends the queue nothing.
#include <string>
#include <utility>
#include <vector>

namespace platform {

using JobOptions = std::vector<std::pair<std::string, std::string>>;

struct QueueResult {
  int job = 0;        // the server's number of the job; 0: it took none
  std::string error;  // the server's reason when it took none, in the desktop's language
};

// `queue` as the printer set-up names it ("name" or "name/instance": the instance is the
// server's own choice of options, the job goes to the queue). A queue that refuses jobs, a
// server that has gone (its address first) and a file the server cannot read all come back
// with their reason.
QueueResult SubmitToQueue(const std::string& queue, const std::string& file, const std::string& title,
                          const JobOptions& options);

}  // namespace platform
