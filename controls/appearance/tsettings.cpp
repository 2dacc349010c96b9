#include "tsettings.h"

#include "tfont.h"

void TSettings::forward(TSettings *nested)
{
    connect(nested, &TSettings::changed, this, &TSettings::changed);
}

void TSettings::forward(TFont *nested)
{
    connect(nested, &TFont::changed, this, &TSettings::changed);
}
