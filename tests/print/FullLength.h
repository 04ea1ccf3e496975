#pragma once
// A project of every kind (EveryKind.h) in which every name, room, address, comment, engraving,
// display line and the file name take their whole field, and every output and function stands
// in a room with the language's longest icon name: what the printed pages must hold without a
// text leaving the text area. `Names` lists the record names that must appear whole on paper.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "EveryKind.h"
#include "model/Env.h"
#include "platform/Codepage.h"

namespace printtest {

// Exactly `n` characters of words, long and short, capitals among them; the number makes each
// text its own. A text whose words alone would not wrap is one unbroken word.
inline std::string FullText(int i, size_t n, bool oneWord = false) {
  static const char* const kWords[] = {"Burgemeester",
                                       "van",
                                       "Nispen",
                                       "WOONKAMER",
                                       "en",
                                       "keuken",
                                       "Hoogezand-Sappemeer",
                                       "tot",
                                       "Sevenaerstraat",
                                       "MW",
                                       "Utrecht-Kanaleneiland"};
  std::string s = std::to_string(i);
  for (size_t w = size_t(i); s.size() < n; ++w) s += oneWord ? "W" : std::string(" ") + kWords[w % std::size(kWords)];
  s.resize(n);
  if (s.back() == ' ') s.back() = 'W';
  return s;
}

// `text` with each of its letters one of `letters` in turn; as it stands where there are none.
inline std::string WithLetters(std::string text, const std::string& letters) {
  size_t n = 0;
  if (!letters.empty())
    for (char& c : text)
      if (std::isalpha(static_cast<unsigned char>(c))) c = letters[n++ % letters.size()];
  return text;
}

// With `letters`, every text of the project has those letters in place of its own (the file
// name too, in UTF-8 of the project's code page).
inline std::vector<std::string> FillFullLength(model::Env& env, int count, std::vector<int> moduleTypes = {},
                                               const std::string& letters = {}) {
  FillEveryKind(env, count, std::move(moduleTypes));
  model::Project& prj = env.prj;
  std::vector<std::string> names;
  int serial = 0;
  auto full = [&](auto& field, bool listed = true, bool oneWord = false) {
    field = WithLetters(FullText(serial++, field.Str().size(), oneWord), letters);
    if (listed) names.push_back(field.Str());
  };
  // The icon whose name is longest in this language.
  int icon = 1;
  for (int i = 1; i < int(env.tt.IconTypeName.size()); ++i)
    if (env.tt.IconTypeName[size_t(i)].size() > env.tt.IconTypeName[size_t(icon)].size()) icon = i;
  // Rooms 1 to 8 are the ones in use.
  for (size_t r = 0; r < prj.Rooms.size(); ++r) full(prj.Rooms[r].Name, r >= 1 && r <= 8);
  auto place = [&](auto& rec, int i) {
    rec.Room = uint8_t(1 + i % 8);
    rec.Icon = uint8_t(icon);
  };
  for (auto& m : prj.OutputModules) {
    if (m.Type == 0) continue;
    full(m.Name);
    for (size_t c = 0; c < m.Channel.size(); ++c) {
      full(m.Channel[c].Name);
      place(m.Channel[c], int(c));
      m.Channel[c].Power = 30000;
    }
  }
  for (auto& m : prj.Modules) {
    if (m.Type == 0) continue;
    full(m.Name);
    for (auto& k : m.Key) {
      k.EngraveTop = WithLetters("WWWWWWW", letters);
      k.EngraveBottom = WithLetters("MMMMMMM", letters);
      k.Comment = WithLetters(FullText(serial, 24), letters) + "\r\n" + WithLetters(FullText(serial + 1, 24), letters);
      serial += 2;
    }
  }
  // The sensors and audio zones the modules, keys and conditions name; one of each an unbroken word.
  for (size_t i = 0; i < 4; ++i) full(prj.Sensors[i].Name, true, i == 3);
  for (size_t i = 0; i < 2; ++i) full(prj.AudioZones[i].Name, true, i == 1);
  auto names50 = [&](auto& table) {
    for (int i = 0; i < count && i < int(table.size()); ++i) full(table[size_t(i)].Name);
  };
  names50(prj.Flags);
  names50(prj.Transparents);
  names50(prj.TimedFncs);
  names50(prj.IfThenElses);
  names50(prj.Fans);
  names50(prj.Motors);
  names50(prj.LocalMoods);
  names50(prj.TimedLocalMoods);
  names50(prj.GeneralMoods);
  names50(prj.Conditions);
  names50(prj.DisplayMessages);
  names50(prj.Processes);
  for (int i = 0; i < count; ++i) {
    place(prj.Flags[size_t(i)], i);
    place(prj.LocalMoods[size_t(i)], i);
    place(prj.TimedLocalMoods[size_t(i)], i);
    place(prj.GeneralMoods[size_t(i)], i);
    full(prj.DisplayMessages[size_t(i)].Line1, false);
    full(prj.DisplayMessages[size_t(i)].Line2, false);
  }
  model::OptionsRecord& o = prj.Options;
  for (auto* f :
       {&o.PrincipalName, &o.PrincipalAddr1, &o.PrincipalAddr2, &o.InstallerName, &o.InstallerAddr1, &o.InstallerAddr2})
    full(*f);
  o.StartFnc = {10, 0, 0, 0, 0};
  prj.AlarmSetting.AlarmFnc = {15, 0, 3, 0, 0};
  prj.ProjectFile = "/home/installateur/Projecten/" +
                    platform::DecodeToUtf8(env.codePage, WithLetters(std::string(180, 'p'), letters)) + "/woning.vuv";
  return names;
}

}  // namespace printtest
