// A status panel's text as the bar reads and paints it: mark-up or verbatim, in a narrow or a
// wide panel.
#include "fuzzapplication.h"
#include <zarvel/widgets/tstatuspanel.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledstatusbar.h>

#include <QImage>
#include <QPainter>

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication();
    return 0;
}

// The first byte: bit 0 verbatim text instead of mark-up, bits 1 to 7 the panel's width in
// steps of 4 px. The rest is the text, UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    TStyledStatusBar bar;
    bar.resize(400, 19);
    TStatusPanel *panel = bar.panels()->addPanel();
    bar.panels()->addPanel()->setText(QStringLiteral("second"));
    panel->setStyle(data[0] & 1 ? TStatusPanel::psText : TStatusPanel::psHTML);
    panel->setWidth((data[0] >> 1) * 4);
    panel->setText(QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));

    (void)bar.shownText(0);
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    bar.render(&painter);
    return 0;
}
