/*
 * Implements how settings pass on changes and become read-only.
 */
#include <zarvel/appearance/tsettings.h>

#include <zarvel/appearance/appearancelogging.h>

namespace Zarvel {

void TSettings::forward(TSettings *nested)
{
    // Signal to signal, so a change deep in a tree climbs through each forwarding level.
    connect(nested, &TSettings::changed, this, &TSettings::changed);
}

void TSettings::seal()
{
    m_sealed = true;
    // Searches recursively, but reaches only settings that are already QObject children; one added
    // later stays writable.
    const auto nested = findChildren<TSettings *>();
    for (TSettings *s : nested)
        s->m_sealed = true;
}

bool TSettings::writable() const
{
    // change() asks only when the value differs, so setting an equal value on a sealed object logs
    // nothing.
    if (m_sealed)
        qCWarning(lcZarvelAppearance, "%s: the built-in defaults cannot be changed",
                  metaObject()->className());
    return !m_sealed;
}

} // namespace Zarvel
