#pragma once

#include "tfont.h"

#include <QObject>

// How a TGroupList draws the cells of link columns.
class TURLSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TFont::TFontStyles FontStyle READ fontStyle WRITE setFontStyle)

public:
    using QObject::QObject;

    TFont::TFontStyles fontStyle() const { return m_fontStyle; }
    void setFontStyle(TFont::TFontStyles style)
    {
        if (m_fontStyle == style)
            return;
        m_fontStyle = style;
        emit changed();
    }

signals:
    void changed();

private:
    TFont::TFontStyles m_fontStyle = TFont::fsUnderline;
};
