/*
 * Checks how the picker fillers populate list controls. FillFunctionPicker turns a function code
 * and flag bits into texts and 32-bit item data, AddInterfaceRows lists the modules of a category,
 * and FillFunctionTypeLists and FillIconTypeList give choices by module type or by function. Item
 * data keeps a category or group in the upper bits and an item number in the low byte, as in
 * 20*256+2 for the third sensor. MemoryList keeps texts and data in memory so results compare as
 * vectors, and RelayEnv builds a fixed set of named relay outputs for the sort tests.
 */
#include "model/Pickers.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestTexts.h"
#include "support/MemoryControls.h"
#include "support/ScriptedUi.h"

using namespace model;
using modeltest::MakeShippedEnv;
using modeltest::PutChannel;
using modeltest::PutOutputModule;
using testsupport::MemoryList;
using Strings = std::vector<std::string>;
using Data = std::vector<int32_t>;

namespace {

// A grid with one fixed header row above its entries.
class GridWithHeader : public MemoryList {
 public:
  // The row count includes the header, and row r maps to item r-1, so a filler that writes by row
  // must start below the header.
  int Rows() const override { return ListCount() + 1; }
  int32_t RowData(int row) const override { return ItemData(row - 1); }
  void SetRowData(int row, int32_t data) override { SetItemData(row - 1, data); }
};

// Relay outputs 1..3 on module address 0: Lamp B in room 3 icon 2, Lamp A in room 3 icon 1,
// Cellar in room 1 icon 2; output 4 unnamed; output 9 (address 1) named but held by no module.
Env RelayEnv() {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  for (int r = 1; r <= 3; ++r) prj.Rooms[r].Name = "Room " + std::to_string(r);
  OutputModuleRecord& m = PutOutputModule(prj, 0, otype::Relay, 0);
  PutChannel(m, 0, "Lamp B", 3, icon::Light);
  PutChannel(m, 1, "lamp a", 3, icon::Device);
  PutChannel(m, 2, "Cellar", 1, icon::Light);
  // Channel index 3 stays unnamed and is never offered. Zeta, at index 4, shows as number 05 with
  // data 256+5.
  PutChannel(m, 4, "Zeta", 3, icon::Device);
  return env;
}

}  // namespace

TEST(FillFunctionPicker, NoneAndItsItemData) {
  Env env = MakeShippedEnv();
  MemoryList list;
  FillFunctionPicker(env, list, fnc::None, pickflag::WithNone);
  EXPECT_EQ(list.Texts(), Strings{"None"});
  EXPECT_EQ(list.Data(), Data{0});
  EXPECT_TRUE(list.visible);

  // Item 0 of the sensor zones is a sensor, so "None" carries -1 there.
  env.prj.Sensors[0].Name = "Hall";
  env.prj.Sensors[2].Name = "Attic";
  // The added 8 prefixes each text with the sensor's one-based number. The data is 20*256 plus the
  // zero-based index.
  FillFunctionPicker(env, list, fnc::Sensor, pickflag::WithNone + 8);
  EXPECT_EQ(list.Texts(), (Strings{"None", " 01  Hall", " 03  Attic"}));
  EXPECT_EQ(list.Data(), (Data{-1, 20 * 256, 20 * 256 + 2}));
}

TEST(FillFunctionPicker, TheDisplayCodeGivesItsThreeEntriesWhateverTheFlags) {
  const Env env = MakeShippedEnv();
  for (int flags : {0, pickflag::ByRoom + 24, pickflag::ByIcon + 56}) {
    MemoryList list;
    // Neither sorting nor the number prefix changes these three fixed entries or their order.
    FillFunctionPicker(env, list, fnc::Display, flags);
    EXPECT_EQ(list.Texts(), (Strings{"MENU", "UP", "DOWN"}));
    EXPECT_EQ(list.Data(), (Data{7683, 7681, 7682}));
  }
}

