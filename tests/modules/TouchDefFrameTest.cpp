// The input-module editor's frame: the type list of a stored module, the type choice with its
// placement checks and data-loss question, the address and name checks, OK and Cancel.
#include <gtest/gtest.h>

#include "TouchDefRig.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/Palven.h"
#include "modules/ModuleTypes.h"

using namespace touchdeftest;
using platform::Answer;

namespace {

std::vector<int> Offered(MemoryView& v) {
  std::vector<int> out;
  for (const auto& e : v.L(CboTypes).entries) out.push_back(e.data);
  return out;
}

}  // namespace

TEST(TouchDefTypes, EachStoredTypeGetsItsListAndItsEntry) {
  struct Case {
    int type;
    std::vector<int> offered;
  };
  const std::vector<int> panels = {38, 16, 6, 8, 5, 26, 32, 29, 25, 35, 13, 24, 33};
  const auto with = [&](int first) {
    std::vector<int> v = {first};
    v.insert(v.end(), panels.begin(), panels.end());
    return v;
  };
  const std::vector<Case> cases = {
      {1, {1}},
      {18, {17, 18, 19, 20, 21, 39, 41, 31, 23, 28}},
      {41, {17, 18, 19, 20, 21, 39, 41, 31, 23, 28}},
      {22, {14, 22, 23, 27, 28, 40, 36, 37}},
      {15, {14, 22, 23, 27, 28, 40, 15, 36, 37}},
      {11, {12, 11}},
      {42, {12, 11, 42}},
      {34, {30, 9, 34, 10}},
      {2, with(2)},
      {4, with(4)},
      {8, panels},
      {13, panels},
      {0, panels},
      {7, panels},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.Module(30, c.type);
    rig.Open(30);
    EXPECT_EQ(Offered(rig.view), c.offered) << "type " << c.type;
    // A type without an entry shows none and keeps its type; the others show theirs.
    const bool listed = std::find(c.offered.begin(), c.offered.end(), c.type) != c.offered.end();
    EXPECT_EQ(rig.view.Selected(CboTypes), listed ? c.type : -1) << "type " << c.type;
    EXPECT_EQ(rig.ed->WorkModule().Type, c.type);
    rig.Key(1);
    EXPECT_EQ(rig.ed->WorkModule().Type, c.type);
    const bool fixed = c.type == 18 || c.type == 41;
    EXPECT_EQ(rig.view.Enabled(CboTypes), !fixed) << "type " << c.type;
    EXPECT_EQ(rig.view.Enabled(TxtAddress), !fixed) << "type " << c.type;
    EXPECT_EQ(rig.ui.beeps, 0);
  }
  Rig rig;
  rig.Module(30, 22);
  rig.Open(30);
  EXPECT_EQ(rig.view.L(CboTypes).entries[2].text, "VX-BEO+: B&O Extension interface");
}

TEST(TouchDefTypes, TheFirstButtonComesFromTheOpener) {
  Rig rig;
  rig.Module(30, 14);
  EXPECT_EQ(rig.Open(30, 33).SelectedButton(), 2);  // an audio-zone row
  EXPECT_EQ(rig.view.selectedTab[TabProp], 2);
  EXPECT_EQ(rig.Open(30, 100).SelectedButton(), 0);  // the dispatcher
  EXPECT_EQ(rig.Open(30, 113).SelectedButton(), 3);
  // A row of the inputs, sensor or audio lists is its list's code plus the key; the ends of
  // each run, and the codes just outside them, which open on the first button.
  const std::pair<int, int> rows[] = {{110, 0}, {117, 7}, {118, 0}, {20, 0}, {28, 8}, {19, 0},
                                      {29, 0},  {31, 0},  {39, 8},  {30, 0}, {40, 0}};
  for (auto [kind, button] : rows) EXPECT_EQ(rig.Open(30, kind).SelectedButton(), button) << "row kind " << kind;
}

