#pragma once
// The one QApplication of a window test program, made on first use, and the lookup of a
// control by its name. The application ends with the tests, before the exit handlers: Qt's own
// statics created after it would otherwise be gone when it is destroyed.
#include <gtest/gtest.h>

#include <QApplication>

namespace testsupport {

inline QApplication*& TestApplicationSlot() {
  static QApplication* app = nullptr;
  return app;
}

class TestApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    delete TestApplicationSlot();
    TestApplicationSlot() = nullptr;
  }
};

inline const auto* const kTestApplicationEnvironment = ::testing::AddGlobalTestEnvironment(
    new TestApplicationEnvironment);

inline QApplication& App() {
  static int argc = 1;
  static char arg0[] = "test";
  static char* argv[] = {arg0, nullptr};
  if (!TestApplicationSlot()) TestApplicationSlot() = new QApplication(argc, argv);
  return *TestApplicationSlot();
}

// The child control of that object name; a missing one fails the test.
template <class T>
T* Child(QObject& parent, const QString& name) {
  T* c = parent.findChild<T*>(name);
  EXPECT_TRUE(c) << name.toStdString();
  return c;
}

}  // namespace testsupport
