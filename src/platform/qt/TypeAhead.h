#pragma once
// Type-ahead by what a list shows to the eye. The function and item lists number their entries
// behind leading blanks or a code (" 04 Kitchen", "FLG  05"), where Qt's own search, which
// compares from the first character, finds nothing: here the characters typed within the
// keyboard interval select the next entry in which a word starts with them (case ignored), the
// number as well as the name. A second call on the same control adds nothing.
#include <QString>
#include <QList>
#include <QStringList>

class QAbstractItemView;
class QComboBox;

namespace platform {

void TypeAheadByText(QComboBox& box);
// A grid or list view searches every cell of its rows.
void TypeAheadByText(QAbstractItemView& view);

// The row `typed` selects among `rows` (the texts of each row's cells) from `current` (-1: none):
// the next with a word that starts with it (from `current` itself when `fromCurrent`), wrapping
// round; -1 when none does.
int TypedEntry(const QList<QStringList>& rows, int current, const QString& typed, bool fromCurrent);

}  // namespace platform
