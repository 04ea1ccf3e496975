#pragma once
// What the input-module editor knows of the module types: the groups the editor treats alike,
// the catalogue labels and the types its type list offers, and the picture box with the size
// of each type's picture.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/Env.h"
#include "modules/KeyLayout.h"

namespace modules {

// The central unit's own inputs, the extension interfaces and the second halves: a module that
// has one of these types when the editor opens keeps its type and address.
bool IsFixedType(int type);
// 30, 38 and 40 take their address and the next one, where the second half (31, 39, 41) stands.
int SecondHalfOf(int type);  // 0 for a single-slot type
// 23 extends a BEO interface (22) and 28 a BOSE interface (27) at a lower address.
int MainTypeOfExtension(int type);  // 0 for any other type
// The function code by which the type's keys link to a zone: 20 sensor, 31 audio zone,
// 61 security code, 0 none.
int ZoneClass(int type);
bool IsSensorModule(int type);  // 11, 12, 21, 42: every key an analog input
bool IsAudioModule(int type);   // 14, 15, 22, 27, 36, 37, 40, 41

// The label the catalogue gives a type; shared by the types of one product.
std::string CatalogueLabel(int type);

// The number a module type gives key k (0..7): the input's number on the unit or the board, or
// the button's.
int KeyNumber(int type, int k);
// The label of key k (0..7) of a module type: "Button", "Digital input" or "Analog input" and
// the number the type gives that key.
std::string KeyLabel(const model::Env& env, int type, int k);
// An entry of the type list: catalogue label, ": " and the type's name.
std::string TypeEntryText(const model::Env& env, int type);
// The types the list offers to a module, in their order. A stored type without a place in its
// list (0, 3, 7) is not offered; an AIRZONE interface is offered to itself.
std::vector<int> OfferedTypes(const model::ModuleRecord& module, model::Program program);

// The picture box PicFoto and the type list in it, in twips.
inline constexpr int kPicFotoWidthPx = 440;
inline constexpr int kPicFotoHeightPx = 340;
Box PicFotoBox();
Box CboTypesBox();

// Size of a type's picture in pixels; none for the types without one (0, 3, 7, beyond 42).
struct PictureSize {
  int width = 0, height = 0;
};
std::optional<PictureSize> ModulePictureSize(int type);
// Where the picture of a type stands in the picture box, in twips (an empty box at the
// centre for a type without picture).
Box ModulePicturePlace(int type);
// The types whose keys the picture of `type` shows inputs for: the central unit's three input
// groups share one picture, and so do the two halves of the 16-input interface.
std::vector<int> TypesOfPicture(int type);
// The input under each key button of a type's layout on the type's own picture (the key's box and
// 3 pixels around it), in pixels from the picture's upper-left corner; none for a key the type
// does not show. The picture draws these, and the printed documentation writes each key's
// engraving on or beside its own.
using KeysOnPicture = std::array<std::optional<Box>, kKeyButtons>;
KeysOnPicture KeysOnPictureOf(int type);
// The box that holds a type's picture and every input drawn on it, in pixels from the picture's
// upper-left corner: some layouts put keys left of, above or below the picture, and the printed
// picture is this box, so that each of its inputs stands inside it. Empty for a type without
// picture.
Box PictureExtent(int type);

}  // namespace modules
