#pragma once
// The one application object of a window test program, and finding a window's controls by name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

namespace testsupport {

inline QApplication*& AppPointer() {
  static QApplication* app = nullptr;
  return app;
}

// The application ends with the tests, before the exit handlers: Qt's own statics created
// after it would otherwise be gone when it is destroyed.
class QtAppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete AppPointer();
    AppPointer() = nullptr;
  }
};
inline const bool kQtAppEnvironment = (::testing::AddGlobalTestEnvironment(new QtAppEnvironment), true);

inline QApplication& App() {
  static int argc = 1;
  static char arg0[] = "test";
  static char* argv[] = {arg0, nullptr};
  if (!AppPointer()) AppPointer() = new QApplication(argc, argv);
  return *AppPointer();
}

// The child control of that objectName; a missing one fails the test.
template <class T>
T* Child(QObject& parent, const QString& name) {
  T* c = parent.findChild<T*>(name);
  EXPECT_TRUE(c) << name.toStdString();
  return c;
}

}  // namespace testsupport
