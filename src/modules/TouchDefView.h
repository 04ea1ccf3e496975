#pragma once
// What the input-module editor's logic needs of its window. Controls go by their names
// ("Name_<index>" for an element of a control array); the window finds its widgets by them.
#include <array>
#include <string>

#include "editors/FncSelector.h"
#include "platform/ListControl.h"
#include "platform/ValueField.h"
#include "modules/KeyLayout.h"

namespace modules {

// The function rows of the window.
inline constexpr int kShortRow = 0;
inline constexpr int kLongRow = 1;
inline constexpr int kSensorRow = 2;

// The focus marks around the selected key.
using FocusMarks = std::array<Box, kFocusMarks>;

class TouchDefView {
 public:
  virtual ~TouchDefView() = default;
  // CboTypes, CboSens, CboGalaxy, CboAudSystem, CboAudioZone, CboTempZone, CmbRegel_i,
  // CmbRegelA_i, CmbRegelB_i, CmbRegelC_i. A changed selection runs the list's handler.
  virtual platform::ListControl& List(const std::string& name) = 0;
  // TxtPreset_0..3 and TxtCompensatie.
  virtual platform::ValueField& Field(const std::string& name) = 0;
  // The two key rows and the sensor row, and the function selector each of them forwards its
  // controls' events to.
  virtual editors::SelectorRow& Row(int row) = 0;
  virtual editors::FncSelector& Selector(int row) = 0;
  // Plain text boxes. Text set here runs no handler: those react to the user's edits.
  virtual std::string Text(const std::string& name) const = 0;
  virtual void SetText(const std::string& name, const std::string& text) = 0;
  // Check boxes; a changed value runs the box's click handler.
  virtual bool Checked(const std::string& name) const = 0;
  virtual void SetChecked(const std::string& name, bool checked) = 0;
  virtual void SetVisible(const std::string& name, bool visible) = 0;
  virtual void SetEnabled(const std::string& name, bool enabled) = 0;
  virtual void SetCaption(const std::string& name, const std::string& text) = 0;
  virtual void SetToolTip(const std::string& name, const std::string& text) = 0;
  // The tab controls TabProp and TabPreset.
  virtual void SetTabVisible(const std::string& tabs, int tab, bool visible) = 0;
  virtual void SelectTab(const std::string& tabs, int tab) = 0;
  virtual int SelectedTab(const std::string& tabs) const = 0;
  virtual void SetTabCaption(const std::string& tabs, int tab, const std::string& text) = 0;
  // The picture box: the picture of a module type at its place (twips), the key buttons, the
  // focus marks and the button brought to the front (-1: none).
  virtual void ShowModulePicture(int type, const Box& place) = 0;
  virtual void ShowKeys(const KeyButtons& keys, const FocusMarks& marks, int front) = 0;
  // The control that is getting the focus, or holds it: its name, "" for none.
  virtual std::string FocusTarget() const = 0;
  // Gives a text box the focus with its whole text selected.
  virtual void Focus(const std::string& name) = 0;
};

}  // namespace modules
