/*
 * Loads a local mood or a timed local mood into the view's boxes and rows, and writes it back on
 * OK. Both directions go through WithRecord, which picks the record list by kind and passes that
 * record to the lambda. Loading fills and preselects the room and icon boxes before
 * LocalMoodRoomChanged reads them, and only then binds the rows. StoreLocalMood builds a
 * value-initialised record and assigns it whole, so any field it does not set takes its default
 * value.
 */
#include "editors/LocMoodEditor.h"

#include <array>
#include <type_traits>

#include "editors/EditorRows.h"
#include "editors/RoomBox.h"
#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace editors {
namespace {

// Both kinds keep the same fields, in another order.
template <class Prj, class F>
void WithRecord(Prj& prj, int16_t kind, int index, F&& f) {
  // For a kind other than the two mood codes the lambda never runs; an index out of range throws
  // from at().
  if (kind == model::fnc::LocalMood) f(prj.LocalMoods.at(size_t(index)));
  else if (kind == model::fnc::TimedLocalMood) f(prj.TimedLocalMoods.at(size_t(index)));
}

}  // namespace

void LoadLocalMood(const model::Env& env, LocalMoodView& view, LocalMoodEdit& edit) {
  WithRecord(env.prj, edit.kind, edit.index, [&](const auto& rec) {
    view.SetName(std::string(rec.Name.RightTrimmed()));
    edit.room = rec.Room;
    edit.icon = rec.Icon;
    LoadRoomIconBoxes(env, edit.kind, view.Rooms(), view.Icons(), rec.Room, rec.Icon, edit.existing);
    // Runs after the boxes are filled, so the Edit button follows the preselected room; with
    // nothing selected the button keeps its current state.
    LocalMoodRoomChanged(view);
    BindRows(RowsOf<kLocalMoodRows>(view), edit.kind, rec.MemberFnc);
    // The box starts ticked; any other stored value than 1 clears it and so reaches the rows.
    view.SetToggle(rec.Toggle == 1);
  });
  // Only the timed kind shows totals, and this runs after the rows are bound so that it sums the
  // loaded delays.
  if (edit.kind == model::fnc::TimedLocalMood) UpdateTotalDelay(env, view);
}

void LocalMoodToggleClick(LocalMoodView& view) {
  const int16_t on = view.Toggle() ? 1 : 0;
  for (int i = 0; i < kLocalMoodRows; ++i) view.Row(i).SetTargetOpt(on);
}

void UpdateTotalDelay(const model::Env& env, LocalMoodView& view) {
  // Ten delays of up to 7200 seconds go beyond 16 bits.
  const std::string mark = " " + model::GetMsg(env, msg::SecondMark);
  int32_t total = 0;
  for (int i = 0; i < kLocalMoodRows; ++i) {
    // A running sum: delays of 5, 10 and 0 show 5, 15 and 15 seconds beside rows 0 to 2.
    total += view.Row(i).Delay();
    view.SetTotal(i, std::to_string(total) + mark);
  }
}

void LocalMoodRoomChanged(LocalMoodView& view) {
  if (view.Rooms().ListIndex() >= 0) view.SetRoomEditEnabled(RoomEditAllowed(view.Rooms()));
}

bool LocalMoodRoomGiven(model::Env& env, LocalMoodView& view, const LocalMoodEdit& edit) {
  // An existing mood passes even with nothing selected, because StoreLocalMood then keeps its
  // stored room through ChosenOr.
  if (view.Rooms().ListIndex() >= 0 || edit.existing) return true;
  model::MsgBox(env, model::GetMsg(env, msg::EnterRoom));
  return false;
}

void StoreLocalMood(model::Env& env, LocalMoodView& view, const LocalMoodEdit& edit) {
  const std::string name = view.Name();
  WithRecord(env.prj, edit.kind, edit.index, [&](auto& stored) {
    std::remove_reference_t<decltype(stored)> rec{};
    rec.Name = name;
    rec.Room = ChosenOr(view.Rooms(), edit.room);
    // A new mood with no icon selected stores icon 0 rather than its working value.
    rec.Icon = ChosenOr(view.Icons(), edit.existing ? edit.icon : 0);
    rec.Toggle = view.Toggle() ? 1 : 0;
    PackRows(RowsOf<kLocalMoodRows>(view), rec.MemberFnc);
    // Assigned only after every field is set, so the stored record changes in one step.
    stored = rec;
  });
}

}  // namespace editors
