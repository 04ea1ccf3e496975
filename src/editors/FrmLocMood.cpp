/*
 * Builds the local mood window and hands its events to the local mood logic. The constructor lays
 * out the name frame through OpenMoodForm, adds the toggle box and the function rows inside
 * fraOutput, and wires room, toggle and row changes to LocalMoodRoomChanged, LocalMoodToggleClick
 * and UpdateTotalDelay. Load sets the captions for the kind, resets the working edit and lets
 * LoadLocalMood fill the widgets. CheckInput and StoreLocalMood then read the same edit_, so Load
 * must run before them: edit_ carries the kind and index they work on.
 */
#include "editors/FrmLocMood.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "editors/FrmLocMoodCaptions.h"
#include "editors/FncSelectorRow.h"
#include "editors/MoodForm.h"
#include "model/Codes.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/QtControls.h"

namespace editors {

namespace {
constexpr int kFormHeight = 6555;
}  // namespace

FrmLocMood::FrmLocMood(FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  const MoodNameFrame name = OpenMoodForm(*this, dispatcher, locmood::kWindow, kFormHeight, locmood::fraName, 1635);
  roomIcon_ = name.roomIcon;
  txtName_ = name.name;
  chkToggle_ = MakeControl<QCheckBox>(name.frame, locmood::chkToggle, 7020, 480, 1800, 375);
  // The box starts checked before any record is loaded.
  chkToggle_->setChecked(true);
  auto* fraOutput = MakeControl<QGroupBox>(this, locmood::fraOutput, 180, 1200, kMoodFormWidth - 360, 5235);
  MakeFunctionRows(dispatcher, *fraOutput, rows_);
  AddOkCancel(kMoodFormWidth - 1035 - 240, 180, 660);

  roomIcon_->onRoomChanged = [this] { LocalMoodRoomChanged(*this); };
  connect(chkToggle_, &QCheckBox::toggled, this, [this] { LocalMoodToggleClick(*this); });
  for (FncSelectorRow* row : rows_) {
    // Only a timed local mood keeps a running total, and only a change to a row's delay, typed or
    // stepped, alters it; changes to other parts, or in the other kind, leave the totals alone.
    row->onChanged = [this](RowPart part) {
      if (NewFnc == model::fnc::TimedLocalMood && (part == RowPart::TxtDelay || part == RowPart::SpnDelay))
        UpdateTotalDelay(env_, *this);
    };
  }
}

FrmLocMood::~FrmLocMood() { platform::EndWindowHandlers(*this); }

void FrmLocMood::Load() {
  // The busy state brackets the whole load; env_.ui may be null, so each call is guarded.
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, locmood::Captions(env_, NewFnc));
  // The working edit is reset so that nothing from an earlier record carries over; existing is
  // true for every action except New.
  edit_ = {};
  edit_.kind = NewFnc;
  edit_.index = NewLd;
  edit_.existing = Action != action::New;
  LoadLocalMood(env_, *this, edit_);
  if (env_.ui) env_.ui->SetBusy(false);
}

std::string FrmLocMood::Name() const { return platform::FromQt(env_.codePage, txtName_->text()); }

void FrmLocMood::SetName(const std::string& name) { txtName_->setText(platform::ToQt(env_.codePage, name)); }

bool FrmLocMood::Toggle() const { return chkToggle_->isChecked(); }

void FrmLocMood::SetToggle(bool on) { chkToggle_->setChecked(on); }

void FrmLocMood::SetTotal(int row, const std::string& text) {
  // The text is set only when the row's total control is a QLabel; otherwise nothing changes.
  if (auto* label = qobject_cast<QLabel*>(rows_.at(size_t(row))->Control(RowPart::LblTotal)))
    label->setText(QString::fromStdString(text));
}

// The && short-circuits, so the name is checked only when the room check passes.
bool FrmLocMood::CheckInput() { return LocalMoodRoomGiven(env_, *this, edit_) && NameGiven(Name()); }

void FrmLocMood::WriteRecord() { StoreLocalMood(env_, *this, edit_); }

}  // namespace editors
