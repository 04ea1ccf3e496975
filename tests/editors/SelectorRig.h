#pragma once
// A function row in memory: lists that pass their selection changes on to the selector, as a
// host window forwards its controls' events, and the visibility, enabled state and geometry
// of each control.
#include <array>
#include <functional>

#include "editors/FncSelector.h"
#include "support/MemoryControls.h"

namespace editorstest {

using testsupport::EventList;

class MemoryRow : public editors::SelectorRow {
 public:
  platform::ListControl& List(editors::RowPart part) override { return lists[size_t(part)]; }
  platform::ValueField& DelayField() override { return delay; }
  void SetEnabled(editors::RowPart part, bool e) override { enabled[size_t(part)] = e; }
  void SetVisible(editors::RowPart part, bool v) override { visible[size_t(part)] = v; }
  void SetWindowColour(editors::RowPart part, bool w) override { window[size_t(part)] = w; }
  editors::TwipsRect Geometry(editors::RowPart part) const override { return rects[size_t(part)]; }
  void SetGeometry(editors::RowPart part, const editors::TwipsRect& r) override { rects[size_t(part)] = r; }

  // Forwards every list's changes to a selector.
  void Bind(editors::FncSelector& s) {
    using P = editors::RowPart;
    list(P::CboFnc).onChange = [&s] { s.FncChanged(); };
    list(P::CboLoad).onChange = [&s] { s.LoadChanged(); };
    list(P::CboOpt).onChange = [&s] { s.OptChanged(); };
    list(P::CboFadeIn).onChange = [&s] { s.FadeInChanged(); };
    list(P::CboFadeOut).onChange = [&s] { s.FadeOutChanged(); };
    list(P::CboLvl).onChange = [&s] { s.LvlChanged(); };
  }
  EventList& list(editors::RowPart p) { return lists[size_t(p)]; }
  bool isEnabled(editors::RowPart p) const { return enabled[size_t(p)]; }
  bool isVisible(editors::RowPart p) const { return visible[size_t(p)]; }
  // Picks the entry with the given item data, as the user would.
  void Choose(editors::RowPart p, int32_t data) {
    EventList& l = list(p);
    for (int i = 0; i < l.ListCount(); ++i)
      if (l.ItemData(i) == data) return l.SetListIndex(i);
  }
  int32_t SelectedData(editors::RowPart p) {
    EventList& l = list(p);
    return l.ListIndex() < 0 ? -1 : l.ItemData(l.ListIndex());
  }

  std::array<EventList, 13> lists;
  testsupport::MemoryField delay;
  std::array<bool, 13> enabled{}, visible{}, window{};
  std::array<editors::TwipsRect, 13> rects{};
};

}  // namespace editorstest
