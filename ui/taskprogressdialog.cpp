/*
 * Builds a progress dialog and hands it back unshown; a null parent leaves deleting it to the
 * caller.
 */
#include "taskprogressdialog.h"

#include <QLabel>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

QProgressDialog *newTaskProgressDialog(QWidget *parent, const QString &label, int steps)
{
    auto *dialog = new QProgressDialog(parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(parent ? parent->window()->windowTitle() : QString());
    auto *text = new QLabel(dialog);
    // QLabel would otherwise guess the format and might render markup in label.
    text->setTextFormat(Qt::PlainText);
    text->setText(label);
    dialog->setLabel(text);
    dialog->setCancelButtonText(u"Abbrechen"_s);
    dialog->setRange(0, steps);
    dialog->setMinimumDuration(0);
    // Otherwise reaching steps would reset the dialog, and that reset would hide it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    return dialog;
}
