#pragma once
// What the preset editor computes: the channel list, the text of a frequency code, the code of
// a typed frequency, the spinner's bounds and gap rule per tab, the door function lists and
// the DTMF codes. Tabs: 0 TV, 1 radio, 2 doors.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Env.h"
#include "platform/ListControl.h"

namespace modules {

namespace presettab {
inline constexpr int Tv = 0;
inline constexpr int Radio = 1;
inline constexpr int Doors = 2;
}  // namespace presettab

struct Channel {
  std::string name;
  int code = 0;
};
// The 104 channels of the channel list, in its order.
const std::vector<Channel>& Channels();
// "-" (item data 0), then every channel as "E2 (48.25 MHz)" with its code as item data.
void FillChannelList(const model::Env& env, platform::ListControl& list);

// The spinner's range on a tab: 0 to 14306 (TV, doors) or 2374 (radio).
int FrequencyMax(int tab);
// The lowest frequency code of a tab (1964 radio, else 1394), and the code the gap rule moves
// a code below it to (4 doors, else 0).
int FrequencyMid(int tab);
int FrequencyLo(int tab);

// The code shown as text: "None" for 0, "CVBS input " and the code below the tab's lowest
// frequency, else the frequency as "48.25 MHz".
std::string FrequencyText(const model::Env& env, int tab, int code);
// The index of the channel list's entry (as FillChannelList fills it) for a code: the first
// channel of that code, else 0 ("-").
int ChannelIndexOf(int code);

// The code a typed frequency stands for, rounded to the nearest code (a half to the even one);
// nullopt when it lies outside the tab's range or is no finite number.
std::optional<int> TypedFrequencyCode(int tab, std::string_view text);

// The gap rule of a spinner change to `v` after the last handled code `last`: from a frequency
// a code below the lowest frequency drops to the tab's lowest input code, from an input code
// (or none) it jumps to the lowest frequency.
int ApplyGapRule(int tab, std::optional<int> last, int v);

// The door function kinds 0, 5, 8, 9 with their names and codes.
void FillDoorKindList(const model::Env& env, platform::ListControl& list);
// The items of a door function kind (numbered, in the sort order); empty for kind 0.
void FillDoorItemList(const model::Env& env, platform::ListControl& list, int kind);
// Selects the entry whose item data is exactly `data`; none (-1) when no entry has it.
int SelectExactly(platform::ListControl& list, int32_t data);

// What a DTMF box takes of a character that comes in: 0-9, A-F, # and *, a-f as A-F; nothing else.
std::optional<char32_t> DtmfCharacter(char32_t c);
// The stored form: without leading and trailing blanks, cut to five characters.
std::string DtmfCode(std::string_view text);

}  // namespace modules
