#include "app/Editors.h"

#include "editors/FrmCond.h"
#include "editors/FrmDispmsg.h"
#include "editors/FrmGenMood.h"
#include "editors/FrmLocMood.h"
#include "editors/FrmName.h"
#include "editors/FrmRoom.h"
#include "editors/FrmTwoFunction.h"
#include "model/Codes.h"
#include "modules/FrmPalven.h"
#include "modules/FrmTv.h"
#include "modules/FrmTouchDef.h"

namespace editors {

void RegisterEditors(FormInteractie& dispatcher) {
  dispatcher.Register({model::fnc::Flag},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmName>(d, parent); });
  dispatcher.Register({model::fnc::Room},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmRoom>(d, parent); });
  dispatcher.Register({modules::kPalvenEditorKind}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<modules::FrmPalven>(d, parent);
  });
  dispatcher.Register({model::fnc::TvPreset},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<modules::FrmTv>(d, parent); });
  namespace fnc = model::fnc;
  dispatcher.Register(
      {fnc::Process, fnc::IfThenElse, fnc::Timed, fnc::Motor, fnc::Fan, fnc::Transparent, fnc::MotionDetector},
      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmTwoFunction>(d, parent); });
  dispatcher.Register({fnc::Message},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmDispmsg>(d, parent); });
  dispatcher.Register({model::fnc::LocalMood, model::fnc::TimedLocalMood},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmLocMood>(d, parent); });
  dispatcher.Register({model::fnc::Condition},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmCond>(d, parent); });
  dispatcher.Register({model::fnc::GeneralMood},
                      [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmGenMood>(d, parent); });
  dispatcher.Register({model::fnc::InputModule}, [](FormInteractie& d, QWidget* parent) {
    return std::make_unique<modules::FrmTouchDef>(d, parent);
  });
}

}  // namespace editors
