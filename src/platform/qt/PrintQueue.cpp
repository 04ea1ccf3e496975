#include "platform/qt/PrintQueue.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <optional>
#include <string>
#include <type_traits>

namespace platform {
namespace {

// The print server's library, loaded when the first document goes to a queue rather than at
// every start: it brings a score of libraries of its own (TLS, Kerberos, service discovery)
// that a start which prints nothing would map and relocate for nothing.
struct CupsCalls {
  decltype(&cupsAddOption) addOption;
  decltype(&cupsPrintFile2) printFile2;
  decltype(&cupsFreeOptions) freeOptions;
  decltype(&cupsLastErrorString) lastErrorString;
  decltype(&cupsLastError) lastError;
  decltype(&ippErrorString) errorString;
  decltype(&httpConnect2) connect2;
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
    take(c.printFile2, "cupsPrintFile2");
    take(c.freeOptions, "cupsFreeOptions");
    take(c.lastErrorString, "cupsLastErrorString");
    take(c.lastError, "cupsLastError");
    take(c.errorString, "ippErrorString");
    take(c.connect2, "httpConnect2");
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

}  // namespace

QueueResult SubmitToQueue(const std::string& queue, const std::string& file, const std::string& title,
                          const JobOptions& options) {
  std::string loadError;
  const CupsCalls* cups = Cups(loadError);
  if (!cups) return {0, loadError};
  const std::string name = queue.substr(0, queue.find('/'));
  cups_option_t* cupsOptions = nullptr;
  int count = 0;
  for (const auto& [option, value] : options)
    count = cups->addOption(option.c_str(), value.c_str(), count, &cupsOptions);
  const int job = cups->printFile2(CUPS_HTTP_DEFAULT, name.c_str(), file.c_str(), title.c_str(), count, cupsOptions);
  cups->freeOptions(count, cupsOptions);
  if (job > 0) return {job, {}};
  const char* reason = cups->lastErrorString();
  std::string error = reason && *reason ? reason : cups->errorString(cups->lastError());
  // A server that cannot be reached says only what the system said of the connection: the
  // server it was looked for at goes before it.
  if (http_t* http = cups->connect2(cups->server(), cups->port(), nullptr, AF_UNSPEC, cups->encryption(), 1, 5000,
                                    nullptr))
    cups->close(http);
  else error = std::string(cups->server()) + ": " + error;
  return {0, error};
}

}  // namespace platform
