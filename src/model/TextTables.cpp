#include "model/TextTables.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "model/Env.h"
#include "model/Codes.h"
#include "model/Messages.h"

namespace model {
namespace {

struct Entry {
  int index;
  int msg;
};

// Function names by message; 78..87 are filled from 1269..1278 and 110 is built apart.
constexpr Entry kFncNames[] = {
    {0, 100},   {1, 101},   {2, 102},   {3, 75},    {4, 76},    {5, 105},   {6, 106},   {7, 107},   {8, 108},
    {9, 109},   {10, 110},  {11, 111},  {12, 112},  {14, 114},  {15, 77},   {16, 167},  {18, 169},  {19, 170},
    {20, 120},  {21, 121},  {22, 122},  {23, 1251}, {24, 1247}, {25, 1249}, {26, 1248}, {28, 78},   {30, 130},
    {31, 131},  {32, 132},  {33, 133},  {34, 134},  {35, 176},  {36, 136},  {37, 137},  {38, 138},  {39, 139},
    {40, 140},  {41, 141},  {42, 142},  {43, 177},  {44, 144},  {45, 171},  {46, 172},  {47, 173},  {48, 174},
    {49, 175},  {51, 151},  {52, 152},  {53, 153},  {54, 154},  {55, 1012}, {60, 160},  {61, 971},  {65, 165},
    {66, 166},  {67, 14},   {71, 1262}, {72, 1263}, {73, 1264}, {74, 1265}, {75, 1266}, {76, 1267}, {77, 1268},
    {89, 1261}, {90, 1252}, {91, 1253}, {92, 1254}, {93, 1250}, {94, 1255}, {95, 1256}, {96, 1257}, {97, 1258},
    {98, 1260}, {99, 1259}, {101, 1059}, {102, 1038}, {103, 1067}, {189, 971},
};

// Module-type names; 42 (AIRZONE) is left to the configuration program.
constexpr Entry kIfcNames[] = {
    {1, 251},    {2, 252},   {4, 254},   {5, 255},   {6, 256},   {8, 258},   {9, 259},   {10, 260},  {11, 261},
    {12, 262},   {13, 263},  {14, 264},  {15, 265},  {16, 266},  {17, 267},  {18, 268},  {19, 269},  {20, 270},
    {21, 271},   {22, 272},  {23, 273},  {24, 274},  {25, 275},  {26, 276},  {27, 277},  {28, 278},  {29, 279},
    {30, 280},   {31, 1077}, {32, 1101}, {33, 1102}, {34, 1176}, {35, 1240}, {36, 1243}, {37, 1244}, {38, 1241},
    {39, 1242},  {40, 1325}, {41, 1326}, {101, 67},  {102, 68},  {103, 69},  {111, 70},  {112, 71},  {113, 72},
    {114, 945},  {131, 74},  {140, 84},  {151, 73},  {201, 1065}, {202, 1246}, {251, 1245},
};

constexpr Entry kRegimeNames[] = {{0, 281}, {1, 282}, {2, 283}, {3, 284}, {4, 285}, {5, 286}};
// Sensor types; 6 (AIRZONE) is left to the configuration program.
constexpr Entry kSensorTypeNames[] = {{0, 311}, {1, 312}, {2, 313}, {3, 314}, {4, 315}, {5, 316}};
constexpr Entry kNoActionNames[] = {{0, 917}, {1, 918}};
constexpr Entry kIconTypeNames[] = {{0, 785}, {1, 786}, {2, 787}, {3, 788}, {4, 789},
                                    {5, 790}, {6, 791}, {7, 1070}, {8, 1076}};
constexpr Entry kRepeatUnitNames[] = {{0, 1047}, {1, 1048}, {2, 1049}, {3, 1050},
                                      {4, 1051}, {5, 1052}, {6, 1053}, {7, 1054}};
constexpr Entry kListTypeNames[] = {{1, 206},  {2, 61},   {3, 62},   {4, 1066}, {5, 1206},
                                    {6, 1210}, {7, 64},   {8, 1211}, {9, 1212}, {10, 1213}};

// Fixed texts over a range of indices.
struct Fixed {
  int first;
  int last;
  const char* text;
};

constexpr Fixed kFncCodes[] = {
    {0, 0, "NO"},     {1, 1, "REL"},    {2, 2, "DIM"},    {3, 3, "PRS"},    {4, 4, "IFE"},    {5, 5, "TMD"},
    {6, 6, "MTR"},    {7, 7, "FAN"},    {8, 8, "LMD"},    {9, 9, "TLM"},    {10, 10, "GMD"},  {11, 11, "TRA"},
    {12, 12, "MOD"},  {14, 14, "REG"},  {15, 15, "FLG"},  {16, 16, "DUD"},  {18, 18, "DUP"},  {19, 19, "DDO"},
    {20, 20, "SEN"},  {21, 26, "TMP"},  {30, 30, "LCD"},  {31, 31, "AZN"},  {32, 49, "AUD"},  {51, 51, "BZR"},
    {52, 52, "KEY"},  {53, 53, "SER"},  {54, 54, "MSG"},  {55, 55, "U/D"},  {60, 60, "CON"},  {61, 61, "SEC"},
    {65, 65, "TMP"},  {66, 66, "AUD"},  {71, 87, "AUD"},  {90, 93, "TMP"},  {101, 101, "RM "}, {102, 102, "LD "},
    {103, 103, "MOT"}, {110, 117, "INP"}, {189, 189, "SEC"},
};

// Module-type codes; 42 ("AIR") is left to the configuration program.
constexpr Fixed kIfcCodes[] = {
    {1, 1, "REM"},     {2, 2, "VX2"},     {4, 4, "VX4"},     {5, 5, "LCD"},     {6, 6, "ITA"},
    {8, 8, "VX8"},     {9, 10, "DIG"},    {11, 12, "ANA"},   {13, 13, "TEL"},   {14, 14, "PX6"},
    {15, 15, "RC5"},   {16, 16, "INT"},   {17, 21, "SIN"},   {22, 22, "BEO"},   {23, 23, "B&O"},
    {24, 24, "GAL"},   {25, 25, "CHR"},   {26, 26, "VFD"},   {27, 28, "BOS"},   {29, 29, "SCR"},
    {30, 31, "D16"},   {32, 32, "SCR"},   {33, 33, "TVI"},   {35, 35, "CHR"},   {36, 36, "AUD"},
    {37, 37, "XAN"},   {38, 39, "QTO"},   {40, 41, "BOS"},   {101, 103, "SOU"}, {111, 111, "RNO"},
    {112, 112, "RCO"}, {113, 113, "SSR"}, {114, 114, "SSD"}, {131, 131, "DIM"}, {140, 140, "DTR"},
    {151, 151, "ROB"}, {201, 201, "MOB"}, {202, 202, "MDC"}, {251, 251, "DOB"},
};

constexpr const char* kSystemNames[] = {"VORTANE", "MIRALEX", "MIRALEX Educational", "NUVELO", "TARSEN"};

template <class Table, size_t N>
void FillMessages(const Env& env, Table& table, const Entry (&entries)[N]) {
  for (const Entry& e : entries) table[e.index] = GetMsg(env, e.msg);
}

template <size_t M, size_t N>
void FillFixed(std::array<std::string, M>& table, const Fixed (&entries)[N]) {
  for (const Fixed& e : entries)
    for (int i = e.first; i <= e.last; ++i) table[i] = e.text;
}

}  // namespace

void FillTextTables(Env& env) {
  TextTables& tt = env.tt;
  const bool airzone = env.program == Program::Configuration;

  for (size_t i = 0; i < std::size(kSystemNames); ++i) tt.SystemName[i] = kSystemNames[i];
  FillMessages(env, tt.RegimeName, kRegimeNames);
  FillMessages(env, tt.IfcName, kIfcNames);
  if (airzone) tt.IfcName[itype::Airzone] = GetMsg(env, 1331);
  FillMessages(env, tt.FncName, kFncNames);
  for (int i = 0; i <= 9; ++i) tt.FncName[78 + i] = GetMsg(env, 1269 + i);
  tt.FncName[110] = GetMsg(env, 925) + " " + GetMsg(env, 16);
  FillMessages(env, tt.SensorTypeName, kSensorTypeNames);
  if (airzone) tt.SensorTypeName[6] = GetMsg(env, 1332);
  FillFixed(tt.IfcCode, kIfcCodes);
  if (airzone) tt.IfcCode[itype::Airzone] = "AIR";
  FillFixed(tt.FncCode, kFncCodes);
  FillMessages(env, tt.NoActionName, kNoActionNames);
  FillMessages(env, tt.IconTypeName, kIconTypeNames);
  FillMessages(env, tt.RepeatUnitName, kRepeatUnitNames);
  FillMessages(env, tt.ListTypeName, kListTypeNames);
  tt.ListTypeName[11] = "?";
}

}  // namespace model
