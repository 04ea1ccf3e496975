#pragma once
// An event filter that lets the control handle an event first and then acts on what the event did
// (the row it made current, the section it selected). `Pass` delivers the event to the control
// at once; the filter sees that delivery and must let it through (`Passing`).
#include <QApplication>
#include <QObject>

namespace platform {

class PassOnFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool Passing() const { return passing_; }
  void Pass(QObject* o, QEvent* e) {
    passing_ = true;
    QApplication::sendEvent(o, e);
    passing_ = false;
  }

 private:
  bool passing_ = false;
};

}  // namespace platform