TEST(TouchDefTypes, AnExtensionNeedsItsMainInterfaceWithinTheFourAddressesBelow) {
  struct Case {
    int address;
    std::vector<std::pair<int, int>> below;  // address, type
    bool accepted;
  };
  const std::vector<Case> cases = {
      {12, {{10, 22}, {11, 23}}, true},
      {12, {{10, 22}, {11, 9}}, false},
      {12, {{8, 22}, {9, 23}, {10, 23}, {11, 23}}, true},
      {12, {{7, 22}, {8, 23}, {9, 23}, {10, 23}, {11, 23}}, false},  // five below
      {1, {{0, 22}}, false},
      {0, {}, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    for (auto [a, t] : c.below) rig.Module(a, t);
    rig.Module(c.address, 14);
    rig.Open(c.address);
    rig.ChooseType(23);
    EXPECT_EQ(rig.ed->WorkModule().Type, c.accepted ? 23 : 14) << "at " << c.address;
    EXPECT_EQ(rig.view.Selected(CboTypes), c.accepted ? 23 : 14);
    EXPECT_EQ(rig.ui.beeps, c.accepted ? 0 : 1);
  }
}

TEST(TouchDefTypes, ATwoSlotTypeMakesItsSecondHalfAndCancelTakesItAway) {
  Rig rig;
  rig.Module(20, 9);
  // The free record holds what a deleted touch panel left: the half goes as it came.
  rig.env.prj.Modules[21].OptionBits = 3;
  rig.env.prj.Modules[21].Key[5].ShortFnc.Delay = 9;
  const model::ModuleRecord free = rig.env.prj.Modules[21];
  rig.Open(20);
  rig.ChooseType(30);
  const model::ModuleRecord& half = rig.env.prj.Modules[21];
  EXPECT_EQ(half.Type, 31);
  EXPECT_EQ(half.Name.RightTrimmed(), "Digital interface 16 inputs (9-16)");
  EXPECT_EQ(rig.changed, 1) << "the second half reaches the project: Save";
  // A single-slot type afterwards keeps it until OK or Cancel.
  rig.ChooseType(9);
  EXPECT_EQ(half.Type, 31);
  rig.ChooseType(30);
  EXPECT_EQ(half.Type, 31);
  rig.ed->Cancel();
  EXPECT_EQ(half, free);

  // OK with a single-slot type takes away the half this session made; OK at another address
  // takes it along there.
  rig.Open(20);
  rig.ChooseType(30);
  rig.ChooseType(9);
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[20].Type, 9);
  EXPECT_EQ(half, free);
  rig.Open(20);
  rig.ChooseType(30);
  rig.Enter(TxtAddress, "40");
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[41].Type, 31);
  EXPECT_EQ(half, free);
}

TEST(TouchDefTypes, NoRoomForTheSecondHalfRefusesTheType) {
  Rig rig;
  const int top = rig.env.prj.Limits.MaxModuleAddr;
  rig.Module(top, 9);
  rig.ui.Expect("Wrong address: following address is in use: " + std::to_string(top + 1));
  rig.Open(top);
  rig.ChooseType(30);
  EXPECT_EQ(rig.ed->WorkModule().Type, 9);
  EXPECT_EQ(rig.view.Selected(CboTypes), 9);
  EXPECT_EQ(rig.ui.beeps, 1);

  // The next address is not free while a module or only a type stands there.
  Rig used;
  used.Module(20, 9);
  used.env.prj.Modules[21].Type = 5;  // no name, but a type
  used.ui.Expect("Wrong address: following address is in use: 21");
  used.Open(20);
  used.ChooseType(30);
  EXPECT_EQ(used.ed->WorkModule().Type, 9);
  EXPECT_EQ(used.env.prj.Modules[21].Type, 5);
}

TEST(TouchDefTypes, AStoredTypeOpensWithoutRefusal) {
  // A missing second half is made at load when the next address is free.
  Rig rig;
  rig.Module(20, 30);
  rig.Open(20);
  EXPECT_EQ(rig.env.prj.Modules[21].Type, 31);
  EXPECT_EQ(rig.changed, 1);
  // Whatever stands where it should: no message, no beep, the type as stored.
  Rig blocked;
  blocked.Module(20, 30);
  blocked.Module(21, 9);
  blocked.Module(31, 23);  // an extension with no main interface below it
  blocked.Open(20);
  EXPECT_EQ(blocked.ed->WorkModule().Type, 30);
  blocked.Open(31);
  EXPECT_EQ(blocked.ed->WorkModule().Type, 23);
  EXPECT_EQ(blocked.view.Selected(CboTypes), 23);
  EXPECT_EQ(blocked.ui.beeps, 0);
  EXPECT_TRUE(blocked.ui.boxes.empty());
}

