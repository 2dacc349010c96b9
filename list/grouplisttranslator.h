#pragma once

/// \file
/// installGroupListTranslator(), the grouped list's own translations.

#include <zarvel/list/zarvel_list_export.h>

#include <QLocale>

namespace Zarvel {

/// Installs the grouped list's translation for \a locale on the application (QApplication must
/// exist), replacing the one an earlier call installed: the words the list and its accessibility
/// give assistive tools (the actions of a group row, the default names of the sort directions).
/// The library carries English and German; the texts a program sets itself stay as it sets
/// them. Lists made afterwards take the new defaults. Returns whether \a locale has a
/// translation; without one the list speaks English.
///
/// \code
/// Zarvel::installGroupListTranslator(QLocale(QLocale::German));
/// \endcode
/// \since 0.2
ZARVEL_LIST_EXPORT bool installGroupListTranslator(const QLocale &locale = QLocale());

} // namespace Zarvel
