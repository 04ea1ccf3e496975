#include "editors/FncSelectorRow.h"

#include <QPalette>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/TextQt.h"
#include "ui/Twips.h"

namespace editors {
namespace {

QString Msg(const model::Env& env, msg::Id n) { return platform::ToQt(env.codePage, model::GetMsg(env, n)); }

}  // namespace

template <class W, class Kind>
W* FncSelectorRow::Make(RowPart part, platform::ControlArray<FncSelectorRow, Kind> control, const TwipsRect& rect) {
  auto* w = platform::Named(new W(&container_), control[index_]);
  widgets_[size_t(part)] = w;
  SetGeometry(part, rect);
  return w;
}

FncSelectorRow::FncSelectorRow(model::Env& env, QWidget& container, int index, int top, ItemEditors* editors)
    : QObject(&container), container_(container), index_(index), selector_(env, *this, editors) {
  // The legacy order and gaps, the fade pair spanning the option list's place; the function,
  // option and level lists are wider than the legacy's (2295, 2415 and 1155), so that the closed
  // boxes show their longest entries, translated ones included, in our fonts.
  const int h = 315;
  Make<QComboBox>(RowPart::CboFnc, fncrow::CboFnc, {120, top, 3090, h});
  Make<QComboBox>(RowPart::CboLoad, fncrow::CboLoad, {3255, top, 4395, h});
  // Made in the order Tab goes through them, left to right: the buttons beside the item list.
  Make<QPushButton>(RowPart::CmdNew, fncrow::CmdNew, {7695, top, 285, h})->setText("+");
  Make<QPushButton>(RowPart::CmdEdit, fncrow::CmdEdit, {7995, top, 285, h})->setText("...");
  Make<QComboBox>(RowPart::CboOpt, fncrow::CboOpt, {8355, top, 3945, h});
  // The "Out" label is wider than the legacy's 345 twips, for its translations ("Выкл").
  Make<QLabel>(RowPart::LblFadeIn, fncrow::LblFadeIn, {8295, top, 420, h})->setText(Msg(env, msg::In));
  Make<QComboBox>(RowPart::CboFadeIn, fncrow::CboFadeIn, {8715, top, 1620, h});
  Make<QLabel>(RowPart::LblFadeOut, fncrow::LblFadeOut, {10335, top, 510, h})->setText(Msg(env, msg::Out));
  Make<QComboBox>(RowPart::CboFadeOut, fncrow::CboFadeOut, {10845, top, 1455, h});
  Make<QComboBox>(RowPart::CboLvl, fncrow::CboLvl, {12345, top, 2550, h});
  auto* delay = Make<QLineEdit>(RowPart::TxtDelay, fncrow::txtDelay, {14940, top, 1035, h});  // "7200 Sec"
  auto* spin = Make<platform::UpDown>(RowPart::SpnDelay, fncrow::SpnDelay, {15975, top, 255, h});
  Make<QLabel>(RowPart::LblTotal, fncrow::LblTotal, {16275, top, kFncRowRight - 16275, h});  // "72000 s"

  for (RowPart p :
       {RowPart::CboFnc, RowPart::CboLoad, RowPart::CboOpt, RowPart::CboFadeIn, RowPart::CboFadeOut, RowPart::CboLvl})
    lists_[size_t(p)].emplace(*static_cast<QComboBox*>(Control(p)), env.codePage);
  delayField_ = std::make_unique<platform::LineField>(*delay, env.codePage);

  Forward(RowPart::CboFnc, &FncSelector::FncChanged);
  Forward(RowPart::CboLoad, &FncSelector::LoadChanged);
  Forward(RowPart::CboOpt, &FncSelector::OptChanged);
  Forward(RowPart::CboFadeIn, &FncSelector::FadeInChanged);
  Forward(RowPart::CboFadeOut, &FncSelector::FadeOutChanged);
  Forward(RowPart::CboLvl, &FncSelector::LvlChanged);
  const auto after = [this](RowPart p) {
    if (onChanged) onChanged(p);
  };
  lostFocus_ = platform::OnLostFocus(*delay, [this, after] {
    selector_.DelayLostFocus();
    after(RowPart::TxtDelay);
  });
  connect(spin, &platform::UpDown::upClicked, this, [this, after] {
    selector_.DelayUpDown(true);
    after(RowPart::SpnDelay);
  });
  connect(spin, &platform::UpDown::downClicked, this, [this, after] {
    selector_.DelayUpDown(false);
    after(RowPart::SpnDelay);
  });
  connect(static_cast<QPushButton*>(Control(RowPart::CmdNew)), &QPushButton::clicked, this, [this, after] {
    selector_.NewClick();
    after(RowPart::CmdNew);
  });
  connect(static_cast<QPushButton*>(Control(RowPart::CmdEdit)), &QPushButton::clicked, this, [this, after] {
    selector_.EditClick();
    after(RowPart::CmdEdit);
  });
}

FncSelectorRow::~FncSelectorRow() {
  // A focused field that goes loses the focus: no handler may reach this row then.
  delete lostFocus_;
  for (QPointer<QWidget>& w : widgets_) {
    if (!w) continue;
    w->disconnect(this);
    delete w;
  }
}

void FncSelectorRow::Forward(RowPart part, void (FncSelector::*handler)()) {
  // A changed selection, from code as from the user; filling and clearing signal nothing.
  connect(static_cast<QComboBox*>(Control(part)), &QComboBox::currentIndexChanged, this, [this, part, handler] {
    (selector_.*handler)();
    if (onChanged) onChanged(part);
  });
}

platform::ListControl& FncSelectorRow::List(RowPart part) { return *lists_.at(size_t(part)); }

void FncSelectorRow::SetWindowColour(RowPart part, bool window) {
  QWidget* w = Control(part);
  QPalette pal = w->parentWidget() ? w->parentWidget()->palette() : w->palette();
  if (!window) {
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    pal.setColor(QPalette::Button, pal.color(QPalette::Window));
  }
  w->setPalette(pal);
  w->setProperty("windowColour", window);
}

void FncSelectorRow::SetGeometry(RowPart part, const TwipsRect& r) {
  rects_[size_t(part)] = r;
  Control(part)->setGeometry(ui::Px(r.left), ui::Px(r.top), ui::Px(r.width), ui::Px(r.height));
}

}  // namespace editors
