/*
 * Keeps one column's settings in a private struct and writes them through change(), so a write
 * that alters nothing stays silent. The two fonts are made once in the constructor and forwarded,
 * so an edit to either counts as a change of the column. The tick test for check-box texts is
 * static and uses no column's state.
 */
#include <zarvel/list/tgrouplistcolumn.h>

#include <algorithm>

namespace Zarvel {

struct TGroupListColumn::Private
{
    QString caption;
    int width = 50;
    TColumnType columnType = ctText;
    TSortType sortType = stTextNoCase;
    TFont *font = nullptr;
    TFont *headerFont = nullptr;
};

TGroupListColumn::TGroupListColumn(QObject *parent)
    : Zarvel::TSettings(parent), d(std::make_unique<Private>())
{
    d->font = new TFont(this);
    d->headerFont = new TFont(this);
    forward(d->font);
    forward(d->headerFont);
}

TGroupListColumn::~TGroupListColumn() = default;

QString TGroupListColumn::caption() const
{
    return d->caption;
}

void TGroupListColumn::setCaption(const QString &caption)
{
    change(d->caption, caption);
}

int TGroupListColumn::width() const
{
    return d->width;
}

void TGroupListColumn::setWidth(int width)
{
    // The clamp comes before the comparison: with 0 stored, setting -5 compares 0 with 0 and
    // reports nothing.
    change(d->width, std::max(width, 0));
}

TGroupListColumn::TColumnType TGroupListColumn::columnType() const
{
    return d->columnType;
}

void TGroupListColumn::setColumnType(TColumnType type)
{
    change(d->columnType, type);
}

TGroupListColumn::TSortType TGroupListColumn::sortType() const
{
    return d->sortType;
}

void TGroupListColumn::setSortType(TSortType type)
{
    change(d->sortType, type);
}

const TFont *TGroupListColumn::font() const
{
    return d->font;
}

TFont *TGroupListColumn::font()
{
    return d->font;
}

const TFont *TGroupListColumn::headerFont() const
{
    return d->headerFont;
}

TFont *TGroupListColumn::headerFont()
{
    return d->headerFont;
}

bool TGroupListColumn::isTicked(QStringView text)
{
    bool ok = false;
    // toInt() stands left of &&, so ok is written before it is read. "01" gives 1 and ticks; "1x"
    // does not parse and leaves the box empty.
    return text.toInt(&ok, 10) == 1 && ok;
}

} // namespace Zarvel
