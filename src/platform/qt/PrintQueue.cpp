#include "platform/qt/PrintQueue.h"

#include <cups/cups.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QEventLoop>
#include <QMetaObject>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>


namespace platform {
namespace {

// The print server's library, loaded when the first document goes to a queue rather than at
// every start: it brings a score of libraries of its own (TLS, Kerberos, service discovery)
// that a start which prints nothing would map and relocate for nothing.
struct CupsCalls {
  decltype(&cupsAddOption) addOption;
  decltype(&cupsGetOption) getOption;
  decltype(&cupsFreeOptions) freeOptions;
  decltype(&ippNewRequest) newRequest;
  decltype(&ippAddString) addString;
  decltype(&ippFindAttribute) findAttribute;
  decltype(&ippGetInteger) getInteger;
  decltype(&ippGetString) getString;
  decltype(&ippGetCount) getCount;
  decltype(&ippAddStrings) addStrings;
  decltype(&cupsGetNamedDest) getNamedDest;
  decltype(&ippFirstAttribute) firstAttribute;
  decltype(&ippNextAttribute) nextAttribute;
  decltype(&ippGetName) getName;
  decltype(&cupsFreeDests) freeDests;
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
  decltype(&cupsSetServer) setServer;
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
    take(c.newRequest, "ippNewRequest");
    take(c.addString, "ippAddString");
    take(c.findAttribute, "ippFindAttribute");
    take(c.getInteger, "ippGetInteger");
    take(c.getString, "ippGetString");
    take(c.getCount, "ippGetCount");
    take(c.addStrings, "ippAddStrings");
    take(c.getNamedDest, "cupsGetNamedDest");
    take(c.firstAttribute, "ippFirstAttribute");
    take(c.nextAttribute, "ippNextAttribute");
    take(c.getName, "ippGetName");
    take(c.freeDests, "cupsFreeDests");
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
    take(c.setServer, "cupsSetServer");
    take(c.port, "ippPort");
    take(c.encryption, "cupsEncryption");
    if (!all) return std::nullopt;
    return c;
  }();
  if (!calls) error = problem;
  return calls ? &*calls : nullptr;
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

// A connection of its own to `server`, whose every wait ends after `seconds`, setting `silent`
// where one did: the library's own would wait as long as a hung server keeps it open. None
// where the server cannot be reached; `unreached` then says why, the address first, and
// `silent` is set where it took no connection within the limit (a server whose computer does
// not answer).
http_t* Connect(const CupsCalls& cups, const std::string& server, int seconds, bool& silent, std::string& unreached) {
  const std::chrono::seconds limit(seconds);
  errno = 0;
  const auto start = std::chrono::steady_clock::now();
  // The server's addresses looked up once, as the library would: the try after a refusal uses
  // them again rather than wait on a second look-up.
  http_addrlist_t* addresses = cups.addrGetList(server.c_str(), AF_UNSPEC, std::to_string(cups.port()).c_str());
  http_t* http = addresses ? cups.connect2(server.c_str(), cups.port(), addresses, AF_UNSPEC, cups.encryption(), 1,
                                           int(std::chrono::milliseconds(limit).count()), nullptr)
                           : nullptr;
  if (!http) {
    silent = std::chrono::steady_clock::now() - start >= limit - std::chrono::milliseconds(500);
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
      http, seconds,
      [](http_t*, void* silent) {
        *static_cast<bool*>(silent) = true;
        return 0;  // no further wait
      },
      &silent);
  return http;
}

// The server asked for its default printer, as Qt's print support asks it first.
ServerAnswer AskForTheDefaultPrinter(int seconds) {
  std::string loadError;
  const CupsCalls* cups = Cups(loadError);
  if (!cups) return {};
  ServerAnswer answer{true, cups->server()};
  bool silent = false;
  std::string unreached;
  http_t* http = Connect(*cups, answer.server, seconds, silent, unreached);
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

// What the server says of a queue's printer: its state, its reasons and its message, and how
// long it has been on a job it prints now. `answered` is false where the server said nothing of it.
struct QueueState {
  bool answered = false;
  int state = 0;
  std::vector<std::string> reasons;
  std::string message;
  int upTime = 0;  // the server's time, in seconds
};

QueueState StateOf(const CupsCalls& cups, http_t* http, const char* uri, const std::string& name) {
  ipp_t* request = cups.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAsked[] = {"printer-state", "printer-state-reasons", "printer-state-message",
                                       "printer-up-time"};
  cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, kAsked);
  ipp_t* response = cups.doRequest(http, request, ("/printers/" + name).c_str());
  QueueState queue;
  ipp_attribute_t* state = response && cups.lastError() <= IPP_STATUS_OK_CONFLICTING
                               ? cups.findAttribute(response, "printer-state", IPP_TAG_ENUM)
                               : nullptr;
  if (state) {
    queue.answered = true;
    queue.state = cups.getInteger(state, 0);
    if (ipp_attribute_t* reasons = cups.findAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD))
      for (int i = 0; i < cups.getCount(reasons); ++i)
        if (const char* reason = cups.getString(reasons, i, nullptr)) queue.reasons.emplace_back(reason);
    if (ipp_attribute_t* message = cups.findAttribute(response, "printer-state-message", IPP_TAG_TEXT))
      if (const char* text = cups.getString(message, 0, nullptr)) queue.message = text;
    if (ipp_attribute_t* up = cups.findAttribute(response, "printer-up-time", IPP_TAG_INTEGER))
      queue.upTime = cups.getInteger(up, 0);
  }
  cups.deleteIpp(response);
  return queue;
}

// When the printer began the job it prints now, where that is another than `job`, by the
// server's time; 0 where it prints none of them.
int OnAnotherJobSince(const CupsCalls& cups, http_t* http, const char* uri, const std::string& name, int job) {
  ipp_t* request = cups.newRequest(IPP_OP_GET_JOBS);
  cups.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAsked[] = {"job-id", "job-state", "time-at-processing"};
  cups.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, kAsked);
  ipp_t* response = cups.doRequest(http, request, ("/printers/" + name).c_str());
  int since = 0;
  if (response && cups.lastError() <= IPP_STATUS_OK_CONFLICTING) {
    // The jobs one after another, each its attributes up to a separator without a name.
    int id = 0, state = 0, at = 0;
    auto take = [&] {
      if (id && id != job && state == IPP_JSTATE_PROCESSING && at) since = at;
      id = state = at = 0;
    };
    for (ipp_attribute_t* a = cups.firstAttribute(response); a; a = cups.nextAttribute(response)) {
      const char* attribute = cups.getName(a);
      if (!attribute) take();
      else if (!std::strcmp(attribute, "job-id")) id = cups.getInteger(a, 0);
      else if (!std::strcmp(attribute, "job-state")) state = cups.getInteger(a, 0);
      else if (!std::strcmp(attribute, "time-at-processing")) at = cups.getInteger(a, 0);
    }
    take();
  }
  cups.deleteIpp(response);
  return since;
}

