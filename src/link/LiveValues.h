#pragma once
// Conversions between the one-byte values of the live link's frames and the units a user
// reads: dimmer percent, temperature, humidity and light. Pure functions, part of the live-link
// control's public interface.
#include <cstdint>

namespace comm {

double ConvDimValToPerc(int16_t value);
int16_t ConvPercToDimVal(int16_t value);
double ConvSensValToTemp(int16_t value);
int16_t ConvTempToSensVal(double value);
double ConvSensValToHum(int16_t value);
int16_t ConvHumToSensVal(double value);
double ConvSensValToLux(int16_t value);
int16_t ConvLuxToSensVal(double value);

// Rounds as a number shown with `decimals` decimals reads back: on its decimal digits (15
// significant), ties away from zero.
double RoundShown(double x, int decimals);

}  // namespace comm
