/*
 * Starts a private cupsd for a test and drives it. The constructor runs Start, which checks that
 * cupsd and the CUPS-PDF PPD exist and writes cupsd.conf and cups-files.conf into the temporary
 * folder. When the process is root, Start hands that folder to the unprivileged user; it then
 * forks cupsd in the foreground and polls its Unix socket until it answers. Start then points this
 * process's CUPS library at that socket and adds the default queue with lpadmin. Command-line
 * tools go through Run, which logs their output; queries use the CUPS API directly. A failing step
 * leaves its reason in `problem`.
 */
#include "CupsServer.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/AsUser.h"

// Handed to posix_spawnp so each spawned tool sees the CUPS_SERVER and CUPS_SERVERROOT that Start
// sets.
extern char** environ;

namespace printtest {
namespace {

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kDriver = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// A server counts as listening once a fresh connection to its socket path succeeds; the descriptor
// is closed at once. The zeroed address keeps the last byte of sun_path zero, so strncpy's result
// stays terminated.
bool Listens(const std::string& socket) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  const bool listens = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return listens;
}

// The end of a log, where a program says why it stopped.
std::string Tail(const std::string& path) {
  const std::string text = testsupport::ReadFile(path);
  // Keeps the last 600 characters; a shorter log is returned whole.
  return text.size() > 600 ? text.substr(text.size() - 600) : text;
}

// Where the process reads the settings of this computer's queues: a folder of its own, the same
// for every server the process starts, as the library looks for them once a process.
const std::string& ClientSettings() {
  // A function-local static, so the folder is made on first use and kept until the process ends,
  // shared by every CupsServer; Start removes its lpoptions each time.
  static const testsupport::TempDir dir;
  return dir.path();
}

}  // namespace

CupsServer::CupsServer() {
  // A Start that fails after forking may leave pid_ set, so Stop ends that server; where nothing
  // was forked pid_ is -1 and Stop returns at once.
  if (!Start()) Stop();
}

CupsServer::~CupsServer() { Stop(); }

