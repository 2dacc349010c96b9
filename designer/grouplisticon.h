#pragma once

#include <QIcon>

// The list's picture in Designer's widget box: a header strip, a group row with its triangle and
// three module rows with progress bars, drawn for each size asked, so it stays sharp on screens of
// any density. Needs a QGuiApplication, as Designer and QUiLoader have.
QIcon groupListIcon();
