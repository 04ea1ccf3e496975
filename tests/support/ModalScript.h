#pragma once
// Drives the modal windows a test opens: each window shown gets the next scripted step, and a
// window that nothing was scripted for fails the test.
#include <gtest/gtest.h>

#include <QDialog>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/Modal.h"

namespace testsupport {

class ModalScript {
 public:
  using Step = std::function<void(QDialog&)>;

  ModalScript() {
    platform::SetModalHandler([this](QDialog& d) {
      shown.push_back(d.objectName().toStdString());
      if (steps_.empty()) {
        ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
        return int(QDialog::Rejected);
      }
      Step step = std::move(steps_.front());
      steps_.pop_front();
      step(d);
      return d.result();
    });
  }
  ~ModalScript() { platform::SetModalHandler(nullptr); }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // The next window opened gets this step.
  void Then(Step step) { steps_.push_back(std::move(step)); }
  bool AllShown() const { return steps_.empty(); }

  std::vector<std::string> shown;  // object names of the windows, in the order they opened

 private:
  std::deque<Step> steps_;
};

}  // namespace testsupport
