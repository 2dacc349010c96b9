#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>

#include <QString>

// One column of a TGroupList. Its index in the list's Columns is its logical index: it picks
// the node text the column shows and is what events report, wherever the column stands.
class ZARVEL_LIST_EXPORT TGroupListColumn : public TSettings
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY changed)
    Q_PROPERTY(int Width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(TColumnType ColumnType READ columnType WRITE setColumnType NOTIFY changed)
    Q_PROPERTY(TSortType SortType READ sortType WRITE setSortType NOTIFY changed)
    Q_PROPERTY(TFont *Font READ font CONSTANT)
    Q_PROPERTY(TFont *HeaderFont READ headerFont CONSTANT)

public:
    enum TColumnType
    {
        ctText,
        ctProgress,
        ctCheckBox,
        ctURL
    };
    Q_ENUM(TColumnType)
    enum TSortType
    {
        stTextNoCase,
        stText,
        stNumeric,
        stDate
    };
    Q_ENUM(TSortType)

    explicit TGroupListColumn(QObject *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { change(m_caption, caption); }
    int width() const { return m_width; }
    void setWidth(int width);
    TColumnType columnType() const { return m_columnType; }
    void setColumnType(TColumnType type) { change(m_columnType, type); }
    TSortType sortType() const { return m_sortType; }
    void setSortType(TSortType type) { change(m_sortType, type); }
    const TFont *font() const { return m_font; }
    TFont *font() { return m_font; }
    const TFont *headerFont() const { return m_headerFont; }
    TFont *headerFont() { return m_headerFont; }

private:
    QString m_caption;
    int m_width = 50;
    TColumnType m_columnType = ctText;
    TSortType m_sortType = stTextNoCase;
    TFont *m_font;
    TFont *m_headerFont;
};
