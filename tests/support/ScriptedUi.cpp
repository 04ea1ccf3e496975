/*
 * Answers message boxes in order from a queue of expected steps, and password prompts from a
 * second queue, recording each box and prompt as it comes.
 */
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace testsupport {

using platform::Answer;
using platform::Buttons;

ScriptedUi::~ScriptedUi() {
  // A test that already called VerifyDone is not checked a second time.
  if (!verified_) VerifyDone();
}

ScriptedUi& ScriptedUi::Expect(std::string textPart, Answer answer, std::function<void()> meanwhile) {
  script_.push_back({std::move(textPart), answer, std::move(meanwhile)});
  return *this;
}

void ScriptedUi::VerifyDone() {
  verified_ = true;
  for (const Step& s : script_) ADD_FAILURE() << "expected a message box containing \"" << s.textPart << "\"";
  script_.clear();
}

Answer ScriptedUi::MsgBox(const platform::Box& box) {
  boxes.push_back(box);
  if (!script_.empty()) {
    // The step is copied and removed before meanwhile runs, so meanwhile can queue further steps.
    Step s = script_.front();
    script_.pop_front();
    EXPECT_NE(box.text.find(s.textPart), std::string::npos)
        << "message box \"" << box.text << "\" does not contain \"" << s.textPart << "\"";
    // Meanwhile runs before the answer is returned, that is, while the box is still up.
    if (s.meanwhile) s.meanwhile();
    return s.answer;
  }
  // When lenient, an unscripted box passes and gets its default button.
  if (!lenient_) ADD_FAILURE() << "unexpected message box: \"" << box.text << "\"";
  return platform::DefaultAnswer(box);
}

std::optional<std::string> ScriptedUi::PromptPassword(const std::string& title, const std::string& prompt) {
  prompts.push_back(title + "|" + prompt);
  // An unqueued prompt fails the test and returns no password.
  if (passwords_.empty()) {
    ADD_FAILURE() << "unexpected password prompt: " << prompt;
    return std::nullopt;
  }
  auto p = passwords_.front();
  passwords_.pop_front();
  return p;
}

}  // namespace testsupport
