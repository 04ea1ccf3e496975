#pragma once
// The input-module editor's logic, apart from its window: one input-side bus module in a
// working copy, with its type, address and name, the keys laid out for the type, the short and
// long functions and options of each key, the sensors with their presets and climate
// regulation, the alarm-panel zones, the audio zones, the module's zones and IR options and the
// installation's ID code. The window forwards its controls' events to the handlers here and
// shows what they set through TouchDefView.
//
// Sensor, audio-zone and security names and settings are written into the project at once (and
// mark it changed); key links live in the working copy. A record that a key gives up is freed
// by OK, once no stored key links it any more; Cancel leaves it linked and intact.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "editors/EditAction.h"
#include "editors/FncSelector.h"
#include "model/Env.h"
#include "modules/TouchDefView.h"

namespace modules {

struct TouchDefServices {
  std::function<void()> markChanged;                          // the Save button
  std::function<void(int curAddress, int newLd)> openPalven;  // CmdPalven; unset: the button is hidden
};

// The function reference's three fields that the connected long press compares.
struct FncSnapshot {
  int16_t Fnc = 0, Load = 0, Opt = 0;
};

class TouchDefEditor {
 public:
  TouchDefEditor(model::Env& env, TouchDefView& view, TouchDefServices services);

  // Set by the opener before Load.
  int16_t NewLd = 0;
  int16_t NewFnc = 0;
  editors::EditAction Action = editors::action::None;  // never read

  // The window's load and its first activation.
  void FormLoad();
  void FormActivate();

  // Frame.
  void CboTypes_Click();
  void TxtAddress_LostFocus();
  void TxtName_LostFocus();
  void SortKey();  // Alt+S
  // OK: false (a beep, the window stays) after an entry was refused on the way to OK.
  bool CheckOk();
  // OK: stores the module (moving it when its address changed), the ID code, and frees what
  // the keys gave up. The window runs the lost-focus check of its focused field first.
  void StoreOk();
  // Cancel and the close box: the second half this session made goes again.
  void Cancel();

  // Keys.
  void Toets_Click(int index);
  void CboFnc_Click(int row);
  void CboLoad_Change(int row);
  void CboOpt_Change(int row);
  void CboFade_Change(int row);
  void ChkBiStable_Click();
  void ChkInvert_Click();
  void ChkFuncBut_Click();
  void ChkFuncRC_Click();
  void ChkIR_Click();
  void ChkBzr_Click();
  void TxtFuncEngrTOP_Change();
  void TxtFuncEngrDOWN_Change();
  void TxtFuncComment_Change();
  void CmdPalven_Click();

  // Sensors and their climate regulation.
  void CboSens_Click();
  void TxtSensorName_Change();
  void TxtSensorName_LostFocus();
  void TxtCompensatie_LostFocus();
  void SpnCompensatie(bool up);
  void TxtPreset_LostFocus(int index);
  void SpnPreset(int index, bool up);
  void CboSensFnc_Change();
  void CboSensLoad_Change();
  void CboSensFade_Change();
  void CmbRegel_Change(int channel);
  void CmbRegelOutput_Click(int channel, int output);  // output 0 A, 1 B, 2 C

  // Security, audio and general data.
  void CboGalaxy_Click();
  void TxtSec_Change();
  void TxtSec_LostFocus();
  void CboAudSystem_Click();
  void TxtAudName_Change();
  void TxtAudName_LostFocus();
  void TxtFonva_Change();
  void CboAudioZone_Click();
  void CboTempZone_Click();

  // The state the window and the tests read.
  const model::ModuleRecord& WorkModule() const { return work_; }
  int CurAddress() const { return curAddress_; }
  int SelectedButton() const { return selectedButton_; }
  int SelectedKey() const { return selectedKey_; }
  bool InputRefused() const { return inputRefused_; }
  bool Loading() const { return loading_; }
  const KeyButtons& Keys() const { return keys_; }
  const FocusMarks& Marks() const { return marks_; }
  editors::FncSelector& KeyRow(int row) { return row == 0 ? shortRow_ : longRow_; }
  editors::FncSelector& SensRow() { return sensRow_; }