TEST(TouchDefTypes, LosingKeyFunctionsAsksFirst) {
  Rig rig;
  model::ModuleRecord& m = rig.Module(20, 8);
  m.Key[0].ShortFnc = {1, 0, 3, 255, 0};
  m.Key[4].ShortFnc = {1, 0, 4, 255, 0};
  rig.ui.Expect("Data will be lost!", Answer::No);
  rig.Open(20);
  rig.ChooseType(24);  // another zone class
  EXPECT_EQ(rig.ed->WorkModule().Type, 8);
  EXPECT_EQ(rig.view.Selected(CboTypes), 8);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Load, 3);

  // Type 5 over a function on its fifth key keeps the other functions and gives keys 4..6
  // their display functions.
  rig.ui.Expect("Data will be lost!", Answer::Yes);
  rig.ChooseType(5);
  EXPECT_EQ(rig.ed->WorkModule().Type, 5);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Load, 3);
  EXPECT_EQ(rig.ed->WorkModule().Key[4].ShortFnc.Fnc, 30);
  EXPECT_EQ(rig.ed->SelectedButton(), 0);
  rig.ui.VerifyDone();
}

// A change of zone class resets every key: long presses, comments and engravings are data that
// the question protects as it does short presses.
TEST(TouchDefTypes, LosingLongPressesCommentsOrEngravingsAsksFirst) {
  Rig rig;
  model::ModuleRecord& m = rig.Module(20, 8);
  m.Key[0].LongFnc = {1, 0, 3, 255, 0};
  m.Key[1].Comment = "Door";
  m.Key[2].EngraveTop = "UP";
  const model::ModuleRecord before = m;
  rig.Open(20);
  rig.ui.Expect("Data will be lost!", Answer::No);
  rig.ChooseType(24);
  rig.ui.VerifyDone();
  EXPECT_EQ(rig.ed->WorkModule().Type, 8);
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[20], before);

  // Each alone asks; Yes resets the keys.
  for (int k = 0; k < 3; ++k) {
    Rig one;
    model::KeyRecord& key = one.Module(20, 8).Key[size_t(k)];
    if (k == 0) key.LongFnc = before.Key[0].LongFnc;
    if (k == 1) key.Comment = before.Key[1].Comment;
    if (k == 2) key.EngraveTop = before.Key[2].EngraveTop;
    one.Open(20);
    one.ui.Expect("Data will be lost!", Answer::Yes);
    one.ChooseType(24);
    one.ui.VerifyDone();
    EXPECT_EQ(one.ed->WorkModule().Type, 24) << k;
    EXPECT_EQ(one.ed->WorkModule().Key[size_t(k)].LongFnc.Fnc, 0) << k;
    EXPECT_TRUE(one.ed->WorkModule().Key[size_t(k)].Comment.IsBlank()) << k;
    EXPECT_TRUE(one.ed->WorkModule().Key[size_t(k)].EngraveTop.IsBlank()) << k;
  }

  // Keys that hold nothing change class without a question.
  Rig empty;
  empty.Module(20, 8);
  empty.Open(20);
  empty.ChooseType(24);
  EXPECT_EQ(empty.ed->WorkModule().Type, 24);
  EXPECT_TRUE(empty.ui.boxes.empty());

  // The display panel's functions take both presses of keys 4 to 6.
  Rig display;
  display.Module(20, 8).Key[4].LongFnc = {1, 0, 3, 255, 0};
  display.Open(20);
  display.ui.Expect("Data will be lost!", Answer::No);
  display.ChooseType(5);
  display.ui.VerifyDone();
  EXPECT_EQ(display.ed->WorkModule().Key[4].LongFnc.Load, 3);
}

namespace {

// A project of the model as a file of it opens: a TARSEN's model byte is the file's.
void ApplyModel(Rig& rig, int16_t model) {
  rig.env.prj.SystemType = uint8_t(model);
  model::SetSystemModel(rig.env, model);
}

}  // namespace

