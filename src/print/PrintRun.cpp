#include "print/PrintRun.h"

#include "model/Codes.h"
#include "model/Slots.h"
#include "print/FunctionPrint.h"
#include "print/ModuleList.h"
#include "print/OptionsPage.h"

namespace print {

SectionPrinters DefaultSectionPrinters(ModulePictures pictures) {
  SectionPrinters printers;
  printers.moduleList = PrintModuleList;
  printers.options = PrintOptions;
  printers.printerFnc = PrinterFnc;
  printers.interfaceData = [pictures = std::move(pictures)](PageRun& run) { PrintInterfaceData(run, pictures); };
  return printers;
}

void PrintSection(PageRun& run, const SectionPrinters& printers, int kind) {
  PrintPageHeader(run, kind, false, {});
  const double topLine = run.printer.Y() + 1;
  if (!printers.printerFnc) return;
  for (int item = 0; item <= 254; ++item) {
    if (!model::ItemExists(run.env, static_cast<int16_t>(kind), item)) continue;
    auto block = [&](PageRun& r) {
      r.printer.SetX(0);
      printers.printerFnc(r, kind, item);
    };
    // The kind's reserve, and the block itself as the device measures it: a block that would
    // reach below the bottom limit starts the next page. One that fits prints as it was measured;
    // a general mood breaks its own pages where its rows reach the bottom limit, and is laid out
    // where it prints.
    const int reserve = CheckPageSpace(run, kind);
    const double y = run.printer.Y();
    if (y > topLine && y < run.BottomLimit - reserve) {
      const MeasuredBlock measured(run, block);
      if (y + measured.Height() <= run.BottomLimit && kind != model::fnc::GeneralMood) {
        measured.PrintOn(run);
        continue;
      }
      if (y + measured.Height() > run.BottomLimit) PrintPageHeader(run, kind, false, {});
    } else if (y > topLine) {
      PrintPageHeader(run, kind, false, {});
    }
    block(run);
  }
}

RunResult RunPrint(PageRun& run, const PrintChoices& choices, const SectionPrinters& printers,
                   const std::function<bool()>& cancelled, const std::function<bool()>& lastLook) {
  SetupPrinter(run);
  auto step = [&](bool ticked, const std::function<void()>& section) {
    if (!cancelled() && !run.printer.Failed() && ticked) section();
  };
  auto moduleList = [&](int kind) {
    if (printers.moduleList) printers.moduleList(run, kind);
  };
  auto section = [&](int kind) {
    if (printers.printerFnc) PrintSection(run, printers, kind);
  };
  step(choices.out[1], [&] { moduleList(kOutputModuleList); });
  step(choices.out[2], [&] { section(model::fnc::Switch); });
  step(choices.out[3], [&] { section(model::fnc::Dimming); });
  step(choices.out[4], [&] { section(model::fnc::BusInterface); });
  step(choices.input[1], [&] { moduleList(kInputInterfaceList); });
  step(choices.input[2], [&] {
    if (printers.interfaceData) printers.interfaceData(run);
  });
  for (int kind : kFunctionSections) step(choices.fnc[kind], [&] { section(kind); });
  step(choices.option, [&] {
    if (printers.options) printers.options(run);
  });
  if (run.printer.Failed()) {
    run.printer.KillDoc();
    return RunResult::PrinterFailed;
  }
  // What the device draws only once the pages are placed (the copies for a PDF file), while the
  // window's events run and Cancel counts.
  const bool drawn = run.printer.DrawKept([&] {
    if (run.doEvents) run.doEvents();
    return !cancelled();
  });
  if (!drawn || (lastLook ? lastLook() : cancelled())) {
    run.printer.KillDoc();
    return RunResult::Cancelled;
  }
  // The queue or the file takes the document only now, and may refuse it.
  run.printer.EndDoc();
  return run.printer.Failed() ? RunResult::PrinterFailed : RunResult::Printed;
}

}  // namespace print
