/*
 * Builds the byte block for one display device: a name section for each item type in
 * kNameSectionTypes, then for each page kind the room list and each room's item list, then the
 * media lists and the preset sections they select, closed by 0x55 0xAA 0xFF. Every section starts
 * with the marker bytes 0x55 0xAA, and every count byte holds the number of entries minus one.
 * BuildDeviceBlock finds the device's touch-screen record and hands TV interfaces to
 * BuildTvInterfaceTexts. Other devices are written through one ImageWriter, whose overflow flag
 * alone decides whether the block is refused.
 */
#include "centraltables/DeviceBlock.h"

#include <algorithm>

#include "centraltables/DeviceSections.h"
#include "centraltables/ImageWriter.h"
#include "centraltables/TvTexts.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/Palven.h"
#include "model/Slots.h"

namespace centraltables {
namespace {

using model::PalvenList;
using model::PalvenRecord;

// An entry is shown unless its flags byte has the Hidden bit set.
bool Visible(const PalvenList& list, int j) {
  return !model::TestBits(list.EntryFlags[size_t(j)], model::palvenflag::Hidden);
}
// The number of entries to scan is the smallest of the caller's bound, the list's EntryCount and
// Capacity, so the entry arrays are never read past either.
int Live(const PalvenList& list, int upTo) { return std::min<int>({upTo, list.EntryCount, PalvenList::Capacity}); }

// A count byte that follows its entries: the entries written minus 1, or 0 and one empty entry
// when none was.
class CountedList {
 public:
  // The count byte is reserved at construction, so it comes before the entries in the image.
  explicit CountedList(ImageWriter& w) : w_(w), at_(w.Reserve()) {}
  void Entry(int a, int b, int c) {
    w_.Byte(a);
    w_.Byte(b);
    w_.Byte(c);
    ++n_;
  }
  // This runs at the end of the owner's scope, so all entries must be written inside that scope
  // and the three-byte empty entry lands right after them; e.g. two entries give count 1 and six
  // bytes, and none gives count 0 and three zeros.
  ~CountedList() {
    if (n_ == 0) w_.Zeros(3);
    w_.Patch(at_, n_ == 0 ? 0 : n_ - 1);
  }