// What the set-up decides at every open is shown and not offered: the names of the unit's own
// inputs and the remote control, the addresses a TARSEN clears, and the key flags it writes.
TEST(TouchDefTypes, WhatTheSetUpDecidesIsShownFixed) {
  struct Case {
    int16_t model;
    int lastFixed;  // addresses 0 to this one
  };
  for (const Case& c :
       {Case{model::sysmodel::Vortane, 0}, Case{model::sysmodel::Nuvelo, 5}, Case{model::sysmodel::Tarsen, 5}}) {
    Rig rig;
    ApplyModel(rig, c.model);
    for (int address = 0; address <= 6; ++address) {
      if (rig.env.prj.Modules[size_t(address)].Name == model::NotUsedName) rig.Module(address, 8);
      rig.Open(address);
      EXPECT_EQ(rig.view.Enabled(TxtName), address > c.lastFixed) << c.model << " address " << address;
    }
  }
  struct Boxes {
    int16_t model;
    int address;
    bool bistable, invert, function, remote;
  };
  const std::vector<Boxes> boxes = {
      {model::sysmodel::Vortane, 0, false, false, false, false},  // the remote control
      {model::sysmodel::Nuvelo, 0, false, false, false, false},
      {model::sysmodel::Nuvelo, 2, true, true, true, false},     // inputs 9 to 16: the remote bit only
      {model::sysmodel::Tarsen, 3, false, false, false, false},  // cleared at every open
      {model::sysmodel::Vortane, 6, true, true, true, true},
  };
  for (const Boxes& b : boxes) {
    Rig rig;
    ApplyModel(rig, b.model);
    if (rig.env.prj.Modules[size_t(b.address)].Name == model::NotUsedName) rig.Module(b.address, 8).OptionBits = 3;
    rig.Open(b.address);
    EXPECT_EQ(rig.view.Enabled(ChkBiStable), b.bistable) << b.model << " address " << b.address;
    EXPECT_EQ(rig.view.Enabled(ChkInvert), b.invert) << b.model << " address " << b.address;
    EXPECT_EQ(rig.view.Enabled(ChkFuncBut), b.function) << b.model << " address " << b.address;
    EXPECT_EQ(rig.view.Enabled(ChkFuncRC), b.remote) << b.model << " address " << b.address;
  }
  // No module goes where the set-up would clear it.
  Rig rig;
  ApplyModel(rig, model::sysmodel::Tarsen);
  rig.Module(6, 8);
  rig.Open(6);
  rig.Enter(TxtAddress, "3");
  EXPECT_EQ(rig.ed->CurAddress(), 6);
  EXPECT_EQ(rig.ui.beeps, 1);
}

TEST(TouchDefTypes, TheNameFollowsTheTypeUntilItIsGivenOne) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Interface", "Digital input interface (built-in)"},
      {"Digital input interface", "Digital input interface (built-in)"},
      {"Hall", "Hall"},
  };
  for (const auto& [before, after] : cases) {
    Rig rig;
    rig.Module(20, 9, before.c_str());
    rig.Open(20);
    rig.ChooseType(10);
    EXPECT_EQ(rig.ed->WorkModule().Name.RightTrimmed(), after);
    EXPECT_EQ(rig.view.texts[TxtName], after);
  }
  // An emptied name box gives the stored name back.
  Rig rig;
  rig.Module(20, 9, "Hall");
  rig.Open(20);
  rig.Enter(TxtName, "  ");
  EXPECT_EQ(rig.view.texts[TxtName], "Hall");
  rig.Enter(TxtName, "Porch");
  EXPECT_EQ(rig.ed->WorkModule().Name.RightTrimmed(), "Porch");
}

TEST(TouchDefAddress, TypedAddressesAreCheckedAsTheyAreLeft) {
  struct Case {
    std::string typed;
    C::Any focusTo;
    int address;
    int beeps;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"20", TxtName, 20, 0, false},                                    // its own address
      {"25", TxtName, 25, 0, false},                                    // free
      {"24.5", TxtName, 24, 0, false},                                  // halves go to the even neighbour
      {"abc", TxtName, 20, 1, false},                                   // address 0 holds the remote control
      {"300", CmdOK, 20, 0, true},                                      // out of range: shown again, no beep
      {"300", TxtName, 20, 0, false},  {"30", TxtName, 20, 1, false},   // in use
      {"30", CmdCancel, 20, 0, false},                                  // on the way to another button
      {"30", CmdOK, 20, 0, true},      {"100", TxtName, 20, 1, false},  // beyond the model
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.Module(20, 9);
    rig.Module(30, 9);
    rig.Open(20);
    rig.Enter(TxtAddress, c.typed, c.focusTo);
    EXPECT_EQ(rig.ed->CurAddress(), c.address) << c.typed << " to " << c.focusTo.ObjectName();
    EXPECT_EQ(rig.view.texts[TxtAddress], std::to_string(c.address));
    EXPECT_EQ(rig.ui.beeps, c.beeps) << c.typed << " to " << c.focusTo.ObjectName();
    EXPECT_EQ(rig.ed->InputRefused(), c.refused) << c.typed << " to " << c.focusTo.ObjectName();
  }
}

