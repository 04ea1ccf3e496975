#pragma once
// A window's controls in memory, for tests of its logic: what the logic set, kept by control,
// and the handlers a window would run: a list's when its selection changes, a check box's when
// its value changes. Checking an option button clears the others of its group, as on a window.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Controls.h"
#include "support/MemoryControls.h"

namespace testsupport {

template <class View>
class MemoryFormControls : public View {
 public:
  using C = platform::ControlsOf<View>;
  using Id = typename C::Any;

  platform::ListControl& List(typename C::List list) override { return lists[list]; }
  platform::ValueField& Field(typename C::Field field) override { return fields[field]; }
  std::string Text(typename C::Text box) const override {
    const auto t = texts.find(box);
    return t == texts.end() ? std::string() : t->second;
  }
  void SetText(typename C::Text box, const std::string& text) override { texts[box] = text; }
  bool Checked(typename C::Check box) const override {
    const auto c = checks.find(box);
    return c != checks.end() && c->second;
  }
  void SetChecked(typename C::Check box, bool checked) override {
    if (Checked(box) == checked) return;
    checks[box] = checked;
    if (checked) ClearGroupOf(box);
    Click(box);
  }
  void SetVisible(Id control, bool v) override { visible[control] = v; }
  void SetEnabled(Id control, bool e) override { enabled[control] = e; }
  void SetCaption(typename C::Captioned control, const std::string& text) override { captions[Id(control)] = text; }
  void SetToolTip(Id control, const std::string& text) override { tips[control] = text; }
  void SetTabVisible(typename C::TabStrip tabs, int tab, bool v) override { tabVisible[{tabs, tab}] = v; }
  void SelectTab(typename C::TabStrip tabs, int tab) override { selectedTab[tabs] = tab; }
  int SelectedTab(typename C::TabStrip tabs) const override {
    const auto t = selectedTab.find(tabs);
    return t == selectedTab.end() ? 0 : t->second;
  }
  void SetTabCaption(typename C::TabStrip tabs, int tab, const std::string& text) override {
    tabCaption[{tabs, tab}] = text;
  }
  Id FocusTarget() const override { return focus; }
  void Focus(Id control) override { focused = control; }

  // A control the logic did not hide counts as shown, and as enabled, as on a window.
  bool Shown(Id control) const {
    const auto v = visible.find(control);
    return v == visible.end() || v->second;
  }
  bool Enabled(Id control) const {
    const auto e = enabled.find(control);
    return e == enabled.end() || e->second;
  }
  // The item data of a list's selected entry, -1 for none.
  int32_t Selected(typename C::List list) {
    EventList& l = lists[list];
    return l.ListIndex() < 0 ? -1 : l.ItemData(l.ListIndex());
  }

  std::map<Id, EventList> lists;
  std::map<Id, MemoryField> fields;
  std::map<Id, std::string> texts, captions, tips;
  std::map<Id, bool> checks, visible, enabled;
  std::map<std::pair<Id, int>, bool> tabVisible;
  std::map<std::pair<Id, int>, std::string> tabCaption;
  std::map<Id, int> selectedTab;
  std::map<Id, std::function<void()>> clicks;
  std::vector<std::vector<Id>> optionGroups;
  Id focus, focused;

 private:
  void Click(Id box) {
    if (const auto c = clicks.find(box); c != clicks.end()) c->second();
  }
  void ClearGroupOf(Id box) {
    for (const std::vector<Id>& group : optionGroups) {
      if (std::find(group.begin(), group.end(), box) == group.end()) continue;
      for (Id other : group) {
        if (other == box || !checks[other]) continue;
        checks[other] = false;
        Click(other);
      }
    }
  }
};

}  // namespace testsupport
