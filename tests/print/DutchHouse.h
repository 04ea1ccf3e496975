/*
 * Fills a project with Dutch names on top of FillEveryKind and collects the names a print test
 * must find unbroken. FillEveryKind first lays down twelve functions of each kind and ten input
 * modules of the listed types. The Dutch texts then overwrite rooms, audio zones, sensors, module
 * names and keys, and the channels of output modules that have a type. They also rename existing
 * functions and set the principal's and installer's details. Each assignment through `name`
 * records its text, so the returned list holds every name set except kUnholdable.
 */
#pragma once
// A project of every kind (EveryKind.h) named as a Dutch installer names a house: one-word zone
// and sensor names such as "Badkamerventilatie", outputs such as "Plafondverlichting", rooms,
// moods and the principal's and installer's details. Each of its words fits a column of a
// sensible width, so each must print whole; `kUnholdable` is one sensor's name too long for the
// zone column of any layout of the interface list, which must be broken there with hyphens.
#include <string>
#include <vector>

#include "EveryKind.h"
#include "model/Env.h"

namespace printtest {

// One word with no break point; it is set as a sensor's name but kept out of the returned list.
inline constexpr const char* kUnholdable = "Temperatuurregelingsinstallatiebewakingssysteem";

// Fills the project and returns the names whose words must print whole.
inline std::vector<std::string> FillDutchHouse(model::Env& env) {
  static const char* const kModules[] = {"Paneel keuken",          "Paneel woonkamer bij de eettafel",
                                         "Bewegingsmelder hal",    "Ingangen kelder",
                                         "Temperatuur badkamer",   "Paneel slaapkamer ouders",
                                         "Afstandsbediening",      "Ingangen garage en berging",
                                         "Aanraakpaneel voordeur", "Buitensensoren"};
  static const char* const kAudioZones[] = {"Woonkamer", "Keuken",           "Slaapkamerverwarming",
                                            "Badkamer",  "Zolderverdieping", "Vloerverwarming badkamer"};
  static const char* const kSensors[] = {"Badkamerventilatie",   "Slaapkamerverwarming", "Vloerverwarming badkamer",
                                         "Woonkamerthermostaat", "Buitentemperatuur",    kUnholdable};
  static const char* const kRooms[] = {"Woonkamer", "Keuken", "Badkamer", "Slaapkamer",
                                       "Zolder",    "Garage", "Tuin",     "Hal"};
  static const char* const kOutputs[] = {"Plafondverlichting Woonkamer",
                                         "Wandlampen eetkamer",
                                         "Buitenverlichting voordeur",
                                         "Keukenverlichting",
                                         "Badkamerventilator",
                                         "Tuinverlichting",
                                         "Garagedeur",
                                         "Rolluiken slaapkamer"};
  static const char* const kFunctions[] = {"Trapverlichting",    "Avondstemming woonkamer",
                                           "Vakantiestand",      "Vorstbeveiliging",
                                           "Inbraakalarm",       "Zonwering",
                                           "Nachtverlichting",   "Alles uit bij vertrek",
                                           "Badkamerventilatie", "Welkomstverlichting",
                                           "Rolluiken omlaag",   "Wekker ouders"};
  // With count 12, function blocks run one to ten rows, then one and two. The ten types match
  // kModules one for one, so each Dutch module name lands on a module FillEveryKind made.
  FillEveryKind(env, 12, {8, 4, 2, 9, 11, 14, 30, 38, 21, 42});
  model::Project& prj = env.prj;
  std::vector<std::string> names;
  auto name = [&](auto& field, const std::string& text) {
    field = text;
    names.push_back(text);
  };
  // Rooms are filled from index 1, so kRooms fill Rooms[1..8] and index 0 keeps what it held.
  for (size_t r = 0; r < std::size(kRooms); ++r) name(prj.Rooms[r + 1].Name, kRooms[r]);
  for (size_t i = 0; i < std::size(kAudioZones); ++i) name(prj.AudioZones[i].Name, kAudioZones[i]);
  for (size_t i = 0; i < std::size(kSensors); ++i) {
    prj.Sensors[i].Name = kSensors[i];
    // Settings cycle 1..5, so the sixth sensor (i = 5) gets 1 again.
    prj.Sensors[i].SensorSettings[0] = uint8_t(1 + i % 5);
    // Compares pointers: only the entry that is kUnholdable itself is left out. The list may still
    // hold a text twice, e.g. "Badkamerventilatie" as sensor and function.
    if (kSensors[i] != kUnholdable) names.push_back(kSensors[i]);
  }
  for (size_t a = 0; a < std::size(kModules); ++a) {
    model::ModuleRecord& m = prj.Modules[a];
    name(m.Name, kModules[a]);
    // Both zones count from 1 over six entries each, e.g. module 7 gets audio zone 2 and temp zone
    // 2.
    m.AudioZone = uint8_t(1 + a % std::size(kAudioZones));
    m.TempZone = uint8_t(1 + a % std::size(kSensors));
    // k also indexes kOutputs, so Key must have at most eight keys; odd keys get the shutter
    // engraving, even ones the light.
    for (size_t k = 0; k < m.Key.size(); ++k) {
      m.Key[k].EngraveTop = k % 2 ? "ROLLUIK" : "LICHT";
      m.Key[k].EngraveBottom = k % 2 ? "OMLAAG" : "AAN/UIT";
      m.Key[k].Comment = std::string(kOutputs[k]) + "\r\nLang drukken: dimmen";
    }
  }
  // Only output modules with a nonzero Type are named, and Channel must have at most eight
  // entries. Channel c goes to Rooms[c + 1], which holds kRooms[c], e.g. channel 0 lies in
  // "Woonkamer".
  for (auto& m : prj.OutputModules)
    if (m.Type != 0)
      for (size_t c = 0; c < m.Channel.size(); ++c) {
        name(m.Channel[c].Name, kOutputs[c]);
        m.Channel[c].Room = uint8_t(1 + c);
      }
  auto functions = [&](auto& table) {
    // Only entries with a name are renamed, up to the shorter of kFunctions and the table; with
    // count 12 that covers every entry FillEveryKind named.
    for (size_t i = 0; i < std::size(kFunctions) && i < table.size(); ++i)
      if (!table[i].Name.IsBlank()) name(table[i].Name, kFunctions[i]);
  };
  functions(prj.Flags);
  functions(prj.Transparents);
  functions(prj.TimedFncs);
  functions(prj.IfThenElses);
  functions(prj.Fans);
  functions(prj.Motors);
  functions(prj.LocalMoods);
  functions(prj.TimedLocalMoods);
  functions(prj.GeneralMoods);
  functions(prj.Conditions);
  functions(prj.DisplayMessages);
  functions(prj.Processes);
  model::OptionsRecord& o = prj.Options;
  // Overwrites FillEveryKind's principal and installer texts, adding both address lines.
  name(o.PrincipalName, "Familie van den Heuvel-Verhoeven");
  name(o.PrincipalAddr1, "Burgemeester van Nispenstraat 117");
  name(o.PrincipalAddr2, "6821 HV Arnhem");
  name(o.InstallerName, "Elektrotechniek Hoogeveen");
  name(o.InstallerAddr1, "Industrieweg 42");
  name(o.InstallerAddr2, "7903 AK Hoogeveen");
  // Set but not recorded, so the returned list does not include the project file.
  prj.ProjectFile = "/home/installateur/Projecten/van den Heuvel/woning.vuv";
  return names;
}

}  // namespace printtest
