#pragma once
// The documentation run: the sections the print dialog can tick, printed in a fixed order as
// one document, with the progress box's cancel flag read between sections.
#include <array>
#include <functional>

#include "print/InterfaceData.h"
#include "print/PageModel.h"

namespace print {

// The order the sections come in; the function boxes by their function code.
inline constexpr std::array<int, 12> kFunctionSections = {5, 6, 7, 8, 9, 10, 11, 54, 60, 3, 4, 15};

struct PrintChoices {
  std::array<bool, 5> out{};    // ChkOut 1..4 (element 0 unused)
  std::array<bool, 3> input{};  // ChkInt 1..2
  std::array<bool, 255> fnc{};  // ChkFnc by function code
  bool option = false;          // ChkOption
};

// What prints each section. A section without a printer is left out of the run.
struct SectionPrinters {
  std::function<void(PageRun&, int kind)> moduleList;            // kinds 1 and 6
  std::function<void(PageRun&, int kind, int item)> printerFnc;  // one item of a kind
  std::function<void(PageRun&)> interfaceData;
  std::function<void(PageRun&)> options;
};

// The sections printed by the run as far as built here.
SectionPrinters DefaultSectionPrinters(ModulePictures pictures);

// The header of the kind, then every defined item 0..254 with a page break where the next
// block would reach BottomLimit; the first item under a header is never moved.
void PrintSection(PageRun& run, const SectionPrinters& printers, int kind);

enum class RunResult { Printed, Cancelled, PrinterFailed };

// Sets up the printer, prints the ticked sections while `cancelled` stays false and the device
// works, then ends the document, or abandons it after a cancel or a device failure. A device
// that refuses the document as it ends is a failure too. Just before the document is handed
// over, `lastLook` (where given, else `cancelled`) says whether it was cancelled until then;
// after it the run cannot be cancelled.
RunResult RunPrint(PageRun& run, const PrintChoices& choices, const SectionPrinters& printers,
                   const std::function<bool()>& cancelled, const std::function<bool()>& lastLook = {});

}  // namespace print
