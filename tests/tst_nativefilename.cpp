// File names given as bytes: every byte survives the way through the program's text and back,
// and a person sees the bytes that are no text marked.
#include "nativefilename.h"

#include <QRandomGenerator>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

// The rule behind these tests: encode() undoes decode() byte for byte, while shown() is for
// reading and loses which byte was marked.
class NativeFileNameTest : public QObject
{
    Q_OBJECT

private slots:
    void bytesComeBackAsGiven_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("UTF-8") << QByteArray("/tmp/Maße.csv") << u"/tmp/Maße.csv"_s;
        // A lone Latin-1 byte is no UTF-8. It gets one mark, and the "s" after it must not be
        // swallowed with it.
        QTest::newRow("Latin-1 ä") << QByteArray("t\xe4st.csv") << u"t\uFFFDst.csv"_s;
        QTest::newRow("lead byte at the end") << QByteArray("a\xc3") << u"a\uFFFD"_s;
        // A lax decoder would read these two bytes as "/"; each is marked instead, so no path
        // separator appears.
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << u"\uFFFD\uFFFD"_s;
        // The three bytes would spell U+DC80, a lone surrogate, which UTF-8 does not allow; hence
        // one mark for each byte.
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xb2\x80") << u"\uFFFD\uFFFD\uFFFD"_s;
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x9a\x80.csv") << u"\U0001F680.csv"_s;
    }
    void bytesComeBackAsGiven()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString name = NativeFileName::decode(bytes);
        QCOMPARE(NativeFileName::encode(name), bytes);
        QCOMPARE(NativeFileName::shown(name), shown);
    }

    void droppedUrlsKeepTheirBytes()
    {
        const QUrl url = QUrl::fromEncoded("file:///tmp/t%E4st%20eins.csv");
        // "%E4" is the single byte 0xE4 and no UTF-8, and "%20" is a space; both have to reach the
        // file name as bytes.
        QCOMPARE(NativeFileName::encode(NativeFileName::fromLocalFileUrl(url)),
                 QByteArray("/tmp/t\xe4st eins.csv"));
        QCOMPARE(NativeFileName::fromLocalFileUrl(QUrl::fromLocalFile(u"/tmp/Maße.csv"_s)),
                 u"/tmp/Maße.csv"_s);
    }

    void anyBytesComeBack()
    {
        // A fixed seed yields the same names in every run, so a failure can be repeated.
        QRandomGenerator random(27);
        for (int i = 0; i < 2000; ++i) {
            // Lengths run from 0 to 11, the empty name included; the loop below fills every byte.
            QByteArray bytes(int(random.bounded(12)), Qt::Uninitialized);
            // Values run from 1 to 255: zero is left out, since a file name cannot contain it.
            for (char &b : bytes)
                b = char(random.bounded(1, 256));
            QCOMPARE(NativeFileName::encode(NativeFileName::decode(bytes)), bytes);
        }
    }
};

QTEST_APPLESS_MAIN(NativeFileNameTest)
#include "tst_nativefilename.moc"