TEST(TouchDefAddress, OkRightAfterARefusedAddressBeepsOnceThenStores) {
  Rig rig;
  rig.Module(20, 9, "Hall");
  rig.Module(30, 9);
  rig.Open(20);
  rig.Enter(TxtName, "Porch");
  rig.Enter(TxtAddress, "30", CmdOK);
  EXPECT_FALSE(rig.Ok());
  EXPECT_EQ(rig.ui.beeps, 1);
  EXPECT_EQ(rig.env.prj.Modules[20].Name.RightTrimmed(), "Hall");
  EXPECT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[20].Name.RightTrimmed(), "Porch");
}

TEST(TouchDefAddress, ATwoSlotModuleMovesWithItsSecondHalf) {
  Rig rig;
  model::ModuleRecord& low = rig.Module(20, 30, "Inputs");
  low.Key[2].ShortFnc = {1, 0, 7, 255, 0};
  model::ModuleRecord& high = rig.Module(21, 31, "Inputs 9-16");
  high.Key[5].ShortFnc = {1, 0, 9, 255, 0};
  rig.Module(46, 9);
  rig.Open(20);
  // 45 is free but 46 is not.
  rig.ui.Expect("Wrong address: following address is in use: 46");
  rig.Enter(TxtAddress, "45");
  EXPECT_EQ(rig.ed->CurAddress(), 20);
  rig.Enter(TxtAddress, "40");
  ASSERT_EQ(rig.ed->CurAddress(), 40);
  ASSERT_TRUE(rig.Ok());
  const auto& mods = rig.env.prj.Modules;
  EXPECT_EQ(mods[40].Name.RightTrimmed(), "Inputs");
  EXPECT_EQ(mods[40].Key[2].ShortFnc.Load, 7);
  EXPECT_EQ(mods[41].Type, 31);
  EXPECT_EQ(mods[41].Key[5].ShortFnc.Load, 9);
  EXPECT_EQ(mods[20].Name, model::NotUsedName);
  EXPECT_EQ(mods[21].Name, model::NotUsedName);
  EXPECT_EQ(mods[21].Type, 0);

  // One address up: the new slots overlap the old ones.
  rig.Open(40);
  rig.Enter(TxtAddress, "41");
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(mods[41].Type, 30);
  EXPECT_EQ(mods[41].Key[2].ShortFnc.Load, 7);
  EXPECT_EQ(mods[42].Type, 31);
  EXPECT_EQ(mods[42].Key[5].ShortFnc.Load, 9);
  EXPECT_EQ(mods[40].Name, model::NotUsedName);
}

TEST(TouchDefAddress, ATwoSlotTypeChosenAfterAMoveNeedsTheNextSlotThere) {
  Rig rig;
  rig.Module(20, 30);
  rig.Module(21, 31);
  rig.Module(41, 9, "Porch");
  rig.Open(20);
  rig.ChooseType(9);  // single-slot: 40 will do
  rig.Enter(TxtAddress, "40");
  ASSERT_EQ(rig.ed->CurAddress(), 40);
  rig.ui.Expect("Wrong address: following address is in use: 41");
  rig.ChooseType(30);
  EXPECT_EQ(rig.ed->WorkModule().Type, 9);
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[41].Name.RightTrimmed(), "Porch");
  EXPECT_EQ(rig.env.prj.Modules[40].Type, 9);
}

TEST(TouchDefAddress, AModuleMayGoBackToItsOwnAddress) {
  Rig rig;
  rig.Module(20, 30);
  rig.Module(21, 31);
  rig.Open(20);
  rig.Enter(TxtAddress, "40");
  rig.Enter(TxtAddress, "20", CmdOK);
  EXPECT_EQ(rig.ed->CurAddress(), 20);
  EXPECT_FALSE(rig.ed->InputRefused());
  EXPECT_TRUE(rig.Ok());
}

