#pragma once
// Projects of every kind (EveryKind.h) named as installers name a house: a Dutch one with
// one-word zone and sensor names such as "Badkamerventilatie", outputs such as
// "Plafondverlichting", rooms, moods and the principal's and installer's details; and a German
// one of the longer compounds of an everyday house, "Treppenhausbeleuchtung" as a module's, an
// output's and a function's name, "Küchenarbeitsplattenbeleuchtung" as the audio zone of some
// modules while the others have none. The names are written in UTF-8 and stored in the
// project's code page. Each word of a house's names that fits a column of a sensible width must
// print whole; the Dutch house's `unholdable` sensor name is too long for the zone column of any
// layout of the interface list and must be broken there with hyphens. A Hebrew one has names that
// run right to left.
#include <string>
#include <vector>

#include "EveryKind.h"
#include "model/Env.h"
#include "platform/Codepage.h"

namespace printtest {

struct HouseNames {
  std::vector<const char*> modules, audioZones, sensors, rooms, outputs, functions;
  const char* unholdable;  // or none
  const char *engraveOn, *engraveOff, *engraveUp, *engraveDown, *longPress;
  const char *principal, *principalStreet, *principalTown, *installer, *installerStreet, *installerTown, *file;
};

inline const HouseNames kDutchHouse{
    {"Paneel keuken", "Paneel woonkamer bij de eettafel", "Bewegingsmelder hal", "Ingangen kelder",
     "Temperatuur badkamer", "Paneel slaapkamer ouders", "Afstandsbediening", "Ingangen garage en berging",
     "Aanraakpaneel voordeur", "Buitensensoren"},
    {"Woonkamer", "Keuken", "Slaapkamerverwarming", "Badkamer", "Zolderverdieping", "Vloerverwarming badkamer"},
    {"Badkamerventilatie", "Slaapkamerverwarming", "Vloerverwarming badkamer", "Woonkamerthermostaat",
     "Buitentemperatuur"},
    {"Woonkamer", "Keuken", "Badkamer", "Slaapkamer", "Zolder", "Garage", "Tuin", "Hal"},
    {"Plafondverlichting Woonkamer", "Wandlampen eetkamer", "Buitenverlichting voordeur", "Keukenverlichting",
     "Badkamerventilator", "Tuinverlichting", "Garagedeur", "Rolluiken slaapkamer"},
    {"Trapverlichting", "Avondstemming woonkamer", "Vakantiestand", "Vorstbeveiliging", "Inbraakalarm", "Zonwering",
     "Nachtverlichting", "Alles uit bij vertrek", "Badkamerventilatie", "Welkomstverlichting", "Rolluiken omlaag",
     "Wekker ouders"},
    "Temperatuurregelingsinstallatiebewakingssysteem",
    "LICHT",
    "AAN/UIT",
    "ROLLUIK",
    "OMLAAG",
    "Lang drukken: dimmen",
    "Familie van den Heuvel-Verhoeven",
    "Burgemeester van Nispenstraat 117",
    "6821 HV Arnhem",
    "Elektrotechniek Hoogeveen",
    "Industrieweg 42",
    "7903 AK Hoogeveen",
    "/home/installateur/Projecten/van den Heuvel/woning.vuv"};

inline const HouseNames kGermanHouse{
    {"Treppenhausbeleuchtung Erdgeschoss", "Bedienfeld Küche", "Tastsensor Wohnzimmer am Esstisch",
     "Bewegungsmelder Eingangsbereich", "Eingänge Heizungskeller", "Raumtemperatur Badezimmer",
     "Bedienfeld Elternschlafzimmer", "Fernbedienung Wohnzimmer", "Eingänge Garage und Abstellraum",
     "Außensensoren Terrasse"},
    {"Küchenarbeitsplattenbeleuchtung", nullptr, nullptr, "Vloerverwarmingsthermostaat", nullptr},
    {"Badezimmerlüftung", "Schlafzimmerheizung", "Fußbodenheizung Badezimmer", "Wohnzimmerthermostat",
     "Außentemperaturfühler", "Wintergartentemperatur"},
    {"Wohnzimmer", "Küche", "Badezimmer", "Schlafzimmer", "Dachboden", "Garage", "Garten", "Treppenhaus"},
    {"Treppenhausbeleuchtung", "Deckenbeleuchtung Wohnzimmer", "Außenbeleuchtung Haustür",
     "Küchenarbeitsplattenbeleuchtung", "Badezimmerlüftung", "Gartenbeleuchtung", "Garagentorantrieb",
     "Rollläden Schlafzimmer"},
    {"Treppenhausbeleuchtung", "Abendstimmung Wohnzimmer", "Urlaubsschaltung", "Frostschutzüberwachung",
     "Einbruchmeldeanlage", "Sonnenschutzsteuerung", "Nachtbeleuchtung", "Alles aus beim Verlassen",
     "Badezimmerlüftung", "Willkommensbeleuchtung", "Rollläden herunterfahren", "Weckfunktion Eltern"},
    nullptr,
    "LICHT",
    "EIN/AUS",
    "ROLLO",
    "RUNTER",
    "Lange drücken: dimmen",
    "Familie Müller-Lüdenscheidt",
    "Bürgermeister-Schmidt-Straße 117",
    "52066 Aachen",
    "Elektrotechnik Hoffmann GmbH",
    "Industriestraße 42",
    "33602 Bielefeld",
    "/home/installateur/Projekte/Mueller/wohnhaus.vuv"};

// A Hebrew house, its names stored in code page 1255: they run right to left, with digits, a
// hyphen and the quotation mark of an abbreviation among their letters.
inline const HouseNames kHebrewHouse{
    {"לוח מטבח", "לוח סלון ליד שולחן האוכל", "גלאי תנועה במבואה", "כניסות מרתף", "טמפרטורת אמבטיה",
     "לוח חדר שינה הורים", "שלט רחוק", "כניסות מוסך ומחסן", "לוח מגע דלת כניסה", "חיישני חוץ"},
    {"סלון", "מטבח", "חדר שינה", "אמבטיה", "עליית גג", "חימום רצפה באמבטיה"},
    {"אוורור אמבטיה", "חימום חדר שינה", "חימום רצפה אמבטיה", "תרמוסטט סלון", "טמפרטורת חוץ"},
    {"סלון", "מטבח", "אמבטיה", "חדר שינה", "עליית גג", "מוסך", "גינה", "מבואה"},
    {"תאורת תקרה סלון", "מנורות קיר פינת אוכל", "תאורת חוץ דלת כניסה", "תאורת מטבח", "מאוורר אמבטיה", "תאורת גינה",
     "דלת מוסך", "תריסים חדר שינה"},
    {"תאורת מדרגות", "אווירת ערב סלון", "מצב חופשה", "הגנת כפור", "אזעקת פריצה", "הצללה", "תאורת לילה",
     "הכל כבוי ביציאה", "אוורור אמבטיה", "תאורת קבלת פנים", "תריסים למטה", "השכמת הורים"},
    nullptr,
    "אור",
    "הדלק",
    "תריס",
    "למטה",
    "לחיצה ארוכה: עמעום",
    "משפחת כהן-לוי",
    "רחוב הרצל 117",
    "6821 תל אביב",
    "חשמל ישראלי בע\"מ",
    "רחוב התעשייה 42",
    "7903 חיפה",
    "/home/installer/פרויקטים/כהן/בית.vuv"};

// Fills the project with a house's names and returns the names whose words must print whole.
inline std::vector<std::string> FillHouse(model::Env& env, const HouseNames& house) {
  FillEveryKind(env, 12, {8, 4, 2, 9, 11, 14, 30, 38, 21, 42});
  model::Project& prj = env.prj;
  std::vector<std::string> names;
  auto stored = [&](const char* text) { return platform::EncodeFromUtf8(env.codePage, text); };
  auto name = [&](auto& field, const char* text) {
    field = stored(text);
    names.push_back(stored(text));
  };
  for (size_t r = 0; r < house.rooms.size(); ++r) name(prj.Rooms[r + 1].Name, house.rooms[r]);
  // The modules take the audio zones in turn; those of a zone's place without a name have none.
  std::vector<uint8_t> zone;
  size_t zones = 0;
  for (const char* z : house.audioZones) {
    zone.push_back(z ? uint8_t(zones + 1) : 0);
    if (z) name(prj.AudioZones[zones++].Name, z);
  }
  std::vector<const char*> sensors = house.sensors;
  if (house.unholdable) sensors.push_back(house.unholdable);
  for (size_t i = 0; i < sensors.size(); ++i) {
    prj.Sensors[i].Name = stored(sensors[i]);
    prj.Sensors[i].SensorSettings[0] = uint8_t(1 + i % 5);
    if (sensors[i] != house.unholdable) names.push_back(stored(sensors[i]));
  }
  for (size_t a = 0; a < house.modules.size(); ++a) {
    model::ModuleRecord& m = prj.Modules[a];
    name(m.Name, house.modules[a]);
    m.AudioZone = zone[a % zone.size()];
    m.TempZone = uint8_t(1 + a % sensors.size());
    for (size_t k = 0; k < m.Key.size(); ++k) {
      m.Key[k].EngraveTop = stored(k % 2 ? house.engraveUp : house.engraveOn);
      m.Key[k].EngraveBottom = stored(k % 2 ? house.engraveDown : house.engraveOff);
      m.Key[k].Comment = stored(house.outputs[k % house.outputs.size()]) + "\r\n" + stored(house.longPress);
    }
  }
  for (auto& m : prj.OutputModules)
    if (m.Type != 0)
      for (size_t c = 0; c < m.Channel.size(); ++c) {
        name(m.Channel[c].Name, house.outputs[c % house.outputs.size()]);
        m.Channel[c].Room = uint8_t(1 + c);
      }
  auto functions = [&](auto& table) {
    for (size_t i = 0; i < house.functions.size() && i < table.size(); ++i)
      if (!table[i].Name.IsBlank()) name(table[i].Name, house.functions[i]);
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
  name(o.PrincipalName, house.principal);
  name(o.PrincipalAddr1, house.principalStreet);
  name(o.PrincipalAddr2, house.principalTown);
  name(o.InstallerName, house.installer);
  name(o.InstallerAddr1, house.installerStreet);
  name(o.InstallerAddr2, house.installerTown);
  prj.ProjectFile = house.file;
  return names;
}

}  // namespace printtest
