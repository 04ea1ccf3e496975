/*
 * Builds what the preset editor shows and accepts: a channel table made once from band rows, the
 * text and code of a frequency on each tab, the gap rule that keeps a spinner out of the codes
 * between the input numbers and the lowest frequency, the door function lists and the cleaning of
 * DTMF input. Codes are kept as integers; TvMhz and RadioMhz turn them into megahertz for display,
 * and TypedFrequencyCode turns typed megahertz back into a code.
 */
#include "modules/PresetLists.h"

#include <cmath>

#include "messages/MessageIds.h"
#include "ui/Settings.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/Pickers.h"
#include "model/ValueText.h"

namespace modules {
namespace {

// TV and door codes count sixteenths of a MHz from -38.875 MHz, radio codes twentieths from
// -10.7 MHz.
double TvMhz(int code) { return code / 16.0 - 38.875; }
double RadioMhz(int code) { return code / 20.0 - 10.7; }

// Each band row gives a name prefix, the first channel number, how many channels follow, the code
// of the first one and the code step between neighbours; E2 at 1394 shows as 48.25 MHz through
// TvMhz, and a step of 112 codes is 7 MHz.
std::vector<Channel> MakeChannels() {
  struct Band {
    const char* prefix;
    int first, count, code, step;
    bool twoDigits;
  };
  static const Band bands[] = {
      {"E", 2, 3, 1394, 112, false},   {"S", 1, 3, 1730, 112, true},    {"S", 1, 10, 2306, 112, false},
      {"E", 5, 8, 3426, 112, false},   {"S", 11, 10, 4322, 112, false}, {"S", 21, 21, 5474, 128, false},
      {"E", 21, 49, 8162, 128, false},
  };
  std::vector<Channel> out;
  for (const Band& b : bands)
    for (int i = 0; i < b.count; ++i) {
      const int n = b.first + i;
      std::string number = std::to_string(n);
      // twoDigits pads numbers below 10, so the first S row yields S01 to S03 while the next S row
      // yields S1 to S10.
      if (b.twoDigits && n < 10) number = "0" + number;
      out.push_back({b.prefix + number, b.code + i * b.step});
    }
  return out;
}

}  // namespace

const std::vector<Channel>& Channels() {
  // Built on the first call; every later call returns the same vector.
  static const std::vector<Channel> channels = MakeChannels();
  return channels;
}

void FillChannelList(const model::Env& env, platform::ListControl& list) {
  list.Clear();
  // The "-" entry at index 0 is why ChannelIndexOf counts channels from 1.
  list.AddItem("-");
  list.SetItemData(list.NewIndex(), 0);
  const char sep = model::DecimalSeparator(env);
  for (const Channel& c : Channels()) {
    list.AddItem(c.name + " (" + model::FormatNumber(TvMhz(c.code), 2, sep) + " MHz)");
    list.SetItemData(list.NewIndex(), c.code);
  }
}

int FrequencyMax(int tab) { return tab == presettab::Radio ? 2374 : 14306; }
int FrequencyMid(int tab) { return tab == presettab::Radio ? 1964 : 1394; }
int FrequencyLo(int tab) { return tab == presettab::Doors ? 4 : 0; }

std::string FrequencyText(const model::Env& env, int tab, int code) {
  if (code == 0) return model::GetMsg(env, msg::NoneChoice);
  // A code below the tab's lowest frequency is an input number: on the TV tab code 5 lies under
  // 1394 and shows as the input message followed by 5.
  if (code < FrequencyMid(tab)) return model::GetMsg(env, msg::CvbsInput) + " " + std::to_string(code);
  const double mhz = tab == presettab::Radio ? RadioMhz(code) : TvMhz(code);
  return model::FormatNumber(mhz, 2, model::DecimalSeparator(env)) + " MHz";
}

int ChannelIndexOf(int code) {
  const std::vector<Channel>& channels = Channels();
  for (size_t i = 0; i < channels.size(); ++i)
    if (channels[i].code == code) return int(i) + 1;
  return 0;
}

std::optional<int> TypedFrequencyCode(int tab, std::string_view text) {
  // The number the text starts with decides what was meant; the number in it gives the value,
  // so "CVBS input 3" on the door tab is input 3.
  const double lead = ui::LeadingNumber(text);
  const double value = ui::LeadingNumber(model::NormalizeNumberText(text));
  double code = 0;
  // For example, "100" on the radio tab gives (100 + 10.7) × 20 = 2214, and "48.25" on the TV tab
  // gives (48.25 + 38.875) × 16 = 1394; on the door tab a leading number below 4 makes the value
  // itself the code.
  if (tab == presettab::Radio) code = lead > 0 ? (value + 10.7) * 20 : 0;
  else if (tab == presettab::Tv) code = lead > 0 ? (value + 38.875) * 16 : 0;
  else code = lead >= 4 ? (value + 38.875) * 16 : value;
  if (!std::isfinite(code)) return std::nullopt;
  code = std::nearbyint(code);  // the current rounding mode: a half to the even neighbour
  if (code < 0 || code > FrequencyMax(tab)) return std::nullopt;
  return int(code);
}

int ApplyGapRule(int tab, std::optional<int> last, int v) {
  const int lo = FrequencyLo(tab), mid = FrequencyMid(tab);
  // On the door tab (lo 4, mid 1394): coming from a frequency (last above 5), a step down to 1393
  // drops to 4; coming from input 4 or no code, a step to 5 jumps to 1394, while 0 to 4 stay as
  // they are.
  if (last && *last > 5) return v < mid && v != 0 ? lo : v;
  return lo < v && v < mid ? mid : v;
}

void FillDoorKindList(const model::Env& env, platform::ListControl& list) {
  list.Clear();
  for (int code : {0, int(model::fnc::Timed), int(model::fnc::LocalMood), int(model::fnc::TimedLocalMood)}) {
    list.AddItem(env.tt.FncName[size_t(code)]);
    list.SetItemData(list.NewIndex(), code);
  }
}

void FillDoorItemList(const model::Env& env, platform::ListControl& list, int kind) {
  if (kind == 0) {
    list.Clear();
    return;
  }
  model::FillFunctionPicker(env, list, kind, env.SortMode + model::nameflag::Details);
}

int SelectExactly(platform::ListControl& list, int32_t data) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.ItemData(i) == data) {
      list.SetListIndex(i);
      return i;
    }
  // With no match the selection is cleared rather than left on the previous entry.
  list.SetListIndex(-1);
  return -1;
}

std::optional<char32_t> DtmfCharacter(char32_t c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 'A';
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '#' || c == '*') return c;
  return std::nullopt;
}

std::string DtmfCode(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A first non-blank means a last one exists too, so the length cannot underflow; the cut to five
  // comes after trimming, so leading blanks do not use up the five characters.
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  return std::string(text.substr(0, 5));
}

}  // namespace modules
