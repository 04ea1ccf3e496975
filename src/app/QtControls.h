#pragma once
// The core's list and value-field interfaces over Qt widgets. A combo box filled or cleared
// from code keeps no selection and raises no event (QComboBox would select its first entry);
// selecting an entry from code raises currentIndexChanged as the user's choice does.
#include <QComboBox>
#include <QLineEdit>

#include "model/ListControl.h"
#include "model/ValueField.h"
#include "platform/Codepage.h"

namespace app {

class ComboList : public model::ListControl {
 public:
  ComboList(QComboBox& box, platform::CodePage page) : box_(box), page_(page) {}
  void Clear() override;
  void AddItem(const std::string& text) override;
  int NewIndex() const override { return newIndex_; }
  int ListCount() const override { return box_.count(); }
  int32_t ItemData(int index) const override;
  void SetItemData(int index, int32_t data) override;
  int ListIndex() const override { return box_.currentIndex(); }
  void SetListIndex(int index) override;
  void SetVisible(bool visible) override { box_.setVisible(visible); }

 private:
  QComboBox& box_;
  platform::CodePage page_;
  int newIndex_ = -1;
};

// The raw value lives beside the text box, as a tag does; setting the text from code raises
// no textEdited, so only typing runs the box's change handler.
class LineField : public model::ValueField {
 public:
  LineField(QLineEdit& edit, platform::CodePage page) : edit_(edit), page_(page) {}
  std::string Text() const override;
  void SetText(const std::string& text) override;
  int32_t Tag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }

 private:
  QLineEdit& edit_;
  platform::CodePage page_;
  int32_t tag_ = 0;
};

}  // namespace app
