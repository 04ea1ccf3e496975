#pragma once
// Typing into a date or time box as into the legacy pickers: a click selects the part (hour,
// minute, day, ...) under the pointer, so the digits typed next replace it; Qt's own box would
// insert them beside the old ones and refuse the result. In a box shown as "HH:mm", a whole time
// typed after the click ("0700" or "07:00") is taken whole, wherever the click landed, and so is
// one typed over the whole text (Ctrl+A); the Shift of the ":" does not break it off. In a box
// shown as "dd-MM-yyyy" a whole date ("05052027", "05-05-2027") is taken so as well, when the
// box's range holds it.
#include <QDateTimeEdit>

namespace platform {

void TypeIntoSections(QDateTimeEdit& box);

}  // namespace platform
