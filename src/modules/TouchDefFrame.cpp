// The frame of the input-module editor: opening, the type choice, the address and name checks,
// and storing or dropping the working copy.
#include <algorithm>
#include <cmath>

#include "messages/MessageIds.h"
#include "model/SortMode.h"
#include "model/CleanUp.h"
#include "model/Codes.h"
#include "model/Interfaces.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/Palven.h"
#include "model/TextTables.h"
#include "model/ProjectSetup.h"
#include "model/StdBoxes.h"
#include "model/ValueText.h"
#include "modules/ModuleTypes.h"
#include "modules/TouchDefEditor.h"
#include "ui/Twips.h"

namespace modules {

namespace it = model::itype;
using namespace touchdef;

namespace {

std::string RightTrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The key a row of the inputs, sensor or audio lists opens the editor on: such a row's kind is
// the list's function code plus the key.
int KeyOfRowKind(int kind) {
  namespace fnc = model::fnc;
  struct Run {
    int first, last;
  };
  static constexpr Run kRuns[] = {
      {fnc::Inputs, fnc::Inputs + 7}, {fnc::Sensor, fnc::Sensor + 8}, {fnc::AudioZone, fnc::AudioZone + 8}};
  for (const Run& r : kRuns)
    if (kind >= r.first && kind <= r.last) return kind - r.first;
  return 0;
}

bool IsButton(C::Any c) {
  return c == CmdOK || c == CmdCancel || c == CmdPalven || c.In(Toets) || c.In(CmdNew) || c.In(CmdEdit) ||
         c == CmdSensNew || c == CmdSensEdit;
}

}  // namespace

TouchDefEditor::TouchDefEditor(model::Env& env, TouchDefView& view, TouchDefServices services)
    : env_(env),
      view_(view),
      services_(std::move(services)),
      shortRow_(view.Selector(kShortRow)),
      longRow_(view.Selector(kLongRow)),
      sensRow_(view.Selector(kSensorRow)) {
  // The buttons as the window is drawn, before any layout has placed them.
  for (int k = 0; k < kKeyButtons; ++k) {
    KeyButton& b = keys_.Toets[size_t(k)];
    b.Caption = std::to_string(k % 8 + 1);
    b.Left = ui::Twips(10 + 35 * (k % 8));
    b.Top = ui::Twips(k < 8 ? 35 : 80);
    b.Width = ui::Twips(27);
    b.Height = ui::Twips(37);
  }
}

void TouchDefEditor::Changed() {
  if (services_.markChanged) services_.markChanged();
}

void TouchDefEditor::ShowKeys() { view_.ShowKeys(keys_, marks_, front_); }

void TouchDefEditor::ShowTabs(int tab) {
  for (int t = 0; t < 3; ++t) view_.SetTabVisible(TabProp, t, t == tab);
  view_.SelectTab(TabProp, tab);
}

void TouchDefEditor::FormLoad() {
  platform::BusyCursor busy(env_.ui);
  model::Project& prj = env_.prj;
  inputRefused_ = false;
  loading_ = true;
  curAddress_ = NewLd;
  selectedButton_ = KeyOfRowKind(NewFnc);
  selectedKey_ = selectedButton_ > 7 ? selectedButton_ - 8 : selectedButton_;
  work_ = prj.Modules.at(size_t(NewLd));

  const int half = SecondHalfOf(work_.Type);
  createdSecondHalf_ = -1;
  secondHalfSlot_.reset();
  secondHalfAtOpen_ = half != 0 && NewLd + 1 < int(prj.Modules.size()) && prj.Modules[size_t(NewLd) + 1].Type == half;

  shortRow_.SetTarget(model::fnc::InputModule, 0, 0);
  longRow_.SetTarget(model::fnc::InputModule, 1, 0);
  sensRow_.SetTarget(model::fnc::Sensor, 2, 0);

  idCode_.clear();
  for (size_t i = 0; i < 6 && prj.Options.IdCode[i] != 0; ++i) idCode_ += char(prj.Options.IdCode[i]);

  platform::ListControl& types = view_.List(CboTypes);
  types.Clear();
  for (int t : OfferedTypes(work_, env_.program)) {
    types.AddItem(TypeEntryText(env_, t));
    types.SetItemData(types.NewIndex(), t);
  }
  SelectTypeEntry(work_.Type);
  if (IsFixedType(work_.Type)) {
    view_.SetEnabled(CboTypes, false);
    view_.SetEnabled(TxtAddress, false);
  }
  ShowNameFixed();
}

void TouchDefEditor::ShowNameFixed() {
  // The system names the unit's own inputs and the remote control at every open, and clears the
  // addresses of a TARSEN that hold none: a name typed there would not last.
  view_.SetEnabled(TxtName, model::SetUpInputAt(env_.prj, curAddress_) == model::SetUpInput::Free);
}

void TouchDefEditor::FormActivate() {
  platform::BusyCursor busy(env_.ui);
  if (loading_) Toets_Click(selectedButton_);
  loading_ = false;
}

void TouchDefEditor::SelectTypeEntry(int type) {
  platform::ListControl& types = view_.List(CboTypes);
  int found = -1;
  for (int i = 0; i < types.ListCount() && found < 0; ++i)
    if (types.ItemData(i) == type) found = i;
  if (found >= 0 && found != types.ListIndex()) {
    types.SetListIndex(found);  // runs the type choice
    return;
  }
  // A type the list does not offer (0, 3, 7) shows no entry and keeps its type.
  if (found < 0) types.SetListIndex(-1);
  ChooseType(type);
}

void TouchDefEditor::CboTypes_Click() {
  platform::ListControl& types = view_.List(CboTypes);
  const int i = types.ListIndex();
  if (i >= 0) ChooseType(types.ItemData(i));
}

bool TouchDefEditor::NextAddressFree(int address) const {
  const model::Project& prj = env_.prj;
  if (address < 0 || address > prj.Limits.MaxModuleAddr || size_t(address) >= prj.Modules.size()) return false;
  const model::ModuleRecord& m = prj.Modules[size_t(address)];
  return m.Name == model::NotUsedName && m.Type == 0;
}

bool TouchDefEditor::PlaceExtension(int newType) const {
  const int main = MainTypeOfExtension(newType);
  for (int a = curAddress_ - 1; a >= curAddress_ - 4; --a) {
    if (a < 1 || size_t(a) >= env_.prj.Modules.size()) return false;
    const int t = env_.prj.Modules[size_t(a)].Type;
    if (t == main) return true;
    if (t != newType) return false;
  }
  return false;
}

bool TouchDefEditor::PlaceTwoSlot(int newType) {
  model::Project& prj = env_.prj;
  const int half = SecondHalfOf(newType);
  const int at = NewLd + 1;
  if (NextAddressFree(curAddress_ + 1) && NextAddressFree(at)) {
    model::ModuleRecord& rec = prj.Modules[size_t(at)];
    secondHalfSlot_ = rec;
    rec.Type = int16_t(half);
    rec.Name = model::ModuleTypeName(env_, half);
    const model::InterfaceCategory category = half == it::BoseX8High ? model::cat::AudioZones : model::cat::Inputs;
    model::ApplyInterfaceTypeDefaults(env_.program, category, rec, int16_t(half), true);
    createdSecondHalf_ = at;
    Changed();
  }
  if (at > prj.Limits.MaxModuleAddr || size_t(at) >= prj.Modules.size() || prj.Modules[size_t(at)].Type != half) {
    if (!loading_)
      model::MsgBox(env_, model::GetMsg(env_, msg::WrongAddressFollowingAddressIsInUse) + std::to_string(at));
    return false;
  }
  // A module already given another address takes its second half there at OK: that slot must
  // be free too, or OK would write over the module standing in it.
  if (curAddress_ != NewLd && !AddressFreeForSecondHalf(curAddress_ + 1)) {
    model::MsgBox(env_,
                  model::GetMsg(env_, msg::WrongAddressFollowingAddressIsInUse) + std::to_string(curAddress_ + 1));
    return false;
  }
  return true;
}

namespace {

template <size_t N>
bool HoldsText(const model::Text<N>& t) {
  for (size_t i = 0; i < N; ++i)
    if (t[i] != ' ' && t[i] != '\0') return true;
  return false;
}

// What resetting a key takes away: both functions, the comment and the engravings.
bool KeyHoldsData(const model::KeyRecord& k) {
  return !k.ShortFnc.Empty() || !k.LongFnc.Empty() || HoldsText(k.Comment) || HoldsText(k.EngraveTop) ||
         HoldsText(k.EngraveBottom);
}

}  // namespace

bool TouchDefEditor::SecondHalfFromOpenStands() const {
  const model::Project& prj = env_.prj;
  const size_t half = size_t(NewLd) + 1;
  return secondHalfAtOpen_ && half < prj.Modules.size() &&
         prj.Modules[half].Type == SecondHalfOf(prj.Modules[size_t(NewLd)].Type);
}

bool TouchDefEditor::SecondHalfHoldsData() const {
  const model::ModuleRecord& half = env_.prj.Modules[size_t(NewLd) + 1];
  return std::any_of(half.Key.begin(), half.Key.end(), KeyHoldsData);
}

void TouchDefEditor::DataLossLevel(int newType, int& level) const {
  const auto functionAt = [&](int k) {
    const model::KeyRecord& key = work_.Key[size_t(k)];
    return !key.ShortFnc.Empty() || !key.LongFnc.Empty();
  };
  level = 0;
  if (ZoneClass(newType) != ZoneClass(work_.Type)) {
    // Another zone class resets every key: anything a key holds is asked for first.
    level = std::any_of(work_.Key.begin(), work_.Key.end(), KeyHoldsData) ? 1 : -1;
  }
  // The display panels put their display functions over both presses of keys 4 to 6.
  if ((newType == it::Panel5Lcd || newType == it::PanelItaly5Vfd) && level == 0 &&
      (functionAt(3) || functionAt(4) || functionAt(5)))
    level = 2;
}

void TouchDefEditor::ChooseType(int newType) {
  platform::BusyCursor busy(env_.ui);
  model::Project& prj = env_.prj;
  const int oldType = work_.Type;

  // Where the type may stand; the stored type is taken as it is while the window loads.
  if (MainTypeOfExtension(newType) && !loading_ && !PlaceExtension(newType)) return RefuseType();
  if (SecondHalfOf(newType) && !PlaceTwoSlot(newType) && !loading_) return RefuseType();

  if (newType != oldType && !loading_) {
    int level = 0;
    DataLossLevel(newType, level);
    // The second half the module had when the window opened goes at OK when its keys lose
    // their functions, once the user agrees.
    const bool half = !secondHalfClearConfirmed_ && !SecondHalfOf(newType) && SecondHalfFromOpenStands() &&
                      SecondHalfHoldsData();
    if ((level == 1 || level == 2 || half) && model::AskDataLost(env_) != platform::Answer::Yes) return RefuseType();
    if (half) secondHalfClearConfirmed_ = true;
    model::ApplyInterfaceTypeDefaults(env_.program, model::cat::TouchPanels, work_, int16_t(newType),
                                      level == -1 || level == 1);
  }
  work_.Type = int16_t(newType);

  const auto typeName = [&](int t) {
    return t >= 0 && size_t(t) < env_.tt.IfcName.size() ? env_.tt.IfcName[size_t(t)] : std::string();
  };
  const std::string name(work_.Name.RightTrimmed());
  if (name == model::GetMsg(env_, msg::Interface) || name == typeName(oldType)) {
    work_.Name = typeName(newType);
    view_.SetText(TxtName, std::string(work_.Name.RightTrimmed()));
  }

  if (model::FreeUnlinkedZones(prj, &work_)) Changed();
  ShowModulePicture();
  keys_ = LayoutInterfaceKeys(keys_, work_, picture_);
  front_ = -1;
  ShowKeys();
  InitDataGeneral();
  InitDataSecurity();
  InitDataSensor();
  InitDataAudio();
  if (!loading_) selectedButton_ = 0;
  Toets_Click(selectedButton_);
}

void TouchDefEditor::RefuseType() {
  if (env_.ui) env_.ui->Beep();
  SelectTypeEntry(work_.Type);
}

void TouchDefEditor::ShowModulePicture() {
  picture_ = ModulePicturePlace(work_.Type);
  view_.ShowModulePicture(work_.Type, picture_);
}

bool TouchDefEditor::AddressFreeForModule(int address) const {
  const model::Project& prj = env_.prj;
  if (address > prj.Limits.MaxModuleAddr || size_t(address) >= prj.Modules.size()) return false;
  // The module's own slots are free for it; its second half moves along with it.
  const bool ownHalf = SecondHalfOf(work_.Type) && address == NewLd + 1 &&
                       (secondHalfAtOpen_ || createdSecondHalf_ == address) &&
                       prj.Modules[size_t(address)].Type == SecondHalfOf(work_.Type);
  return address == NewLd || ownHalf ||
         (prj.Modules[size_t(address)].Name == model::NotUsedName && !SetUpClears(address));
}

bool TouchDefEditor::SetUpClears(int address) const {
  // A module put there would be gone at the next open.
  return model::SetUpInputAt(env_.prj, address) == model::SetUpInput::Cleared;
}

bool TouchDefEditor::AddressFreeForSecondHalf(int address) const {
  const model::Project& prj = env_.prj;
  if (address > prj.Limits.MaxModuleAddr || size_t(address) >= prj.Modules.size()) return false;
  const bool ownHalf = address == NewLd + 1 && (secondHalfAtOpen_ || createdSecondHalf_ == address);
  return address == NewLd || ownHalf || (NextAddressFree(address) && !SetUpClears(address));
}

void TouchDefEditor::FocusRule() {
  const C::Any target = view_.FocusTarget();
  if (target == CmdOK) inputRefused_ = true;
  else if (!IsButton(target) && env_.ui) env_.ui->Beep();
}

bool TouchDefEditor::FocusKeepsRefusal() const {
  const C::Any target = view_.FocusTarget();
  return target == CmdOK || target == CboTypes || target.In(Toets);
}

void TouchDefEditor::TxtAddress_LostFocus() {
  inputRefused_ = false;
  std::string text = view_.Text(TxtAddress);
  text.erase(0, text.find_first_not_of(' '));
  const double a = std::nearbyint(model::LeadingNumber(text));
  if (a < 0 || a > 255) {
    view_.SetText(TxtAddress, std::to_string(curAddress_));
    inputRefused_ = view_.FocusTarget() == CmdOK;
    return;
  }
  int address = int(a);
  if (address != curAddress_ && !AddressFreeForModule(address)) {
    FocusRule();
    address = curAddress_;
  }
  if (SecondHalfOf(work_.Type) && !AddressFreeForSecondHalf(address + 1)) {
    FocusRule();
    if (address != curAddress_)
      model::MsgBox(env_, model::GetMsg(env_, msg::WrongAddressFollowingAddressIsInUse) + std::to_string(address + 1));
    address = curAddress_;
  }
  curAddress_ = address;
  view_.SetText(TxtAddress, std::to_string(curAddress_));
  ShowNameFixed();
}

void TouchDefEditor::TxtName_LostFocus() {
  const std::string text = view_.Text(TxtName);
  if (RightTrim(text) == work_.Name.RightTrimmed()) return;
  if (text.find_first_not_of(' ') == std::string::npos) view_.SetText(TxtName, std::string(work_.Name.RightTrimmed()));
  else work_.Name = text;
}

void TouchDefEditor::SortKey() {
  env_.SortMode = model::NextSortMode(env_.SortMode);
  Toets_Click(selectedButton_);
}

bool TouchDefEditor::CheckOk() {
  if (!inputRefused_) return true;
  if (env_.ui) env_.ui->Beep();
  inputRefused_ = false;
  return false;
}

void TouchDefEditor::StoreOk() {
  model::Project& prj = env_.prj;
  const int half = SecondHalfOf(work_.Type);
  const int oldHalf = NewLd + 1;
  const bool halfIsOurs = oldHalf < int(prj.Modules.size()) && (secondHalfAtOpen_ || createdSecondHalf_ == oldHalf);

  // A second half whose main module is no longer a two-slot type goes: one this session made,
  // one the user agreed to give up, and one that holds nothing.
  const bool halfAtOpen = SecondHalfFromOpenStands();
  if (!half && createdSecondHalf_ == oldHalf) DropCreatedSecondHalf();
  else if (!half && halfAtOpen && (secondHalfClearConfirmed_ || !SecondHalfHoldsData()))
    model::ClearInputInterface(prj, oldHalf);

  if (curAddress_ == NewLd) {
    prj.Modules[size_t(NewLd)] = work_;
  } else {
    // Both records are read before the old slots are cleared: the new ones may overlap them.
    std::optional<model::ModuleRecord> second;
    if (half && halfIsOurs && prj.Modules[size_t(oldHalf)].Type == half) second = prj.Modules[size_t(oldHalf)];
    if (it::IsScreen(work_.Type)) model::MovePalvenRecord(prj, NewLd, curAddress_);
    if (second && createdSecondHalf_ == oldHalf) DropCreatedSecondHalf();
    else if (second) model::ClearInputInterface(prj, oldHalf);
    model::ClearInputInterface(prj, NewLd);
    prj.Modules[size_t(curAddress_)] = work_;
    if (second) prj.Modules[size_t(curAddress_) + 1] = *second;
  }
  StoreIdCode();
  ApplyPendingFrees();
}

void TouchDefEditor::ApplyPendingFrees() {
  model::Project& prj = env_.prj;
  model::FreeUnlinkedZones(prj);
  for (int code : securityNamesToBlank_) {
    bool linked = false;
    for (const model::ModuleRecord& m : prj.Modules)
      for (const model::KeyRecord& k : m.Key)
        linked = linked || (k.LongFnc.Fnc == model::fnc::SecurityZone && k.LongFnc.Load == code) ||
                 (k.LongFnc.Fnc == model::fnc::SecurityZoneAlt && k.LongFnc.Load + 256 == code);
    if (!linked) prj.SecurityZones[size_t(code)] = model::NotUsedName;
  }
  securityNamesToBlank_.clear();
}

// The half this session made goes as it came: its slot holds again what it held, to the byte.
void TouchDefEditor::DropCreatedSecondHalf() {
  model::Project& prj = env_.prj;
  if (createdSecondHalf_ >= 0 && size_t(createdSecondHalf_) < prj.Modules.size()) {
    model::ClearInputInterface(prj, createdSecondHalf_);
    if (secondHalfSlot_) prj.Modules[size_t(createdSecondHalf_)] = *secondHalfSlot_;
  }
  createdSecondHalf_ = -1;
  secondHalfSlot_.reset();
}

void TouchDefEditor::Cancel() {
  DropCreatedSecondHalf();
  securityNamesToBlank_.clear();
}

std::optional<char32_t> IdCodeCharacter(char32_t c) {
  if (c >= '1' && c <= '9') return c;
  return std::nullopt;
}

std::string StoredIdCode(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, std::min<size_t>(text.find_last_not_of(' ') - first + 1, 6));
}

void TouchDefEditor::StoreIdCode() {
  model::OptionsRecord& o = env_.prj.Options;
  o.IdCode.fill(0);
  o.IdCodeDigits.fill(0);
  const std::string code = StoredIdCode(idCode_);
  for (size_t i = 0; i < code.size(); ++i) {
    o.IdCode[i] = uint8_t(code[i]);
    o.IdCodeDigits[code.size() - 1 - i] = uint8_t(uint8_t(code[i]) - '0');
  }
}

void TouchDefEditor::TxtFonva_Change() { idCode_ = view_.Text(TxtFonva); }

}  // namespace modules
