/*
 * Holds the font styles for link cells, underline until set otherwise; the setter hands the stored
 * value and the new one to change().
 */
#include <zarvel/list/turlsettings.h>

namespace Zarvel {

struct TURLSettings::Private
{
    TFont::TFontStyles fontStyle = TFont::fsUnderline;
};

TURLSettings::TURLSettings(QObject *parent) : Zarvel::TSettings(parent), d(std::make_unique<Private>()) {}

TURLSettings::~TURLSettings() = default;

TFont::TFontStyles TURLSettings::fontStyle() const
{
    return d->fontStyle;
}

void TURLSettings::setFontStyle(TFont::TFontStyles style)
{
    change(d->fontStyle, style);
}

} // namespace Zarvel
