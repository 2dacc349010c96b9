// Whole form resources read into the program's form, as its start-up reads its own: a faulty
// resource must end in the reader's error, never in a crash, a leak or undefined behaviour. A
// resource that loads is shown and painted, as the program would show it: whatever values it
// gave must lay out and paint.
#include "fuzzapplication.h"
#include "jsonmutator.h"
#include "mainform.h"
#include <zarvel/core/error.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cstdint>
#include <cstring>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t *data, std::size_t size, std::size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray resource(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        TForm1 form(resource);
        form.show();
        // At most a screen's worth of pixels, however large the resource made the form.
        QImage image(form.size().boundedTo(QSize(1024, 768)).expandedTo(QSize(1, 1)),
                     QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        form.render(&painter, QPoint(), QRegion(image.rect()));
    } catch (const Zarvel::Error &e) {
        // A load error naming what is wrong: the answer to a faulty resource.
        if (qEnvironmentVariableIsSet("ZARVEL_FUZZ_VERBOSE"))
            fprintf(stderr, "load error: %s\n", e.what());
    }
    return 0;
}

// Half the mutations change whole values of the resource, so that inputs get past the parser to
// the components and their settings; the rest are libFuzzer's own, on the bytes.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t *data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    if (seed % 2 == 0) {
        JsonMutator mutator(seed);
        const QByteArray changed =
            mutator.mutate(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
        if (!changed.isEmpty() && std::size_t(changed.size()) <= maxSize) {
            std::memcpy(data, changed.constData(), std::size_t(changed.size()));
            return std::size_t(changed.size());
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}
