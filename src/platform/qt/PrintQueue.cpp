#include "platform/qt/PrintQueue.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QEventLoop>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

// The print server's library, loaded when the first document goes to a queue rather than at
// every start: it brings a score of libraries of its own (TLS, Kerberos, service discovery)
// that a start which prints nothing would map and relocate for nothing.
struct CupsCalls {
  decltype(&cupsAddOption) addOption;
  decltype(&cupsGetOption) getOption;
  decltype(&cupsFreeOptions) freeOptions;
  decltype(&cupsParseOptions) parseOptions;
  decltype(&ippNewRequest) newRequest;
  decltype(&ippAddString) addString;
  decltype(&ippFindAttribute) findAttribute;
  decltype(&ippGetInteger) getInteger;
  decltype(&ippDelete) deleteIpp;
  decltype(&cupsEncodeOptions2) encodeOptions;
  decltype(&cupsDoRequest) doRequest;
  decltype(&httpAssembleURIf) assembleUri;
  decltype(&cupsUser) user;
  decltype(&cupsStartDocument) startDocument;
  decltype(&cupsWriteRequestData) writeRequestData;
  decltype(&cupsFinishDocument) finishDocument;
  decltype(&cupsCancelJob2) cancelJob2;
  decltype(&cupsLastErrorString) lastErrorString;
  decltype(&cupsLastError) lastError;
  decltype(&ippErrorString) errorString;
  decltype(&httpConnect2) connect2;
  decltype(&httpAddrGetList) addrGetList;
  decltype(&httpAddrFreeList) addrFreeList;
  decltype(&httpAddrLength) addrLength;
  decltype(&httpSetTimeout) setTimeout;
  decltype(&httpClose) close;
  decltype(&cupsServer) server;
  decltype(&ippPort) port;
  decltype(&cupsEncryption) encryption;
};

// The calls, or why the library could not be had. Kept for the run once loaded.
const CupsCalls* Cups(std::string& error) {
  static std::string problem;
  static const std::optional<CupsCalls> calls = []() -> std::optional<CupsCalls> {
    void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* why = dlerror();
      problem = std::string("libcups.so.2: ") + (why ? why : "cannot be loaded");
      return std::nullopt;
    }
    bool all = true;
    auto take = [&](auto& call, const char* name) {
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(lib, name));
      if (!call && all) {
        all = false;
        problem = std::string("libcups.so.2: no ") + name;
      }
    };
    CupsCalls c{};
    take(c.addOption, "cupsAddOption");
    take(c.getOption, "cupsGetOption");
    take(c.freeOptions, "cupsFreeOptions");
    take(c.parseOptions, "cupsParseOptions");
    take(c.newRequest, "ippNewRequest");
    take(c.addString, "ippAddString");
    take(c.findAttribute, "ippFindAttribute");
    take(c.getInteger, "ippGetInteger");
    take(c.deleteIpp, "ippDelete");
    take(c.encodeOptions, "cupsEncodeOptions2");
    take(c.doRequest, "cupsDoRequest");
    take(c.assembleUri, "httpAssembleURIf");
    take(c.user, "cupsUser");
    take(c.startDocument, "cupsStartDocument");
    take(c.writeRequestData, "cupsWriteRequestData");
    take(c.finishDocument, "cupsFinishDocument");
    take(c.cancelJob2, "cupsCancelJob2");
    take(c.lastErrorString, "cupsLastErrorString");
    take(c.lastError, "cupsLastError");
    take(c.errorString, "ippErrorString");
    take(c.connect2, "httpConnect2");
    take(c.addrGetList, "httpAddrGetList");
    take(c.addrFreeList, "httpAddrFreeList");
    take(c.addrLength, "httpAddrLength");
    take(c.setTimeout, "httpSetTimeout");
    take(c.close, "httpClose");
    take(c.server, "cupsServer");
    take(c.port, "ippPort");
    take(c.encryption, "cupsEncryption");
    if (!all) return std::nullopt;
    return c;
  }();
  if (!calls) error = problem;
  return calls ? &*calls : nullptr;
}

