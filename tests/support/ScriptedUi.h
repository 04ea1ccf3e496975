#pragma once
// A Ui double that records every box and answers it from a script. A box the test did not
// expect fails the test; so does an expected box that never came.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Ui.h"

namespace testsupport {

class ScriptedUi : public platform::Ui {
 public:
  ~ScriptedUi() override;

  // The next box must contain `textPart` (empty: any text) and gets `answer`; `meanwhile` runs
  // while it is up (what another program does then).
  ScriptedUi& Expect(std::string textPart, platform::Answer answer = platform::Answer::OK,
                     std::function<void()> meanwhile = {});
  // Every box is accepted and answered with its default button (for tests that do not care).
  ScriptedUi& AnswerAllWithDefault() {
    lenient_ = true;
    return *this;
  }
  ScriptedUi& QueuePassword(std::optional<std::string> password) {
    passwords_.push_back(std::move(password));
    return *this;
  }
  // Checks that every expected box came; called by the destructor too.
  void VerifyDone();

  platform::Answer MsgBox(const platform::Box& box) override;
  std::optional<std::string> PromptPassword(const std::string& title, const std::string& prompt) override;
  void Beep() override { ++beeps; }
  void SetBusy(bool busy) override { busy ? ++busyDepth : --busyDepth; }

  std::vector<platform::Box> boxes;
  std::vector<std::string> prompts;
  int beeps = 0;
  int busyDepth = 0;

 private:
  struct Step {
    std::string textPart;
    platform::Answer answer;
    std::function<void()> meanwhile;
  };
  std::deque<Step> script_;
  std::deque<std::optional<std::string>> passwords_;
  bool lenient_ = false;
  bool verified_ = false;
};

}  // namespace testsupport
