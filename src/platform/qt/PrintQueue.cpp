#include "platform/qt/PrintQueue.h"

#include <cups/cups.h>

namespace platform {

QueueResult SubmitToQueue(const std::string& queue, const std::string& file, const std::string& title,
                          const JobOptions& options) {
  const std::string name = queue.substr(0, queue.find('/'));
  cups_option_t* cupsOptions = nullptr;
  int count = 0;
  for (const auto& [option, value] : options) count = cupsAddOption(option.c_str(), value.c_str(), count, &cupsOptions);
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, name.c_str(), file.c_str(), title.c_str(), count, cupsOptions);
  cupsFreeOptions(count, cupsOptions);
  if (job > 0) return {job, {}};
  const char* reason = cupsLastErrorString();
  std::string error = reason && *reason ? reason : ippErrorString(cupsLastError());
  // A server that cannot be reached says only what the system said of the connection: the
  // server it was looked for at goes before it.
  if (http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr))
    httpClose(http);
  else error = std::string(cupsServer()) + ": " + error;
  return {0, error};
}

}  // namespace platform
