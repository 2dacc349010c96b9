#include <zarvel/list/grouplisttranslator.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include <memory>

namespace Zarvel {

using namespace Qt::StringLiterals;

bool installGroupListTranslator(const QLocale &locale)
{
    // One translation of the list at a time: a second call replaces the first.
    static QPointer<QTranslator> installed;
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    auto translator = std::make_unique<QTranslator>(app);
    // The translations are built into the library, so no install path has to be found.
    if (!translator->load(locale, u"zarvel_list"_s, u"_"_s, u":/zarvel/translations"_s))
        return false;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    installed = translator.release();
    QCoreApplication::installTranslator(installed);
    return true;
}

} // namespace Zarvel
