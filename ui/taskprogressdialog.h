#pragma once

#include <QString>

class QProgressDialog;
class QWidget;

// The progress dialog of a long task the user may cancel (a table read, a sort's keys made), as the
// window shows it: modal to parent's window and titled as it, the label as plain text, steps steps
// and "Abbrechen". It shows at once when shown and stays until the task ends, not when its bar is
// full.
QProgressDialog *newTaskProgressDialog(QWidget *parent, const QString &label, int steps);
