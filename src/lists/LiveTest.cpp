#include "lists/LiveTest.h"

#include <utility>

#include "link/PortOpen.h"
#include "link/Vantorix.h"
#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/ValueFields.h"
#include "model/Codes.h"
#include "model/ValueText.h"
#include "ui/Settings.h"

namespace lists {

namespace fnc = model::fnc;

int16_t VantorixCalls::FunctionLog(int16_t fnc, int16_t state) { return v_.FunctionLog(fnc, state); }

int16_t VantorixCalls::FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) {
  return v_.FunctionSet(fnc, opt, item, state);
}

int16_t VantorixCalls::FunctionGet(int16_t fnc, int16_t item) { return v_.FunctionGet(fnc, item); }

Reopened VantorixCalls::Reopen() {
  Reopened r;
  // Through a modem the port is the modem's: the live link leaves it closed (LiveTest says why).
  if (env_.prj.Modem.ModemUsed) {
    v_.EndComm();
    return r;
  }
  if (ports_) ui::FollowPresentPort(env_, ports_);
  r.opened = v_.InitComm(env_.IniComPort, int16_t(env_.prj.Options.LinkBaudrate)) == comm::live::Ok;
  if (const std::optional<platform::SerialPortError>& e = v_.OpenError(); e && !r.opened) {
    r.error = e->code();
    r.why = comm::PortErrorText(env_, *e);
  }
  return r;
}

std::string VantorixCalls::Place() { return comm::PortPlace(env_.IniComPort, v_.DeviceName()); }

bool IsTestable(int fnc) {
  switch (fnc) {
    case fnc::Switch:
    case fnc::Dimming:
    case fnc::Process:
    case fnc::Motor:
    case fnc::LocalMood:
    case fnc::TimedLocalMood:
    case fnc::GeneralMood:
    case fnc::Flag:
    case fnc::Message:
    case fnc::MotorUpDown:
    case fnc::Condition: return true;
    default: return false;
  }
}

void LiveTest::SetNewOCXFnc(int fnc, int opt, int item) {
  // Each send runs the event loop: a selection handled under it waits until the send is done.
  if (sending_) {
    pending_ = Target{fnc, opt, item};
    return;
  }
  Sends([&] { Point(fnc, opt, item); });
}

void LiveTest::Sends(const std::function<void()>& run) {
  sending_ = true;
  run();
  while (pending_) {
    const Target t = *std::exchange(pending_, std::nullopt);
    Point(t.fnc, t.opt, t.item);
  }
  sending_ = false;
}

void LiveTest::Command(const std::function<void(bool again)>& sends) {
  if (!link_) return;
  // The live link speaks to a unit on a cable; through a modem its frames would go to the modem,
  // and nothing is sent.
  if (env_.prj.Modem.ModemUsed) {
    PortDown();
    view_.portLost = false;
    // The port is not opened, so it is named by its number alone.
    view_.portProblem = comm::LiveLinkByCableOnlyText(env_, comm::PortPlace(env_.IniComPort, {}));
    return;
  }
  portFailed_ = unanswered_ = false;
  sends(false);
  if (!portFailed_) {
    view_.portLost = false;
    view_.portProblem.clear();
    if (unanswered_) UnitSilent();
    return;
  }
  // A port that went (an adapter unplugged) stays dead until it is opened again, and the unit
  // found there is asked again for the reports. A port whose device went is lost; one that does
  // not open for another reason, or never did, says why where the port gives a reason.
  const Reopened r = link_->Reopen();
  if (!r.opened) {
    const bool gone = !r.error || *r.error == platform::PortError::NoSuchPort ||
                      *r.error == platform::PortError::NoPorts;
    view_.portLost = portWasOpen_ && gone;
    view_.portProblem = view_.portLost ? std::string() : r.why;
    PortDown();
    return;
  }
  portWasOpen_ = true;
  portFailed_ = unanswered_ = false;
  sends(true);
  view_.portLost = portFailed_;
  view_.portProblem.clear();
  if (portFailed_) PortDown();
  else if (unanswered_) UnitSilent();
}

