/*
 * Builds a frame's room and icon boxes, with their labels and the room's New and Edit buttons,
 * from the twip positions the Place gives. The buttons are wired to RoomNewClick and
 * RoomEditClick, which work on list adapters over the two boxes. Changes in the room box are
 * passed on to onRoomChanged. MakeNameBox adds a name label and box to the same frame.
 */
#include "editors/RoomIconControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editors/EditorWidgets.h"
#include "model/Codes.h"

namespace editors {

namespace {
constexpr int kButton = 285;
constexpr int kBoxHeight = 315;
constexpr int kLabelHeight = 255;
}  // namespace

RoomIconControls::RoomIconControls(FormInteractie& dispatcher, QWidget& frame, const Place& at)
    : QObject(&frame),
      dispatcher_(dispatcher),
      cmbRoom_(MakeControl<QComboBox>(&frame, NameOf(kRoomList), at.roomLeft, at.top, at.roomWidth, kBoxHeight)),
      cmbIcon_(MakeControl<QComboBox>(&frame, NameOf(kIconList), at.iconLeft, at.top, at.iconWidth, kBoxHeight)),
      cmdRoomEdit_(nullptr),
      rooms_(*cmbRoom_, dispatcher.Context().env.codePage),
      icons_(*cmbIcon_, dispatcher.Context().env.codePage) {
  MakeControl<QLabel>(&frame, NameOf(kRoomLabel), at.roomLeft, at.labelTop, at.roomWidth, kLabelHeight);
  MakeControl<QLabel>(&frame, NameOf(kIconLabel), at.iconLeft, at.labelTop, at.iconWidth, kLabelHeight);
  // The New button starts 15 twips right of the room box, and Edit sits 300 further on, leaving 15
  // twips between the two 285-wide buttons.
  const int left = at.roomLeft + at.roomWidth + 15;
  auto* cmdNew = MakeControl<QPushButton>(&frame, NameOf(kRoomNewButton), left, at.top, kButton, kButton);
  cmdNew->setText("+");
  cmdRoomEdit_ = MakeControl<QPushButton>(&frame, NameOf(kRoomEditButton), left + 300, at.top, kButton, kButton);
  cmdRoomEdit_->setText("...");
  // Tab goes as the frame reads: the room, its buttons beside it, then the icon.
  QWidget::setTabOrder(cmdRoomEdit_, cmbIcon_);
  const RoomEditors editors{
      [this] {
        // The name the room editor fills in is not used; only the returned index matters.
        std::string name;
        return dispatcher_.NewFunctionDialog(model::fnc::Room, name);
      },
      [this](int room) { return dispatcher_.EditFunctionDialog(model::fnc::Room, int16_t(room)); }};
  model::Env& env = dispatcher.Context().env;
  // env is captured by reference, so the dispatcher's Env must outlive these controls; editors is
  // captured by value in each lambda.
  connect(cmdNew, &QPushButton::clicked, this, [this, &env, editors] { RoomNewClick(env, rooms_, editors); });
  connect(cmdRoomEdit_, &QPushButton::clicked, this, [this, &env, editors] { RoomEditClick(env, rooms_, editors); });
  // onRoomChanged is read at each change, so it can be set after construction; while it is unset,
  // changes do nothing.
  connect(cmbRoom_, &QComboBox::currentIndexChanged, this, [this] {
    if (onRoomChanged) onRoomChanged();
  });
}

QLineEdit* MakeNameBox(const model::Env& env, QWidget& frame, int left, int width) {
  MakeControl<QLabel>(&frame, NameOf(kNameLabel), left, 240, width, kLabelHeight);
  auto* name = MakeControl<QLineEdit>(&frame, NameOf(kNameBox), left, 480, width, kBoxHeight);
  platform::LimitStoredText(*name, env.codePage, 50, env.ui);
  return name;
}

// Relies on the constructor having set cmdRoomEdit_.
void RoomIconControls::SetRoomEditEnabled(bool enabled) { cmdRoomEdit_->setEnabled(enabled); }

}  // namespace editors
