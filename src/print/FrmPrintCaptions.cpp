/*
 * Builds the print dialog's captions and the UTF-8 texts shown when a print server does not
 * answer. Captions gives each control a message, but the function boxes take the project's own
 * function names. NoAnswerLeavesAPdfFile joins the server, NoAnswerText and the advice built on
 * PrinterSetupPath, with kBoxBreak between the parts.
 */
#include "print/FrmPrintCaptions.h"

#include "model/MessageSigns.h"
#include "model/StdBoxes.h"
#include "model/Messages.h"
#include "print/PrintRun.h"

namespace print::printdialog {

ui::FormCaptions<FrmPrint> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmPrint> b(env);
  b.Title(msg::PrintVadurudaFile).Msg(FraPrint, msg::SelectItemsToPrint);
  b.Msg(LblOutput, msg::OutputsOfList, ":");
  const msg::Id out[] = {msg::Outputs, msg::ListRelays, msg::ListDimmers, msg::ListNotConnected};
  // The boxes count from 1 and the array from 0, so ChkOut[i] takes out[i - 1]: box 4 shows
  // ListNotConnected.
  for (int i = 1; i <= 4; ++i) b.Msg(ChkOut[i], out[i - 1]);
  b.Msg(LblInput, msg::Interfaces, ":");
  b.Msg(ChkInt[1], msg::InputsAndOthers);
  b.Msg(ChkInt[2], msg::InterfaceData);
  b.Msg(LblFunction, msg::Functions, ":");
  // Each box is indexed by its function code k, so the project's name for code k lands on
  // ChkFnc[k].
  for (int k : kFunctionSections) b.Text(ChkFnc[k], env.tt.FncName[size_t(k)]);
  b.Msg(ChkOption, msg::Option).Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel);
  return b.Take();
}

}  // namespace print::printdialog

namespace print {

std::string NoAnswerText(const model::Env& env, int seconds) {
  return model::InUtf8(
      env, model::FillIn(model::GetMsg(env, msg::ThePrintServerDidNotAnswerWithin), std::to_string(seconds)));
}

std::string PrinterSetupPath(const model::Env& env) {
  // Left unconverted, so callers can pass it through FillIn before InUtf8 turns the whole text
  // into UTF-8.
  return model::GetMsg(env, msg::File) + " > " + model::GetMsgWithoutDots(env, msg::PrinterSetup);
}

std::string NoAnswerLeavesAPdfFile(const model::Env& env, const std::string& server, int seconds) {
  // The server goes in as given, while the message parts go through InUtf8.
  return server + model::kBoxBreak + NoAnswerText(env, seconds) + model::kBoxBreak +
         model::InUtf8(env, model::FillIn(model::GetMsg(env, msg::ChooseAPdfFile), PrinterSetupPath(env)));
}

}  // namespace print