TEST(FillFunctionPicker, OffersNamedOutputsInEachSortMode) {
  const Env env = RelayEnv();
  struct Case {
    int flags;
    Strings texts;
  };
  const Case cases[] = {
      {0, {"Lamp B", "lamp a", "Cellar", "Zeta"}},
      // Room 1 first; in room 3 by icon (1 Device before 2 Light), then by name without case.
      {pickflag::ByRoom, {"Cellar", "lamp a", "Zeta", "Lamp B"}},
      {pickflag::ByIcon, {"lamp a", "Zeta", "Cellar", "Lamp B"}},
      {pickflag::ByIcon + 8,
       {" 02  Device - Room 3 - lamp a", " 05  Device - Room 3 - Zeta", " 03  Light - Room 1 - Cellar",
        " 01  Light - Room 3 - Lamp B"}},
  };
  // Sorting by icon puts Device before Light. With + 8, each text carries the number, the icon
  // name and the room name ahead of the output's name.
  for (const Case& c : cases) {
    MemoryList list;
    FillFunctionPicker(env, list, fnc::Switch, c.flags);
    EXPECT_EQ(list.Texts(), c.texts) << c.flags;
  }
  MemoryList list;
  FillFunctionPicker(env, list, fnc::Switch, pickflag::ByRoom + pickflag::WithNone);
  // The data is 256 plus the one-based channel number, None gives 0, and the data follows the
  // sorted order of the texts.
  EXPECT_EQ(list.Data(), (Data{0, 256 + 3, 256 + 2, 256 + 5, 256 + 1}));
}

TEST(FillFunctionPicker, KeepingEntriesAndFillingAGrid) {
  Env env = RelayEnv();
  MemoryList list;
  list.AddItem("Earlier");
  list.SetItemData(0, 99);
  // Keep appends after the entries already in the list and leaves their data alone.
  FillFunctionPicker(env, list, fnc::Switch, pickflag::Keep + pickflag::WithNone);
  EXPECT_EQ(list.Texts(), (Strings{"Earlier", "None", "Lamp B", "lamp a", "Cellar", "Zeta"}));
  EXPECT_EQ(list.Data()[0], 99);

  GridWithHeader grid;
  FillFunctionPicker(env, grid, fnc::Switch, pickflag::Grid);
  // Grid data goes through SetRowData, so the header row stays out and the four named outputs fill
  // rows 1 to 4 in channel order.
  EXPECT_EQ(grid.Data(), (Data{257, 258, 259, 261}));

  testsupport::ScriptedUi ui;
  env.ui = &ui;
  FillFunctionPicker(env, list, fnc::Switch, 0);
  // Any busy state the fill raises on env.ui is ended again before it returns.
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST(FillFunctionPicker, ModulesOfferedToTheKeyFunctions) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  const auto put = [&](int address, int16_t type) {
    prj.Modules[size_t(address)].Name = "M" + std::to_string(address);
    prj.Modules[size_t(address)].Type = type;
  };
  put(0, itype::Panel8);  // address 0 is the central unit's own, never offered
  put(1, itype::Panel8);
  put(2, itype::DigitalInput);
  put(3, itype::Panel5Lcd);
  put(4, itype::Palven);
  put(5, itype::Remote);
  const auto items = [&](int fnc) {
    MemoryList list;
    FillFunctionPicker(env, list, fnc, 0);
    Data d;
    // Only the low byte, the module address, is compared.
    for (int32_t data : list.Data()) d.push_back(data & 255);
    return d;
  };
  // Buzzer is offered only to the Panel8 and Panel5Lcd modules. Button simulation is also offered
  // to the digital input, and code 68 to the Panel5Lcd and the Palven.
  EXPECT_EQ(items(fnc::Buzzer), (Data{1, 3}));
  EXPECT_EQ(items(fnc::ButtonSimulation), (Data{1, 2, 3}));
  EXPECT_EQ(items(68), (Data{3, 4}));

  GridWithHeader grid;
  AddInterfaceRows(env, grid, ListCategory::TouchPanels, 0);
  // Unlike the function picker, the touch panel rows include address 0 and the Palven, with 7 in
  // the upper bits.
  EXPECT_EQ(grid.Data(), (Data{7 * 256, 7 * 256 + 1, 7 * 256 + 3, 7 * 256 + 4}));
}

TEST(FillFunctionPicker, ItemsOfTheOtherCodes) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  prj.Processes[0].Name = "First";
  prj.Processes[39].Name = "Beyond the model's twenty";
  MemoryList list;
  FillFunctionPicker(env, list, fnc::Process, 24);
  // Flag 24 gives a PRS prefix with the zero-based number, and process 39 is listed even though it
  // lies above the model's count.
  EXPECT_EQ(list.Texts(), (Strings{"PRS  00  First", "PRS  39  Beyond the model's twenty"}));
  FillFunctionPicker(env, list, fnc::ClockFunction, 0);
  EXPECT_EQ(list.ListCount(), 6);  // the six regimes
  // The last regime carries 14*256+5.
  EXPECT_EQ(list.Data()[5], 14 * 256 + 5);
}