TEST(TouchDefSecondHalf, AnExistingHalfGoesOnlyWhenTheUserAgreed) {
  // With functions on its keys it is asked for; No keeps the type.
  Rig rig;
  rig.Module(20, 30);
  rig.Module(21, 31).Key[1].ShortFnc = {1, 0, 2, 255, 0};
  rig.ui.Expect("Data will be lost!", Answer::No);
  rig.Open(20);
  rig.ChooseType(9);
  EXPECT_EQ(rig.ed->WorkModule().Type, 30);
  rig.ui.Expect("Data will be lost!", Answer::Yes);
  rig.ChooseType(9);
  EXPECT_EQ(rig.env.prj.Modules[21].Type, 31) << "not before OK";
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[21].Type, 0);

  // Holding nothing, it goes at OK without a question (nothing is lost), and stays on Cancel:
  // no second half is left without its main module.
  Rig quiet;
  quiet.Module(80, 30);
  quiet.Module(81, 31);
  quiet.Open(80);
  quiet.ChooseType(9);
  quiet.ed->Cancel();
  EXPECT_EQ(quiet.env.prj.Modules[81].Type, 31);
  quiet.Open(80);
  quiet.ChooseType(9);
  ASSERT_TRUE(quiet.Ok());
  EXPECT_EQ(quiet.env.prj.Modules[80].Type, 9);
  EXPECT_EQ(quiet.env.prj.Modules[81].Type, 0);
  EXPECT_EQ(quiet.env.prj.Modules[81].Name, model::NotUsedName);
  EXPECT_TRUE(quiet.ui.boxes.empty());

  // A comment or an engraving on the half is data too.
  for (const bool comment : {true, false}) {
    Rig texts;
    texts.Module(20, 30);
    model::KeyRecord& k = texts.Module(21, 31).Key[5];
    if (comment) k.Comment = "Garage";
    else k.EngraveBottom = "Garage";
    texts.ui.Expect("Data will be lost!", Answer::No);
    texts.Open(20);
    texts.ChooseType(9);
    EXPECT_EQ(texts.ed->WorkModule().Type, 30) << comment;
    texts.ui.VerifyDone();
  }

  // Agreed and then back to the two-slot type: the half stays.
  Rig back;
  back.Module(20, 30);
  back.Module(21, 31).Key[1].ShortFnc = {1, 0, 2, 255, 0};
  back.ui.Expect("Data will be lost!", Answer::Yes);
  back.Open(20);
  back.ChooseType(9);
  back.ChooseType(30);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.env.prj.Modules[21].Type, 31);
}

TEST(TouchDefScreen, AMovedScreenTakesItsRecordAlong) {
  Rig rig;
  rig.Module(5, model::itype::Palven);
  rig.Module(7, model::itype::Orvex);
  ASSERT_EQ(model::AllocatePalvenRecord(rig.env, 5), 1);
  ASSERT_EQ(model::AllocatePalvenRecord(rig.env, 7), 2);
  rig.env.prj.Palvens[1].RoomList.EntryFlags[0] = 3;  // the user's flags, to follow the record
  rig.Open(5);
  rig.Enter(TxtAddress, "9");
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.PalvenMap[5], 0);
  EXPECT_EQ(rig.env.prj.PalvenMap[9], 1);
  EXPECT_EQ(rig.env.prj.PalvenCount, 2);
  EXPECT_EQ(rig.env.prj.Palvens[1].RoomList.EntryFlags[0], 3);

  // A record that the new address got in this session stays; the old one goes.
  rig.openPalven = [&](int cur, int) { model::PreparePalvenRecord(rig.env, cur); };
  rig.Open(9);
  EXPECT_TRUE(rig.view.Shown(CmdPalven));
  rig.Enter(TxtAddress, "12");
  rig.ed->CmdPalven_Click();
  ASSERT_EQ(rig.env.prj.PalvenMap[12], 3);
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.PalvenMap[9], 0);
  EXPECT_EQ(rig.env.prj.PalvenMap[7], 1);
  EXPECT_EQ(rig.env.prj.PalvenMap[12], 2);
  EXPECT_EQ(rig.env.prj.PalvenCount, 2);
  EXPECT_NE(rig.env.prj.Palvens[2].RoomList.EntryFlags[0], 3);
}

