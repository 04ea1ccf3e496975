/*
 * Adapts a QComboBox and a QLineEdit to the core's list and value-field interfaces, passing every
 * text through the code page in both directions.
 */
#include "app/QtControls.h"

#include <QSignalBlocker>

#include "platform/qt/TextQt.h"

namespace app {

void ComboList::Clear() {
  QSignalBlocker block(box_);
  box_.clear();
  box_.setCurrentIndex(-1);
  newIndex_ = -1;
}

void ComboList::AddItem(const std::string& text) {
  QSignalBlocker block(box_);
  // On an empty box addItem would select the new entry, so the earlier index is put back (-1 after
  // Clear) and the list stays unselected.
  int selected = box_.currentIndex();
  box_.addItem(platform::ToQt(page_, text), 0);
  box_.setCurrentIndex(selected);
  newIndex_ = box_.count() - 1;
}

int32_t ComboList::ItemData(int index) const { return box_.itemData(index).toInt(); }

void ComboList::SetItemData(int index, int32_t data) { box_.setItemData(index, data); }

void ComboList::SetListIndex(int index) {
  // -1 clears the selection; an index outside the list, or already selected, changes nothing and
  // raises no currentIndexChanged.
  if (index < -1 || index >= box_.count() || index == box_.currentIndex()) return;
  box_.setCurrentIndex(index);
}

std::string LineField::Text() const { return platform::FromQt(page_, edit_.text()); }

void LineField::SetText(const std::string& text) { edit_.setText(platform::ToQt(page_, text)); }

}  // namespace app