TEST(AddInterfaceRows, OutputCategories) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  PutOutputModule(prj, 0, otype::Dimmer, 0, "Dim");
  PutOutputModule(prj, 1, otype::Relay, 0, "Rel");
  PutOutputModule(prj, 2, otype::CoraviaMotor, 0, "Mot");
  PutOutputModule(prj, 66, otype::Relay, 1, "Last");  // beyond the model's 23 slots
  const auto rows = [&](ListCategory c) {
    GridWithHeader grid;
    AddInterfaceRows(env, grid, c, 0);
    Data items;
    for (int32_t d : grid.Data()) {
      // Each row's upper bits equal the category number, and the low byte is the output slot.
      EXPECT_EQ(d / 256, int(c));
      items.push_back(d % 256);
    }
    return items;
  };
  EXPECT_EQ(rows(ListCategory::OutputModules), (Data{0, 1, 2, 66}));
  // The relay and motor categories list the same relay and motor slots, and only the dimmer falls
  // under DimmerModules.
  EXPECT_EQ(rows(ListCategory::RelayModules), (Data{1, 2, 66}));
  EXPECT_EQ(rows(ListCategory::MotorInterfaces), (Data{1, 2, 66}));
  EXPECT_EQ(rows(ListCategory::DimmerModules), (Data{0}));
  EXPECT_EQ(rows(ListCategory::OutputInterfaces), (Data{0, 1, 2, 66}));
  // No output slot here counts as a bus interface.
  EXPECT_EQ(rows(ListCategory::BusInterfaces), Data{});

  GridWithHeader grid;
  AddInterfaceRows(env, grid, ListCategory::RelayModules, 24);
  // With 24, the row text is padded with blanks to 60 characters: 13 characters of text and 47
  // spaces, with slot 1 shown as 01.
  EXPECT_EQ(grid.Texts()[0], "O 01  RNO Rel" + std::string(47, ' '));
}

TEST(FillFunctionTypeLists, ByModuleType) {
  const Env env = MakeShippedEnv();
  MemoryList shortPress, longPress;
  FillFunctionTypeLists(env, shortPress, longPress, itype::Panel5Lcd);
  // The data follows list order, not numeric order.
  EXPECT_EQ(shortPress.Data(), (Data{0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 66, 65, 14, 54, 4, 3, 53, 30}));
  EXPECT_EQ(longPress.Data(), (Data{0, 1, 2, 5, 6, 7, 8, 9, 10, 66, 65, 14, 54, 4, 3, 53, 16, 18, 19, 30}));
  EXPECT_EQ(shortPress.Texts()[3], "Timed function");
  // Texts are kept as given, trailing blank included.
  EXPECT_EQ(longPress.Texts()[16], "Continuous dimming ");

  FillFunctionTypeLists(env, shortPress, longPress, itype::Palven);
  // Compared with the Panel5Lcd, the Palven's short list lacks 11, 12 and 30.
  EXPECT_EQ(shortPress.Data(), (Data{0, 1, 2, 5, 6, 7, 8, 9, 10, 66, 65, 14, 54, 4, 3, 53}));
  // The Palven's long list has 19 entries, one fewer than the Panel5Lcd's 20.
  EXPECT_EQ(longPress.ListCount(), 19);
}

TEST(FillIconTypeList, ByKind) {
  const Env env = MakeShippedEnv();
  MemoryList list;
  FillIconTypeList(env, fnc::Flag, list);
  EXPECT_EQ(list.Texts(), (Strings{"Not visible", "Control", "Light", "Device", "Mood"}));
  // The data holds the icon code, in an order that is not sorted by it.
  EXPECT_EQ(list.Data(), (Data{0, 8, 2, 1, 7}));
  FillIconTypeList(env, fnc::LocalMood, list);
  EXPECT_EQ(list.Data(), (Data{0, 1, 2, 6, 7}));
  FillIconTypeList(env, fnc::Fan, list);
  // A function without icon choices leaves the list empty rather than keeping the previous
  // entries.
  EXPECT_EQ(list.ListCount(), 0);
}
