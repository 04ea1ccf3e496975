#pragma once
// The pictures of the touch-screen editor, drawn at run time: one per item kind, the arrows of
// the room and move buttons, and the small padlock of password-protected entries.
#include <QIcon>
#include <QPixmap>

namespace modules {

// 32 x 32 pixels: 0 lights, 1 controls and motors, 2 sensors, 3 media, 4 devices, 5 moods,
// 6 (never filled), 7 audio zones.
QPixmap KindPicture(int kind);

enum class Arrow { Left, Right, Up, Down };
// 20 x 20 pixels.
QPixmap ArrowPicture(Arrow direction);

// 16 x 16 pixels.
QPixmap PasswordPicture();

}  // namespace modules
