// The local mood editor's load, handlers and OK on in-memory controls, with the room box and
// the function rows they share with the other editors.
#include "editors/LocMoodEditor.h"

#include <gtest/gtest.h>

#include "MoodFixture.h"
#include "editors/RoomBox.h"
#include "model/Messages.h"
#include "support/ScriptedUi.h"

using editors::LocalMoodEdit;
using editorstest::Ref;
using model::FncRef;
using P = editors::RowPart;

namespace {

class MemoryLocalMood : public editors::LocalMoodView {
 public:
  explicit MemoryLocalMood(model::Env& env) : rows(env, editors::kLocalMoodRows) {
    rooms.onChange = [this] { editors::LocalMoodRoomChanged(*this); };
  }
  platform::ListControl& Rooms() override { return rooms; }
  platform::ListControl& Icons() override { return icons; }
  std::string Name() const override { return name; }
  void SetName(const std::string& n) override { name = n; }
  bool Toggle() const override { return toggle; }
  void SetToggle(bool on) override {
    if (on == toggle) return;
    toggle = on;
    editors::LocalMoodToggleClick(*this);
  }
  editors::FncSelector& Row(int i) override { return rows[i]; }
  void SetTotal(int i, const std::string& text) override { totals.at(size_t(i)) = text; }
  void SetRoomEditEnabled(bool on) override { roomEdit = on; }

  editorstest::EventList rooms, icons;
  std::string name;
  bool toggle = true;  // the box is ticked when the window is made
  editorstest::MemoryRows rows;
  std::array<std::string, 10> totals;
  bool roomEdit = true;
};

class LocalMood : public ::testing::Test {
 protected:
  LocalMood() { env.ui = &ui; }
  void Load(int16_t kind, int index, bool existing = true) {
    edit.kind = kind;
    edit.index = index;
    edit.existing = existing;
    editors::LoadLocalMood(env, view, edit);
  }
  bool Ok() {
    if (!editors::LocalMoodRoomGiven(env, view, edit)) return false;
    editors::StoreLocalMood(env, view, edit);
    return true;
  }

