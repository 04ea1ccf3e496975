#pragma once
// Typing into a date or time box as into the legacy pickers: a click selects the part (hour,
// minute, day, ...) under the pointer, so the digits typed next replace it; Qt's own box would
// insert them beside the old ones and refuse the result. In a box shown as "HH:mm", a whole time
// typed after the click ("0700" or "07:00") is taken whole, wherever the click landed, and so is
// one typed over the whole text (Ctrl+A); the Shift of the ":" does not break it off. In a box
// shown as "dd-MM-yyyy" a whole date ("05052027", "05-05-2027", "5-5-2027") is taken so as well,
// and a separator typed after a part the box completed by itself goes on to the next part only.
// After Backspace, Delete or the arrows the digits go in at the cursor among those the part kept.
// Digits typed over a selection of several parts (Ctrl+A, a drag) replace it: they go into the
// parts from its first on, one after the other, and the box shows what they make.
// Ctrl+Z takes back what was typed, also a whole time or date just taken; a paste of spaces alone
// changes nothing.
// A whole time or date pasted (by the keys or the box's menu) is taken as one typed, wherever it
// goes in, and a part pasted alone as it reads in its place. A time or date the box cannot take
// (there is no such day or hour, or the date lies outside the box's range) is never left as Qt's
// part-by-part result, a value nobody typed (29 February taken as the 28th, 31 typed into
// February's day as 3 January): the box goes back to what it showed before the typing began and
// `refused` is told what was typed. A whole one is refused at once, a paste too; a part is refused
// when the typing ends (another key, a click, leaving the box, or OK with the focus still in it),
// for a whole date may still follow, and taken where the parts typed on after it make a date the
// box offers. The key (or wheel) that ends typing so refused does nothing more.
#include <QDateTimeEdit>
#include <QString>
#include <functional>

namespace platform {

// `typed`: the time or date as typed, in the box's format ("25:61", "31-02-2027"), a long paste
// cut short; `exists`: it is a real date, only outside the box's range.
using RefusedTyping = std::function<void(const QString& typed, bool exists)>;

void TypeIntoSections(QDateTimeEdit& box, RefusedTyping refused);

}  // namespace platform
