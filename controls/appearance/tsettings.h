#pragma once

#include <QObject>

class TFont;

// Base of the nested settings objects of the form resource (colours of a styler, a caption's
// text and font, ...). Controls read them at paint time and repaint on changed().
class TSettings : public QObject
{
    Q_OBJECT

public:
    explicit TSettings(QObject *parent = nullptr) : QObject(parent) {}

signals:
    void changed();

protected:
    template <class T> void change(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        emit changed();
    }

    // Passes the changes of a nested setting on as changes of this one.
    void forward(TSettings *nested);
    void forward(TFont *nested);
};
