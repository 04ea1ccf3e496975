#pragma once
// Qt's own texts (the buttons of message boxes, the file and print dialogs) in the language
// the user chose: Qt's translation file "qtbase_<name>.qm" from the folder of Qt's
// translations, installed for the whole application.
#include <QString>
#include <QStringList>

namespace platform {

// The folder Qt's translations are installed in.
QString QtTranslationsFolder();

// Installs the first of `names` ("de", "pt_BR", ...) that the folder holds a qtbase file for,
// in place of the one installed before; no names, or none found, leaves Qt's English. Asking for
// what is installed already changes nothing. Returns the name installed, empty for English.
QString UseQtTranslation(const QStringList& names, const QString& folder = QtTranslationsFolder());

}  // namespace platform
