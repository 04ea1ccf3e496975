#include "editors/Editors.h"

#include "editors/FrmDispmsg.h"
#include "editors/FrmName.h"
#include "editors/FrmRoom.h"
#include "editors/FrmTwoFunction.h"
#include "model/Codes.h"

namespace editors {

void RegisterEditors(FormInteractie& dispatcher) {
  dispatcher.Register({model::fnc::Flag}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmName>(d, parent);
  });
  dispatcher.Register({model::fnc::Room}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmRoom>(d, parent);
  });
  namespace fnc = model::fnc;
  dispatcher.Register({fnc::Process, fnc::IfThenElse, fnc::Timed, fnc::Motor, fnc::Fan, fnc::Transparent,
                       fnc::MotionDetector},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmTwoFunction>(d, parent); });
  dispatcher.Register({fnc::Message}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmDispmsg>(d, parent);
  });
}

}  // namespace editors