// Where the queue's printer does not print the job now, the server's reason, as a desktop's
// print dialog tells it: a queue that is stopped, a printer the server reports off or not
// reached, or one that has been on the job before it for `seconds` and more (the server's
// message then says why: a printer that is off or gone, or a long print).
std::string WhyItWaits(const QueueState& queue, int onAnotherSince, int seconds) {
  auto named = [&](std::string_view start) {
    return std::any_of(queue.reasons.begin(), queue.reasons.end(),
                       [&](const std::string& r) { return r.starts_with(start); });
  };
  const bool stopped = queue.state == IPP_PSTATE_STOPPED;
  const bool behind = onAnotherSince && queue.upTime - onAnotherSince >= seconds && !queue.message.empty();
  if (!stopped && !behind && !named("offline") && !named("connecting-to-device")) return {};
  if (!queue.message.empty()) return queue.message;
  std::string reasons;
  for (const std::string& r : queue.reasons)
    if (r != "none") reasons += (reasons.empty() ? "" : ", ") + r;
  return reasons.empty() ? "stopped" : reasons;
}

}  // namespace

ServerAnswer AskPrintServer(int seconds) {
  ServerAnswer answer;
  QEventLoop waiting;
  // The question ends by itself within the time limit, answered or not. Where no thread can be
  // had, it is asked here: the window then waits out the limit, and the program goes on.
  std::optional<std::thread> asker;
  try {
    asker.emplace([&] {
      answer = AskForTheDefaultPrinter(seconds);
      QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    return AskForTheDefaultPrinter(seconds);
  }
  waiting.exec(QEventLoop::ExcludeUserInputEvents);
  asker->join();
  return answer;
}

// A server by a name that no server has, which takes no connection at once ("/", a folder, as
// the socket of a server of this computer); at the end, the server the system's settings name.
NoPrintServer::NoPrintServer() {
  std::string error;
  if (const CupsCalls* cups = Cups(error)) cups->setServer("/");
}

NoPrintServer::~NoPrintServer() {
  std::string error;
  if (const CupsCalls* cups = Cups(error)) cups->setServer(nullptr);
}

QueueResult SubmitToQueue(const std::string& queue, std::string_view pdf, const std::string& title,
                          const JobOptions& options, int seconds) {
  std::string loadError;
  const CupsCalls* cups = Cups(loadError);
  if (!cups) return {0, loadError};
  const std::string server = cups->server();
  bool silent = false;
  std::string unreached;
  http_t* http = Connect(*cups, server, seconds, silent, unreached);
  if (!http) return silent ? QueueResult{0, server, true} : QueueResult{0, unreached};

  const size_t slash = queue.find('/');
  const std::string name = queue.substr(0, slash);
  const std::string instance = slash == std::string::npos ? std::string() : queue.substr(slash + 1);
  char uri[HTTP_MAX_URI];
  cups->assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups->port(), "/printers/%s",
                    name.c_str());
  // A first question shows that the server answers: the library's look-up of a queue it does
  // not find asks again on a connection without a limit.
  StateOf(*cups, http, uri, name);
  if (silent) {
    cups->close(http);
    return {0, server, true};
  }
  cups_option_t* cupsOptions = nullptr;
  int count = 0;
  for (const auto& [option, value] : options)
    count = cups->addOption(option.c_str(), value.c_str(), count, &cupsOptions);
  // Where the set-up chose nothing else, what the system's print command sends for the
  // destination: the queue's or its instance's options as the server and this computer's
  // settings of it (lpoptions) keep them.
  if (cups_dest_t* dest = cups->getNamedDest(http, name.c_str(), instance.empty() ? nullptr : instance.c_str())) {
    for (int i = 0; i < dest->num_options; ++i)
      if (!cups->getOption(dest->options[i].name, count, cupsOptions))
        count = cups->addOption(dest->options[i].name, dest->options[i].value, count, &cupsOptions);
    cups->freeDests(1, dest);
  }
  // The job made on this connection: the library's own call would first look the queue up on
  // a connection of its own.
  ipp_t* request = cups->newRequest(IPP_OP_CREATE_JOB);
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups->user());
  cups->addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.c_str());
  cups->encodeOptions(request, count, cupsOptions, IPP_TAG_OPERATION);
  cups->encodeOptions(request, count, cupsOptions, IPP_TAG_JOB);
  ipp_t* response = silent ? nullptr : cups->doRequest(http, request, ("/printers/" + name).c_str());
  if (silent) cups->deleteIpp(request);
  ipp_attribute_t* id = response && cups->lastError() <= IPP_STATUS_OK_CONFLICTING
                            ? cups->findAttribute(response, "job-id", IPP_TAG_INTEGER)
                            : nullptr;
  int job = id ? cups->getInteger(id, 0) : 0;
  cups->deleteIpp(response);
  cups->freeOptions(count, cupsOptions);
  std::string error, waits;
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
    } else {
      // The job is the queue's now; whether its printer prints is asked within the same limit.
      const QueueState state = StateOf(*cups, http, uri, name);
      const int since = silent ? 0 : OnAnotherJobSince(*cups, http, uri, name, job);
      if (!silent) waits = WhyItWaits(state, since, seconds);
    }
  } else if (!silent) {
    const char* reason = cups->lastErrorString();
    error = reason && *reason ? reason : cups->errorString(cups->lastError());
  }
  cups->close(http);
  // A job the queue has is printed, whether or not the state of its printer could be had then.
  if (job) return {job, {}, false, waits};
  if (silent) return {0, server, true};
  return {0, error};
}

}  // namespace platform
