/*
 * Holds the texts for telling assistive tools about sorting: two direction words and the sentence
 * that joins one of them to a caption. Each starts out translated and can be replaced through its
 * setter. Nothing is put together here: %1 and %2 stay in the stored sentence as placeholders.
 */
#include <zarvel/list/tsortsettings.h>

#include <QCoreApplication>

namespace Zarvel {

// Translated when the settings are made: a list made after installGroupListTranslator() speaks
// its language.
struct TSortSettings::Private
{
    // Looked up once per settings object, so a translator installed later leaves these texts as
    // they are.
    QString ascendingName = QCoreApplication::translate("TSortSettings", "ascending");
    QString descendingName = QCoreApplication::translate("TSortSettings", "descending");
    QString sortedText = QCoreApplication::translate("TSortSettings", "sorted by %1, %2");
};

TSortSettings::TSortSettings(QObject *parent) : Zarvel::TSettings(parent), d(std::make_unique<Private>()) {}

TSortSettings::~TSortSettings() = default;

QString TSortSettings::accessibleAscendingName() const
{
    return d->ascendingName;
}

void TSortSettings::setAccessibleAscendingName(const QString &name)
{
    change(d->ascendingName, name);
}

QString TSortSettings::accessibleDescendingName() const
{
    return d->descendingName;
}

void TSortSettings::setAccessibleDescendingName(const QString &name)
{
    change(d->descendingName, name);
}

QString TSortSettings::accessibleSortedText() const
{
    return d->sortedText;
}

void TSortSettings::setAccessibleSortedText(const QString &text)
{
    change(d->sortedText, text);
}

} // namespace Zarvel