  testsupport::ScriptedUi ui;
  model::Env env = editorstest::MoodEnv();
  MemoryLocalMood view{env};
  LocalMoodEdit edit;
};

// Ten rows of distinct references, each one its row can show, and every other field set.
template <class Rec>
void FillMood(Rec& rec, int16_t kind) {
  const int d = kind == model::fnc::TimedLocalMood ? 15 : 0;  // delays count only in a timed mood
  rec.MemberFnc = {Ref(1, 0, 2, 0, d),       Ref(2, 0x53, 1, 127, 2 * d), Ref(3, 0, 1, 255, 3 * d),
                   Ref(5, 0, 1, 0, 4 * d),   Ref(7, 0, 0, 255, 5 * d),    Ref(8, 0, 6, 0, 6 * d),
                   Ref(9, 0, 2, 255, 7 * d), Ref(10, 0, 0, 255, 8 * d),   Ref(54, 0, 0, 0, 9 * d),
                   Ref(15, 0, 2, 255, 480)};
  rec.Toggle = 1;
  rec.Name = "Evening with a name that is forty-nine characters";
  rec.Room = 2;
  rec.Icon = model::icon::Mood;
}

TEST_F(LocalMood, OkStoresEveryFieldItLoadedForBothKinds) {
  FillMood(env.prj.LocalMoods[5], model::fnc::LocalMood);
  FillMood(env.prj.TimedLocalMoods[4], model::fnc::TimedLocalMood);
  for (auto [kind, index] : {std::pair<int16_t, int>{8, 5}, {9, 4}}) {
    MemoryLocalMood v(env);
    edit = {};
    edit.kind = kind;
    edit.index = index;
    edit.existing = true;
    editors::LoadLocalMood(env, v, edit);
    EXPECT_EQ(v.name, "Evening with a name that is forty-nine characters");
    EXPECT_TRUE(v.toggle);
    ASSERT_TRUE(editors::LocalMoodRoomGiven(env, v, edit));
    const model::LocalMoodRecord beforeLocal = env.prj.LocalMoods[5];
    const model::TimedLocalMoodRecord beforeTimed = env.prj.TimedLocalMoods[4];
    editors::StoreLocalMood(env, v, edit);
    EXPECT_EQ(env.prj.LocalMoods[5], beforeLocal) << kind;
    EXPECT_EQ(env.prj.TimedLocalMoods[4], beforeTimed) << kind;
  }
}

TEST_F(LocalMood, RowsWithoutAFunctionAreDroppedOnOk) {
  auto& mood = env.prj.LocalMoods[5];
  mood.Name = "Dinner";
  mood.MemberFnc[2] = Ref(15, 0, 2, 255);
  mood.MemberFnc[5] = Ref(1, 0, 1, 0);
  mood.MemberFnc[9] = Ref(3, 0, 1, 255);
  Load(8, 5);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(mood.MemberFnc[0], Ref(15, 0, 2, 255));
  EXPECT_EQ(mood.MemberFnc[1], Ref(1, 0, 1, 0));
  EXPECT_EQ(mood.MemberFnc[2], Ref(3, 0, 1, 255));
  for (size_t i = 3; i < 10; ++i) EXPECT_EQ(mood.MemberFnc[i], FncRef()) << i;

  // A row set to none by the user goes too; with all ten empty the mood has no function.
  for (int i : {2, 5, 9}) view.rows.row(i).Choose(P::CboFnc, 0);
  ASSERT_TRUE(Ok());
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(mood.MemberFnc[i].Fnc, 0) << i;
}

TEST_F(LocalMood, TotalsOfTheDelaysRunAlongTheRowsOfATimedMood) {
  struct Case {
    std::vector<int16_t> delays;
    std::vector<std::string> totals;
  } cases[] = {
      {{10, 0, 5}, {"10 s", "10 s", "15 s", "15 s", "15 s", "15 s", "15 s", "15 s", "15 s", "15 s"}},
      // Ten times the longest delay needs more than 16 bits.
      {std::vector<int16_t>(10, 7200),
       {"7200 s", "14400 s", "21600 s", "28800 s", "36000 s", "43200 s", "50400 s", "57600 s", "64800 s", "72000 s"}},
  };
  auto& mood = env.prj.TimedLocalMoods[3];
  for (const Case& c : cases) {
    mood = {};
    mood.Name = "Wake";
    for (size_t i = 0; i < c.delays.size(); ++i) mood.MemberFnc[i] = Ref(1, 0, 1, 255, c.delays[i]);
    MemoryLocalMood v(env);
    edit = {9, 3, true};
    editors::LoadLocalMood(env, v, edit);
    EXPECT_EQ(std::vector<std::string>(v.totals.begin(), v.totals.end()), c.totals);
  }

  // A delay stepped down by 15 seconds shows in the totals from its row on.
  Load(9, 3);
  view.rows[4].DelayUpDown(false);
  editors::UpdateTotalDelay(env, view);
  EXPECT_EQ(view.totals[3], "28800 s");
  EXPECT_EQ(view.totals[4], "35985 s");
  EXPECT_EQ(view.totals[9], "71985 s");

  // The mark is the language's.
  env.prj.Options.LanguageBase = model::lang::Hungarian;
  editors::UpdateTotalDelay(env, view);
  EXPECT_EQ(view.totals[9], "71985 mp");
}

TEST_F(LocalMood, TheToggleBoxReachesEveryRowsLevelList) {
  auto& mood = env.prj.LocalMoods[5];
  mood.Name = "Dinner";
  mood.Toggle = 0;
  mood.MemberFnc[0] = Ref(1, 0, 1, 255);
  Load(8, 5);
  // Unticked at load: a switch offers On and Off, not the alternating pair.
  EXPECT_FALSE(view.toggle);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(view.rows[i].State().TargetOpt, 0) << i;
  EXPECT_EQ(view.rows.row(0).list(P::CboLvl).Texts(), (std::vector<std::string>{"On", "Off"}));
  view.SetToggle(true);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(view.rows[i].State().TargetOpt, 1) << i;
  EXPECT_EQ(view.rows.row(0).list(P::CboLvl).Texts(), (std::vector<std::string>{"On/Off", "Off/Off"}));
  EXPECT_EQ(view.rows.row(0).SelectedData(P::CboLvl), 255);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(mood.Toggle, 1);
  EXPECT_EQ(mood.MemberFnc[0], Ref(1, 0, 1, 255));
}

TEST_F(LocalMood, ANewMoodWithoutARoomIsRefused) {
  for (auto& room : env.prj.Rooms) room.Name = "";
  auto& mood = env.prj.LocalMoods[9];
  mood.Name = "LMD 9";
  Load(8, 9, false);
  EXPECT_EQ(view.rooms.ListIndex(), -1);
  ui.Expect("Enter Room");
  EXPECT_FALSE(Ok());
  EXPECT_EQ(ui.boxes.at(0).title, std::nullopt);  // the program's own title
  EXPECT_EQ(ui.boxes.at(0).buttons, platform::Buttons::OK);
  EXPECT_EQ(mood.Name.RightTrimmed(), "LMD 9");
}

// A room, an icon or a row item that no longer exists is shown with nothing selected and stored
// back as it was; the user's choice replaces it.
TEST_F(LocalMood, StoredReferencesToWhatIsGoneAreKeptUntilChanged) {
  auto& mood = env.prj.LocalMoods[5];
  mood.Name = "Dinner";
  mood.Room = 7;                             // no such room
  mood.Icon = model::icon::MotorPower;       // not offered to moods
  mood.MemberFnc[0] = Ref(15, 0, 9, 0, 3);   // a flag that is gone
  mood.MemberFnc[1] = Ref(12, 4, 1, 17, 2);  // a kind a mood row does not offer
  mood.MemberFnc[2] = Ref(1, 0, 2, 0);
  const model::LocalMoodRecord before = mood;
  Load(8, 5);
  EXPECT_EQ(view.rooms.ListIndex(), -1);
  EXPECT_EQ(view.icons.ListIndex(), -1);
  EXPECT_EQ(view.rows.row(0).SelectedData(P::CboFnc), 15);
  EXPECT_EQ(view.rows.row(0).list(P::CboLoad).ListIndex(), -1);
  EXPECT_EQ(view.rows.row(1).list(P::CboFnc).ListIndex(), -1);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(mood, before);

  view.rows.row(0).Choose(P::CboLoad, 15 * 256 + 2);
  view.rows.row(1).Choose(P::CboFnc, 1);
  view.rows.row(1).Choose(P::CboLoad, 1 * 256 + 1);
  view.rooms.SetListIndex(1);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(mood.MemberFnc[0], Ref(15, 0, 2, 0, 3));  // the stored level stays with the item picked
  EXPECT_EQ(mood.MemberFnc[1], Ref(1, 0, 1, 255, 2));
  EXPECT_EQ(mood.Room, 1);
  EXPECT_EQ(mood.Icon, model::icon::MotorPower);

  // A delay changed on such a row goes with the reference kept.
  auto& timed = env.prj.TimedLocalMoods[3];
  timed.Name = "Wake";
  timed.MemberFnc[0] = Ref(15, 0, 9, 0, 30);
  Load(9, 3);
  view.rows[0].DelayUpDown(true);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(timed.MemberFnc[0], Ref(15, 0, 9, 0, 45));
}

TEST_F(LocalMood, RoomEditIsOffForRoomZeroAndNewAndEditRefillTheRoomBox) {
  auto& mood = env.prj.LocalMoods[5];
  mood.Name = "Dinner";
  mood.Room = 0;
  Load(8, 5);
  EXPECT_FALSE(view.roomEdit);
  view.rooms.SetListIndex(2);
  EXPECT_TRUE(view.roomEdit);

  int edits = 0;
  bool cancelled = true;
  editors::RoomEditors rooms{[this] {
                               env.prj.Rooms[7].Name = "Attic";
                               return 7;
                             },
                             [&](int room) {
                               ++edits;
                               env.prj.Rooms[size_t(room)].Name = "Big hall";
                               return cancelled;
                             }};
  editors::RoomEditClick(env, view.rooms, rooms);  // cancelled: the box stays as it was
  EXPECT_EQ(view.rooms.Texts()[2].find("Big hall"), std::string::npos);
  cancelled = false;
  editors::RoomEditClick(env, view.rooms, rooms);
  EXPECT_NE(view.rooms.Texts()[2].find("Big hall"), std::string::npos);
  EXPECT_EQ(view.rooms.ItemData(view.rooms.ListIndex()) & 255, 2);
  editors::RoomNewClick(env, view.rooms, rooms);
  EXPECT_EQ(view.rooms.ItemData(view.rooms.ListIndex()) & 255, 7);
  EXPECT_EQ(edits, 2);
  ASSERT_TRUE(Ok());
  EXPECT_EQ(mood.Room, 7);
}

}  // namespace
