#pragma once
// The one QApplication of a window test program, made on first use. It ends with the tests,
// before the exit handlers: Qt's own statics created after it would otherwise be gone when it
// is destroyed.
#include <gtest/gtest.h>

#include <QApplication>

namespace testsupport {

inline QApplication*& AppSlot() {
  static QApplication* app = nullptr;
  return app;
}

inline QApplication& App() {
  struct Teardown : ::testing::Environment {
    void TearDown() override {
      delete AppSlot();
      AppSlot() = nullptr;
    }
  };
  static int argc = 1;
  static char arg0[] = "test";
  static char* argv[] = {arg0, nullptr};
  if (!AppSlot()) {
    static const bool registered = (::testing::AddGlobalTestEnvironment(new Teardown), true);
    (void)registered;
    AppSlot() = new QApplication(argc, argv);
  }
  return *AppSlot();
}

}  // namespace testsupport
