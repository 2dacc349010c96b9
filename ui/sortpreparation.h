#pragma once

#include "rowsource.h"
#include <zarvel/list/tgrouplistrowprovider.h>

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <atomic>
#include <memory>
#include <set>
#include <utility>

class QThread;
class QTimer;
class QWidget;
class WindowedRows;

namespace Zarvel {
class TGroupList;
} // namespace Zarvel

using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListRowProvider;

// Stands before the rows of a windowed SQLite file: a sort by a column whose keys the file's
// side data does not hold yet would make them while the list waits, minutes at a hundred
// million rows. So the first such sort of a large table asks the user once whether to make them now; yes
// makes them on a thread of its own with a progress dialog and Cancel, keeps them in the side data (the
// user's file is never written) and then sorts; no, Cancel or a failure leave the rows in the order they had.
// Everything else goes to the rows as it comes.
class SortPreparation : public QObject, public TGroupListRowProvider
{
    Q_OBJECT

public:
    // Where the keys are made: the file, its table and the side folder the rows use.
    struct Target
    {
        QString path;
        QString table;
        QString sideDirectory;
        qint64 rows = 0;
    };
    using Ready = std::set<std::pair<int, int>>; // (Order::Kind, column) with keys

    // Takes rows as a child; the dialogs are modal to dialogParent's window.
    SortPreparation(WindowedRows *rows, Target target, Ready ready, QWidget *dialogParent,
                    QObject *parent = nullptr);
    // Cancels a making in progress and waits for it.
    ~SortPreparation() override;

    WindowedRows *rows() const { return m_rows; }
    // The question while it is asked, the dialog while the keys are made (once shown).
    QMessageBox *question() const { return m_question; }
    QProgressDialog *progressDialog() const { return m_dialog; }
    bool isMaking() const { return m_thread != nullptr; }
    // How long a making runs before its dialog shows.
    void setDialogDelay(int ms);
    // Tables of fewer rows make their keys without asking, on the sort's first range: a second
    // or less.
    static constexpr qint64 DefaultAskRows = 1'000'000;
    void setAskRows(qint64 rows) { m_askRows = rows; }

    void rowsShown(TGroupList &list, int group, int first, int count) override;
    void sortRows(TGroupList *list, int column, TGroupListColumn::TSortType type,
                  Qt::SortOrder order) override;
    void lookUpRow(TGroupList &list, char16_t key) override;
    std::span<const QString> placeTexts(int group, int row) override;

Q_SIGNALS:
    // Making the keys failed; message is for the user's box.
    void failed(const QString &message);

private:
    struct Sort
    {
        QPointer<TGroupList> list;
        int column = -1;
        TGroupListColumn::TSortType type = TGroupListColumn::stTextNoCase;
        Qt::SortOrder order = Qt::AscendingOrder;
    };
    struct Job;

    void ask();
    void make();
    void made();
    void showDialog();
    // The rows in the order of the last sort they got; the list's indicator with them.
    void keepOrder();
    void forward(const Sort &sort);

    WindowedRows *m_rows;
    Target m_target;
    Ready m_ready;
    QWidget *m_dialogParent;
    Sort m_pending; // asked for, its keys not made
    Sort m_shown;   // the last the rows got
    bool m_asking = false;
    qint64 m_askRows = DefaultAskRows;
    QPointer<QMessageBox> m_question;
    QPointer<QProgressDialog> m_dialog;
    std::shared_ptr<Job> m_job;
    QThread *m_thread = nullptr;
    QTimer *m_delay = nullptr;
    QTimer *m_poll = nullptr;
    QPointer<TGroupList> m_list; // the list that last asked
};
