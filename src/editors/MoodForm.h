#pragma once
// What the mood and condition editors (FrmLocMood, FrmGenMood, FrmCond) are built of: a mood's
// window opened with its name frame at the top (its room, icon and name), and the function rows
// one under another. Each window builds the rest in its own order, which is its focus order.
#include <QGroupBox>
#include <QLineEdit>
#include <array>
#include <cstddef>
#include <functional>

#include "editors/EditorWidgets.h"
#include "editors/FncSelectorRow.h"
#include "editors/FormInteractie.h"
#include "editors/RoomIconControls.h"
#include "platform/qt/FormWidgets.h"
#include "ui/Twips.h"

namespace editors {

// The rows' top in their container and their pitch, in twips.
inline constexpr int kFunctionRowsTop = 360, kFunctionRowStep = 480;
// The width of a mood's window: the rows' frame or page 180 in from each side.
inline constexpr int kMoodFormWidth = kFncRowRight + 480;

// Rows 0 to N-1 in `container`, their New and Edit through the dispatcher; `beside` (when
// given) builds what stands beside a row right after the row, so that it comes next in the focus
// order.
template <size_t N>
void MakeFunctionRows(FormInteractie& dispatcher, QWidget& container, std::array<FncSelectorRow*, N>& rows,
                      const std::function<void(int row, FncSelectorRow&)>& beside = nullptr) {
  for (size_t i = 0; i < N; ++i) {
    const int row = int(i);
    rows[i] = new FncSelectorRow(dispatcher.Context().env, container, row, kFunctionRowsTop + kFunctionRowStep * row,
                                 &dispatcher);
    if (beside) beside(row, *rows[i]);
  }
}

// A mood's name frame: the room and icon boxes with the room's New and Edit, and the name box.
struct MoodNameFrame {
  QGroupBox* frame;
  RoomIconControls* roomIcon;
  QLineEdit* name;
};

// Opens a mood's window: named by its id, of a mood's width and `height` twips, with its name
// frame `frame` at the top, whose name box is `nameWidth` twips wide.
template <class Window, class Form>
MoodNameFrame OpenMoodForm(Window& window, FormInteractie& dispatcher, platform::WindowId<Form> id, int height,
                           platform::Control<Form, platform::kind::Frame> frame, int nameWidth) {
  platform::Named(&window, id);
  window.setFixedSize(ui::Px(kMoodFormWidth), ui::Px(height));
  auto* box = MakeControl<QGroupBox>(&window, frame, 120, 60, 10815, 1035);
  auto* roomIcon = new RoomIconControls(dispatcher, *box, {240, 480, 300, 1755, 2880, 1695});
  return {box, roomIcon, MakeNameBox(dispatcher.Context().env, *box, 4800, nameWidth)};
}

}  // namespace editors
