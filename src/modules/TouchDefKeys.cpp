// The key tab of the input-module editor: selecting a key, its short and long functions with
// the connected long press, the key options and the module's IR options.
#include <optional>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/Pickers.h"
#include "model/ProjectSetup.h"
#include "modules/ModuleTypes.h"
#include "modules/TouchDefEditor.h"
#include "ui/Twips.h"

namespace modules {

namespace fnc = model::fnc;
namespace it = model::itype;
namespace keyflag = model::keyflag;
using editors::RowPart;
using namespace touchdef;

namespace {

// Short-press and long-press options that belong together, for sensor functions and audio.
struct OptionPair {
  int16_t fnc, shortOpt, longOpt;
};
constexpr OptionPair kLongOptions[] = {
    {65, 21, 26}, {65, 22, 25}, {66, 32, 32}, {66, 33, 33}, {66, 36, 45}, {66, 37, 46}, {66, 38, 47},
    {66, 39, 48}, {66, 40, 49}, {66, 41, 43}, {66, 42, 35}, {66, 71, 74}, {66, 72, 75}, {66, 73, 76},
};

std::optional<int16_t> LongOptionOf(int fncCode, int shortOpt) {
  for (const OptionPair& p : kLongOptions)
    if (p.fnc == fncCode && p.shortOpt == shortOpt) return p.longOpt;
  return std::nullopt;
}

std::optional<int16_t> ShortOptionOf(int fncCode, int longOpt) {
  for (const OptionPair& p : kLongOptions)
    if (p.fnc == fncCode && p.longOpt == longOpt) return p.shortOpt;
  return std::nullopt;
}

bool PairedByOption(int code) { return code == fnc::SensorFunctions || code == fnc::Audio; }

// The long press that belongs to a short-press function: function code and option.
std::optional<std::pair<int16_t, int16_t>> ConnectedLong(int shortFnc, int shortOpt) {
  switch (shortFnc) {
    case fnc::Dimming: return std::pair<int16_t, int16_t>{fnc::ContinuousDimming, 0};
    case fnc::Motor: return std::pair<int16_t, int16_t>{fnc::Motor, 0};
    case fnc::Display: return std::pair<int16_t, int16_t>{fnc::Display, 0};
    case fnc::SensorFunctions:
    case fnc::Audio:
      if (auto o = LongOptionOf(shortFnc, shortOpt)) return std::pair<int16_t, int16_t>{int16_t(shortFnc), *o};
      return std::nullopt;
    default: return std::nullopt;
  }
}

// A key whose short press is one of these is always bistable.
bool ForcedBistable(const model::FncRef& s) {
  return s.Fnc == fnc::Transparent || s.Fnc == fnc::MotionDetector ||
         (s.Fnc == fnc::SensorFunctions && s.Opt == model::sensoropt::WindowOpen);
}

FncSnapshot Snap(const model::FncRef& r) { return {r.Fnc, r.Load, r.Opt}; }

constexpr uint32_t kGrey = 0xC0C0C0, kLightRed = 0xFFC0C0, kLightCyan = 0xC0FFFF;

}  // namespace

// Buttons 0 to 15 map onto keys 0 to 7, so button 10 selects key 2. selectedButton_ keeps 10 for
// the button's own look, and selectedKey_ indexes work_.Key. The type is read before any tab is
// filled because each Toon* method reads work_.Type.
void TouchDefEditor::Toets_Click(int index) {
  if (index < 0 || index >= kKeyButtons) return;
  platform::BusyCursor busy(env_.ui);
  selectedButton_ = index;
  selectedKey_ = index > 7 ? index - 8 : index;
  // The type list's entry gives the type; a module of a type it does not offer keeps its own.
  platform::ListControl& types = view_.List(CboTypes);
  if (types.ListIndex() >= 0) work_.Type = int16_t(types.ItemData(types.ListIndex()));
  ToonDataGeneral();
  ToonLijnen();
  const int type = work_.Type;
  // An audio module shows its audio tab only for buttons 0 to 7. Its buttons 8 to 15 fall through
  // to the function tab.
  if (IsSensorModule(type)) ToonDataSensor();
  else if (IsAudioModule(type) && index < 8) ToonDataAudio();
  else ToonDataFunction();

  const KeyButton& b = keys_.Toets[size_t(index)];
  // Mark m is the selected button grown by m + 1 twips on every side, so the kFocusMarks outlines
  // nest around it: the first is 1 twip out, the second 2 twips out.
  for (int m = 0; m < kFocusMarks; ++m) {
    const double d = ui::Twips(m + 1);
    marks_[size_t(m)] = {b.Left - d, b.Top - d, b.Width + 2 * d, b.Height + 2 * d};
    keys_.FocusVisible[size_t(m)] = true;
  }
  front_ = index;
  ShowKeys();
}

// Only touch panels and inputs recolour their first eight buttons; other categories keep the
// colours they have. Function and remote gives white, function alone light cyan, remote alone
// light red, and neither gives grey. The invert flag shows as strikethrough.
void TouchDefEditor::ToonLijnen() {
  const model::InterfaceCategory category = model::InputInterfaceCategory(work_, env_.program);
  if (category == model::cat::TouchPanels || category == model::cat::Inputs) {
    for (int k = 0; k < 8; ++k) {
      const uint8_t f = work_.Key[size_t(k)].KeyFlags;
      const bool function = f & keyflag::FunctionButton, remote = f & keyflag::RemoteControl;
      KeyButton& b = keys_.Toets[size_t(k)];
      b.BackColor = function ? (remote ? kWhite : kLightCyan) : (remote ? kLightRed : kGrey);
      b.FontStrikethru = f & keyflag::Invert;
    }
  }
  ShowKeys();
}

// The function lists of both rows are filled for the type before any row is shown. ToonDataOptions
// runs after the rows, and TakeSnapshots runs last. The snapshots therefore hold the key as shown,
// and CheckLongFnc later compares against them.
void TouchDefEditor::ToonDataFunction() {
  const int type = work_.Type;
  model::FillFunctionTypeLists(env_, view_.Row(kShortRow).List(RowPart::CboFnc),
                               view_.Row(kLongRow).List(RowPart::CboFnc), type);
  ShowTabs(0);
  ToonFunctionCaptions();

  const auto frames = [&](bool button, bool engraving, bool info, bool palven, bool sec) {
    view_.SetVisible(FrmButton, button);
    view_.SetVisible(FrmEngraving, engraving);
    view_.SetVisible(FrmInfo, info);
    // The touch-screen button comes with its editor: without one it stays hidden.
    const bool screen = palven && bool(services_.openPalven);
    view_.SetVisible(FrmPalven, screen);
    view_.SetVisible(CmdPalven, screen);
    view_.SetVisible(FrmSec, sec);
  };
  switch (type) {
    case it::Telephone:
      // A telephone shows only the short row. An alarm panel below shows the security part in
      // place of the short row.
      frames(false, true, true, false, false);
      ToonDataLong(false);
      ToonDataShort(true);
      break;
    case it::Beo:
    case it::ChipcardReader:
    case it::ProximityReader:
      frames(false, false, true, false, false);
      ToonDataLong(true);
      ToonDataShort(false);
      break;
    case it::AlarmPanel:
      frames(false, false, true, false, true);
      ToonDataLong(false);
      ToonDataSecurity();
      break;
    case it::Palven:
    case it::Orvex:
    case it::TvInterface:
      frames(false, false, false, true, false);
      ToonDataLong(true);
      ToonDataShort(true);
      break;
    default: {
      frames(true, true, true, false, false);
      ToonDataShort(true);
      ToonDataLong(true);
      // The invert box is offered only to the module's own digital inputs.
      const bool ownInputs = (type >= it::Input1To8 && type <= it::Input25To32) || type == it::Digital16Low ||
                             type == it::Digital16High;
      view_.SetVisible(ChkInvert, ownInputs);
      // On the Italian panels only the keys from index 5 or 6 on can be bistable.
      view_.SetVisible(ChkBiStable, it::IsDigitalInput(int16_t(type)) ||
                                        (type == it::PanelItaly5 && selectedKey_ >= 5) ||
                                        (type == it::PanelItaly6 && selectedKey_ >= 6));
      break;
    }
  }
  ToonDataOptions();
  TakeSnapshots();
}

// Key() is the record of the selected key; the change handlers refresh these snapshots after each
// edit.
void TouchDefEditor::TakeSnapshots() {
  shortSnapshot_ = Snap(Key().ShortFnc);
  longSnapshot_ = Snap(Key().LongFnc);
}

// Runs on every show of the short row and on every bistable change. It forces the bit for the
// functions of ForcedBistable; otherwise it hands the box back to FlagBoxEnabled.
void TouchDefEditor::ToonFunctionCaptions() {
  model::KeyRecord& key = Key();
  if (ForcedBistable(key.ShortFnc)) {
    // The bit is set here, not left to the box's click: the box may be ticked already.
    key.KeyFlags |= keyflag::Bistable;
    view_.SetChecked(ChkBiStable, true);
    view_.SetEnabled(ChkBiStable, false);
  } else {
    FlagBoxEnabled(ChkBiStable, keyflag::Bistable, true);
  }

  const int type = work_.Type;
  const auto msg = [&](msg::Id n) { return model::GetMsg(env_, n); };
  std::string shortCaption, longCaption;
  switch (type) {
    case it::AnalogInput:
    case it::AnalogInputBuiltin:
    case it::AnalogInput1And2:
    case it::Airzone:
      // Analog inputs and Airzone clear both frame captions and return before the tab caption is
      // set.
      view_.SetCaption(FrmFnc[0], "");
      view_.SetCaption(FrmFnc[1], "");
      return;
    case it::Telephone:
    case it::AlarmPanel: shortCaption = msg(msg::Function); break;
    case it::Beo:
    case it::ChipcardReader:
    case it::ProximityReader: longCaption = msg(msg::Function); break;
    default:
      // A bistable key acts on closing and on opening, so the two rows are captioned for those
      // instead of short and long.
      if (key.KeyFlags & keyflag::Bistable) shortCaption = msg(msg::OnClosing), longCaption = msg(msg::OnOpening);
      else shortCaption = msg(msg::Short), longCaption = msg(msg::Long);
      break;
  }
  view_.SetCaption(FrmFnc[0], shortCaption);
  view_.SetCaption(FrmFnc[1], longCaption);

  view_.SetTabCaption(TabProp, 0, KeyLabel(env_, type, selectedKey_));
}

// The flag is put back to its previous value, not to false, so a call nested inside another update
// keeps the outer guard in force.
void TouchDefEditor::WriteTouchSelectorRow(editors::FncSelector& row, const model::FncRef& ref) {
  // The row's own selections raise its handlers; they leave the record as it is.
  const bool before = rowUpdating_;
  rowUpdating_ = true;
  row.MemberSet(ref);
  rowUpdating_ = before;
}

void TouchDefEditor::ToonDataShort(bool show) {
  view_.SetVisible(FrmFnc[0], show);
  if (!show) return;
  WriteTouchSelectorRow(shortRow_, Key().ShortFnc);
  ToonFunctionCaptions();
}

void TouchDefEditor::ToonDataLong(bool show) {
  view_.SetVisible(FrmFnc[1], show);
  if (!show) return;
  WriteTouchSelectorRow(longRow_, Key().LongFnc);
  // An underlined button marks a key that has a long press.
  keys_.Toets[size_t(selectedButton_)].FontUnderline = !Key().LongFnc.Empty();
  ShowKeys();
}

void TouchDefEditor::ToonDataOptions() {
  const model::KeyRecord& key = Key();
  view_.SetText(TxtFuncEngrTOP, std::string(key.EngraveTop.RightTrimmed()));
  view_.SetText(TxtFuncEngrDOWN, std::string(key.EngraveBottom.RightTrimmed()));
  view_.SetChecked(ChkFuncBut, key.KeyFlags & keyflag::FunctionButton);
  view_.SetChecked(ChkFuncRC, key.KeyFlags & keyflag::RemoteControl);
  view_.SetChecked(ChkInvert, key.KeyFlags & keyflag::Invert);
  view_.SetChecked(ChkBiStable, key.KeyFlags & keyflag::Bistable);
  // std::atoi gives 0 for a Tag that is empty or not numeric, so such a button has its
  // function-button box disabled.
  const bool functionButton = std::atoi(keys_.Toets[size_t(selectedButton_)].Tag.c_str()) != 0;
  FlagBoxEnabled(ChkFuncBut, keyflag::FunctionButton, functionButton);
  // The remote-control box is offered only while the module's IR box is ticked.
  FlagBoxEnabled(ChkFuncRC, keyflag::RemoteControl, view_.Checked(ChkIR));
  FlagBoxEnabled(ChkInvert, keyflag::Invert, true);
  view_.SetText(TxtFuncComment, std::string(key.Comment.RightTrimmed()));
}

// The rowUpdating_ guard keeps WriteTouchSelectorRow from writing the shown key back. Emptying a
// short press that had a function removes the long press derived from it. Only the long snapshot
// is refreshed; shortSnapshot_ keeps the earlier short press for CheckLongFnc when the load is
// chosen next.
void TouchDefEditor::CboFnc_Click(int row) {
  if (rowUpdating_) return;
  const model::FncRef t = KeyRow(row).MemberGet();
  model::KeyRecord& key = Key();
  if (row == kLongRow) {
    if (t.Empty()) {
      keys_.Toets[size_t(selectedButton_)].FontUnderline = false;
      ShowKeys();
    }
    key.LongFnc = t;
  } else {
    if (t.Empty() && !key.ShortFnc.Empty()) RemoveLongIfConnected(selectedKey_);
    ReleaseForcedBistable(t);
    key.ShortFnc = t;
  }
  longSnapshot_ = Snap(key.LongFnc);
}

// A load completes a function. On the short row, CheckLongFnc runs before ShortFnc and the
// snapshots are updated, so it still sees the previous short press in shortSnapshot_.
void TouchDefEditor::CboLoad_Change(int row) {
  if (rowUpdating_) return;
  const model::FncRef t = KeyRow(row).MemberGet();
  model::KeyRecord& key = Key();
  if (row == kLongRow) {
    keys_.Toets[size_t(selectedButton_)].FontUnderline = true;
    ShowKeys();
    key.LongFnc = t;
  } else {
    CheckLongFnc(selectedKey_, t.Fnc, t.Load, t.Opt);
    key.ShortFnc = t;
    ToonFunctionCaptions();
  }
  longSnapshot_ = Snap(key.LongFnc);
  shortSnapshot_ = Snap(key.ShortFnc);
}

void TouchDefEditor::CboOpt_Change(int row) {
  if (rowUpdating_) return;
  const model::FncRef t = KeyRow(row).MemberGet();
  // A row whose function changes has no item yet: the option it takes then is the selector's.
  if (t.Empty()) return;
  model::KeyRecord& key = Key();
  if (row == kLongRow) {
    key.LongFnc = t;
  } else {
    // Only sensor functions and audio take their long press from the option, so only they recheck
    // it here.
    if (PairedByOption(t.Fnc)) CheckLongFnc(selectedKey_, t.Fnc, t.Load, t.Opt);
    ReleaseForcedBistable(t);
    key.ShortFnc = t;
  }
  ToonFunctionCaptions();
  // Only the options of the snapshots follow; their functions and loads stay as they were.
  longSnapshot_.Opt = key.LongFnc.Opt;
  shortSnapshot_.Opt = key.ShortFnc.Opt;
}

// A fade change stores the row's whole reference in the key without touching snapshots or the
// connected long press.
void TouchDefEditor::CboFade_Change(int row) {
  if (rowUpdating_) return;
  const model::FncRef t = KeyRow(row).MemberGet();
  if (t.Empty()) return;
  (row == kLongRow ? Key().LongFnc : Key().ShortFnc) = t;
}

// If the old short press forced bistable and the new one differs in function or option, the record
// is switched before the box is unticked. The box's handler then sees the new function and does
// not force the bit again. The same function and option, or an old press that forced nothing,
// changes nothing.
void TouchDefEditor::ReleaseForcedBistable(const model::FncRef& t) {
  model::FncRef& s = Key().ShortFnc;
  if ((t.Fnc == s.Fnc && t.Opt == s.Opt) || !ForcedBistable(s)) return;
  s = t;
  view_.SetChecked(ChkBiStable, false);  // its click clears the bit and recaptions the rows
}

// Example: the short press becomes Dimming on load 3. A long press that was empty, or was
// ContinuousDimming on the same load as the previous short press, becomes ContinuousDimming on
// load 3 with option 0. A long press chosen otherwise stays.
void TouchDefEditor::CheckLongFnc(int key, int16_t fncCode, int16_t load, int16_t opt) {
  if (rowUpdating_) return;
  const auto connected = ConnectedLong(fncCode, opt);
  // A function with no connected long press removes the one the key got from its old short press.
  if (!connected) {
    RemoveLongIfConnected(key);
    return;
  }
  FncSnapshot s = shortSnapshot_;
  // For sensor and audio the old short option is first mapped to its long option, so it compares
  // with the long snapshot's option on equal terms.
  if (PairedByOption(s.Fnc))
    if (auto o = LongOptionOf(s.Fnc, s.Opt)) s.Opt = *o;
  const FncSnapshot& l = longSnapshot_;
  const bool sameLoad = l.Load == s.Load;
  const bool connectedBefore = (l.Fnc == fnc::ContinuousDimming && s.Fnc == fnc::Dimming && sameLoad) ||
                               (l.Fnc == fnc::Motor && s.Fnc == fnc::Motor && sameLoad) ||
                               (l.Fnc == fnc::Display && s.Fnc == fnc::Display && sameLoad) ||
                               (PairedByOption(l.Fnc) && l.Fnc == s.Fnc && sameLoad && l.Opt == s.Opt);
  // A long press the user chose stays.
  if (l.Fnc != fnc::None && !connectedBefore) return;
  // key indexes work_.Key directly; the load comes from the new short press, because ConnectedLong
  // gives none.
  model::FncRef& lf = work_.Key[size_t(key)].LongFnc;
  lf.Load = load;
  lf.Fnc = connected->first;
  lf.Opt = connected->second;
  ToonDataLong(true);
}

// The short press that the stored long press would belong to is worked out first. The long press
// is cleared only when the key's short press matches it in function, load and, for sensor and
// audio, option. Any other long press stays.
void TouchDefEditor::RemoveLongIfConnected(int key) {
  model::KeyRecord& k = work_.Key[size_t(key)];
  const model::FncRef& lf = k.LongFnc;
  std::optional<int16_t> shortFnc, shortOpt;
  switch (lf.Fnc) {
    case fnc::Motor: shortFnc = fnc::Motor; break;
    case fnc::ContinuousDimming: shortFnc = fnc::Dimming; break;
    case fnc::Display: shortFnc = fnc::Display; break;
    case fnc::SensorFunctions:
    case fnc::Audio:
      // A long option missing from the table leaves shortFnc empty, and nothing is removed.
      if ((shortOpt = ShortOptionOf(lf.Fnc, lf.Opt))) shortFnc = lf.Fnc;
      break;
    default: break;
  }
  if (!shortFnc || *shortFnc != k.ShortFnc.Fnc || lf.Load != k.ShortFnc.Load) return;
  if (shortOpt && *shortOpt != k.ShortFnc.Opt) return;
  model::ClearFncRef(k.LongFnc);
  ToonDataLong(true);
}

void TouchDefEditor::FlagBoxEnabled(C::Check box, uint8_t bit, bool enabled) {
  // What the set-up writes on a built-in module's keys at every open is shown, not offered.
  view_.SetEnabled(box, enabled && !(model::SetUpKeyFlags(env_, curAddress_, work_) & bit));
}

// A ticked state that already matches the record writes nothing, so setting a box from the record
// is harmless. Bistable recaptions the rows; the other flags recolour the keys.
void TouchDefEditor::FlagBoxClick(C::Check box, uint8_t bit) {
  model::KeyRecord& key = Key();
  const bool ticked = view_.Checked(box);
  if (ticked == bool(key.KeyFlags & bit)) return;
  if (ticked) {
    key.KeyFlags |= bit;
  } else {
    // Clearing keeps only the low byte of the 16-bit field.
    key.KeyFlags &= uint8_t(~bit);
    key.SpareByte = 0;
  }
  if (bit == keyflag::Bistable) ToonFunctionCaptions();
  else ToonLijnen();
}

void TouchDefEditor::ChkBiStable_Click() { FlagBoxClick(ChkBiStable, keyflag::Bistable); }
void TouchDefEditor::ChkInvert_Click() { FlagBoxClick(ChkInvert, keyflag::Invert); }
void TouchDefEditor::ChkFuncBut_Click() { FlagBoxClick(ChkFuncBut, keyflag::FunctionButton); }
void TouchDefEditor::ChkFuncRC_Click() { FlagBoxClick(ChkFuncRC, keyflag::RemoteControl); }

// One tick sets or clears remote control on every key. OptionBits bit 0 holds IR and bit 1 the
// buzzer; loading_ keeps the boxes' own loading from writing.
void TouchDefEditor::ChkIR_Click() {
  const bool ticked = view_.Checked(ChkIR);
  if (loading_ || ticked == bool(work_.OptionBits & 1)) return;
  for (model::KeyRecord& k : work_.Key) {
    if (ticked) {
      k.KeyFlags |= keyflag::RemoteControl;
    } else {
      k.KeyFlags &= uint8_t(~keyflag::RemoteControl);
      k.SpareByte = 0;
    }
  }
  if (ticked) {
    work_.OptionBits = int16_t(work_.OptionBits | 1);
    // The buzzer box is offered only on a QuinoLow module with IR on.
    view_.SetVisible(ChkBzr, work_.Type == it::QuinoLow);
  } else {
    work_.OptionBits = int16_t(work_.OptionBits & 0xFE);
    view_.SetVisible(ChkBzr, false);
  }
  ToonLijnen();
}

void TouchDefEditor::ChkBzr_Click() {
  const bool ticked = view_.Checked(ChkBzr);
  if (loading_ || ticked == bool(work_.OptionBits & 2)) return;
  work_.OptionBits = int16_t(ticked ? work_.OptionBits | 2 : work_.OptionBits & 0xFD);
}

// The engraving is stored as typed; ToonDataOptions trims trailing spaces when it shows it.
void TouchDefEditor::TxtFuncEngrTOP_Change() { Key().EngraveTop = view_.Text(TxtFuncEngrTOP); }
void TouchDefEditor::TxtFuncEngrDOWN_Change() { Key().EngraveBottom = view_.Text(TxtFuncEngrDOWN); }

void TouchDefEditor::TxtFuncComment_Change() {
  // Buttons 8 to 15 show the comment of their key and edit it there.
  const std::string text = view_.Text(TxtFuncComment);
  Key().Comment = text;
  // The tooltip gets the first line only; with no carriage return, find gives npos and the whole
  // text is used.
  view_.SetToolTip(Toets[selectedButton_], text.substr(0, text.find('\r')));
}

// Without an editor service the button stays hidden, as ToonDataFunction's frames lambda shows;
// the check here still keeps a click from calling an empty function.
void TouchDefEditor::CmdPalven_Click() {
  if (services_.openPalven) services_.openPalven(curAddress_, NewLd);
}

}  // namespace modules
