#pragma once
// What a build or a receive found wrong with a value: the table, the record and the field
// that hold it, the value, and a text for the user. An error refuses the send (or the
// received project); a warning is only shown.
#include <string>
#include <vector>

namespace centraltables {

enum class Severity { Warning, Error };

struct Diagnostic {
  int Table = 0;
  int Record = -1;    // counted from 0; -1 = the table as a whole
  std::string Field;  // e.g. "OutputFnc.Load"; empty for the table as a whole
  int Value = 0;
  Severity Level = Severity::Error;
  std::string Text;  // in the project's language and code page

  bool operator==(const Diagnostic&) const = default;
};

using Diagnostics = std::vector<Diagnostic>;

bool HasErrors(const Diagnostics& diags);
// The texts, one line each (LF CR between them), for one message box.
std::string DiagnosticsText(const Diagnostics& diags);

}  // namespace centraltables
