#include "tfont.h"

TFont::TFont(QObject *parent) : QObject(parent) {}

TFont::TFont(const QString &name, int size, QObject *parent) : QObject(parent), m_name(name), m_size(size) {}

void TFont::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit changed();
}

void TFont::setSize(int size)
{
    if (m_size == size)
        return;
    m_size = size;
    emit changed();
}

void TFont::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit changed();
}

void TFont::setStyle(TFontStyles style)
{
    if (m_style == style)
        return;
    m_style = style;
    emit changed();
}

QFont TFont::font() const
{
    QFont f(m_name);
    f.setPointSize(m_size);
    f.setBold(m_style.testFlag(fsBold));
    f.setItalic(m_style.testFlag(fsItalic));
    f.setUnderline(m_style.testFlag(fsUnderline));
    f.setStrikeOut(m_style.testFlag(fsStrikeOut));
    return f;
}
