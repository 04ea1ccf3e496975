/*
 * Builds the two-function window's captions. The buttons and the name frame get captions for every
 * kind, and the title and the output frames' captions follow the kind. Fan and process also
 * caption the first setting label and the option frame, and if-then-else captions the option frame
 * as its condition. Transparent, timed and motion detector caption only the first output frame. An
 * absent kind is taken as 0, and a kind with no case keeps the designed title.
 */
#include "editors/TwoFunctionEditor.h"

#include "model/Codes.h"

namespace editors::twofunction {

// Process, if-then-else, timed, motor, fan, transparent and motion-detector functions.
ui::FormCaptions<TwoFunctionView> Captions(const model::Env& env, std::optional<int> kind) {
  namespace fnc = model::fnc;
  ui::Captions<TwoFunctionView> b(env);
  b.Msg(CmdOK, msg::Ok).Msg(CmdCancel, msg::Cancel).Msg(FraName, msg::NameFunction, ":");
  b.Msg(LblRoom, msg::Room).Msg(LblIcon, msg::Icon);
  b.Msg(LblName, msg::Name);
  // Captions output frame index with a message and an optional suffix, such as the colon.
  const auto frame = [&](int index, msg::Id message, const char* suffix = "") {
    b.Msg(FraOutp[index], message, suffix);
  };
  switch (kind.value_or(0)) {
    case fnc::Fan:
      // The comma operator chains these calls within one statement, left to right.
      b.Title(msg::DefineFanFunction), frame(0, msg::SelectLight, ":"), frame(1, msg::SelectMotor, ":");
      b.Msg(LblOpt[0], msg::Setting);
      b.Msg(FraOpt, msg::Options);  // its design caption "Options", which stayed English in every language
      break;
    case fnc::Motor:
      b.Title(msg::DefineMotorFunction), frame(0, msg::SelectDirection, ":"), frame(1, msg::SelectPower, ":");
      break;
    case fnc::IfThenElse:
      b.Title(msg::DefineIfThenElseFunction), frame(0, msg::SelectThen), frame(1, msg::SelectElse),
          b.Msg(FraOpt, msg::IfConditionTrue);
      break;
    case fnc::Process:
      b.Title(msg::DefineProcessingFunction), frame(0, msg::SelectFunctionToBeMonitored),
          frame(1, msg::SelectFunctionToBeExecuted);
      b.Msg(LblOpt[0], msg::OperationIfActivated);
      b.Msg(FraOpt, msg::Options);
      break;
    case fnc::Transparent: b.Title(msg::DefineTransparentFunction), frame(0, msg::SelectOutput); break;
    case fnc::Timed: b.Title(msg::DefineTimedFunctionStaircase), frame(0, msg::SelectOutput); break;
    case fnc::MotionDetector: b.Title(msg::DefineMotionDetectorFunction), frame(0, msg::SelectOutput); break;
    default: break;
  }
  return b.Take();
}

}  // namespace editors::twofunction