// The options this computer's settings of the queue keep (lpoptions: the system's, then the
// user's own, each for the queue and then for its instance), added where `count` has none of
// their names. Read from the files as the system's print command reads them, without a word to
// the server.
int AddKeptOptions(const CupsCalls& cups, const std::string& name, const std::string& instance, int count,
                   cups_option_t** options) {
  const char* root = std::getenv("CUPS_SERVERROOT");
  const char* home = std::getenv("HOME");
  std::vector<std::string> files{std::string(root && *root ? root : "/etc/cups") + "/lpoptions"};
  if (home && *home) files.push_back(std::string(home) + "/.cups/lpoptions");
  // Later settings win: the user's over the system's, the instance's over the queue's.
  cups_option_t* kept = nullptr;
  int keptCount = 0;
  for (const std::string& file : files) {
    constexpr size_t kMaxSettings = 1 << 20;
    const ReadResult read = ReadFileUpTo(file, kMaxSettings);
    if (!read.data) continue;
    for (const bool ofInstance : {false, true}) {
      if (ofInstance && instance.empty()) break;
      const std::string dest = ofInstance ? name + "/" + instance : name;
      size_t at = 0;
      while (at < read.data->size()) {
        size_t end = read.data->find('\n', at);
        if (end == std::string::npos) end = read.data->size();
        std::istringstream line(read.data->substr(at, end - at));
        at = end + 1;
        std::string word, named;
        line >> word >> named;
        if ((strcasecmp(word.c_str(), "Dest") != 0 && strcasecmp(word.c_str(), "Default") != 0) ||
            strcasecmp(named.c_str(), dest.c_str()) != 0)
          continue;
        std::string rest;
        std::getline(line, rest);
        keptCount = cups.parseOptions(rest.c_str(), keptCount, &kept);
      }
    }
  }
  for (int i = 0; i < keptCount; ++i)
    if (!cups.getOption(kept[i].name, count, *options))
      count = cups.addOption(kept[i].name, kept[i].value, count, options);
  cups.freeOptions(keptCount, kept);
  return count;
}

// Why none of the server's `addresses` took a connection where the library gave up at once: it
// names every such case "Host is down", a server that is not running as much as a computer that
// is off. The system's reason for one more try, which waits 2 s at most for them all and sends
// nothing; none where one of them answered or none failed as soon.
std::string WhyNoConnection(const CupsCalls& cups, const http_addrlist_t* addresses) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int first = 0;
  for (const http_addrlist_t* a = addresses; a; a = a->next) {
    const sockaddr* address = &a->addr.addr;
    const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) continue;
    int err = connect(fd, address, socklen_t(cups.addrLength(&a->addr))) == 0 ? 0 : errno;
    if (err == EINPROGRESS || err == EAGAIN) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd waiting{fd, POLLOUT, 0};
      socklen_t length = sizeof err;
      if (left.count() <= 0 || poll(&waiting, 1, int(left.count())) != 1 ||
          getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &length) != 0)
        err = -1;
    }
    close(fd);
    if (err == 0) return {};
    if (err > 0 && !first) first = err;
  }
  return first ? std::strerror(first) : std::string();
}

// A connection of its own to `server`, whose every wait ends after the time limit, setting
// `silent` where one did: the library's own would wait as long as a hung server keeps it open.
// None where the server cannot be reached; `unreached` then says why, the address first, and
// `silent` is set where it took no connection within the limit (a server whose computer does
// not answer).
http_t* Connect(const CupsCalls& cups, const std::string& server, bool& silent, std::string& unreached) {
  constexpr std::chrono::seconds kLimit(kQueueAnswerSeconds);
  errno = 0;
  const auto start = std::chrono::steady_clock::now();
  // The server's addresses looked up once, as the library would: the try after a refusal uses
  // them again rather than wait on a second look-up.
  http_addrlist_t* addresses = cups.addrGetList(server.c_str(), AF_UNSPEC, std::to_string(cups.port()).c_str());
  http_t* http = addresses ? cups.connect2(server.c_str(), cups.port(), addresses, AF_UNSPEC, cups.encryption(), 1,
                                           int(std::chrono::milliseconds(kLimit).count()), nullptr)
                           : nullptr;
  if (!http) {
    silent = std::chrono::steady_clock::now() - start >= kLimit - std::chrono::milliseconds(500);
    // The library gives its reason; the system's error is what its clean-up left.
    const char* said = cups.lastErrorString();
    std::string reason = said && *said ? said : errno ? std::strerror(errno) : "";
    if (!silent && reason == std::strerror(EHOSTDOWN)) {
      const std::string why = WhyNoConnection(cups, addresses);
      if (!why.empty()) reason = why;
    }
    cups.addrFreeList(addresses);
    unreached = server + ": " + (reason.empty() ? "cannot be reached" : reason);
    return nullptr;
  }
  cups.addrFreeList(addresses);
  cups.setTimeout(
      http, kQueueAnswerSeconds,
      [](http_t*, void* silent) {
        *static_cast<bool*>(silent) = true;
        return 0;  // no further wait
      },
      &silent);
  return http;
}

