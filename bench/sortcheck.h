#pragma once

#include <QString>
#include <QStringView>

#include <string>

// Checks the outcome of a sort by one of the data's texts (0 name, 1 and 3 dates, 2 progress)
// with plain comparisons of its own, not the list's: within every group each row's key follows
// the previous row's in the order asked for, and rows with equal keys come in the order they were
// made in. A stable sort of rows in made order keeps that order for equal keys, and so does a
// stable flip of such a sort, so one rule checks the first sort and the flip alike.
class SortCheck
{
public:
    SortCheck(int text, Qt::SortOrder order);

    void beginGroup() { m_hasPrevious = false; }
    // The next row of the group as shown; made: its place in the order the rows were made in.
    void row(qint64 made, QStringView text);

    bool passed() const { return m_misplaced == 0 && m_unstable == 0; }
    // What went wrong, for the benchmark's error: counts and the first group that failed.
    std::string failure() const;

private:
    // < 0: a before b in the order asked for, 0: equal keys, > 0: b before a.
    int compare(QStringView a, QStringView b) const;

    int m_text;
    Qt::SortOrder m_order;
    bool m_hasPrevious = false;
    qint64 m_previousMade = 0;
    QString m_previous;
    qint64 m_group = -1;
    qint64 m_pairs = 0;
    qint64 m_misplaced = 0;
    qint64 m_unstable = 0;
    qint64 m_firstFailedGroup = -1;
};
