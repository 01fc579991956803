#include "pitchnote/graphics/PngEncoder.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>

using pitchnote::graphics::PngEncoder;

namespace {

// Noise with a few flat runs, so both the filter and the bands meet every kind of row.
QImage noise(int width, int height, bool opaque)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    // The seed comes from the size alone, so a row gets the same picture on every run and a
    // failure can be repeated.
    QRandomGenerator random(width * 7919 + height);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Without opaque, every fifth row is fully transparent but keeps its colours, which
            // this format stores unchanged. The encoder must preserve them even where nothing is
            // visible.
            const int alpha = opaque ? 255 : (y % 5 == 0 ? 0 : int(random.bounded(256)));
            row[x] = y % 3 == 0 ? qRgba(10, 200, 30, alpha)
                                : qRgba(int(random.bounded(256)), int(random.bounded(256)),
                                        int(random.bounded(256)), alpha);
        }
    }
    return picture;
}

} // namespace

class PngEncoderTest : public QObject
{
    Q_OBJECT

private slots:
    void decodesToTheSamePixels_data();
    void decodesToTheSamePixels();
    void premultipliedPicturesKeepTheirColours();
    void premultipliedNoiseAcrossBands();
    void nullPictureGivesNoBytes();
};

// The heights sit around multiples of 64: 63 is just below one, and 64 * 5 + 7 = 327 leaves a
// short remainder.
void PngEncoderTest::decodesToTheSamePixels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("one pixel") << QSize(1, 1) << true;
    QTest::newRow("one band, odd width") << QSize(37, 63) << false;
    QTest::newRow("bands of uneven rows") << QSize(301, 64 * 5 + 7) << true;
    QTest::newRow("tall and thin, with alpha") << QSize(3, 2000) << false;
    QTest::newRow("a picture's size") << QSize(417, 600) << true;
}

void PngEncoderTest::decodesToTheSamePixels()
{
    QFETCH(QSize, size);
    QFETCH(bool, opaque);
    const QImage picture = noise(size.width(), size.height(), opaque);
    const QByteArray png = PngEncoder::encode(picture, opaque);
    QImage decoded;
    QVERIFY(decoded.loadFromData(png, "PNG"));
    QCOMPARE(decoded.size(), size);
    QCOMPARE(decoded.hasAlphaChannel(), !opaque);
    // Both sides are brought to one format, since QImage finds pictures of different formats
    // unequal.
    const QImage expected
        = picture.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    QCOMPARE(decoded.convertToFormat(expected.format()), expected);
}

// The board draws into premultiplied pictures; the file must hold the straight colours.
void PngEncoderTest::premultipliedPicturesKeepTheirColours()
{
    QImage picture(4, 2, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // Stored premultiplied, this red is about 128 with alpha 128. The encoder has to divide the
    // alpha out again to give 255; writing the stored value would darken every translucent pixel.
    picture.setPixelColor(1, 0, QColor(255, 0, 0, 128));
    picture.setPixelColor(2, 1, QColor(0, 0, 255));
    QImage decoded;
    QVERIFY(decoded.loadFromData(PngEncoder::encode(picture, false), "PNG"));
    QCOMPARE(decoded.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(decoded.pixelColor(1, 0).red(), 255);
    QCOMPARE(decoded.pixelColor(1, 0).alpha(), 128);
    QCOMPARE(decoded.pixelColor(2, 1), QColor(0, 0, 255));

    // Written as opaque, the alpha is dropped and the colours stay.
    QVERIFY(decoded.loadFromData(PngEncoder::encode(picture, true), "PNG"));
    QVERIFY(!decoded.hasAlphaChannel());
    QCOMPARE(decoded.pixelColor(2, 1), QColor(0, 0, 255));
}

// A translucent premultiplied picture (the free drawing) is made straight a few rows at a time
// in every band: rows past a band's first few, a last group of fewer rows, bands whose deflated
// bytes outgrow the first output buffer.
void PngEncoderTest::premultipliedNoiseAcrossBands()
{
    const QImage picture = noise(301, PngEncoder::ROWS_PER_BAND * 4 + 9, false)
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage decoded;
    QVERIFY(decoded.loadFromData(PngEncoder::encode(picture, false), "PNG"));
    QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32),
             picture.convertToFormat(QImage::Format_ARGB32));
}

// Callers can tell failure by an empty result; a null picture must not yield a file without
// pixels.
void PngEncoderTest::nullPictureGivesNoBytes()
{
    QVERIFY(PngEncoder::encode(QImage(), true).isEmpty());
}

QTEST_MAIN(PngEncoderTest)
#include "tst_pngencoder.moc"
