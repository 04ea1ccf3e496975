/*
 * Converts the output-module, motor-output pulse, sensor and audio-zone tables between the project
 * and the central unit's images, each kind through a Build and a Parse that use the same offsets.
 * Records sit at index times a fixed size, except the motor-output table, which has one byte per
 * motor output found through the output modules. Parse gives default names to modules and zones in
 * use, while sensors carry their own name inside the record.
 */
#include "centraltables/InterfaceTables.h"

#include <algorithm>
#include <string>

#include "messages/MessageIds.h"
#include "model/Items.h"

namespace centraltables {

namespace {

// A sensor record is the 17-byte name followed by 12 settings bytes.
constexpr int kInterfaceSize = 2, kSensorSize = 29, kAudioZoneSize = 2;
constexpr int kMotorOutputs = 22;
constexpr int kSensorNameWidth = 17;  // the unit shows 16; the 17th is always a blank

// Settings bytes of a sensor record in table order: 0..4, the even 6..10, the odd 5..11.
constexpr int kSensorSettingOrder[12] = {0, 1, 2, 3, 4, 6, 8, 10, 5, 7, 9, 11};

}  // namespace

void BuildInterfaceTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().OutputModules;
  const int n = RecordCount(job.prj().Limits.MaxOutputModules, table.size());
  TableWriter w(job, tableNo, n * kInterfaceSize);
  for (int i = 0; i < n; ++i) {
    w.Put(i * kInterfaceSize, table[i].Type);
    w.Put(i * kInterfaceSize + 1, table[i].Address);
  }
}

bool ParseInterfaceTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().OutputModules;
  const int n = RecordCount(job.prj().Limits.MaxOutputModules, table.size());
  TableReader r(job, tableNo, n * kInterfaceSize);
  for (int i = 0; i < n; ++i) {
    model::OutputModuleRecord& module = table[i];
    module.Type = r.Byte(i * kInterfaceSize);
    module.Address = r.Byte(i * kInterfaceSize + 1);
    // Type 0 marks a free module, which gets no name.
    if (module.Type == 0) continue;
    module.Name = job.DefaultName(msg::Interface, i);
    // Channels are named by module index and channel number; e.g. module 3 gives "3 1" to "3 8".
    for (int k = 0; k < 8; ++k) module.Channel[k].Name = std::to_string(i) + " " + std::to_string(k + 1);
  }
  return r.Ok();
}

void BuildMotorOutputTable(BuildJob& job, int tableNo) {
  const model::Project& prj = job.prj();
  TableWriter w(job, tableNo, kMotorOutputs);
  // Output n goes at byte n - 1, taken from channel (n - 1) % 4 of its module; e.g. output 6 uses
  // channel 1, and an output with no module (m < 0) leaves its byte unwritten.
  for (int n = 1; n <= kMotorOutputs; ++n) {
    const int m = model::FindMotorModule(prj, n);
    if (m >= 0) w.Put(n - 1, prj.OutputModules[m].Channel[(n - 1) % 4].Pulse);
  }
}

bool ParseMotorOutputTable(ParseJob& job, int tableNo) {
  model::Project& prj = job.prj();
  TableReader r(job, tableNo, kMotorOutputs);
  for (int n = 1; n <= kMotorOutputs; ++n) {
    const int m = model::FindMotorModule(prj, n);
    // This relies on the module types and addresses already parsed into OutputModules.
    if (m >= 0) prj.OutputModules[m].Channel[(n - 1) % 4].Pulse = r.Byte(n - 1);
  }
  return r.Ok();
}

void BuildSensorTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().Sensors;
  const int n = RecordCount(job.prj().Limits.MaxSensors, table.size());
  TableWriter w(job, tableNo, n * kSensorSize);
  for (int s = 0; s < n; ++s) {
    const model::SensorRecord& sensor = table[s];
    const int p = s * kSensorSize;
    // Leading blanks are part of what the display shows; only the tail is dropped.
    std::string name(sensor.Name.RightTrimmed().substr(0, kSensorNameWidth - 1));
    // The name is cut to 16 characters, then padded with blanks to 17, so the last byte is always
    // a blank; e.g. "Kitchen" is followed by 10 blanks.
    name.resize(kSensorNameWidth, ' ');
    w.Text(p, name);
    // Record byte 17 + k holds setting kSensorSettingOrder[k]; e.g. k = 5 takes setting 6 and k =
    // 8 takes setting 5.
    for (int k = 0; k < 12; ++k) w.Put(p + kSensorNameWidth + k, sensor.SensorSettings[kSensorSettingOrder[k]]);
  }
}

bool ParseSensorTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().Sensors;
  const int n = RecordCount(job.prj().Limits.MaxSensors, table.size());
  TableReader r(job, tableNo, n * kSensorSize);
  for (int s = 0; s < n; ++s) {
    model::SensorRecord& sensor = table[s];
    const int p = s * kSensorSize;
    std::string name(kSensorNameWidth, ' ');
    // All 17 bytes are kept, trailing blanks included.
    for (int k = 0; k < kSensorNameWidth; ++k) name[k] = char(r.Byte(p + k));
    sensor.Name = name;
    for (int k = 0; k < 12; ++k) sensor.SensorSettings[kSensorSettingOrder[k]] = r.Byte(p + kSensorNameWidth + k);
  }
  return r.Ok();
}

void BuildAudioZoneTable(BuildJob& job, int tableNo) {
  const auto& table = job.prj().AudioZones;
  const int n = RecordCount(job.prj().Limits.MaxAudioZones, table.size());
  TableWriter w(job, tableNo, n * kAudioZoneSize);
  for (int i = 0; i < n; ++i) {
    w.Put(i * kAudioZoneSize, table[i].ZoneSettings[0]);
    w.Put(i * kAudioZoneSize + 1, table[i].ZoneSettings[1]);
  }
}

bool ParseAudioZoneTable(ParseJob& job, int tableNo) {
  auto& table = job.prj().AudioZones;
  const int n = RecordCount(job.prj().Limits.MaxAudioZones, table.size());
  TableReader r(job, tableNo, n * kAudioZoneSize);
  for (int i = 0; i < n; ++i) {
    model::AudioZoneRecord& zone = table[i];
    zone.ZoneSettings[0] = r.Byte(i * kAudioZoneSize);
    zone.ZoneSettings[1] = r.Byte(i * kAudioZoneSize + 1);
    // A zone counts as in use when its first setting byte is not 0.
    if (zone.ZoneSettings[0] != 0) zone.Name = job.DefaultName(msg::InterfaceAudioZone, i);
  }
  return r.Ok();
}

}  // namespace centraltables
