#pragma once
// The output-module editor's logic, apart from its window: which module an opening edits, the
// module types it may take, a type change, the channel rows' icons, the picture and channel
// buttons, the checks of the power, pulse and module-number fields, and OK's write-back with
// the motor functions of a motor module.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Env.h"
#include "platform/ValueField.h"

namespace lists {

// The window's private state. It lives as long as the window, so the channel, the accepted
// power and the last checked field carry over from one opening to the next.
struct OutputEditorState {
  enum class Field { None, Address, Power, Pulse, Name };

  model::OutputModuleRecord EditModule;  // working copy; the stored module changes only on OK
  int NewLd = 0;                         // table index the module was loaded from
  int CurChannel = 0;
  int TargetLd = 0;  // table index OK stores the module under
  bool OkBlocked = false;
  Field LastField = Field::None;
  int PowerValue = 0;
};

// Where the focus went when a field lost it: the module-number check treats OK apart.
enum class FocusTarget { Other, OkButton, OtherButton };

// Resolves what the opener passed (group, function code, output number or table index) into
// the module's table index and first channel. False when no module holds the output, or the
// index is no slot of the model: the editor then does not open.
bool ResolveOutputModule(const model::Project& prj, int newGroup, int newFnc, int newLd, OutputEditorState& st);

// Copies the stored module into the working copy, names trimmed of surrounding blanks.
void LoadOutputModule(const model::Project& prj, OutputEditorState& st);

struct TypeChoice {
  uint8_t type = 0;
  std::string text;  // catalogue number, ": ", type name
};
struct TypeChoices {
  std::vector<TypeChoice> entries;
  bool locked = false;  // the central unit's own outputs: neither type nor number can change
};
TypeChoices ModuleTypeChoices(model::Env& env, int slot);

// The output numbers the rows show: four for a motor module, else eight.
std::vector<int> ChannelNumbers(const model::OutputModuleRecord& m);

// A change of module type. A change of category (relay to motor or back) asks before named
// channels lose their meaning and then gives the module the first free address of the new
// category and a default name; refused, nothing changes. Relay types carry no pulse.
enum class TypeChange { Kept, Moved, Refused };
TypeChange ChangeModuleType(model::Env& env, OutputEditorState& st, uint8_t newType);
// The pulse field is shown for motor modules only.
bool ShowsPulse(uint8_t type);

// The screen-icon kinds a module type offers, in list order; and the icon a channel keeps
// under that type (its own when offered, else the first offered).
std::vector<uint8_t> IconKindsOf(uint8_t type);
uint8_t FitIcon(uint8_t type, uint8_t icon);

// Module picture and channel buttons, in pixels of the 320 x 320 picture frame.
inline constexpr int kPictureFrameSize = 320;
struct PixelRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};
int ModulePictureIndex(uint8_t type, uint8_t systemType);
// Size of a module picture; nullopt for an index that has none (an empty slot).
std::optional<PixelRect> ModulePictureSize(int index);
// The picture centred in the frame; nullopt when the type has no picture.
std::optional<PixelRect> CenterModulePicture(uint8_t type, uint8_t systemType);
struct ChannelButtons {
  int rows = 8;  // rows 0..rows-1 shown, the others hidden
  std::vector<PixelRect> buttons;
  std::vector<int> captions;
};
// Buttons placed relative to the picture's top-left corner (left, top).
ChannelButtons LayoutChannelButtons(uint8_t type, uint8_t address, uint8_t systemType, int left, int top);

// Field checks of the current channel and the module number. Each returns the text the field
// shows afterwards and stores what it accepted into the working copy.
std::string CheckPower(OutputEditorState& st, const std::string& text, bool focusOnButton);
void CheckPulse(const model::Env& env, OutputEditorState& st, platform::ValueField& pulse, bool focusOnButton);
void StepPulse(const model::Env& env, OutputEditorState& st, platform::ValueField& pulse, bool up);
// Shows the current channel's pulse in the field (milliseconds).
void ShowPulse(const model::Env& env, const OutputEditorState& st, platform::ValueField& pulse);
struct NumberCheck {
  std::string text;
  bool beep = false;
};
NumberCheck CheckModuleNumber(const model::Project& prj, OutputEditorState& st, const std::string& text,
                              FocusTarget focus);

// What OK reads from the window's rows.
struct ChannelRowValues {
  std::string name;
  uint8_t icon = 0;
  std::optional<int32_t> roomData;  // item data of the selected room entry; none selected: keep the room
};
struct OutputEditorRows {
  std::string name;
  uint8_t type = 0;
  std::array<ChannelRowValues, 8> rows{};
};
// OK. A field correction made while OK was being clicked blocks this click (false, nothing
// saved: the window returns to LastField); so does an empty module name ("Enter a name!",
// LastField the name). Otherwise stores the module (moving it when its
// number changed), keeps a motor module's motor functions in step and returns true.
bool ApplyOutputModuleOk(model::Env& env, OutputEditorState& st, const OutputEditorRows& rows);

}  // namespace lists
