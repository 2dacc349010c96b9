#pragma once

#include "rowsource.h"

#include <QString>
#include <QStringView>

// The texts of one row as a database gives them, turned into the list's: UTF-8 decoded (a
// byte that is no UTF-8 shown as U+FFFD), cut to RowSource::MaxTextBytes at a character's start.
inline QString databaseText(const char *bytes, qsizetype size)
{
    if (!bytes)
        return {};
    if (size > RowSource::MaxTextBytes) {
        size = RowSource::MaxTextBytes;
        // Back to the start of the character the cut falls in.
        while (size > 0 && (uchar(bytes[size]) & 0xC0) == 0x80)
            --size;
    }
    return QString::fromUtf8(bytes, size);
}

// A row's texts kept for a sink: the list's columns, then the group.
class RowTexts
{
public:
    void set(int column, QString text) { m_texts[column] = std::move(text); }
    QStringView group() const { return m_texts[RowSource::GroupColumn]; }
    const QStringView (&views())[RowSource::ColumnCount]
    {
        for (int i = 0; i < RowSource::ColumnCount; ++i)
            m_views[i] = m_texts[i];
        return m_views;
    }

private:
    QString m_texts[RowSource::ColumnCount + 1];
    QStringView m_views[RowSource::ColumnCount];
};
