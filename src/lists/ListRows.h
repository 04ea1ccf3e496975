#pragma once
// What the list window shows and allows, apart from its widgets: the groups of each list mode,
// the grid rows of a group, the enabled buttons, the sort-order key and the item commands'
// changes to the project. A grid here is a ListControl whose row 0 is its fixed header row.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "messages/MessageIds.h"
#include "ui/ListModes.h"
#include "model/Codes.h"
#include "model/Env.h"
#include "platform/ListControl.h"

namespace lists {

// The four lists of the window.
namespace mode = ui::listmode;

using ColumnWidths = std::array<int, 4>;  // twips

struct ListGroup {
  std::string text;  // code-page bytes
  int16_t code = 0;  // the group's code: an interface group or a function code
};

struct ListSetup {
  std::vector<ListGroup> groups;
  std::optional<ColumnWidths> widths;  // none: the grid keeps its widths
};
ListSetup ListGroups(const model::Env& env, int mode);

struct GroupView {
  std::optional<std::string> caption;  // none: the frame keeps its caption
  ColumnWidths widths{};
};
// Clears the grid to its header row and fills the rows of a group.
GroupView FillListGroup(const model::Env& env, platform::ListControl& grid, int mode, int group);

// The widths that show whole entries needing `needed` twips per column (our fonts are wider
// than the legacy's): each shown column (designed width above 0) but the last widens to its
// widest entry; the last takes what they leave of the designed total, and never less than its
// entries need while that is within its designed width.
ColumnWidths FitColumnWidths(const ColumnWidths& designed, const ColumnWidths& needed);

inline int RowKind(int32_t rowData) { return (rowData & ~0xFF) / 256; }
inline int RowItem(int32_t rowData) { return rowData & 0xFF; }

struct ListButtons {
  bool edit = false, copy = false, del = false;
  bool editDefault = false;  // else New is the default button
};
// rowData: that of the selected row; none when no item row is selected.
ListButtons UpdateListButtons(const model::Project& prj, int mode, int group, std::optional<int32_t> rowData);

// What the live-test panel is given when a row is selected: function code, item, option.
// None: the panel is left as it is.
struct LiveFunction {
  int fnc = 0, opt = 0, item = 0;
  bool operator==(const LiveFunction&) const = default;
};
std::optional<LiveFunction> SelectedLiveFunction(int mode, int group, int32_t rowData);

// The delete question: "Delete", one blank and the item's name (without its field padding).
std::string DeleteQuestion(const model::Env& env, int mode, int32_t rowData);
// Deletes the item of a row and drops the zones no key uses any more. The result is how many
// grid rows after the item's row go with it (the extension modules of an input interface).
int DeleteListItem(model::Env& env, int mode, int32_t rowData);

// The interface menu of New: its eight items, their list category and caption (a message).
struct InterfaceChoice {
  model::InterfaceCategory category;
  msg::Id msg;
};
extern const std::array<InterfaceChoice, 8> kInterfaceChoices;
// The items New shows in a mode. A kind without a free slot stays in its place, disabled, and
// says that it is full, so that a click where it stood never makes another kind.
struct InterfaceMenuItem {
  int index = 0;        // into kInterfaceChoices
  bool free = false;    // it can be chosen
  std::string caption;  // code-page bytes
};
std::vector<InterfaceMenuItem> InterfaceMenu(model::Env& env, int mode);

struct NewInterface {
  int slot = -1;
  std::string rowText;
  int32_t rowData = 0;
  // The free record the interface was made in, as it was: a free record may hold more than a
  // clear leaves (a deleted touch panel's option bits, what a file held).
  std::variant<model::ModuleRecord, model::OutputModuleRecord> before;
};
// Creates an interface of menu item `index` in its free slot, with the default name; none when
// the category has no free slot.
std::optional<NewInterface> CreateInterface(model::Env& env, int index);
// Takes away again the interface that CreateInterface made, when its editor was left without
// OK: its slot holds again what it held, and zones made for its keys meanwhile go with it.
void DropNewInterface(model::Env& env, const NewInterface& made);

}  // namespace lists
