#pragma once
// A print server of the test's own: cupsd with its own configuration, spool and logs in the
// test's folder, listening only on a socket there, run as an unprivileged user (nobody where
// the test runs as root), with one CUPS-PDF printer that prints on both sides, the default, whose
// output goes to a file in that folder. Every CUPS call of the process, Qt's and the program's, goes to it. The queue
// keeps each document it took, as it took it.
#include <cups/cups.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace printtest {

class CupsServer {
 public:
  static constexpr const char* kQueue = "Tramelo_PDF";

  CupsServer();  // started; where it could not start, `problem` says why
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  struct Job {
    int id;
    std::string title;
    ipp_jstate_t state;
    std::string document;  // the file the queue took, in its spool
  };
  // Every job a queue has had, done or not.
  std::vector<Job> Jobs(const std::string& queue = kQueue) const;
  // An attribute of a job as the server keeps it, its values joined by ","; empty where it has
  // none.
  std::string Attribute(int job, const char* name) const;
  // An attribute of a queue's printer, the same way.
  std::string PrinterAttribute(const std::string& queue, const char* name) const;
  // An instance of the queue with options of its own ("number-up=2"), as lpoptions keeps it on
  // this computer.
  void AddInstance(const std::string& instance, const std::string& options);
  // Options this computer keeps for a destination ("queue" or "queue/instance"), as lpoptions
  // writes them.
  void KeepOptions(const std::string& destination, const std::string& options);
  // A CUPS command on the server (cupsreject, cupsdisable): its name and arguments, then the
  // queue; false with `problem` set where it failed.
  bool Command(const std::string& program, const std::vector<std::string>& arguments = {});
  // Another queue of the CUPS-PDF driver, its printer at `device` (socket://host:port).
  bool AddQueue(const std::string& queue, const std::string& device);
  // A file printed by the system's print command to a destination, as `lp -d` prints it.
  bool Lp(const std::string& destination, const std::string& file);
  // The server goes, as a print server that was switched off.
  void Stop();
  // The server stops answering, as a print server that hangs, and answers again; one left
  // stopped goes on before it is stopped for good.
  void Pause();
  void Resume();

  std::string problem;

 private:
  bool Start();
  // Runs a program with its arguments as they stand, its output into the folder's log.
  bool Run(const std::vector<std::string>& argv);

  testsupport::TempDir dir_;
  std::string socket_;
  std::string driver_;  // the printers' PPD
  pid_t pid_ = -1;
};

}  // namespace printtest
