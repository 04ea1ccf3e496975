#include "lists/ListRows.h"

#include <gtest/gtest.h>

#include "model/Codes.h"
#include "model/Interfaces.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/SortMode.h"
#include "model/TextTables.h"
#include "support/MemoryControls.h"

using namespace lists;
using model::Env;
using Data = std::vector<int32_t>;

namespace {

// A grid as the window has it: a fixed header row above the entries.
class Grid : public testsupport::MemoryList {
 public:
  int Rows() const override { return ListCount() + 1; }
  int32_t RowData(int row) const override { return ItemData(row - 1); }
  void SetRowData(int row, int32_t data) override { SetItemData(row - 1, data); }
};

Env TextEnv() {
  Env env;
  model::FillTextTables(env);
  return env;
}

void PutModule(Env& env, int address, int16_t type, const char* name = "Module") {
  env.prj.Modules[size_t(address)].Name = name;
  env.prj.Modules[size_t(address)].Type = type;
}

TEST(ListGroups, EachModeOffersItsGroupsInOrder) {
  const Env env = TextEnv();
  const auto codes = [&](int mode) {
    Data c;
    for (const ListGroup& g : ListGroups(env, mode).groups) c.push_back(g.code);
    return c;
  };
  EXPECT_EQ(codes(mode::Outputs), (Data{5, 2, 3, 4}));
  EXPECT_EQ(codes(mode::Interfaces), (Data{6, 8, 9, 10}));
  EXPECT_EQ(codes(mode::Functions), (Data{5, 6, 7, 8, 9, 10, 11, 54, 60, 3, 4, 15}));
  EXPECT_EQ(codes(mode::Rooms), (Data{101}));
  EXPECT_EQ(ListGroups(env, mode::Outputs).groups[0].text, "'O' Interfaces");
  EXPECT_FALSE(ListGroups(env, mode::Functions).widths);  // the function list keeps its widths
}

// Every output of an existing module is listed, named or not; a name left on an output that no
// module holds any more is not.
TEST(FillListGroup, OutputsAreThoseOfExistingModules) {
  Env env = TextEnv();
  model::OutputModuleRecord& m = env.prj.OutputModules[1];
  m.Name = "Relays";
  m.Type = model::otype::Relay;
  m.Address = 2;  // outputs 17..24
  m.Channel[0].Name = "Lamp";
  Grid grid;
  const GroupView v = FillListGroup(env, grid, mode::Outputs, 2);
  Data expected;
  for (int n = 17; n <= 24; ++n) expected.push_back(256 + n);
  EXPECT_EQ(grid.Data(), expected);
  EXPECT_EQ(v.caption, "Select from relays list");
  EXPECT_EQ(v.widths, (ColumnWidths{1000, 1000, 1000, 3000}));
  FillListGroup(env, grid, mode::Outputs, 3);
  EXPECT_TRUE(grid.Data().empty());
}

TEST(FillListGroup, RoomZeroIsNeverListed) {
  Env env = TextEnv();
  const char* names[] = {"None", "Kitchen", "Hall"};
  for (int r = 0; r < 3; ++r) env.prj.Rooms[size_t(r)].Name = names[r];
  Grid grid;
  FillListGroup(env, grid, mode::Rooms, 101);
  EXPECT_EQ(grid.Data(), (Data{101 * 256 + 1, 101 * 256 + 2}));
}

TEST(FillListGroup, InputKeysOfEveryInputModule) {
  Env env = TextEnv();
  PutModule(env, 7, 9);  // an input module
  PutModule(env, 8, 2);  // a touch panel: no key rows
  Grid grid;
  FillListGroup(env, grid, mode::Interfaces, 8);
  ASSERT_EQ(grid.ListCount(), 8);
  EXPECT_EQ(grid.Data().front(), 110 * 256 + 7);
  EXPECT_EQ(grid.Data().back(), 117 * 256 + 7);
}

TEST(UpdateListButtons, DeleteIsRefusedForTheBuiltInParts) {
  struct Case {
    uint8_t model;
    int mode, group;
    int32_t row;
    bool del;
  } cases[] = {
      {3, mode::Interfaces, 6, 6 * 256 + 3, false},  // the NUVELO's own interfaces 1..5
      {4, mode::Interfaces, 6, 6 * 256 + 5, false},
      {3, mode::Interfaces, 6, 6 * 256 + 6, true},
      {0, mode::Interfaces, 6, 6 * 256 + 3, true},
      {0, mode::Interfaces, 8, 110 * 256 + 0, false},  // address 0 on every model
      {0, mode::Outputs, 2, 256 + 4, false},           // single outputs are never deleted
      {3, mode::Outputs, 5, 5 * 256 + 2, false},       // the unit's own output modules
      {3, mode::Outputs, 5, 5 * 256 + 3, true},
      {1, mode::Outputs, 5, 5 * 256 + 0, true},
      {0, mode::Functions, 8, 8 * 256 + 1, true},
  };
  for (const Case& c : cases) {
    model::Project prj;
    prj.SystemType = c.model;
    const ListButtons b = UpdateListButtons(prj, c.mode, c.group, c.row);
    EXPECT_EQ(b.del, c.del) << int(c.model) << " " << c.mode << " " << c.row;
    EXPECT_TRUE(b.edit && b.editDefault);
    EXPECT_FALSE(b.copy);
  }
  const ListButtons none = UpdateListButtons(model::Project{}, mode::Functions, 8, std::nullopt);
  EXPECT_FALSE(none.edit || none.del || none.copy || none.editDefault);
}

TEST(NextSortMode, CyclesAndTakesAStrangeValueToOne) {
  const std::pair<int16_t, int16_t> steps[] = {{0, 1}, {1, 2}, {2, 0}, {5, 1}, {-1, 1}};
  for (auto [from, to] : steps) EXPECT_EQ(model::NextSortMode(from), to) << from;
}

// Columns widen to their widest entry; the last takes what is left of the designed total.
TEST(FitColumnWidths, WidensToTheEntriesAndKeepsTheTotal) {
  const struct {
    ColumnWidths designed, needed, fitted;
  } cases[] = {
      {{1000, 5000, 0, 0}, {900, 2000, 0, 0}, {1000, 5000, 0, 0}},   // all fit: the legacy widths
      {{1000, 5000, 0, 0}, {1065, 2000, 0, 0}, {1065, 4935, 0, 0}},  // "O 07  MOB" in our font
      {{1000, 1000, 1000, 3000}, {800, 1275, 900, 900}, {1000, 1275, 1000, 2725}},
      {{1000, 5000, 0, 0}, {5500, 900, 0, 0}, {5500, 900, 0, 0}},    // the last keeps its entries' width
      {{1000, 5000, 0, 0}, {5500, 6000, 0, 0}, {5500, 5000, 0, 0}},  // ... up to its designed width
      {{0, 0, 0, 0}, {100, 100, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitColumnWidths(c.designed, c.needed), c.fitted) << c.needed[0];
}

TEST(SelectedLiveFunction, ByModeAndGroup) {
  EXPECT_EQ(SelectedLiveFunction(mode::Functions, 8, 8 * 256 + 4), (LiveFunction{8, 0, 4}));
  EXPECT_EQ(SelectedLiveFunction(mode::Outputs, 3, 2 * 256 + 9), (LiveFunction{2, 0, 9}));
  EXPECT_EQ(SelectedLiveFunction(mode::Outputs, 4, 103 * 256 + 1), LiveFunction{});
  EXPECT_EQ(SelectedLiveFunction(mode::Outputs, 5, 5 * 256 + 1), std::nullopt);
}

// An interface takes the modules that extend it: one at the next address of type 41, 31 or
// 39, and up to four expansions of type 28 or 23; a fifth expansion stays.
TEST(DeleteListItem, InterfaceTakesItsExtensionModules) {
  Env env = TextEnv();
  PutModule(env, 10, 9);
  PutModule(env, 11, 41);
  PutModule(env, 20, 9);
  for (int a = 21; a <= 25; ++a) PutModule(env, a, a % 2 ? 28 : 23);
  EXPECT_EQ(DeleteListItem(env, mode::Interfaces, 6 * 256 + 10), 1);
  EXPECT_EQ(env.prj.Modules[10].Name, model::NotUsedName);
  EXPECT_EQ(env.prj.Modules[11].Name, model::NotUsedName);
  EXPECT_EQ(DeleteListItem(env, mode::Interfaces, 6 * 256 + 20), 4);
  for (int a = 20; a <= 24; ++a) EXPECT_EQ(env.prj.Modules[size_t(a)].Type, 0) << a;
  EXPECT_EQ(env.prj.Modules[25].Type, 28);
  // A key row clears its whole interface; nothing past address 99 is looked at.
  PutModule(env, 99, 9);
  EXPECT_EQ(DeleteListItem(env, mode::Interfaces, 112 * 256 + 99), 0);
  EXPECT_EQ(env.prj.Modules[99].Type, 0);
}

TEST(DeleteListItem, QuestionNamesTheItem) {
  Env env = TextEnv();
  env.prj.OutputModules[4].Name = "Garage";
  EXPECT_EQ(DeleteQuestion(env, mode::Outputs, 5 * 256 + 4), "Delete Garage");
  env.prj.Modules[3].Name = "Digital input interface";
  EXPECT_EQ(DeleteQuestion(env, mode::Interfaces, 112 * 256 + 3), "Delete Digital input interface");
  env.prj.Flags[2].Name = "Away";
  const std::string q = DeleteQuestion(env, mode::Functions, 15 * 256 + 2);
  EXPECT_EQ(q.rfind("Delete ", 0), 0u) << q;
  EXPECT_NE(q.find("Away"), std::string::npos) << q;
  DeleteListItem(env, mode::Functions, 15 * 256 + 2);
  EXPECT_TRUE(env.prj.Flags[2].Name.IsBlank());
}

TEST(CreateInterface, MakesTheModuleAndItsRow) {
  Env env = TextEnv();
  const std::optional<NewInterface> made = CreateInterface(env, 0);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->rowData, 5 * 256 + made->slot);
  EXPECT_EQ(model::OutputModuleCategory(env.prj.OutputModules[size_t(made->slot)].Type), model::cat::RelayModules);
  EXPECT_NE(made->rowText.find("O "), std::string::npos) << made->rowText;
  // The input kinds; a TARSEN has no free input-module address, so each of them is full.
  const std::vector<InterfaceMenuItem> menu = InterfaceMenu(env, mode::Interfaces);
  ASSERT_EQ(menu.size(), 5u);
  EXPECT_EQ(menu[0].index, 3);
  EXPECT_EQ(menu[4].index, 7);
  EXPECT_TRUE(menu[4].free);
  EXPECT_EQ(menu[4].caption, "Andere interface");
  env.prj.SystemType = model::sysmodel::Tarsen;
  for (const InterfaceMenuItem& m : InterfaceMenu(env, mode::Interfaces)) EXPECT_FALSE(m.free) << m.caption;
  EXPECT_EQ(InterfaceMenu(env, mode::Interfaces)[0].caption, "General interface: no more free space!");
  // In the user's language, with its own sign between the kind and what it says.
  env.codePage = platform::CodePage::Cp1252;
  env.prj.Options.LanguageBase = model::lang::French;
  EXPECT_EQ(InterfaceMenu(env, mode::Interfaces)[4].caption, "Autre interface\xA0: plus de place libre\xA0!");
  EXPECT_EQ(InterfaceMenu(env, mode::Outputs)[1].caption, "Interface variateur");
}

// A module that New made and its editor did not keep goes again, with the zones its keys named:
// its slot holds again what the free record held, also what a clear would not have put there.
TEST(DropNewInterface, PutsBackTheFreeRecordAndFreesTheZonesOnlyItNamed) {
  for (size_t index = 0; index < kInterfaceChoices.size(); ++index) {
    SCOPED_TRACE(index);
    Env env = TextEnv();
    const model::InterfaceCategory c = kInterfaceChoices[index].category;
    const int slot = model::NewInterfaceSlot(env, c, true);
    ASSERT_GE(slot, 0);
    // What a deleted touch panel and a file leave in free records.
    model::ModuleRecord& m = env.prj.Modules[size_t(slot)];
    m.OptionBits = 3;
    m.Key[2].LongFnc.Lvl = 200;
    model::OutputModuleRecord& o = env.prj.OutputModules[size_t(slot)];
    o.Address = 4;
    o.Channel[1].Power = 60;
    o.Channel[1].ChannelSpare = {1, 2};
    const model::Project before = env.prj;
    const std::optional<NewInterface> made = CreateInterface(env, int(index));
    ASSERT_TRUE(made);
    ASSERT_EQ(made->slot, slot);
    DropNewInterface(env, *made);
    EXPECT_EQ(env.prj.Modules, before.Modules);
    EXPECT_EQ(env.prj.OutputModules, before.OutputModules);
  }

  Env env = TextEnv();
  PutModule(env, 3, model::itype::Panel8, "Kept");
  env.prj.Sensors[0].Name = "Hall";
  env.prj.Modules[3].Key[0].ShortFnc = {.Fnc = 20, .Load = 1};
  const std::optional<NewInterface> in = CreateInterface(env, 5);
  ASSERT_TRUE(in);
  ASSERT_NE(in->slot, 3);
  // Its editor named a sensor zone for one of its keys before it was cancelled.
  env.prj.Sensors[1].Name = "Bath";
  env.prj.Modules[size_t(in->slot)].Key[0].ShortFnc = {.Fnc = 20, .Load = 2};
  DropNewInterface(env, *in);
  EXPECT_TRUE(env.prj.Modules[size_t(in->slot)].Name.IsBlank());
  EXPECT_TRUE(env.prj.Sensors[1].Name.IsBlank());
  EXPECT_EQ(env.prj.Sensors[0].Name.Trimmed(), "Hall");
  EXPECT_EQ(env.prj.Modules[3].Name.Trimmed(), "Kept");
}

}  // namespace
