#pragma once
// A combo box and a line edit as the core's list and value field. Filling or clearing the combo
// box leaves nothing selected and raises no event (QComboBox selects its first entry on its
// own); selecting from code raises currentIndexChanged only when the selection changes.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "model/ListControl.h"
#include "model/ValueField.h"
#include "platform/Codepage.h"
#include "platform/qt/TextQt.h"

namespace lists {

class ComboList : public model::ListControl {
 public:
  ComboList(QComboBox& box, platform::CodePage page) : box_(box), page_(page) {}
  void Clear() override {
    QSignalBlocker block(&box_);
    box_.clear();
    box_.setCurrentIndex(-1);
  }
  void AddItem(const std::string& text) override {
    QSignalBlocker block(&box_);
    const int keep = box_.currentIndex();
    box_.addItem(platform::ToQt(page_, text), 0);
    box_.setCurrentIndex(keep);
  }
  int NewIndex() const override { return box_.count() - 1; }
  int ListCount() const override { return box_.count(); }
  int32_t ItemData(int index) const override { return box_.itemData(index).toInt(); }
  void SetItemData(int index, int32_t data) override { box_.setItemData(index, data); }
  int ListIndex() const override { return box_.currentIndex(); }
  void SetListIndex(int index) override { box_.setCurrentIndex(index); }
  void SetVisible(bool visible) override { box_.setVisible(visible); }

 private:
  QComboBox& box_;
  platform::CodePage page_;
};

// The raw value lives in the line edit's "tag" property.
class LineValueField : public model::ValueField {
 public:
  LineValueField(QLineEdit& edit, platform::CodePage page) : edit_(edit), page_(page) {}
  std::string Text() const override { return platform::FromQt(page_, edit_.text()); }
  void SetText(const std::string& text) override { edit_.setText(platform::ToQt(page_, text)); }
  int32_t Tag() const override { return edit_.property("tag").toInt(); }
  void SetTag(int32_t tag) override { edit_.setProperty("tag", tag); }

 private:
  QLineEdit& edit_;
  platform::CodePage page_;
};

}  // namespace lists
