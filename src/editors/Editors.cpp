#include "editors/Editors.h"

#include "editors/FrmCond.h"
#include "editors/FrmGenMood.h"
#include "editors/FrmLocMood.h"
#include "editors/FrmName.h"
#include "editors/FrmRoom.h"
#include "model/Codes.h"

namespace editors {

void RegisterEditors(FormInteractie& dispatcher) {
  dispatcher.Register({model::fnc::Flag}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmName>(d, parent);
  });
  dispatcher.Register({model::fnc::Room}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmRoom>(d, parent);
  });
  dispatcher.Register({model::fnc::LocalMood, model::fnc::TimedLocalMood}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmLocMood>(d, parent);
  });
  dispatcher.Register({model::fnc::Condition}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmCond>(d, parent);
  });
  dispatcher.Register({model::fnc::GeneralMood}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<FrmGenMood>(d, parent);
  });
}

}  // namespace editors
