#include "editors/CompactRow.h"

namespace editors {

// Places each part of a function row in twips, reusing the top and height of CboFnc so that every
// control stands on one line.
void PlaceCompactRow(FncSelectorRow& row, int levelGap) {
  const TwipsRect first = row.Geometry(RowPart::CboFnc);
  const auto put = [&](RowPart part, int left, int width) { row.SetGeometry(part, {left, first.top, width, first.height}); };
  put(RowPart::CboLoad, 2460, 3345);
  put(RowPart::CmdNew, 5850, 285);
  put(RowPart::CmdEdit, 6150, 285);
  put(RowPart::CboOpt, 6510, 2415);
  put(RowPart::LblFadeIn, 6450, 420);
  put(RowPart::CboFadeIn, 6870, 840);
  put(RowPart::LblFadeOut, 7740, 345);
  put(RowPart::CboFadeOut, 8085, 840);
  // With levelGap 0 the level list starts at 8970, the delay box at 10770, its spin at 11805 and
  // the total at 12105, 855 twips wide to 12960; any gap moves all four, the total's right end
  // included.
  const int level = kCompactLevelLeft + levelGap;
  put(RowPart::CboLvl, level, 1755);
  put(RowPart::TxtDelay, level + 1800, 1035);
  put(RowPart::SpnDelay, level + 2835, 255);
  put(RowPart::LblTotal, level + 3135, kCompactRowRight - kCompactLevelLeft - 3135);
}

}  // namespace editors
