// Whole form resources read into the program's form, as its start-up reads its own: a faulty
// resource must end in the reader's error, never in a crash, a leak or undefined behaviour.
#include "error.h"
#include "fuzzapplication.h"
#include "mainform.h"

#include <QByteArray>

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
    } catch (const Error &) {
        // A load error naming what is wrong: the answer to a faulty resource.
    }
    return 0;
}