TEST(TouchDefScreen, TheScreenButtonWaitsForItsHandler) {
  Rig rig;
  rig.Module(5, model::itype::TvInterface);
  rig.Open(5);
  EXPECT_FALSE(rig.view.Shown(CmdPalven));
  std::vector<std::pair<int, int>> opened;
  rig.openPalven = [&](int cur, int ld) { opened.push_back({cur, ld}); };
  rig.Open(5);
  EXPECT_TRUE(rig.view.Shown(FrmPalven) && rig.view.Shown(CmdPalven));
  rig.Enter(TxtAddress, "8");
  rig.ed->CmdPalven_Click();
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{8, 5}}));
  rig.ChooseType(8);
  EXPECT_FALSE(rig.view.Shown(FrmPalven));
}

TEST(TouchDefOk, OkStoresTheWorkingCopyAndTheIdCodeAndCancelDropsIt) {
  Rig rig;
  rig.Module(20, model::itype::Telephone, "Phone");
  rig.Open(20);
  rig.Enter(TxtName, "Line 1");
  rig.Type(TxtFonva, "1234");
  rig.Key(3);  // the typed code stays in the box
  EXPECT_EQ(rig.view.texts[TxtFonva], "1234");
  rig.ed->Cancel();
  EXPECT_EQ(rig.env.prj.Modules[20].Name.RightTrimmed(), "Phone");
  EXPECT_EQ(rig.env.prj.Options.IdCode[0], 0);

  rig.Open(20);
  rig.Enter(TxtName, "Line 1");
  rig.Type(TxtFonva, "1234");
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[20].Name.RightTrimmed(), "Line 1");
  const auto& o = rig.env.prj.Options;
  EXPECT_EQ(o.IdCode, (std::array<uint8_t, 7>{49, 50, 51, 52, 0, 0, 0}));
  EXPECT_EQ(o.IdCodeDigits, (std::array<uint8_t, 7>{4, 3, 2, 1, 0, 0, 0}));
}

TEST(TouchDefOk, TheIdCodeTakesDigitsOneToNineOnly) {
  for (char32_t c : {U'0', U'a', U' ', U'\b', U'\x16', U'\u0661'})
    EXPECT_FALSE(modules::IdCodeCharacter(c)) << uint32_t(c);
  for (char32_t c : {U'1', U'5', U'9'}) EXPECT_EQ(modules::IdCodeCharacter(c), c);
  // Stored as the box shows it, blanks trimmed: a code read from a file with a "0" keeps it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"123", "123"}, {"", ""}, {" 12 ", "12"}, {"1203", "1203"}, {"1234567", "123456"}};
  for (const auto& [shown, stored] : cases) EXPECT_EQ(modules::StoredIdCode(shown), stored) << shown;
  Rig rig;
  rig.env.prj.Options.IdCode = {49, 50, 0, 0, 0, 0, 0};
  rig.Module(20, model::itype::ChipcardReader);
  rig.Open(20);
  EXPECT_EQ(rig.view.texts[TxtFonva], "12");
  rig.Type(TxtFonva, "");
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Options.IdCode, (std::array<uint8_t, 7>{}));
  // The box shows what OK stores, even a code it would not take typed.
  rig.env.prj.Options.IdCode = {49, 48, 50, 0, 0, 0, 0};
  rig.Open(20);
  EXPECT_EQ(rig.view.texts[TxtFonva], "102");
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Options.IdCode, (std::array<uint8_t, 7>{49, 48, 50, 0, 0, 0, 0}));
  EXPECT_EQ(rig.env.prj.Options.IdCodeDigits, (std::array<uint8_t, 7>{2, 0, 1, 0, 0, 0, 0}));
}

TEST(TouchDefOk, AltSShowsTheSameButtonInTheNextSortOrder) {
  Rig rig;
  rig.env.SortMode = 2;
  rig.Module(20, model::itype::Beo);
  rig.Open(20);
  rig.Key(12);
  rig.ed->SortKey();
  EXPECT_EQ(rig.env.SortMode, 0);
  EXPECT_EQ(rig.ed->SelectedButton(), 12);
  EXPECT_EQ(rig.view.selectedTab[TabProp], 0);
}
