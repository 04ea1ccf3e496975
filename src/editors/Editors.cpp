/*
 * Registers one window factory per function code with the dispatcher: flags open FrmName, rooms
 * FrmRoom and code 100 FrmTouchDef. Each factory gets the dispatcher and a parent and returns a
 * window it owns.
 */
#include "editors/Editors.h"

#include "editors/FrmName.h"
#include "editors/FrmRoom.h"
#include "model/Codes.h"
#include "modules/FrmTouchDef.h"

namespace editors {

void RegisterEditors(FormInteractie& dispatcher) {
  dispatcher.Register({model::fnc::Flag}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmName>(d, parent);
  });
  dispatcher.Register({model::fnc::Room}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmRoom>(d, parent);
  });
  dispatcher.Register({100}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<modules::FrmTouchDef>(d, parent);
  });
}

}  // namespace editors
