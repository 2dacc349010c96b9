#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Turns UTF-16 or UTF-32 text, fed in pieces, into UTF-8, so one parser of bytes reads every
// encoding. A character may be split across pieces.
class WideTextDecoder
{
public:
    enum class Encoding
    {
        Utf16LE,
        Utf16BE,
        Utf32LE,
        Utf32BE
    };

    explicit WideTextDecoder(Encoding encoding = Encoding::Utf16LE) : m_encoding(encoding) {}

    // Appends the UTF-8 of the next piece to out. False at a broken sequence: out then ends with
    // the text before it.
    bool decode(QByteArrayView bytes, QByteArray &out);
    // False when the text ended inside a character.
    bool finish() const { return m_held == 0 && m_highSurrogate == 0; }
    // The encoding's name, for messages.
    QString name() const;

private:
    void append(char32_t code, QByteArray &out);

    Encoding m_encoding;
    quint8 m_unit[4] = {};
    int m_held = 0;               // bytes of the unit being read
    char16_t m_highSurrogate = 0; // waiting for its low surrogate
};
