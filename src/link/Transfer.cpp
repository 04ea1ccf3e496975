#include "link/Transfer.h"

#include "centraltables/DeviceBlock.h"
#include "centraltables/TableSet.h"
#include "link/ModemCommands.h"
#include "link/PortOpen.h"
#include "link/TableTransfer.h"
#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace comm {
namespace {

constexpr int kClockTable = 18;

void Changed(TransferChoice& c) {
  if (c.changed) c.changed();
}

centraltables::Diagnostics OfLevel(const centraltables::Diagnostics& all, centraltables::Severity level) {
  centraltables::Diagnostics out;
  for (const auto& d : all)
    if (d.Level == level) out.push_back(d);
  return out;
}

void DiagnosticsBox(model::Env& env, const centraltables::Diagnostics& diags, platform::Icon icon,
                    const std::string& heading) {
  if (diags.empty()) return;
  std::string text = centraltables::DiagnosticsText(diags);
  if (!heading.empty()) text = heading + model::kBoxBreak + text;
  model::MsgBox(env, text, platform::Buttons::OK, icon, 1, model::kTitleSystems);
}

// Sends the selected device blocks. A block that cannot be built is reported and skipped: it
// stays selected, so a later retry tries it again.
uint16_t SendDevices(TransferJob& job) {
  Link& link = job.link;
  model::Env& env = link.env;
  centraltables::TableBlocks& blocks = job.blocks;
  link.ShowPercent(5);
  bool sentOne = false;
  uint16_t r;
  for (DisplayDevice& d : job.choice.displays) {
    if (!d.selected) continue;
    centraltables::ClearDeviceBlock(blocks);
    centraltables::DeviceBlockResult built = centraltables::BuildDeviceBlock(env, d.address, blocks.DeviceBlock);
    if (!built.ok) {
      model::MsgBox(env, built.error, platform::Buttons::OK, platform::Icon::Exclamation, 1, model::kTitleSystems);
      continue;
    }
    centraltables::CompactDeviceBlock(blocks);
    blocks.SentBytes = 0;
    blocks.TotalBytes = blocks.DeviceBlock.SendLen;
    // The unit needs a pause between two blocks that it forwards to the bus.
    if (sentOne && (r = link.Wait(3000))) return r;
    link.RestartTransferTimeout();
    if ((r = SendTable(link, blocks, d.address, blocks.DeviceBlock, SendMode::Device))) return r;
    sentOne = true;
    d.selected = false;
    Changed(job.choice);
    if ((r = link.Wait(2000))) return r;
  }
  job.choice.devices = false;
  Changed(job.choice);
  return link.Wait(1500);
}

uint16_t Transmit(TransferJob& job) {
  Link& link = job.link;
  model::Env& env = link.env;
  centraltables::TableBlocks& blocks = job.blocks;
  centraltables::ClearTableBlocks(blocks, centraltables::kLastTable);
  if (job.choice.tables) {
    centraltables::Diagnostics diags = centraltables::BuildAllTables(env, blocks);
    if (centraltables::HasErrors(diags)) {
      // Nothing goes to the unit while a value would be sent wrongly.
      DiagnosticsBox(env, OfLevel(diags, centraltables::Severity::Error), platform::Icon::Critical,
                     model::GetMsg(env, msg::CorrectTheseValuesBeforeSending));
      return result::Stopped;
    }
    DiagnosticsBox(env, diags, platform::Icon::Exclamation, "");
    centraltables::CompactAllTables(blocks, 0, centraltables::kLastTable);
  }
  blocks.SentBytes = 0;
  uint16_t r;
  if ((r = ConnectCentral(link, job.params, job.constants))) return r;
  if (job.choice.tables) {
    for (int t = 0; t <= blocks.BlockCount; ++t) {
      if (t == kClockTable) continue;
      const centraltables::TableBlock& b = blocks.Blocks[size_t(t)];
      if ((r = SendTable(link, blocks, int16_t(t), b))) return r;
      blocks.SentBytes += b.SendLen;
    }
    job.choice.tables = false;
    Changed(job.choice);
  }
  if (job.choice.devices && (r = SendDevices(job))) return r;
  return EndExchange(link);
}

uint16_t Receive(TransferJob& job) {
  Link& link = job.link;
  centraltables::TableBlocks& blocks = job.blocks;
  centraltables::ClearTableBlocks(blocks, centraltables::kLastTable);
  blocks.SentBytes = 0;
  uint16_t r;
  if ((r = ConnectCentral(link, job.params, job.constants))) return r;
  const bool tables = job.choice.tables;
  if (tables) {
    if ((r = ReceiveTables(link, blocks, TablesToReceive(blocks.BlockCount)))) return r;
    job.choice.tables = false;
    Changed(job.choice);
  }
  FinishCommand(link);
  // Without the tables there is nothing to rebuild from: the project stays as it is.
  if (!tables) return result::Ok;
  centraltables::ReceiveReport report = centraltables::ApplyReceivedTables(link.env, blocks);
  if (!report.Applied) {
    DiagnosticsBox(link.env, report.Diags, platform::Icon::Critical, "");
    return result::Stopped;
  }
  DiagnosticsBox(link.env, report.Diags, platform::Icon::Exclamation, "");
  return result::Ok;
}

// Where the unit did not answer, what to check, as the live test says it: on a cable the unit, the
// cable from the port and the speed; through a modem the unit at the far end. A line of its own.
std::string WhatToCheck(const Link& link, uint16_t r) {
  if (r != result::NoAnswer && r != result::NoTable && r != result::NoAck && r != result::NoMessage &&
      r != result::NoEnding)
    return {};
  const model::Env& env = link.env;
  const std::string baud = std::to_string(link.port.Line().baud);
  if (link.viaModem)
    return "\n" + model::FillIn(model::InUtf8(env, model::GetMsg(env, msg::TheCentralUnitDoesNotAnswerThroughTheModem)),
                                {baud});
  return "\n" + model::FillIn(model::InUtf8(env, model::GetMsg(env, msg::TheCentralUnitDoesNotAnswerOn)),
                              {PortPlace(link.port.PortNumber(), link.port.DeviceName()), baud});
}

}  // namespace

