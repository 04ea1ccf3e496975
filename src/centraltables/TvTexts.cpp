/*
 * Lays out a TV interface's data block in one forward pass through an ImageWriter: a "TV01" tag,
 * first and last item indices per page kind and room slot, room records, fixed menu texts, key
 * records, lux texts and one record per item. The item list is shared state: the page lists fill
 * it first, then KeyOf appends any item that a key calls up and no page shows, so the keys must be
 * written before the item records. Every text goes through PutTvText, which maps code-page bytes
 * to the interface's codes with tables that TvCodesOf builds once per page. The block is refused
 * when more than kTvMaxItems items were gathered or the writer overflowed, and imageLen then stays
 * 0.
 */
#include "centraltables/TvTexts.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "centraltables/DeviceSections.h"
#include "centraltables/LuxText.h"
#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/MessageRanges.h"
#include "model/DisplayTexts.h"
#include "platform/Codepage.h"

namespace centraltables {
namespace {

using model::PalvenList;
using model::PalvenRecord;
namespace fnc = model::fnc;

// The first code point of a UTF-8 text.
char32_t FirstCodePoint(std::string_view s) {
  // An empty text gives 0, and so does a lead byte whose sequence is cut short, such as a lone
  // 0xC3.
  if (s.empty()) return 0;
  const auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(s[i])); };
  if (b(0) < 0x80) return b(0);
  // Two-byte form: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
  if (b(0) < 0xE0 && s.size() >= 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  if (b(0) < 0xF0 && s.size() >= 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  if (s.size() >= 4) return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  return 0;
}

// One menu item: the function code and load it acts on, and the entry flags taken from the
// touch-screen list (0 for an item a key added).
struct Item {
  int fnc = 0, load = 0, flags = 0;
};

// The pages of the on-screen menu, in block order, by the item kind they show.
constexpr int kPageKind[] = {model::palvenkind::Lights, model::palvenkind::Devices, model::palvenkind::Motors,
                             model::palvenkind::Moods,  model::palvenkind::Sensors, model::palvenkind::Audio};
// The item table's capacity; more items are dropped (and the block refused long before).
constexpr size_t kItemTableSize = 601;

// Entries past 601 are dropped without a report. The block is refused anyway once the count
// exceeds kTvMaxItems (460), so this cap only bounds the vector.
void Append(std::vector<Item>& items, Item item) {
  if (items.size() < kItemTableSize) items.push_back(item);
}

// Group A, texts of 25: the messages, msg::Id{} standing for a "?" of an unused line.
std::vector<msg::Id> GroupA() {
  // Each msg::Id{} is written as "?". The padding sits between the ranges, so the order of the
  // walks fixes each text's slot.
  std::vector<msg::Id> a;
  const auto walk = [&](model::MessageRange range) {
    for (msg::Id m : range) a.push_back(m);
  };
  walk(model::msgrange::TvMenu);
  walk(model::msgrange::TvUserSettings);
  a.insert(a.end(), 7, msg::Id{});
  walk(model::msgrange::TvColorSchemes);
  a.insert(a.end(), 2, msg::Id{});
  walk(model::msgrange::TvBeeperModes);
  a.insert(a.end(), 12, msg::Id{});
  return a;
}

// All zero means the key calls up nothing.
struct Key {
  int item = 0, room = 0, page = 0;
};

// The item, room and page a key of the interface calls up; a key whose item number fits no
// byte calls up nothing.
Key KeyOf(const model::Env& env, const model::FncRef& f, std::vector<Item>& items) {
  // For codes not handled below, F and page stay 0, so the lookup seeks item {0, load}; with load
  // 0 that is the placeholder item 0.
  int F = 0, N = f.Load, page = 0;
  switch (f.Fnc) {
    case fnc::Switch:
    case fnc::Dimming:
    case fnc::LocalMood:
    case fnc::TimedLocalMood:
    case fnc::GeneralMood: {
      F = f.Fnc;
      // The page follows the function's icon: light 1, device 2, control 3, mood 4. Any other icon
      // leaves page 0.
      switch (model::FunctionAttrOf(env.prj, f.Fnc, f.Load)) {
        case model::icon::Light: page = 1; break;
        case model::icon::Device: page = 2; break;
        case model::icon::Control: page = 3; break;
        case model::icon::Mood: page = 4; break;
        default: break;
      }
      break;
    }
    case fnc::Motor:
      F = fnc::MotorUpDown;
      page = 3;
      break;
    case fnc::Audio:
      F = fnc::AudioZone;
      // Audio loads count from 1 and audio-zone items from 0, so a key on audio 3 calls up item
      // {AudioZone, 2} on page 6.
      N = f.Load - 1;
      page = 6;
      break;
    default: break;
  }
  if (N < 0 || N > 255) return {};
  // Linear search over every item, including those from the page lists, so a key reuses an item
  // that a page already shows.
  size_t m = 0;
  while (m < items.size() && !(items[m].fnc == F && items[m].load == N)) ++m;
  if (m == items.size()) {
    // A full item table makes the key call up nothing, the same as a load that fits no byte.
    if (items.size() >= kItemTableSize) return {};
    // Added with flags 0; its index is the old size, which m already holds.
    items.push_back({F, N, 0});
  }
  // A negative room from the lookup is written as 0.
  return {int(m), std::max(0, int(model::FunctionRoomOf(env.prj, F, N))), page};
}

// The letter under the mark of each Latin letter from U+00C0 to U+017F, a blank for those that
// have none (Æ, Ð, Þ, ß, Œ, the signs × and ÷). A stroke counts as a mark: Ł is an L, Ø an O.
constexpr std::string_view kBaseLetters =
    "AAAAAA CEEEEIIII NOOOOO OUUUUY  "
    "aaaaaa ceeeeiiii nooooo ouuuuy y"
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIiI   JjKk LlLlLlL"
    "lLlNnNnNn   OoOoOo  RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz ";

// The index is the offset from U+00C0. Anything outside the 192 entries gives a blank.
char32_t BaseLetter(char32_t c) {
  if (c < 0xC0 || c >= 0xC0 + kBaseLetters.size()) return U' ';
  return char32_t(kBaseLetters[c - 0xC0]);
}

// The code the TV shows for each byte of a code page: the character's own, or else the letter
// under its mark, or else the blank.
const std::array<uint8_t, 256>& TvCodesOf(platform::CodePage page) {
  // Only these five pages have tables. For any other page the find returns the end, and tables.at
  // throws std::out_of_range.
  static constexpr platform::CodePage kPages[] = {platform::CodePage::Cp1250, platform::CodePage::Cp1251,
                                                  platform::CodePage::Cp1252, platform::CodePage::Cp1255,
                                                  platform::CodePage::Cp1257};
  // Built for all pages on the first call; later calls only look up.
  static const auto tables = [] {
    std::array<std::array<uint8_t, 256>, std::size(kPages)> t{};
    for (size_t p = 0; p < std::size(kPages); ++p) {
      for (int b = 0; b < 256; ++b) {
        const char32_t c = FirstCodePoint(platform::DecodeToUtf8(kPages[p], std::string(1, char(b))));
        const uint8_t own = TvCharCode(c);
        // TvCharCode gives 12 for anything it cannot draw, and only then is the base letter tried.
        // For example, ő has no code of its own and takes that of o, 43 + 14 = 57.
        t[p][size_t(b)] = own != TvCharCode(U' ') ? own : TvCharCode(BaseLetter(c));
      }
    }
    return t;
  }();
  const size_t p = size_t(std::find(std::begin(kPages), std::end(kPages), page) - std::begin(kPages));
  return tables.at(p);
}

}  // namespace

uint8_t TvCharCode(char32_t c) {
  // 'A' gives 13, and 'z' gives 43 + 25 = 68.
  if (c >= U'0' && c <= U'9') return uint8_t(1 + (c - U'0'));
  if (c >= U'A' && c <= U'Z') return uint8_t(13 + (c - U'A'));
  if (c >= U'a' && c <= U'z') return uint8_t(43 + (c - U'a'));
  struct Pair {
    char32_t c;
    uint8_t code;
  };
  // The comma and the full stop share code 40.
  static constexpr Pair kTable[] = {
      {U'-', 11},  {U':', 39},  {U'.', 40},  {U',', 40},  {U'/', 41},  {U'\'', 42}, {U'à', 69},  {U'â', 70},
      {U'ä', 71},  {U'á', 72},  {U'é', 73},  {U'è', 74},  {U'ë', 75},  {U'ê', 76},  {U'ì', 77},  {U'î', 78},
      {U'ï', 79},  {U'í', 80},  {U'ò', 81},  {U'ô', 82},  {U'ö', 83},  {U'ó', 84},  {U'ù', 85},  {U'û', 86},
      {U'ü', 87},  {U'ú', 88},  {U'Ä', 89},  {U'Ö', 90},  {U'Ü', 91},  {U'ç', 92},  {U'ß', 93},  {U'ñ', 94},
      {U'+', 95},  {U'*', 96},  {U'»', 98},  {U'«', 99},  {U'Å', 106}, {U'å', 107}, {U'É', 108}, {U'Ñ', 110},
      {U'?', 113}, {U'_', 115}, {U'=', 121}, {U'&', 122}, {U'>', 123}, {U'<', 124}, {U'^', 125}, {U'|', 126},
      {U'$', 127}, {U'@', 128}};
  for (const Pair& p : kTable)
    if (p.c == c) return p.code;
  return 12;
}

void PutTvText(ImageWriter& w, platform::CodePage page, std::string_view text, int width) {
  const std::array<uint8_t, 256>& codes = TvCodesOf(page);
  // A text of only blanks makes find_last_not_of return npos, and npos + 1 wraps to 0, which
  // leaves the text empty.
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  // "Hall  " at width 6 writes the codes of H, a, l and l, then two zeros.
  for (int i = 0; i < width; ++i) {
    if (size_t(i) >= text.size()) {
      w.Byte(0);
      continue;
    }
    w.Byte(codes[static_cast<unsigned char>(text[size_t(i)])]);
  }
}

DeviceBlockResult BuildTvInterfaceTexts(model::Env& env, const PalvenRecord& record, uint8_t address,
                                        std::span<uint8_t> image, int16_t& imageLen) {
  const model::Project& prj = env.prj;
  const platform::CodePage cp = env.codePage;
  // Set first so that every failing return leaves an empty image.
  imageLen = 0;
  // An address with no module record gives no block and no diagnostic.
  if (address >= prj.Modules.size()) return {false, {}};
  ImageWriter w(image);
  w.TrimmedText("TV01", 4);

  // Room slots: the visible rooms of the record, in its order.
  struct Slot {
    int room = 0, flags = 0;
  };
  // There are 50 fixed slots; unused ones keep room 0 and are written as zeros.
  std::vector<Slot> slots(50);
  size_t used = 0;
  const PalvenList& rooms = record.RoomList;
  for (int j = 0; j < std::min<int>(rooms.EntryCount, PalvenList::Capacity); ++j)
    if (!model::TestBits(rooms.EntryFlags[size_t(j)], model::palvenflag::Hidden) && rooms.EntryLoad[size_t(j)] > 0 &&
        rooms.EntryFnc[size_t(j)] == model::fnc::Room)
      slots[used++] = {rooms.EntryLoad[size_t(j)], rooms.EntryFlags[size_t(j)]};

  // Item 0 is the placeholder that index 0 means. Item 1 is the first door preset, with flags 2.
  // Page ranges therefore start at 2 or later, and a pair of zeros can only mean an empty page.
  std::vector<Item> items{{0, 0, 0}, {prj.DoorPresets.DoorFnc[0], prj.DoorPresets.DoorLoad[0], 2}};
  // Page kind is the outer loop and slot the inner one, giving 6 × 50 word pairs. An item listed
  // in two rooms is added twice.
  for (int kind : kPageKind)
    for (const Slot& s : slots) {
      const size_t first = items.size();
      if (s.room > 0) {
        const PalvenList& list = record.List(kind, s.room - 1);
        for (int t = 0; t < std::min<int>(list.EntryCount, PalvenList::Capacity); ++t)
          if (!model::TestBits(list.EntryFlags[size_t(t)], model::palvenflag::Hidden))
            Append(items, {list.EntryFnc[size_t(t)], list.EntryLoad[size_t(t)], list.EntryFlags[size_t(t)]});
      }
      const bool none = items.size() == first;
      w.Word(none ? 0 : int(first));
      w.Word(none ? 0 : int(items.size() - 1));
    }

  for (const Slot& s : slots) {
    if (s.room == 0) {
      // The zeros match the 33 bytes of a filled slot: 24 for the name, 6 zeros and 3 bytes.
      w.Zeros(33);
      continue;
    }
    PutTvText(w, cp, model::FunctionNameText(env, model::fnc::Room, s.room, 0), 24);
    w.Zeros(6);
    w.Byte(model::fnc::Room);
    w.Byte(s.room);
    w.Byte(s.flags);
  }

  // The order fixes each text's offset: group A at 25 bytes, then the words at 11 and the prompts
  // at 29.
  for (msg::Id m : GroupA()) PutTvText(w, cp, m != msg::Id{} ? model::GetMsg(env, m) : "?", 25);
  for (msg::Id m : model::msgrange::TvWords) PutTvText(w, cp, model::GetMsg(env, m), 11);
  for (msg::Id m : model::msgrange::TvPrompts) PutTvText(w, cp, model::GetMsg(env, m), 29);

  // Keys come before the item records because KeyOf may add items that need a record.
  for (const model::KeyRecord& key : prj.Modules.at(address).Key) {
    const Key k = KeyOf(env, key.ShortFnc, items);
    w.Word(k.item);
    w.Byte(k.room);
    w.Byte(k.page);
  }

  // The lux texts always use '.' here, whatever the user's separator.
  for (int i = 0; i < kLuxValues; ++i) PutTvText(w, cp, LuxText(i, '.'), 6);

  // Checked after the keys have added their items.
  if (items.size() > size_t(kTvMaxItems)) return {false, DeviceBlockError(env, address, msg::ShowsMoreThan460Items)};
  for (const Item& it : items) {
    PutTvText(w, cp, model::FunctionNameText(env, it.fnc, it.load, 0), 24);
    w.Byte(0);
    // A record is 24 + 1 + 5 + 3 = 33 bytes, which is kTvItemRecord. A sensor fills the 5 bytes;
    // any other item gets zeros.
    if (it.fnc == model::fnc::Sensor) {
      const SensorBytes b = SensorBytesOf(prj, it.load);
      w.Byte(50);
      w.Byte(90);
      w.Byte(b.TypeByte());
      w.Byte(b.preset1);
      w.Byte(b.preset2);
    } else {
      w.Zeros(5);
    }
    w.Byte(it.fnc);
    w.Byte(it.load);
    w.Byte(it.flags);
  }
  // An image longer than the span is reported with the same message as too many items.
  if (w.Overflow()) return {false, DeviceBlockError(env, address, msg::ShowsMoreThan460Items)};
  imageLen = w.Pos();
  return {true, {}};
}

}  // namespace centraltables
