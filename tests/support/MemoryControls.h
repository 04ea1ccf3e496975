#pragma once
// In-memory list and value field: what the core's list fillers, selection helpers and value
// fields act on in tests, recording the selection events they raise. The list does what the
// window's combo box adapter does (platform/qt/QtControls.h), call for call
// (QtControlsTest's MemoryList.DoesWhatTheComboAdapterDoes runs the same calls on both).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ListControl.h"
#include "platform/ValueField.h"

namespace testsupport {

class MemoryList : public platform::ListControl {
 public:
  struct Entry {
    std::string text;
    int32_t data = 0;
    bool operator==(const Entry&) const = default;
  };

  void Clear() override {
    entries.clear();
    index_ = -1;
    newIndex_ = -1;
  }
  void AddItem(const std::string& text) override {
    entries.push_back({text, 0});
    newIndex_ = int(entries.size()) - 1;
  }
  int NewIndex() const override { return newIndex_; }
  int ListCount() const override { return int(entries.size()); }
  // As the combo box: an entry it lacks has data 0 and takes none.
  int32_t ItemData(int index) const override { return Has(index) ? entries[size_t(index)].data : 0; }
  void SetItemData(int index, int32_t data) override {
    if (Has(index)) entries[size_t(index)].data = data;
  }
  int ListIndex() const override { return index_; }
  // As the combo box: an index it lacks selects nothing, and only a changed selection is an event.
  void SetListIndex(int index) override {
    if (!Has(index)) index = -1;
    if (index == index_) return;
    index_ = index;
    ++selectionEvents;
  }
  void SetVisible(bool v) override { visible = v; }

  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const Entry& e : entries) t.push_back(e.text);
    return t;
  }
  std::vector<int32_t> Data() const {
    std::vector<int32_t> d;
    for (const Entry& e : entries) d.push_back(e.data);
    return d;
  }

  std::vector<Entry> entries;
  bool visible = false;
  int selectionEvents = 0;

 private:
  bool Has(int index) const { return index >= 0 && index < ListCount(); }

  int index_ = -1;
  int newIndex_ = -1;
};

// A list that runs its handler when its selection changes, as a window's list does.
class EventList : public MemoryList {
 public:
  void SetListIndex(int index) override {
    const int before = ListIndex();
    MemoryList::SetListIndex(index);
    if (ListIndex() != before && onChange) onChange();
  }
  std::function<void()> onChange;
};

class MemoryField : public platform::ValueField {
 public:
  MemoryField() = default;
  MemoryField(std::string text, int32_t tag) : text_(std::move(text)), tag_(tag) {}
  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override { text_ = text; }
  int32_t Tag() const override { return tag_; }
  void SetTag(int32_t tag) override { tag_ = tag; }

 private:
  std::string text_;
  int32_t tag_ = 0;
};

}  // namespace testsupport
