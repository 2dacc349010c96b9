#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// A table file from fuzz input. The first byte chooses how it is read: bits 0 to 5 the chunk
// size read() takes (1 to 64 bytes); its top two bits 2: a file that shrinks while it is read,
// its top three bits all set: a stretched line (one input in eight: those take long). A
// stretched line is the line (split at LF) the second byte names, of eight, grown in its middle
// to a few bytes either side of the 1 MiB bound, so that both sides of the bound are reached
// without inputs of that size. The rest is the file.
struct TableFileInput
{
    static constexpr qsizetype MaxLineBytes = 1024 * 1024;

    qsizetype chunkBytes = 1;
    bool shrinks = false;
    QByteArray bytes;

    static TableFileInput from(const std::uint8_t *data, std::size_t size)
    {
        TableFileInput input;
        if (size == 0)
            return input;
        const std::uint8_t how = data[0];
        input.chunkBytes = 1 + (how & 63);
        input.shrinks = how >> 6 == 2;
        const bool stretch = how >> 5 == 7 && size >= 3;
        const std::size_t skip = stretch ? 3 : 1;
        input.bytes = QByteArray(reinterpret_cast<const char *>(data + skip), qsizetype(size - skip));
        if (stretch)
            input.stretchLine(data[1] % 8, MaxLineBytes - 8 + data[2] % 16);
        return input;
    }

private:
    void stretchLine(int line, qsizetype length)
    {
        qsizetype begin = 0;
        for (; line > 0; --line) {
            begin = bytes.indexOf('\n', begin);
            if (begin < 0)
                return;
            ++begin;
        }
        qsizetype end = bytes.indexOf('\n', begin);
        if (end < 0)
            end = bytes.size();
        if (end - begin >= length)
            return;
        const qsizetype middle = begin + (end - begin) / 2;
        const char fill = end > begin ? bytes.at(middle) : 'x';
        bytes.insert(middle, length - (end - begin), fill);
    }
};
