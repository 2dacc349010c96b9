/*
 * Turns colour names and palette roles into colours from fixed tables, without asking the
 * desktop's palette. The system colours serve both lookups: colorFromName searches them by name
 * after the fixed colours, fixedSystemColor by role before the remaining roles. Input that
 * colorFromName cannot read gives an empty result, while a role without an entry gives black.
 */
#include <zarvel/appearance/colors.h>

#include <QPalette>

#include <array>
#include <utility>

namespace {
struct NamedColor
{
    QStringView name;
    // Written as 0xRRGGBB with no alpha; QColor::fromRgb ignores that byte and makes the colour
    // opaque.
    QRgb rgb;
};

constexpr std::array fixedColors{
    NamedColor{u"clBlack", 0x000000},   NamedColor{u"clMaroon", 0x800000},
    NamedColor{u"clGreen", 0x008000},   NamedColor{u"clOlive", 0x808000},
    NamedColor{u"clNavy", 0x000080},    NamedColor{u"clPurple", 0x800080},
    NamedColor{u"clTeal", 0x008080},    NamedColor{u"clGray", 0x808080},
    NamedColor{u"clSilver", 0xC0C0C0},  NamedColor{u"clRed", 0xFF0000},
    NamedColor{u"clLime", 0x00FF00},    NamedColor{u"clYellow", 0xFFFF00},
    NamedColor{u"clBlue", 0x0000FF},    NamedColor{u"clFuchsia", 0xFF00FF},
    NamedColor{u"clAqua", 0x00FFFF},    NamedColor{u"clWhite", 0xFFFFFF},
    NamedColor{u"clMedGray", 0xA0A0A4}, NamedColor{u"clCream", 0xFFFBF0},
    NamedColor{u"clSkyBlue", 0xA6CAF0}, NamedColor{u"clMoneyGreen", 0xC0DCC0},
};

// The system colours of the one scheme the form resource is drawn in, whatever the desktop's
// palette: a form that names clWindowText over a clWhite background stays readable under a
// dark palette. They are the values of Qt's own light palette, so a window looks as it always
// did where the desktop sets none.
struct SystemColor
{
    QStringView name;
    // Lookups take the first match, so a role listed twice, here or in otherRoles, would hide its
    // later entry.
    QPalette::ColorRole role;
    QRgb rgb;
};

constexpr std::array systemColors{
    SystemColor{u"clBtnFace", QPalette::Button, 0xEFEFEF},
    SystemColor{u"clBtnShadow", QPalette::Dark, 0x9F9F9F},
    SystemColor{u"clBtnHighlight", QPalette::Light, 0xFFFFFF},
    SystemColor{u"clBtnText", QPalette::ButtonText, 0x000000},
    SystemColor{u"clWindow", QPalette::Base, 0xFFFFFF},
    SystemColor{u"clWindowText", QPalette::WindowText, 0x000000},
    SystemColor{u"clHighlight", QPalette::Highlight, 0x308CC6},
    SystemColor{u"clHighlightText", QPalette::HighlightedText, 0xFFFFFF},
    SystemColor{u"clInfoBk", QPalette::ToolTipBase, 0xFFFFDC},
    SystemColor{u"clInfoText", QPalette::ToolTipText, 0x000000},
    SystemColor{u"cl3DDkShadow", QPalette::Shadow, 0x767676},
    SystemColor{u"cl3DLight", QPalette::Midlight, 0xCACACA},
};

// Roles no system colour name stands for, in the same light scheme.
struct RoleColor
{
    QPalette::ColorRole role;
    QRgb rgb;
};

constexpr std::array otherRoles{
    RoleColor{QPalette::Window, 0xEFEFEF},        RoleColor{QPalette::Text, 0x000000},
    RoleColor{QPalette::Mid, 0xB8B8B8},           RoleColor{QPalette::BrightText, 0xFFFFFF},
    RoleColor{QPalette::AlternateBase, 0xF7F7F7}, RoleColor{QPalette::Link, 0x0000FF},
    RoleColor{QPalette::LinkVisited, 0xFF00FF},   RoleColor{QPalette::PlaceholderText, 0x000000},
};
} // namespace

QColor fixedSystemColor(QPalette::ColorRole role)
{
    for (const auto &c : systemColors) {
        if (c.role == role)
            return QColor::fromRgb(c.rgb);
    }
    for (const auto &c : otherRoles) {
        if (c.role == role)
            return QColor::fromRgb(c.rgb);
    }
    // Reached for roles in neither table, such as QPalette::NoRole.
    return QColor(Qt::black);
}

QColor mixColors(const QColor &a, const QColor &b, qreal t)
{
    // Each channel moves linearly from a at t = 0 to b at t = 1: from black to white, t = 0.25
    // gives 0.25 in all three. Alpha is not mixed, so the result is opaque. t is not clamped, and
    // values outside 0 to 1 can push a channel out of range.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

std::optional<QColor> colorFromName(QStringView name)
{
    if (name.startsWith(u'#')) {
        // Only the form with six places after the # is read; a short "#fff" is refused.
        if (name.size() != 7)
            return std::nullopt;
        bool ok = false;
        // "#0080FF" becomes 0x0080FF: red 0, green 128, blue 255.
        const uint rgb = name.mid(1).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        return QColor::fromRgb(rgb);
    }
    // A transparent colour is a real result here, so callers can tell clNone from an unknown name,
    // which gives nullopt.
    if (name == u"clNone")
        return QColor(Qt::transparent);
    for (const auto &c : fixedColors) {
        // The comparison is exact, case included: "clred" does not find clRed.
        if (c.name == name)
            return QColor::fromRgb(c.rgb);
    }
    for (const auto &c : systemColors) {
        if (c.name == name)
            return QColor::fromRgb(c.rgb);
    }
    return std::nullopt;
}
