/*
 * Passes the style's enum key as text to the style-aware objects under the styler's parent.
 */
#include <zarvel/styling/tformstyler.h>

#include <zarvel/core/styleaware.h>

#include <QMetaEnum>

QString TFormStyler::styleName() const
{
    // A value outside the enum has no key and gives an empty name.
    return QString::fromLatin1(QMetaEnum::fromType<TFormStyle>().valueToKey(m_style));
}

void TFormStyler::loaded()
{
    QObject *form = parent();
    if (!form)
        return;
    const QString name = styleName();
    // Searches recursively, so nested controls are reached too.
    const auto objects = form->findChildren<QObject *>();
    for (QObject *o : objects) {
        if (auto *aware = qobject_cast<Zarvel::StyleAware *>(o))
            aware->applyFormStyle(name);
    }
}