void BeginCommand(Link& link) {
  link.StopComm = false;
  link.portFault.reset();
  link.SetBar(0);
  link.SetLabel(": " + model::GetMsg(link.env, msg::CreatingTables));
  link.loop.DoEvents();
  link.RestartTransferTimeout();
}

void FinishCommand(Link& link) {
  link.ShowPercent(100);
  link.comtimer2.Stop();
  CloseLink(link);
}

std::vector<int16_t> TablesToReceive(int16_t blockCount) {
  std::vector<int16_t> out;
  for (int16_t t = 0; t <= blockCount; ++t) {
    // The unit derives 1, 21 and 22 itself; the clock table comes along with the rest.
    if (t == 1 || t == 21 || t == 22) continue;
    out.push_back(t);
  }
  return out;
}

std::vector<DisplayDevice> DisplayDevices(const model::Env& env) {
  const model::Project& prj = env.prj;
  std::vector<DisplayDevice> out;
  for (int a = 0; a <= prj.Limits.MaxModuleAddr && a < int(prj.Modules.size()); ++a) {
    const model::ModuleRecord& m = prj.Modules[size_t(a)];
    if (m.Name == model::NotUsedName) continue;
    if (m.Type != model::itype::Palven && m.Type != model::itype::Orvex && m.Type != model::itype::TvInterface)
      continue;
    std::string label =
        model::NumberedLabel(env, model::ListCategory::TouchPanels, a, model::nameflag::Reference).value_or("");
    out.push_back({uint8_t(a), label, false});
  }
  return out;
}

uint16_t RunTransmit(TransferJob& job) {
  BeginCommand(job.link);
  uint16_t r = Guarded(job.link, [&] { return Transmit(job); });
  if (r == result::Ok) FinishCommand(job.link);
  return r;
}

uint16_t RunReceive(TransferJob& job) {
  BeginCommand(job.link);
  return Guarded(job.link, [&] { return Receive(job); });
}

void EndFailedTransfer(Link& link, uint16_t r) {
  link.loop.DoEvents();
  link.comtimer2.Stop();
  link.comtimer1.Stop();
  const bool withoutCarrier = link.viaModem && link.ConnectedWithoutCarrier();
  // The telephone line is not held while the user reads the box. A modem may say "NO CARRIER"
  // before its carrier line follows, and the transfer then failed on its words: a call gone by
  // itself is the failure told.
  if (HangUp(link) && r != result::Stopped) r = result::LineLost;
  if (r != result::Stopped) {
    for (int i = 0; i < 5; ++i) {
      if (link.env.ui) link.env.ui->Beep();
      link.Wait(100);
    }
    std::string text = CommunicationProblemText(link, r) + WhatToCheck(link, r);
    if (withoutCarrier)
      text += "\n" + model::InUtf8(link.env, model::GetMsg(link.env, msg::TheModemSaysConnectButThePortSeesNoCarrier));
    model::MsgBoxUtf8(link.env, text, platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
  }
  link.ShowPercent(0);
  CloseLink(link);
}

}  // namespace comm