bool CupsServer::Start() {
  // Both checks come before anything is written, so a missing package leaves only `problem` set
  // and no server.
  if (access(kCupsd, X_OK) != 0) {
    problem = std::string("no ") + kCupsd + " (package cups)";
    return false;
  }
  if (access(kDriver, R_OK) != 0) {
    problem = std::string("no ") + kDriver + " (package printer-driver-cups-pdf)";
    return false;
  }
  const std::string root = dir_.path();
  socket_ = root + "/cups.sock";
  // sun_path must also hold the terminating zero, so a path of exactly its size is refused too.
  if (socket_.size() >= sizeof(sockaddr_un::sun_path)) {
    problem = "the temporary folder's name is too long for a socket: " + socket_;
    return false;
  }
  for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "out"})
    std::filesystem::create_directories(root + "/" + sub);
  // Listens only on the folder's socket, with no browsing or web interface. Every location and
  // operation is open without authentication, and job files and history are kept after printing,
  // which lets Jobs find each document in the spool.
  dir_.Write("etc/cupsd.conf", "Listen " + socket_ +
                                   "\n"
                                   "Browsing No\nWebInterface No\nLogLevel warn\n"
                                   "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                                   "DefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                   "<Policy default>\n"
                                   "  JobPrivateAccess all\n  JobPrivateValues none\n"
                                   "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                                   "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                   "</Policy>\n");
  dir_.Write("etc/cups-files.conf", "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " + root +
                                        "/spool/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                                        "/state\nAccessLog " + root + "/log/access_log\nErrorLog " + root +
                                        "/log/error_log\nPageLog " + root +
                                        "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                        "FileDevice Yes\n");
  // The server runs as this user, or as the unprivileged one in place of the administrator.
  const bool unprivileged = testsupport::RunsAsRoot();
  constexpr uid_t kUser = testsupport::kUnprivileged;
  if (unprivileged) {
    // Runs only when the process is root. The recursive iterator yields every entry below root but
    // not root itself, which is chowned afterwards; lchown changes a link itself rather than its
    // target.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
      if (lchown(entry.path().c_str(), kUser, kUser) != 0) {
        problem = "cannot hand " + entry.path().string() + " to the unprivileged user";
        return false;
      }
    if (lchown(root.c_str(), kUser, kUser) != 0) {
      problem = "cannot hand " + root + " to the unprivileged user";
      return false;
    }
  }

  const std::string out = root + "/log/cupsd.out", conf = root + "/etc/cupsd.conf",
                    files = root + "/etc/cups-files.conf";
  pid_ = fork();
  if (pid_ < 0) {
    problem = std::string("fork: ") + std::strerror(errno);
    return false;
  }
  if (pid_ == 0) {
    // In the child, cupsd's output is appended to log/cupsd.out so Tail can report it; where open
    // fails, the child keeps the parent's output.
    const int log = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    // Groups are dropped and the group set before setuid, since the process could not change them
    // afterwards; 126 means dropping failed, 127 that exec failed. With -f cupsd stays in the
    // foreground, so pid_ remains the server's own process.
    if (unprivileged && (setgroups(0, nullptr) != 0 || setgid(kUser) != 0 || setuid(kUser) != 0)) _exit(126);
    execl(kCupsd, "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The server is up once its socket takes a connection; one that ends says why.
  for (int look = 0; !Listens(socket_); ++look) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_ || look == 500) {
      if (look == 500) kill(pid_, SIGTERM), waitpid(pid_, &status, 0);
      pid_ = -1;
      problem = "cupsd did not start: " + Tail(out) + Tail(root + "/log/error_log");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The CUPS-PDF driver, as a printer that prints on both sides would have it.
  dir_.Write("etc/two-sided.ppd",
             testsupport::ReadFile(kDriver) +
                 "*OpenUI *Duplex/2-Sided Printing: PickOne\n"
                 "*OrderDependency: 10 AnySetup *Duplex\n"
                 "*DefaultDuplex: None\n"
                 "*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
                 "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
                 "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n"
                 "*CloseUI: *Duplex\n");
  // AddQueue uses driver_ too, so every queue gets this two-sided PPD.
  driver_ = root + "/etc/two-sided.ppd";
  // The environment reaches spawned tools; cupsSetServer below points this process's own CUPS
  // calls at the same socket.
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  // The computer's own settings of its queues (lpoptions) are the test's too, none to start.
  setenv("CUPS_SERVERROOT", ClientSettings().c_str(), 1);
  // Drops instances and options an earlier server of this process kept in lpoptions.
  std::filesystem::remove(ClientSettings() + "/lpoptions");
  cupsSetServer(socket_.c_str());
  // The queue is enabled (-E) and prints into out/printed in the folder; it is made default only
  // when creating it succeeded.
  return Run({"lpadmin", "-h", socket_, "-p", kQueue, "-E", "-v", "file://" + root + "/out/printed", "-P", driver_}) &&
         Run({"lpadmin", "-h", socket_, "-d", kQueue});
}

bool CupsServer::Run(const std::vector<std::string>& argv) {
  const std::string log = dir_ / "log/commands.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output is appended, so Tail of this log may include what earlier commands wrote.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  // The spawn interface wants char*; the strings in argv outlive the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = -1;
  int status = -1;
  const int err = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err == 0) waitpid(child, &status, 0);
  // True only when the spawn worked and the program exited with zero; one killed by a signal
  // counts as failed.
  if (err == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  problem = argv[0] + " failed: " + (err ? std::strerror(err) : Tail(log));
  return false;
}

bool CupsServer::Command(const std::string& program, const std::vector<std::string>& arguments) {
  // The queue always comes last, e.g. Command("cupsdisable") runs `cupsdisable -h <socket>
  // <kQueue>`.
  std::vector<std::string> argv{program, "-h", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(kQueue);
  return Run(argv);
}

bool CupsServer::AddQueue(const std::string& queue, const std::string& device) {
  // Unlike the default queue, this one is not made the default.
  return Run({"lpadmin", "-h", socket_, "-p", queue, "-E", "-v", device, "-P", driver_});
}

bool CupsServer::Lp(const std::string& destination, const std::string& file) {
  return Run({"lp", "-h", socket_, "-d", destination, file});
}

std::vector<CupsServer::Job> CupsServer::Jobs(const std::string& queue) const {
  cups_job_t* jobs = nullptr;
  // The default connection is the one cupsSetServer pointed at the socket; myjobs 0 with
  // CUPS_WHICHJOBS_ALL takes every user's jobs, finished or not. A count below one leaves the list
  // empty.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<Job> list;
  for (int i = 0; i < count; ++i) {
    char document[32];
    // The path follows cupsd's name for a job's first document under RequestRoot, e.g. job 7 gives
    // /spool/d00007-001 inside the folder.
    std::snprintf(document, sizeof document, "/spool/d%05d-001", jobs[i].id);
    list.push_back({jobs[i].id, jobs[i].title ? jobs[i].title : "", jobs[i].state, dir_.path() + document});
  }
  cupsFreeJobs(count, jobs);
  return list;
}

namespace {

// An attribute of what `request` asks of a queue or of a job of it, its values joined by ",";
// empty where the server gives none.
std::string Asked(ipp_t* request, const std::string& queue, const char* name) {
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               ("ipp://localhost/printers/" + queue).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  std::string text;
  // Any value type is accepted (IPP_TAG_ZERO); a no response or a missing attribute leaves text
  // empty, and ippAttributeString cuts values past 1023 characters.
  if (ipp_attribute_t* a = response ? ippFindAttribute(response, name, IPP_TAG_ZERO) : nullptr) {
    char value[1024];
    ippAttributeString(a, value, sizeof value);
    text = value;
  }
  ippDelete(response);
  return text;
}

}  // namespace

std::string CupsServer::Attribute(int job, const char* name) const {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  // The job is looked up on kQueue, so Attribute answers only for jobs of the default queue.
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  return Asked(request, kQueue, name);
}

std::string CupsServer::PrinterAttribute(const std::string& queue, const char* name) const {
  return Asked(ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES), queue, name);
}

void CupsServer::AddInstance(const std::string& instance, const std::string& options) {
  // E.g. AddInstance("two", "number-up=2") appends "Dest <kQueue>/two number-up=2".
  KeepOptions(std::string(kQueue) + "/" + instance, options);
}

void CupsServer::KeepOptions(const std::string& destination, const std::string& options) {
  // Appends, so lines add up over a test until the next Start; the temporary stream is flushed and
  // closed at the end of the statement.
  std::ofstream(ClientSettings() + "/lpoptions", std::ios::app) << "Dest " << destination << " " << options << "\n";
}

void CupsServer::Pause() {
  // A stopped cupsd accepts no work until continued; pid_ at or below zero means there is no
  // server to signal.
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void CupsServer::Resume() {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

void CupsServer::Stop() {
  if (pid_ <= 0) return;
  // A stopped process does not act on SIGTERM until it is continued, so Resume comes first;
  // waitpid then reaps it.
  Resume();
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace printtest
