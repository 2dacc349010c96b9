#pragma once

#include <QStringView>
#include <QtGlobal>

#include <memory>

// Where a table reader puts the rows it reads, one by one as it goes through the file, so no
// whole copy of the file's table is ever held beside the one being built.
class ModuleTableSink
{
public:
    // The list's data columns, in the order of a row's texts.
    static constexpr int ColumnCount = 6;

    virtual ~ModuleTableSink() = default;

    // Appends a row of ColumnCount texts to the group of the given caption, which is made when
    // it first comes. The views are valid for the call only.
    virtual void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) = 0;
    // Drops every row and group: the read failed or was cancelled, or starts again from the
    // beginning.
    virtual void clear() = 0;
    // The input has that many bytes, which bound its characters; room may be made ahead.
    virtual void expectBytes(qint64 bytes) { Q_UNUSED(bytes); }

    // A sink for the rows of one part of the input, filled on another thread while this one
    // takes the parts before it; nullptr (the default) when the rows are to come one by one.
    virtual std::unique_ptr<ModuleTableSink> newPart() { return nullptr; }
    // Takes the rows of part, a sink newPart() made, after the rows so far, as if they had come
    // one by one; part is left empty.
    virtual void appendPart(ModuleTableSink &part) { Q_UNUSED(part); }
};