// The port is there, but the unit on it is off, or not at the end of its cable, or at another
// speed: the panel says so and what to check, where it would wait in silence.
void LiveTest::UnitSilent() {
  PortDown();
  view_.portProblem = model::FillIn(model::InUtf8(env_, model::GetMsg(env_, msg::TheCentralUnitDoesNotAnswerOn)),
                                    {link_->Place(), std::to_string(env_.prj.Options.LinkBaudrate)});
}

// Whatever the panel showed of the unit is no longer known.
void LiveTest::PortDown() {
  view_.waiting = true;
  view_.state.clear();
}

void LiveTest::PortLost() {
  portWasOpen_ = true;
  view_.portLost = true;
  view_.portProblem.clear();
  PortDown();
}

void LiveTest::Call(const std::function<int16_t()>& send) {
  if (portFailed_) return;
  const int16_t r = send();
  if (r == comm::live::PortFailed) portFailed_ = true;
  else if (r != comm::live::Busy) portWasOpen_ = true;
  if (r != comm::live::Busy) unanswered_ = r == comm::live::NoAck;
}

// The unit's log commands are sent twice, as the unit may miss the first after a switch.
void LiveTest::Log(int fnc, int16_t on) {
  for (int i = 0; i < 2; ++i) Call([&] { return link_->FunctionLog(int16_t(fnc), on); });
}

void LiveTest::Point(int fnc, int opt, int item) {
  // The target is set before anything is sent: a report that comes with an answer is of it.
  const int before = fnc_;
  fnc_ = fnc, opt_ = opt, item_ = item;
  view_.waiting = true;
  const bool testable = IsTestable(fnc);
  view_.frameVisible = testable;
  if (testable) {
    level_.SetTag(model::LevelFieldTag(fnc, 255));
    level_.SetText("");
    double lo = 0, hi = 100;
    model::ParseValueField(env_, level_, model::vkind::Level, lo, hi);
    view_.state.clear();
    view_.buttonEnabled = fnc != model::fnc::Condition;
    view_.levelEnabled = fnc != model::fnc::Condition && fnc != model::fnc::GeneralMood;
  }
  const bool stopBefore = before != 0 && before != fnc;
  if (!stopBefore && !testable) return;
  Command([&](bool again) {
    if (stopBefore) Log(before, 0);
    if (!testable) return;
    if (before != fnc || again) Log(fnc, 1);
    Call([&] { return link_->FunctionGet(int16_t(fnc), int16_t(item)); });
  });
}

void LiveTest::Report(int fnc, int item, int state) {
  if (fnc != fnc_ || item != item_) return;
  view_.waiting = false;
  view_.portProblem.clear();  // the unit answers
  view_.state = model::FormatValue(env_, model::vkind::Level, float(state), fnc_);
}

bool LiveTest::SwitchOn() {
  view_.state.clear();
  if (!IsTestable(fnc_)) return false;
  const int fnc = fnc_, opt = opt_, item = item_;
  const auto level = int16_t(level_.Tag() & 255);
  Sends([&] {
    Command([&](bool again) {
      if (again) Log(fnc, 1);
      Call([&] { return link_->FunctionSet(int16_t(fnc), int16_t(opt), int16_t(item), level); });
      Call([&] { return link_->FunctionGet(int16_t(fnc), int16_t(item)); });
    });
  });
  return true;
}

void LiveTest::StepLevel(bool up) {
  double lo = 0, hi = 100;
  model::StepValueField(env_, up, level_, model::vkind::Level, lo, hi);
}

void LiveTest::LevelChanged() {
  double lo = 0, hi = 100;
  model::ParseValueField(env_, level_, model::vkind::Level, lo, hi);
}

}  // namespace lists
