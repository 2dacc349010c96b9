#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

// The groups of a table by caption, numbered in the order they first come. Rows of one group
// mostly come together, so the last group is found without a lookup.
class GroupIndex
{
public:
    // The caption's group number; *added tells whether the caption is new.
    qsizetype find(QStringView caption, bool *added);
    void clear();

private:
    QHash<QString, qsizetype> m_index;
    QString m_last;
    qsizetype m_lastNumber = -1;
};
