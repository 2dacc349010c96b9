#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QUrl;

// File names as the system has them: bytes, usually UTF-8, but any bytes but NUL and '/' may
// stand in a name. A name decoded as UTF-8 alone loses its other bytes and opens nothing, so
// names travel through the program as text that keeps them: each byte that is no part of valid
// UTF-8 becomes the lone surrogate U+DC80 + byte, which no decoded text holds, and goes back to
// that byte when the file is opened.
namespace NativeFileName {

// The name's bytes as text, every byte kept.
QString decode(QByteArrayView bytes);
// The bytes a text from decode() came from; other text as UTF-8.
QByteArray encode(QStringView name);
// The local file a file URL names (a dropped file's), every byte of its path kept; the URL's
// percent-escapes carry bytes that are no UTF-8.
QString fromLocalFileUrl(const QUrl &url);
// The name for a person to read: each kept byte shown as U+FFFD, the mark for a byte that is no
// text.
QString shown(QStringView name);

} // namespace NativeFileName