 private:
  ImageWriter& w_;
  int16_t at_;
  int n_ = 0;
};

// Writes the section marker 0x55 0xAA, then four bytes chosen by the caller.
void Header(ImageWriter& w, int a, int b, int c, int d) {
  w.Byte(0x55);
  w.Byte(0xAA);
  w.Byte(a);
  w.Byte(b);
  w.Byte(c);
  w.Byte(d);
}

// Writes every visible live entry of the list as function, load and flags.
void RoomItemList(ImageWriter& w, const PalvenList& list) {
  CountedList out(w);
  for (int t = 0; t < Live(list, PalvenList::Capacity); ++t)
    if (Visible(list, t)) out.Entry(list.EntryFnc[size_t(t)], list.EntryLoad[size_t(t)], list.EntryFlags[size_t(t)]);
}

// For each page kind this writes a 0x9A header with the kind, a counted list of the room list's
// entries, then a 0xC9 header and one item list per room; e.g. three rooms give a last header byte
// of 2 and lists for rooms 0, 1 and 2.
void TouchScreenLists(const model::Env& env, ImageWriter& w, const PalvenRecord& rec) {
  const int rooms = model::LastUsedIndex(env.prj, model::fnc::Room);
  const PalvenList& roomList = rec.RoomList;
  for (int kind : kPageKinds) {
    w.Byte(0x55);
    w.Byte(0xAA);
    w.Byte(0x9A);
    w.Byte(kind);
    w.Byte(0);
    {
      // The braces end the CountedList here, so its empty-entry zeros are written before the 0xC9
      // header that follows.
      CountedList out(w);
      // Only rooms with a load above 0 go in, and their load is written as load minus 1.
      for (int j = 0; j < Live(roomList, rooms); ++j)
        if (Visible(roomList, j) && roomList.EntryLoad[size_t(j)] > 0)
          out.Entry(roomList.EntryFnc[size_t(j)], roomList.EntryLoad[size_t(j)] - 1, roomList.EntryFlags[size_t(j)]);
    }
    Header(w, 0xC9, kind, 0, rooms > 0 ? rooms - 1 : 0);
    for (int r = 0; r < rooms; ++r) RoomItemList(w, rec.List(kind, r));
  }
  const model::Project& prj = env.prj;
  // Each media list is written only when the first code of its preset block is above 0, under
  // header 0xC9 3 followed by the list number.
  if (prj.TvPresets.FreqCode[0] > 0) {
    Header(w, 0xC9, 3, 0, 0);
    RoomItemList(w, rec.List(model::palvenkind::Media, 0));
  }
  if (prj.RadioPresets.FreqCode[0] > 0) {
    Header(w, 0xC9, 3, 1, 1);
    RoomItemList(w, rec.List(model::palvenkind::Media, 1));
  }
  if (prj.DoorPresets.Code[0] > 0) {
    Header(w, 0xC9, 3, 2, 2);
    RoomItemList(w, rec.List(model::palvenkind::Media, 2));
  }
}

void SectionHeader(ImageWriter& w, int type, int count) {
  w.Byte(0x55);
  w.Byte(0xAA);
  w.Byte(type);
  w.Byte(0);
  w.Byte(count);
}

// Writes the whole block in a fixed order: name sections, then lists, then preset sections, then
// the end marker.
void TouchScreenBlock(const model::Env& env, ImageWriter& w, const PalvenRecord& rec) {
  const model::Project& prj = env.prj;
  for (int16_t type : kNameSectionTypes) {
    const int last = model::LastUsedIndex(env.prj, type);
    if (type == model::fnc::Room) {
      // Rooms 1..last; without any, one empty name.
      SectionHeader(w, type, last > 0 ? last - 1 : 0);
      // The 24 zeros fill one empty name field, which matches the count 0.
      if (last == 0) w.Zeros(24);
      for (int r = 1; r <= last; ++r) w.NameField(env, type, r);
      continue;
    }
    // The count is last, with entries 0..last, which is the number of entries minus one as
    // elsewhere.
    SectionHeader(w, type, last);
    for (int i = 0; i <= last; ++i) {
      w.NameField(env, type, i);
      // Sensors add their type byte and two preset bytes after the name.
      if (type == model::fnc::Sensor) {
        const SensorBytes b = SensorBytesOf(prj, i);
        w.Byte(b.TypeByte());
        w.Byte(b.preset1);
        w.Byte(b.preset2);
      }
    }
  }
  TouchScreenLists(env, w, rec);

  // A preset section holds the name field and the two-byte frequency code for each index 0..last.
  auto presets = [&](int16_t type, const model::PresetBlock& block) {
    const int last = model::LastUsedIndex(env.prj, type);
    SectionHeader(w, type, last);
    for (int i = 0; i <= last; ++i) {
      w.NameField(env, type, i);
      w.Word(uint16_t(block.FreqCode[size_t(i)]));
    }
  };
  // The first function code of each media list picks which preset sections follow; e.g. a radio
  // list that starts with the volume function still gets the radio presets.
  const uint8_t tvFirst = rec.List(model::palvenkind::Media, 0).EntryFnc[0];
  const uint8_t radioFirst = rec.List(model::palvenkind::Media, 1).EntryFnc[0];
  const uint8_t doorFirst = rec.List(model::palvenkind::Media, 2).EntryFnc[0];
  if (tvFirst == model::fnc::TvPreset) presets(model::fnc::TvPreset, prj.TvPresets);
  if (radioFirst == model::kVolumeFnc || radioFirst == model::fnc::RadioPreset)
    presets(model::fnc::RadioPreset, prj.RadioPresets);
  if (doorFirst == model::fnc::DoorEntry) {
    const model::DoorBlock& doors = prj.DoorPresets;
    const int last = model::LastUsedIndex(env.prj, model::fnc::DoorEntry);
    SectionHeader(w, model::fnc::DoorEntry, last);
    for (size_t i = 0; i <= size_t(last); ++i) {
      w.NameField(env, model::fnc::DoorEntry, int(i));
      w.Word(uint16_t(doors.Code[i]));
      w.Byte(doors.DoorFnc[i]);
      w.Byte(doors.DoorLoad[i]);
      w.TrimmedText(doors.DoorDTMF[i].View(), 5);
      w.TrimmedText(doors.TalkDTMF[i].View(), 5);
    }
  }
  // End marker of the block.
  w.Byte(0x55);
  w.Byte(0xAA);
  w.Byte(0xFF);
}

}  // namespace

// Modules.at throws std::out_of_range for an address past the module table.
std::string DeviceBlockError(const model::Env& env, uint8_t address, msg::Id what) {
  const auto name = env.prj.Modules.at(address).Name.Trimmed();
  return model::GetMsg(env, msg::DisplayDevice) + " " + std::to_string(address) + " " + std::string(name) + " " +
         model::GetMsg(env, what);
}

DeviceBlockResult BuildDeviceBlock(model::Env& env, uint8_t address, std::span<uint8_t> image, int16_t& imageLen) {
  // This is cleared first so that every refusal leaves imageLen at 0.
  imageLen = 0;
  // An address outside the module table fails with no text.
  if (address >= env.prj.Modules.size()) return {false, {}};
  const int r = model::PreparePalvenRecord(env, address);
  // An index of 0 means the device has no touch-screen record.
  if (r == 0) return {false, DeviceBlockError(env, address, msg::HasNoTouchScreenRecord)};
  const PalvenRecord& rec = env.prj.Palvens[size_t(r)];
  if (env.prj.Modules[address].Type == model::itype::TvInterface)
    return BuildTvInterfaceTexts(env, rec, address, image, imageLen);

  ImageWriter w(image);
  TouchScreenBlock(env, w, rec);
  // On overflow, imageLen stays 0 and the error names the device; bytes already written stay in
  // the image.
  if (w.Overflow()) return {false, DeviceBlockError(env, address, msg::DoesNotFitInItsDataBlock)};
  imageLen = w.Pos();
  return {true, {}};
}

}  // namespace centraltables
