// Whole form resources read into the program's form, as its start-up reads its own: a faulty
// resource must end in the reader's error, never in a crash, a leak or undefined behaviour. A
// resource that loads is shown and painted, as the program would show it: whatever values it
// gave must lay out and paint.
#include "error.h"
#include "fuzzapplication.h"
#include "mainform.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <cstdint>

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
        form.render(&painter);
    } catch (const Error &e) {
        // A load error naming what is wrong: the answer to a faulty resource.
        if (qEnvironmentVariableIsSet("ZARVEL_FUZZ_VERBOSE"))
            fprintf(stderr, "load error: %s\n", e.what());
    }
    return 0;
}
