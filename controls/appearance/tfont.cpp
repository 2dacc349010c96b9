/*
 * Translates a stored font setting into a new QFont, one style flag at a time.
 */
#include <zarvel/appearance/tfont.h>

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
