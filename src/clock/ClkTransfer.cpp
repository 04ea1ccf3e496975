/*
 * Runs the exchange of the clock table with the central unit. Both directions take the same order:
 * the command begins, every table block is cleared, then a guarded run connects, moves table 18
 * and ends. Sending builds the table image before it connects, so a refused line stops without
 * opening the link. Receiving reads the lines only after the guarded run returned Ok and the line
 * was ended, so a failed exchange leaves them untouched.
 */
#include "clock/ClkTransfer.h"

#include <algorithm>
#include <span>

#include "clock/ClkImage.h"
#include "link/TableTransfer.h"

namespace clk {

uint16_t RunClkTransmit(comm::TransferJob& job, ClkLineTable& lines, const platform::WallClock& clock, bool clocks,
                        bool timeSet) {
  comm::Link& link = job.link;
  centraltables::TableBlocks& blocks = job.blocks;
  comm::BeginCommand(link);
  centraltables::ClearTableBlocks(blocks, centraltables::kLastTable);
  centraltables::TableBlock& block = blocks.Blocks[kClockTableNo];
  if (clocks) {
    std::optional<std::vector<uint8_t>> image = BuildClkImage(link.env, lines, clock, timeSet);
    if (!image) return comm::result::Stopped;  // its box has named the lines
    std::copy(image->begin(), image->end(), block.Image.begin());
    // The block's length is the image's, and the compaction is limited to the clock table.
    block.ImageLen = int16_t(image->size());
    centraltables::CompactAllTables(blocks, kClockTableNo, kClockTableNo);
  }
  blocks.SentBytes = 0;
  uint16_t r = comm::Guarded(link, [&]() -> uint16_t {
    uint16_t r;
    if ((r = comm::ConnectCentral(link, job.params, job.constants))) return r;
    // Without `clocks` only the connection and EndExchange run.
    if (clocks && (r = comm::SendTable(link, blocks, kClockTableNo, block))) return r;
    r = comm::EndExchange(link);
    // The echo did not come: a stop during this last wait still counts as a wrong ending.
    return r == comm::result::Stopped ? comm::result::WrongEnding : r;
  });
  // Only a success finishes the command; any other result goes back to the caller as it is.
  if (r == comm::result::Ok) comm::FinishCommand(link);
  return r;
}

uint16_t RunClkReceive(comm::TransferJob& job, ClkLineTable& lines, const platform::WallClock& clock, bool clocks) {
  comm::Link& link = job.link;
  centraltables::TableBlocks& blocks = job.blocks;
  comm::BeginCommand(link);
  centraltables::ClearTableBlocks(blocks, centraltables::kLastTable);
  centraltables::TableBlock& block = blocks.Blocks[kClockTableNo];
  blocks.SentBytes = 0;
  uint16_t r = comm::Guarded(link, [&]() -> uint16_t {
    uint16_t r;
    if ((r = comm::ConnectCentral(link, job.params, job.constants))) return r;
    // Without `clocks`, a connection alone counts as success and no table is asked for.
    if (!clocks) return comm::result::Ok;
    blocks.BlockCount = 0;  // the progress of a single table
    return comm::ReceiveTable(link, blocks, kClockTableNo, block);
  });
  // A failure returns before EndLine and before the lines are read, so they stay as they were.
  if (r != comm::result::Ok) return r;
  comm::EndLine(link);
  // Only the RecvLen bytes received are read, not the whole buffer.
  const std::span<const uint8_t> received(block.RecvBuf.data(), block.RecvLen);
  if (clocks && !ReadClkImage(link.env, lines, received, clock.Now()))
    return comm::result::Stopped;  // its box said why
  // The bar reaches 100 only after the lines were read.
  link.ShowPercent(100);
  return r;
}

}  // namespace clk
