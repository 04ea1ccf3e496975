#pragma once
// What the benchmarks that print choose in the print dialog: every section, ticked in the
// dialog's boxes as a user ticks them.
#include <QCheckBox>
#include <QString>

#include "print/FrmPrint.h"
#include "print/PrintRun.h"

namespace bench {

inline print::PrintChoices EverySection() {
  print::PrintChoices all;
  all.out = {false, true, true, true, false};
  all.input = {false, true, true};
  for (int k : print::kFunctionSections) all.fnc[size_t(k)] = true;
  all.option = true;
  return all;
}

// The boxes of the print dialog that make these choices.
inline void Tick(print::FrmPrint& dialog, const print::PrintChoices& choices) {
  auto tick = [&](const QString& name, bool on) { dialog.findChild<QCheckBox*>(name)->setChecked(on); };
  for (int i = 1; i <= 4; ++i) tick("ChkOut_" + QString::number(i), choices.out[size_t(i)]);
  for (int i = 1; i <= 2; ++i) tick("ChkInt_" + QString::number(i), choices.input[size_t(i)]);
  for (int k : print::kFunctionSections) tick("ChkFnc_" + QString::number(k), choices.fnc[size_t(k)]);
  tick("ChkOption", choices.option);
}

}  // namespace bench
