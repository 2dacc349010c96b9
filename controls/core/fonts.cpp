/*
 * Gives Tahoma and Segoe UI a usable face, preferring an installed one. Tahoma may also be loaded
 * from font files, and a substitute family is registered only while the wanted one is still
 * missing.
 */
#include <zarvel/core/fonts.h>

#include <QFile>
#include <QFont>
#include <QFontDatabase>

using namespace Qt::StringLiterals;

namespace {
bool hasFamily(const QString &family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

void addFirstFound(const QStringList &files)
{
    // Loads every listed file that exists, without stopping at the first.
    for (const QString &file : files) {
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
}

void substitute(const QString &family, const QStringList &candidates)
{
    if (hasFamily(family))
        return;
    for (const QString &candidate : candidates) {
        if (hasFamily(candidate)) {
            QFont::insertSubstitution(family, candidate);
            return;
        }
    }
}
} // namespace

void registerFonts()
{
    if (!hasFamily(u"Tahoma"_s))
        addFirstFound({u"/usr/share/wine/fonts/tahoma.ttf"_s, u"/usr/share/wine/fonts/tahomabd.ttf"_s});
    // The family list is read again here, so a Tahoma just loaded from a file prevents the
    // substitution.
    substitute(u"Tahoma"_s, {u"DejaVu Sans"_s});
    substitute(u"Segoe UI"_s, {u"Open Sans"_s, u"DejaVu Sans"_s});
}
