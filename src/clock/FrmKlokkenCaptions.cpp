/*
 * Builds the main window's captions from the environment's messages: the menu titles and items,
 * the texts, tips and images of the toolbar buttons, the four detail-pane buttons and the project
 * file's label. Each caption is tied to a control constant from FrmKlokkenCaptions.h, and Take
 * hands over the finished set.
 */
#include "clock/FrmKlokkenCaptions.h"

#include "model/MessageSigns.h"
#include "model/Messages.h"

namespace clk::klokken {

ui::FormCaptions<FrmKlokken> Captions(const model::Env& env, std::optional<int>) {
  ui::Captions<FrmKlokken> b(env);
  b.Msg(mmuFile, msg::File).Msg(mmuFileOpenVUV, msg::ReadTrameloFile).Msg(mmuFileNew, msg::FileNew);
  b.Msg(mmuFileOpenCLK, msg::Open);
  b.Msg(mmuFileSave, msg::Save).Msg(mmuFileSaveAs, msg::SaveAs).Msg(mmuClose, msg::Close);
  b.Msg(mmuEdit, msg::Edit).Msg(mmuEditNew, msg::New).Msg(mmuEditProp, msg::Edit).Msg(mmuDelete, msg::Delete);
  // One order serves both the five New-line menu items (mmuNieuw[k]) and the table toggle tips
  // (button 8 + k), so reordering it moves captions between tables.
  static const msg::Id tables[] = {msg::ContinueTable, msg::WorkdayTable, msg::WeekendTable, msg::SimulationTable,
                                   msg::SpecialTable};
  for (int k = 0; k < 5; ++k) b.Msg(mmuNieuw[k], tables[k]);
  b.Msg(mmuCom, msg::ClockCommunication).Msg(mmuComSend, msg::Transmit).Msg(mmuComGet, msg::Receive);
  b.Msg(mnuhelp, msg::Help).Msg(mnuHelpIndex, msg::Index).Msg(mnuHelpAbout, msg::Info);
  static const ui::ButtonMessage buttons[] = {{1, msg::New},
                                              {2, msg::Receive},
                                              {3, msg::Transmit},
                                              {4, msg::Open},
                                              {5, msg::Save},
                                              {6, msg::Print},
                                              {8, msg::ContinueTableOption},
                                              {9, msg::WorkdayTableOption},
                                              {10, msg::WeekendTableOption},
                                              {11, msg::SimulationTableOption},
                                              {12, msg::SpecialTableOption}};
  for (const auto& [button, message] : buttons) b.ButtonText(Tlb, button, model::GetMsg(env, message));
  // The table buttons' tips name their tables whole.
  for (int k = 0; k < 5; ++k) b.ButtonTip(Tlb, 8 + k, tables[k]);
  for (int k = 1; k <= 12; ++k) b.ButtonImage(Tlb, k, k);
  // One shared prefix and a space go before each command word, so all four buttons read as the
  // prefix followed by their own message.
  const std::string action = model::GetMsg(env, msg::Action) + " ";
  b.Text(CmdAdd, action + model::GetMsg(env, msg::Add));
  b.Text(CmdEdit, action + model::GetMsg(env, msg::Edit));
  b.Text(CmdDelete, action + model::GetMsg(env, msg::Delete));
  b.Text(CmdTest, action + model::GetMsg(env, msg::TestOnLine));
  // Only the first of the two labels gets a caption here.
  b.Msg(LblTramelo[0], msg::TrameloFile, ":");
  return b.Take();
}

}  // namespace clk::klokken