// The server asked for its default printer, as Qt's print support asks it first.
ServerAnswer AskForTheDefaultPrinter() {
  std::string loadError;
  const CupsCalls* cups = Cups(loadError);
  if (!cups) return {};
  ServerAnswer answer{true, cups->server()};
  bool silent = false;
  std::string unreached;
  http_t* http = Connect(*cups, answer.server, silent, unreached);
  if (!http) {
    answer.answered = !silent;
    return answer;
  }
  ipp_t* request = cups->newRequest(IPP_OP_CUPS_GET_DEFAULT);
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
  cups->deleteIpp(cups->doRequest(http, request, "/"));
  cups->close(http);
  answer.answered = !silent;
  return answer;
}

}  // namespace

ServerAnswer AskPrintServer() {
  ServerAnswer answer;
  QEventLoop waiting;
  // The question ends by itself within the time limit, answered or not.
  std::thread asker([&] {
    answer = AskForTheDefaultPrinter();
    QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
  });
  waiting.exec(QEventLoop::ExcludeUserInputEvents);
  asker.join();
  return answer;
}

QueueResult SubmitToQueue(const std::string& queue, std::string_view pdf, const std::string& title,
                          const JobOptions& options) {
  std::string loadError;
  const CupsCalls* cups = Cups(loadError);
  if (!cups) return {0, loadError};
  const std::string server = cups->server();
  bool silent = false;
  std::string unreached;
  http_t* http = Connect(*cups, server, silent, unreached);
  if (!http) return silent ? QueueResult{0, server, true} : QueueResult{0, unreached};

  const size_t slash = queue.find('/');
  const std::string name = queue.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : queue.substr(slash + 1);
  cups_option_t* cupsOptions = nullptr;
  int count = 0;
  for (const auto& [option, value] : options)
    count = cups->addOption(option.c_str(), value.c_str(), count, &cupsOptions);
  // What the instance and the user's settings of the queue keep, as the system's own print
  // command sends them, where the set-up chose nothing else.
  count = AddKeptOptions(*cups, name, instance, count, &cupsOptions);
  // The job made on this connection: the library's own call would first look the queue up on
  // a connection of its own.
  char uri[HTTP_MAX_URI];
  cups->assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups->port(), "/printers/%s",
                    name.c_str());
  ipp_t* request = cups->newRequest(IPP_OP_CREATE_JOB);
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups->user());
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  cups->encodeOptions(request, count, cupsOptions, IPP_TAG_OPERATION);
  cups->encodeOptions(request, count, cupsOptions, IPP_TAG_JOB);
  ipp_t* response = cups->doRequest(http, request, ("/printers/" + name).c_str());
  ipp_attribute_t* id = response && cups->lastError() <= IPP_STATUS_OK_CONFLICTING
                            ? cups->findAttribute(response, "job-id", IPP_TAG_INTEGER)
                            : nullptr;
  int job = id ? cups->getInteger(id, 0) : 0;
  cups->deleteIpp(response);
  cups->freeOptions(count, cupsOptions);
  std::string error;
  if (job > 0) {
    http_status_t status = cups->startDocument(http, name.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1);
    constexpr size_t kPart = 64 * 1024;
    for (size_t at = 0; status == HTTP_STATUS_CONTINUE && at < pdf.size(); at += kPart)
      status = cups->writeRequestData(http, pdf.data() + at, std::min(kPart, pdf.size() - at));
    const ipp_status_t finished = cups->finishDocument(http, name.c_str());
    if (status != HTTP_STATUS_CONTINUE || finished > IPP_STATUS_OK_CONFLICTING) {
      const char* reason = cups->lastErrorString();
      error = reason && *reason ? reason : cups->errorString(cups->lastError());
      if (!silent) cups->cancelJob2(http, name.c_str(), job, 0);
      job = 0;
    }
  } else if (!silent) {
    const char* reason = cups->lastErrorString();
    error = reason && *reason ? reason : cups->errorString(cups->lastError());
  }
  cups->close(http);
  if (silent) return {0, server, true};
  return {job, job ? std::string() : error};
}

}  // namespace platform
