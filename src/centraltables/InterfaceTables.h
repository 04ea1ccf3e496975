#pragma once
// Tables 20, 11, 12 and 16: the output modules (type and address), the pulse times of motor
// outputs 1..22, the sensors (display name and settings) and the audio zones.
#include "centraltables/TableImage.h"

namespace centraltables {

void BuildInterfaceTable(BuildJob& job, int tableNo);
void BuildMotorOutputTable(BuildJob& job, int tableNo);
void BuildSensorTable(BuildJob& job, int tableNo);
void BuildAudioZoneTable(BuildJob& job, int tableNo);

bool ParseInterfaceTable(ParseJob& job, int tableNo);
// Finds the motor outputs through the output modules: table 20 must be parsed first.
bool ParseMotorOutputTable(ParseJob& job, int tableNo);
bool ParseSensorTable(ParseJob& job, int tableNo);
bool ParseAudioZoneTable(ParseJob& job, int tableNo);

}  // namespace centraltables
