#pragma once

/// \file
/// TSettings, the base of every settings object.

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <QObject>

namespace Zarvel {

/// Base of every settings object: the nested settings of the form resource (colours of a styler,
/// a caption's text and font, ...), the stylers themselves and the settings of the list. Controls
/// read them at paint time and repaint on changed().
class ZARVEL_APPEARANCE_EXPORT TSettings : public QObject
{
    Q_OBJECT

public:
    /// Settings owned by \a parent (usually the control or settings object they belong to).
    explicit TSettings(QObject *parent = nullptr) : QObject(parent) {}

Q_SIGNALS:
    /// A setting of this object, or of one it forwards, took a new value.
    void changed();

protected:
    /// The one way a setting changes: returns early when nothing changes, then notifies.
    /// A sealed object keeps its value and logs a warning instead.
    template <class T> void change(T &member, const T &value)
    {
        if (member == value || !writable())
            return;
        member = value;
        Q_EMIT changed();
    }

    /// Passes the changes of a nested setting on as changes of this one.
    void forward(TSettings *nested);

    /// Makes this object and every setting nested in it read-only for good. The built-in
    /// defaults are shared by every control without a styler, and they can still be reached as
    /// non-const objects (property system, findChildren), so their setters must refuse.
    void seal();

private:
    bool writable() const;

    bool m_sealed = false;
};

} // namespace Zarvel
