#pragma once
// A function row on a host window: the thirteen controls of one row (editors::fncrow, named
// CboFnc_<row> and so on), placed in twips in the host's container, their events forwarded to
// the row's FncSelector. The host may move the controls; it hears of each forwarded event
// afterwards.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "editors/FncSelector.h"
#include "editors/SharedControls.h"
#include "platform/qt/QtControls.h"

namespace editors {

class FncSelectorRow : public QObject, public SelectorRow {
  Q_OBJECT
 public:
  // `top`: the row's top in twips within `container`.
  FncSelectorRow(model::Env& env, QWidget& container, int index, int top = 360, ItemEditors* editors = nullptr);
  // The row's controls go with it.
  ~FncSelectorRow() override;

  FncSelector& Selector() { return selector_; }
  QWidget* Control(RowPart part) const { return widgets_[size_t(part)]; }
  // Called after the selector has handled an event of a control of the row.
  std::function<void(RowPart)> onChanged;

  platform::ListControl& List(RowPart part) override;
  platform::ValueField& DelayField() override { return *delayField_; }
  void SetEnabled(RowPart part, bool enabled) override { Control(part)->setEnabled(enabled); }
  void SetVisible(RowPart part, bool visible) override { Control(part)->setVisible(visible); }
  void SetWindowColour(RowPart part, bool window) override;
  TwipsRect Geometry(RowPart part) const override { return rects_[size_t(part)]; }
  void SetGeometry(RowPart part, const TwipsRect& rect) override;

 private:
  template <class W, class Kind>
  W* Make(RowPart part, platform::ControlArray<FncSelectorRow, Kind> control, const TwipsRect& rect);
  void Forward(RowPart part, void (FncSelector::*handler)());

  QWidget& container_;
  int index_;
  std::array<QPointer<QWidget>, 13> widgets_{};
  QPointer<QObject> lostFocus_;
  std::array<TwipsRect, 13> rects_{};
  std::array<std::optional<platform::ComboList>, 13> lists_;
  std::unique_ptr<platform::LineField> delayField_;
  FncSelector selector_;
};

// Copies between a row and a stored reference, as every host does on load and on OK.
inline void ReadSelectorRow(const FncSelector& selector, model::FncRef& ref) { ref = selector.MemberGet(); }
inline void WriteSelectorRow(FncSelector& selector, const model::FncRef& ref) { selector.MemberSet(ref); }

}  // namespace editors
