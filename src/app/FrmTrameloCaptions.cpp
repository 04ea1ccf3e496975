/*
 * Fills the main window's caption table from the environment's messages: each menu item gets a
 * message text, each File > New item the system name of its model, and the toolbar buttons their
 * tips and images, all gathered in one builder whose result is taken at the end.
 */
#include "app/FrmTrameloCaptions.h"

#include "ui/ModelNames.h"

namespace app::mainwindow {

ui::FormCaptions<FrmTramelo> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmTramelo> b(env);
  b.Msg(MnuFile, msg::File).Msg(MnuFileNew, msg::FileNew);
  // Indexed by the model number itself, so each element of ui::kModelElements picks its own slot
  // of MnuFileNewNew.
  for (int k : ui::kModelElements) b.Text(MnuFileNewNew[k], ui::SystemNameOf(env, k));
  b.Msg(MnuFileOpen, msg::Open).Msg(MnuFileSave, msg::Save).Msg(MnuFileSaveAs, msg::SaveAs);
  b.Msg(MnuFilePrint, msg::Print);
  b.Msg(MnuFilePrinterSetup, msg::PrinterSetup).Msg(MnuFileExit, msg::Exit);
  b.Msg(MnuEdit, msg::Edit).Msg(MnuEditOutput, msg::Outputs).Msg(MnuEditTouchpanel, msg::InputsAndOthers);
  b.Msg(MnuEditFnc, msg::Functions);
  b.Msg(MnuEditRooms, msg::Rooms);
  b.Msg(MnuCommunication, msg::Communication).Msg(MnuCommunicationTransmit, msg::Transmit);
  b.Msg(MnuOptions, msg::Extra).Msg(MnuOptionsOptions, msg::OptionsMenu).Msg(View, msg::HierarchicList);
  b.Msg(MnuHelp, msg::Help).Msg(MnuHelpIndex, msg::Index).Msg(MnuHelpAbout, msg::Info);
  // Button 1's tip names the model; the screen information sets it.
  static const ui::ButtonMessage tips[] = {
      {2, msg::Open},      {3, msg::Save},  {4, msg::Print},     {7, msg::Outputs},      {8, msg::InputsAndOthers},
      {9, msg::Functions}, {6, msg::Rooms}, {11, msg::Transmit}, {13, msg::OptionsMenu}, {14, msg::HierarchicList}};
  for (const auto& [button, message] : tips) b.ButtonTip(Tlb, button, message);
  // Pairs of button and image number; they match up to button 4, then part, so button 7 shows
  // image 6 and button 6 image 9.
  static const int images[][2] = {{1, 1}, {2, 2}, {3, 3},   {4, 4},   {7, 6},  {8, 7},
                                  {9, 8}, {6, 9}, {11, 11}, {13, 13}, {14, 14}};
  for (const auto& [button, image] : images) b.ButtonImage(Tlb, button, image);
  return b.Take();
}

}  // namespace app::mainwindow
