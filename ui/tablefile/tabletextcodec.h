#pragma once

#include "tableformat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text to and from the bytes of a table file's encoding, byte order marks aside.
namespace TableTextCodec {

// The bytes of a character in the encoding's smallest unit: 1, 2 or 4.
int unitBytes(TableFormat::Encoding encoding);
// The byte order mark a file of that encoding starts with when it has one.
QByteArrayView byteOrderMark(TableFormat::Encoding encoding);
// The code unit at byte offset at (a multiple of unitBytes()).
char32_t unitAt(QByteArrayView bytes, qsizetype at, TableFormat::Encoding encoding);

QString decode(QByteArrayView bytes, TableFormat::Encoding encoding);
// Appends text's bytes to out; false, with out unchanged, when the encoding cannot hold a
// character of it (only Windows-1252 can fail).
bool encode(QStringView text, TableFormat::Encoding encoding, QByteArray &out);
bool canEncode(QStringView text, TableFormat::Encoding encoding);

} // namespace TableTextCodec