 private:
  // Frame.
  void ChooseType(int newType);
  void RefuseType();
  void SelectTypeEntry(int type);
  void DataLossLevel(int newType, int& level) const;
  // The second half the module had when the window opened still stands as the half of the
  // stored type.
  bool SecondHalfFromOpenStands() const;
  bool SecondHalfHoldsData() const;
  bool NextAddressFree(int address) const;
  bool AddressFreeForModule(int address) const;
  bool AddressFreeForSecondHalf(int address) const;
  bool PlaceExtension(int newType) const;
  bool PlaceTwoSlot(int newType);
  void DropCreatedSecondHalf();
  void FocusRule();
  // Leaving a field for OK, the type list or a key keeps its refusal; anywhere else clears it.
  bool FocusKeepsRefusal() const;
  void ShowNameFixed();
  bool SetUpClears(int address) const;
  void ShowTabs(int tab);
  void Changed();
  void ShowKeys();
  void ShowModulePicture();
  void StoreIdCode();
  void ApplyPendingFrees();

  // Keys.
  model::KeyRecord& Key() { return work_.Key[size_t(selectedKey_)]; }
  void ToonLijnen();
  void ToonFunctionCaptions();
  void ToonDataFunction();
  void ToonDataShort(bool show);
  void ToonDataLong(bool show);
  void ToonDataOptions();
  void CheckLongFnc(int key, int16_t fnc, int16_t load, int16_t opt);
  void RemoveLongIfConnected(int key);
  void WriteTouchSelectorRow(editors::FncSelector& row, const model::FncRef& ref);
  void ReleaseForcedBistable(const model::FncRef& t);
  void FlagBoxClick(touchdef::C::Check box, uint8_t bit);
  void FlagBoxEnabled(touchdef::C::Check box, uint8_t bit, bool enabled);
  void TakeSnapshots();

  // Sensors.
  void InitDataSensor();
  void ToonDataSensor();
  std::optional<int> LinkedSensor() const;  // index into Sensors of the selected key's sensor
  void SetSensorByte(int sensor, int byte, int value);
  void ShowRegulation(int sensorType);
  void FillOutputList(touchdef::C::List list, int kind, int flags);
  void SelectOutput(touchdef::C::List list, int value, int mask);
  void CheckPresets(int actFnc, int sensor);
  void ShowStandbyAndCooling();
  // A value field shows a raw value with its unit, as it is: the field's range bounds what the
  // user enters, not what is stored. Left as it was shown, the field is no entry.
  void ShowValue(touchdef::C::Field field, int raw, int kind);
  bool ValueEdited(touchdef::C::Field field);
  int PresetCode(int type, int index, double& min, double& max) const;
  void SetOutputsVisible(int channel, bool a, bool b, bool c);

  // Security, audio and general data.
  void InitDataSecurity();
  void ToonDataSecurity();
  void InitDataAudio();
  void ToonDataAudio();
  void InitDataGeneral();
  void ToonDataGeneral();
  std::optional<int> SecurityCode() const;  // the selected key's security code, when it is one
  std::optional<int> LinkedAudioZone() const;
  std::optional<int> LinkedAudioZone(const model::KeyRecord& key) const;
  void StampAudioZone(int zone);

  model::Env& env_;
  TouchDefView& view_;
  TouchDefServices services_;

  model::ModuleRecord work_;
  int curAddress_ = 0;
  int selectedButton_ = 0;
  int selectedKey_ = 0;
  bool inputRefused_ = false;
  bool loading_ = false;
  bool rowUpdating_ = false;
  bool showing_ = false;         // a display routine selects list entries: their handlers keep the record
  bool userRegulation_ = false;  // a regulation mode the user chose: its outputs take the first entry
  FncSnapshot shortSnapshot_, longSnapshot_;
  KeyButtons keys_;
  FocusMarks marks_{};
  int front_ = -1;
  Box picture_;
  std::string idCode_;                                   // the ID code box as the user left it
  std::map<touchdef::C::Any, std::string> shownValues_;  // value field -> the text it was given

  editors::FncSelector &shortRow_, &longRow_, &sensRow_;

  // The session: the second half it made or found, and what OK must still do.
  int createdSecondHalf_ = -1;
  std::optional<model::ModuleRecord> secondHalfSlot_;  // the free record the half was made in, as it was
  bool secondHalfAtOpen_ = false;
  bool secondHalfClearConfirmed_ = false;
  std::set<int> securityNamesToBlank_;
};

// What the ID code box takes of a character that comes in: the digits 1 to 9, nothing else.
std::optional<char32_t> IdCodeCharacter(char32_t c);
// The ID code as it is stored from the box: what the box shows, blanks trimmed, at most six
// characters.
std::string StoredIdCode(const std::string& text);

}  // namespace modules
