/*
 * Runs the editor windows' OK and Cancel flow and the dispatcher that maps item kinds to editor
 * factories. A host calls NewFunctionDialog or EditFunctionDialog, and OpenEditorForm builds the
 * registered editor over the innermost open one, sets NewFnc, NewLd and Action, calls Load and
 * shows it modally. The editor's OK runs CheckInput, then WriteRecord, marks the project changed
 * and sets EditResult; Cancel may remove a new or copied item and clear EditResult. open_ is the
 * stack of shown editors, pushed before and popped after each modal show, so nested editors parent
 * correctly.
 */
#include "editors/FormInteractie.h"

#include <QCoreApplication>
#include <QPushButton>

#include "editors/EditorWidgets.h"
#include "model/Codes.h"
#include "model/Items.h"
#include "model/Slots.h"
#include "model/StdBoxes.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtControls.h"
#include "ui/Twips.h"

namespace editors {

EditorForm::EditorForm(FormInteractie& dispatcher, QWidget* parent)
    : QDialog(parent), dispatcher_(dispatcher), env_(dispatcher.Context().env) {}

// find_last_not_of(' ') finds any non-blank character; "" and "   " both give npos, so the name is
// refused and the message shown.
bool EditorForm::NameGiven(const std::string& name) {
  if (name.find_last_not_of(' ') != std::string::npos) return true;
  model::ShowEnterName(env_);
  return false;
}

// Both buttons share one left edge and width; for left 6000 they span 5910 to 7035, the same right
// edge as an unwidened 6000 + 1035.
EditorForm::OkCancel EditorForm::AddOkCancel(int left, int okTop, int cancelTop) {
  // 90 twips wider than the legacy's 1035, to the left so the right edge stays: our fonts
  // need it for the translated captions ("Abbrechen").
  constexpr int kWiden = 90;
  auto* ok = Named(new QPushButton(this), NameOf(kOkButton));
  PlaceTwips(*ok, left - kWiden, okTop, 1035 + kWiden, 375);
  ok->setDefault(true);
  auto* cancel = Named(new QPushButton(this), NameOf(kCancelButton));
  PlaceTwips(*cancel, left - kWiden, cancelTop, 1035 + kWiden, 375);
  connect(ok, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
  // Kept so showEvent can move these two buttons to the end of the Tab order.
  okCancel_ = {ok, cancel};
  return okCancel_;
}

void EditorForm::AddOkCancel(QBoxLayout& layout) {
  auto* ok = Named(new QPushButton(this), NameOf(kOkButton));
  auto* cancel = Named(new QPushButton(this), NameOf(kCancelButton));
  ok->setDefault(true);
  for (QPushButton* b : {ok, cancel}) {
    // Only a minimum width: the layout may still stretch the buttons.
    b->setMinimumWidth(ui::Px(1035));
    layout.addWidget(b);
  }
  connect(ok, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
  okCancel_ = {ok, cancel};
}

void EditorForm::showEvent(QShowEvent* e) {
  // Only windows that made their buttons through AddOkCancel; others keep their Tab order.
  if (okCancel_.ok) platform::TabEndsWith(*this, {okCancel_.ok, okCancel_.cancel});
  QDialog::showEvent(e);
}

void EditorForm::CmdOK_Click() {
  // OK pressed with Enter: the field with the focus is checked first, as a click would.
  platform::RunPendingLostFocus(*this);
  // A refusal returns before anything is written, so the record is untouched and the window stays
  // open.
  if (!CheckInput()) return;
  WriteRecord();
  if (MarksProjectChanged()) dispatcher_.Context().SetChanged(true);
  dispatcher_.EditResult = true;
  done(QDialog::Accepted);
}

void EditorForm::CmdCancel_Click() {
  // Only New and Copy have a record reserved for this window; cancelling an Edit leaves the item
  // in place.
  if (CancelRemovesNewItem() && (Action == action::New || Action == action::Copy))
    model::RemoveItem(env_, NewFnc, NewLd);
  if (CancelClearsResult()) dispatcher_.EditResult = false;
  done(QDialog::Rejected);
}

void FormInteractie::Register(std::initializer_list<int16_t> kinds, EditorFactory factory) {
  Register(std::span<const int16_t>(kinds.begin(), kinds.size()), std::move(factory));
}

void FormInteractie::Register(std::span<const int16_t> kinds, EditorFactory factory) {
  // A later registration of a kind replaces its earlier factory; each kind gets its own copy of
  // the factory.
  for (int16_t k : kinds) factories_[k] = factory;
}

std::vector<int16_t> FormInteractie::Kinds() const {
  std::vector<int16_t> out;
  // std::map iterates by ascending kind, which gives the order Kinds promises.
  for (const auto& [kind, factory] : factories_) out.push_back(kind);
  return out;
}

int FormInteractie::NewFunctionDialog(int16_t kind, std::string& name) {
  model::Env& env = ctx_.env;
  // Outputs are made in the output-module editor, never here.
  if (kind == model::fnc::Switch || kind == model::fnc::Dimming) {
    if (env.ui) env.ui->Beep();
    return -1;
  }
  // A kind with no editor gets no slot either: an item nobody confirmed would stay behind.
  if (!factories_.count(kind)) {
    if (env.ui) env.ui->Beep();
    return -1;
  }
  // -1 means no free record; nothing has been changed at that point.
  const int16_t slot = model::FindFreeSlot(env, kind);
  if (slot == -1) return -1;
  if (name.empty()) {
    // A kind outside the code table gives an empty code, so slot 7 would be named " 7"; with code
    // C and slot 3 the name is "C 3".
    const std::string code = size_t(kind) < env.tt.FncCode.size() ? env.tt.FncCode[size_t(kind)] : "";
    name = code + " " + std::to_string(slot);
  }
  // The snapshot is taken before ClearFunction overwrites the record, so putBack can restore
  // exactly that content.
  const std::function<void(model::Project&)> putBack = model::KeepRecord(env.prj, kind, slot);
  if (!model::ClearFunction(env, kind, slot, name)) return -1;
  OpenEditorForm(kind, slot, action::New);
  // The outcome rests on whether the item exists, not on EditResult: a Cancel that removed the
  // item, or an editor that never stored it, falls through to the restore.
  if (model::ItemExists(env, kind, slot)) return slot;
  // Left without OK: the free record holds again what it held before New, to the byte.
  putBack(env.prj);
  return -1;
}

bool FormInteractie::EditFunctionDialog(int16_t kind, int16_t index) {
  OpenEditorForm(kind, index, action::Edit);
  // EditResult is true only after OK, so this yields false then.
  return !EditResult;
}

void FormInteractie::OpenEditorForm(int16_t kind, int16_t index, EditAction act) {
  const auto found = factories_.find(kind);
  if (found == factories_.end()) {
    if (ctx_.env.ui) ctx_.env.ui->Beep();
    return;
  }
  // The first editor opens over main_; a nested one opens over the innermost editor shown.
  QWidget* parent = open_.empty() ? main_ : open_.back();
  std::unique_ptr<EditorForm> form = found->second(*this, parent);
  QCoreApplication::processEvents();
  form->NewFnc = kind;
  form->NewLd = index;
  form->Action = act;
  QCoreApplication::processEvents();
  form->Load();
  // The form is on the stack only while shown; it is destroyed when this function returns, after
  // the pop.
  open_.push_back(form.get());
  platform::ShowModal(*form);
  open_.pop_back();
}

}  // namespace editors
