#include <zarvel/list/tsortsettings.h>

using namespace Qt::StringLiterals;

struct TSortSettings::Private
{
    QString ascendingName = u"ascending"_s;
    QString descendingName = u"descending"_s;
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
