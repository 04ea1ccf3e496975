#include "projectfile/FormatV73.h"

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

#include "model/RecordCodec.h"
#include "model/RecordTables.h"
#include "platform/Memory.h"

namespace projectfile {

using model::ByteReader;
using model::ByteWriter;
using model::Project;

TableCounts CountsOfLimits(const model::ModelLimits& l) {
  const auto of = [&l](auto table) { return model::RecordTableOf(table).Count(l); };
  return {of(&Project::Modules),       of(&Project::AudioZones), of(&Project::TimedFncs),
          of(&Project::IfThenElses),   of(&Project::Motors),     of(&Project::LocalMoods),
          of(&Project::Sensors),       of(&Project::Conditions), of(&Project::DisplayMessages),
          of(&Project::OutputModules), of(&Project::Processes),  of(&Project::Flags)};
}

namespace {

// The first n records of a table; a count never reaches past the table.
template <class Io, class Table>
void Records(Io& io, Table& table, int n) {
  size_t count = std::min(table.size(), size_t(std::max(n, 0)));
  for (size_t i = 0; i < count; ++i) io(table[i]);
}

// Items from the bus names to the rooms: the same order for the reader and the writer.
template <class Io, class P>
void Tables(Io& io, P& prj, const TableCounts& c) {
  Records(io, prj.BusNames, 251);  // the last bus name is never stored
  Records(io, prj.Modules, c.Modules);
  Records(io, prj.AudioZones, c.AudioZones);
  Records(io, prj.Transparents, 25);
  Records(io, prj.TimedFncs, c.TimedFncs);
  Records(io, prj.IfThenElses, c.IfThenElses);
  Records(io, prj.Fans, 10);
  Records(io, prj.Motors, c.Motors);
  Records(io, prj.LocalMoods, c.LocalMoods);
  Records(io, prj.TimedLocalMoods, 10);
  Records(io, prj.GeneralMoods, 20);
  Records(io, prj.Sensors, c.Sensors);
  io(prj.Options, prj.Modem);
  Records(io, prj.Conditions, c.Conditions);
  io(prj.AlarmSetting);
  Records(io, prj.DisplayMessages, c.Messages);
  Records(io, prj.OutputModules, c.OutputModules);
  Records(io, prj.Processes, c.Processes);
  Records(io, prj.Flags, c.Flags);
  Records(io, prj.SecurityZones, 512);
  Records(io, prj.Rooms, 50);
}

// Everything between the header and the closing signature, for the writer and its sizing.
template <class Io>
void Body(Io& io, const Project& prj) {
  Tables(io, prj, CountsOfLimits(prj.Limits));
  // Palvens holds element 0 unused; a count beyond what is allocated writes what there is.
  const uint8_t palvens = uint8_t(std::min<size_t>(prj.PalvenCount, prj.Palvens.empty() ? 0 : prj.Palvens.size() - 1));
  io(palvens);
  if (palvens > 0) {
    io(prj.PalvenMap);
    for (size_t i = 1; i <= palvens; ++i) io(prj.Palvens[i]);
    io(prj.TvPresets, prj.RadioPresets, prj.DoorPresets);
  }
  io(prj.SpareBytes);
}

}  // namespace

size_t EncodedSizeV73(const Project& prj) {
  model::codec::Sizing size;
  Body(size, prj);
  return kHeaderSize + size.Bytes() + kSignature.size();
}

std::string EncodeProjectV73(const Project& prj, std::string room) {
  ByteWriter w(std::move(room));
  w.Reserve(EncodedSizeV73(prj));  // a project with touch screens runs to megabytes
  model::codec::Writing io(w);
  w.Raw(kSignature.data(), kSignature.size());
  w.U8(model::kCurrentFileVersion);
  w.U8(prj.SystemType);
  Body(io, prj);
  w.Raw(kSignature.data(), kSignature.size());
  return w.Take();
}

size_t MaxProjectFileSize() {
  static const size_t size = [] {
    auto prj = std::make_unique<Project>();
    // Every table the model limits at its whole length.
    model::ForEachRecordTable([&p = *prj](const model::RecordTable& t, auto table) {
      if (t.limit) t.SetCount(p.Limits, int((p.*table).size()));
    });
    prj->PalvenCount = 1;
    prj->Palvens.resize(2);
    const size_t oneScreen = EncodedSizeV73(*prj);  // the writer's size, without writing
    // Versions 24 and 72 stored a key in up to 120 bytes, where it now takes 86.
    constexpr size_t kLongestOldKey = 120;
    const size_t oldKeys = prj->Modules.size() * 8 * (kLongestOldKey - model::RecordSize<model::KeyRecord>);
    return oneScreen + 254 * model::PalvenRecord::Size + oldKeys;
  }();
  return size;
}

void ReadTouchScreenBlock(ByteReader& in, Project& prj, bool records) {
  model::codec::Reading io(in);
  prj.PalvenCount = in.U8();
  if (prj.PalvenCount > 0) {
    io(prj.PalvenMap);
    // A damaged count cannot make the records outgrow what the file still holds.
    size_t fit = std::min<size_t>(prj.PalvenCount, in.Remaining() / model::PalvenRecord::Size);
    prj.Palvens.clear();
    if (records) {
      // Each record is read into place as it is added, its bytes as the file holds them (a byte a
      // field, no filler), from the file itself where the open left them there: a full file holds
      // megabytes of them, and a copy on the way costs as much again as the reading. Their memory
      // is mapped in one call.
      static_assert(std::is_trivially_copyable_v<model::PalvenRecord> && alignof(model::PalvenRecord) == 1 &&
                    sizeof(model::PalvenRecord) == model::RecordSize<model::PalvenRecord>);
      prj.Palvens.reserve(fit + 1);
      platform::PopulateForWrite(prj.Palvens.data(), prj.Palvens.capacity() * sizeof(model::PalvenRecord));
      prj.Palvens.emplace_back();
      for (size_t i = 1; i <= fit; ++i) in.Raw(&prj.Palvens.emplace_back(), model::PalvenRecord::Size);
    } else {
      // Stepped over unread: no record, and no module names one.
      prj.Palvens.emplace_back();
      in.Skip(fit * model::PalvenRecord::Size);
      prj.PalvenMap.fill(0);
    }
    const bool whole = fit == prj.PalvenCount;
    prj.PalvenCount = records ? uint8_t(fit) : 0;
    if (!whole) {
      in.Skip(in.Remaining() + 1);  // the file ends inside the records
      return;
    }
    io(prj.TvPresets, prj.RadioPresets, prj.DoorPresets);
  }
  io(prj.SpareBytes);
}

void ReadProjectV73(ByteReader& in, Project& prj, const TableCounts& counts) {
  model::codec::Reading io(in);
  Tables(io, prj, counts);
  ReadTouchScreenBlock(in, prj, counts.TouchScreens);
}

}  // namespace projectfile
