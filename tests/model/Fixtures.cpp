/*
 * Fills a project's tables and records with pattern data so tests can tell which fields a reset
 * rewrites. ScrambleTable seeds each table's records 1, 2, 3 and so on, and the six single records
 * take seeds 1 to 6.
 */
#include "Fixtures.h"

namespace modeltest {

void ScrambleProject(model::Project& prj) {
  ScrambleTable(prj.BusNames);
  ScrambleTable(prj.Modules);
  ScrambleTable(prj.OutputModules);
  ScrambleTable(prj.Rooms);
  ScrambleTable(prj.Flags);
  ScrambleTable(prj.Transparents);
  ScrambleTable(prj.TimedFncs);
  ScrambleTable(prj.IfThenElses);
  ScrambleTable(prj.Fans);
  ScrambleTable(prj.Motors);
  ScrambleTable(prj.LocalMoods);
  ScrambleTable(prj.TimedLocalMoods);
  ScrambleTable(prj.GeneralMoods);
  ScrambleTable(prj.Sensors);
  ScrambleTable(prj.AudioZones);
  ScrambleTable(prj.Conditions);
  ScrambleTable(prj.DisplayMessages);
  ScrambleTable(prj.Processes);
  for (auto& zone : prj.SecurityZones) zone = "zone";
  prj.SpareBytes.fill(7);
  prj.PalvenCount = 2;
  // Three screen records for a count of two: the record vector holds one more than PalvenCount, as
  // ItemsTest shows when a count of 0 leaves one record.
  prj.Palvens.resize(3);
  ScrambleTable(prj.Palvens);
  prj.PalvenMap.fill(1);
  Scramble(prj.Options, 1);
  Scramble(prj.Modem, 2);
  Scramble(prj.AlarmSetting, 3);
  Scramble(prj.TvPresets, 4);
  Scramble(prj.RadioPresets, 5);
  Scramble(prj.DoorPresets, 6);
}

}  // namespace modeltest
