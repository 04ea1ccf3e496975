#pragma once
// The preset editor: the 50 TV presets, 50 radio presets and 50 door entries of the touch
// screens, on three tabs that share one list and one set of fields. It edits copies of the
// three tables; OK writes all three back, Cancel and the close box drop every change.
#include <optional>

#include "editors/FormInteractie.h"
#include "model/Presets.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace platform {
class UpDown;
}

namespace modules {

class FrmTv : public editors::EditorForm {
 public:
  FrmTv(editors::FormInteractie& dispatcher, QWidget* parent);
  ~FrmTv() override;
  void Load() override;

 protected:
  void WriteRecord() override;
  bool CancelRemovesNewItem() const override { return false; }

 private:
  void TabTV_Click();
  void List_ItemClick(int row);
  void SetSpinner(int value);
  void UpdFreq_Change();
  void StepSpinner(int step);
  void ShowFrequency();
  void TxtFreq_Validate();
  void CmbChan_Click();
  void CboDoorFnc_Change();
  void CboDoorLd_Change();
  void TxtName_Change();
  void DtmfChanged(QLineEdit& box);

  int16_t& Code();  // of the selected entry on the current tab
  model::Text<25>& Name();
  QString ShownName();

  model::PresetBlock tvWork_;
  model::PresetBlock radioWork_;
  model::DoorBlock doorWork_;
  int tab_ = 0;
  int row_ = 0;  // the selected entry, 0..49
  bool freqUpdating_ = false;
  bool presetLoaded_ = false;
  std::optional<int> lastFreqCode_;
  int spinValue_ = 0;
  int spinMax_ = 14306;
  QString shownFreq_;  // the frequency text as last rendered
  bool filling_ = false;

  QTabWidget* tabTV_;
  QWidget* panel_;
  QTreeWidget* list_;
  QLineEdit* txtName_;
  QLineEdit* txtFreq_;
  QLineEdit* txtFreqH_;
  platform::UpDown* updFreq_;
  QLabel* lblChan_;
  QComboBox* cmbChan_;
  QGroupBox* fraDoorFnc_;
  QComboBox* cboDoorFnc_;
  QComboBox* cboDoorLd_;
  QGroupBox* frmDTMF_;
  QLineEdit* txtDoorDTMF_;
  QLineEdit* txtTalkDTMF_;
};

}  // namespace modules
