#include "startup.h"

#include "tapplication.h"

using namespace Qt::StringLiterals;

namespace Startup {

QString programName()
{
    return u"zarvel"_s;
}

QString title()
{
    return u"Fendrik - Arbeiten mit Talvor Komponenten"_s;
}

void prepare(TApplication &application)
{
    application.initialize();
    application.setIdentity(programName());
    application.setMainFormOnTaskBar(true);
    application.setTitle(title());
}

} // namespace Startup
