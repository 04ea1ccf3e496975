#pragma once
// The name frame of the mood editors: the room box with its New and Edit buttons and the icon
// box, with their labels (`LblRoom`, `CmbRoom`, `CmdRoomNew`, `CmdRoomEdit`, `LblLoad`,
// `CmbIcon`), and the name box (`LblOutpName`, `TxtName`), placed in twips. New and Edit open
// the room editor through the dispatcher.
#include <QObject>
#include <functional>

#include "editors/FormInteractie.h"
#include "editors/RoomBox.h"
#include "model/Env.h"
#include "platform/qt/QtControls.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace editors {

class RoomIconControls : public QObject {
 public:
  struct Place {
    int labelTop, top;
    int roomLeft, roomWidth;
    int iconLeft, iconWidth;
  };
  RoomIconControls(FormInteractie& dispatcher, QWidget& frame, const Place& at);

  platform::ListControl& Rooms() { return rooms_; }
  platform::ListControl& Icons() { return icons_; }
  void SetRoomEditEnabled(bool enabled);
  // A room selected, by the user or from code.
  std::function<void()> onRoomChanged;

 private:
  FormInteractie& dispatcher_;
  QComboBox* cmbRoom_;
  QComboBox* cmbIcon_;
  QPushButton* cmdRoomEdit_;
  platform::ComboList rooms_;
  platform::ComboList icons_;
};

// The name box with its label above it; 50 characters can be typed, a longer text is kept.
QLineEdit* MakeNameBox(const model::Env& env, QWidget& frame, int left, int width);

}  // namespace editors
