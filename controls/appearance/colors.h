#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <QColor>
#include <QPalette>
#include <QStringView>

#include <optional>

// Reads a colour as the form resource writes it: "#RRGGBB" or a colour name such as "clBlue"
// or a system colour such as "clBtnFace" (see fixedSystemColor()).
ZARVEL_APPEARANCE_EXPORT std::optional<QColor> colorFromName(QStringView name);

// The colour of role in the form resource's one fixed scheme: system colour names read as these,
// never as the desktop's palette, so what a form draws keeps its contrast under any palette.
ZARVEL_APPEARANCE_EXPORT QColor fixedSystemColor(QPalette::ColorRole role);

// The colour t of the way from a (t = 0) to b (t = 1), channel by channel; opaque.
ZARVEL_APPEARANCE_EXPORT QColor mixColors(const QColor &a, const QColor &b, qreal t);
