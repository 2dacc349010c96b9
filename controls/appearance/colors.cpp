/*
 * Turns colour text into a QColor and blends pairs of colours. colorFromName() tries hex digits,
 * then clNone, then a table of fixed values, then a table of palette roles, and stops at the first
 * match. Text that matches nowhere gives an empty optional, so the caller can tell "unknown" from
 * a real colour. Names are compared with case, so "clblue" is not found.
 */
#include <zarvel/appearance/colors.h>

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <utility>

namespace {
struct NamedColor
{
    QStringView name;
    QRgb rgb;
};

// Values are written as 0xRRGGBB. QColor::fromRgb() ignores the alpha byte, so these colours come
// out opaque.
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

struct SystemColor
{
    QStringView name;
    QPalette::ColorRole role;
};

// The table holds roles rather than colours, so each lookup reads the palette as it is at that
// moment. A colour returned earlier does not follow a later palette change.
constexpr std::array systemColors{
    SystemColor{u"clBtnFace", QPalette::Button},
    SystemColor{u"clBtnShadow", QPalette::Dark},
    SystemColor{u"clBtnHighlight", QPalette::Light},
    SystemColor{u"clBtnText", QPalette::ButtonText},
    SystemColor{u"clWindow", QPalette::Base},
    SystemColor{u"clWindowText", QPalette::WindowText},
    SystemColor{u"clHighlight", QPalette::Highlight},
    SystemColor{u"clHighlightText", QPalette::HighlightedText},
    SystemColor{u"clInfoBk", QPalette::ToolTipBase},
    SystemColor{u"clInfoText", QPalette::ToolTipText},
    SystemColor{u"cl3DDkShadow", QPalette::Shadow},
    SystemColor{u"cl3DLight", QPalette::Midlight},
};
} // namespace

// Alpha is not read from either input, and t is not clamped. For example, red 0.2 and 0.6 with t =
// 0.25 give 0.2 + 0.4 * 0.25 = 0.3.
QColor mixColors(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

std::optional<QColor> colorFromName(QStringView name)
{
    if (name.startsWith(u'#')) {
        // Seven characters are the '#' and six digits, so the short form "#FFF" is rejected.
        // "#316AC5" is read as 0x316AC5, which is red 0x31, green 0x6A, blue 0xC5.
        if (name.size() != 7)
            return std::nullopt;
        bool ok = false;
        const uint rgb = name.mid(1).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        return QColor::fromRgb(rgb);
    }
    // clNone is a successful result with alpha 0, not an empty optional.
    if (name == u"clNone")
        return QColor(Qt::transparent);
    for (const auto &c : fixedColors) {
        if (c.name == name)
            return QColor::fromRgb(c.rgb);
    }
    for (const auto &c : systemColors) {
        // The Active group is named explicitly, so the colour does not depend on whether a window
        // has the focus.
        if (c.name == name)
            return QGuiApplication::palette().color(QPalette::Active, c.role);
    }
    return std::nullopt;
}
