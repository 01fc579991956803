#include "pitchnote/graphics/Blur.h"

#include <QPainter>
#include <QtTest>

using pitchnote::graphics::Blur;

namespace {

constexpr int SIDE = 101;
constexpr int MIDDLE = SIDE / 2;

// A 9 by 9 opaque square in the middle of a transparent picture.
QImage square()
{
    QImage image(SIDE, SIDE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(MIDDLE - 4, MIDDLE - 4, 9, 9, Qt::black);
    return image;
}

qint64 totalAlpha(const QImage &image)
{
    qint64 total = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            total += qAlpha(image.pixel(x, y));
    }
    return total;
}

// How far from the middle the row (or column) through the middle still has any alpha.
int reach(const QImage &image, bool horizontal)
{
    int furthest = 0;
    for (int offset = 0; offset <= MIDDLE; ++offset) {
        const QRgb pixel = horizontal ? image.pixel(MIDDLE + offset, MIDDLE)
                                      : image.pixel(MIDDLE, MIDDLE + offset);
        if (qAlpha(pixel) > 0)
            furthest = offset;
    }
    return furthest;
}

} // namespace

class BlurTest : public QObject
{
    Q_OBJECT

private slots:
    void spreadsByTheAmountAndKeepsTheInk_data();
    void spreadsByTheAmountAndKeepsTheInk();
    void eachAxisHasItsOwnAmount();
    void noAmountChangesNothing();
    void isSymmetric();
};

void BlurTest::spreadsByTheAmountAndKeepsTheInk_data()
{
    QTest::addColumn<double>("amount");
    QTest::newRow("3") << 3.0;
    QTest::newRow("8") << 8.0;
    QTest::newRow("20") << 20.0;
}

void BlurTest::spreadsByTheAmountAndKeepsTheInk()
{
    QFETCH(double, amount);
    QImage image = square();
    const qint64 before = totalAlpha(image);
    Blur::apply(image, amount, amount);
    // Rounding may lose a little in the faint fringe, never much.
    QVERIFY(qAbs(totalAlpha(image) - before) < before / 20);
    const int spread = reach(image, true) - 4;
    QVERIFY(spread >= int(amount / 2));
    QVERIFY(spread <= Blur::padding(amount));
    // Soft, not a flat box: the middle fades steadily outwards.
    QVERIFY(qAlpha(image.pixel(MIDDLE, MIDDLE)) < 255 || amount < 4);
    QVERIFY(qAlpha(image.pixel(MIDDLE + 4, MIDDLE)) < qAlpha(image.pixel(MIDDLE, MIDDLE)));
}

void BlurTest::eachAxisHasItsOwnAmount()
{
    QImage image = square();
    Blur::apply(image, 16, 0);
    QVERIFY(reach(image, true) > 4 + 8);
    QCOMPARE(reach(image, false), 4);
}

void BlurTest::noAmountChangesNothing()
{
    QImage image = square();
    Blur::apply(image, 0, 0);
    QCOMPARE(image, square());
}

void BlurTest::isSymmetric()
{
    QImage image = square();
    Blur::apply(image, 10, 10);
    for (int offset = 1; offset < 20; ++offset) {
        QCOMPARE(image.pixel(MIDDLE + offset, MIDDLE), image.pixel(MIDDLE - offset, MIDDLE));
        QCOMPARE(image.pixel(MIDDLE, MIDDLE + offset), image.pixel(MIDDLE, MIDDLE - offset));
        // The axes are blurred one after the other, so they may differ by rounding only.
        QVERIFY(qAbs(qAlpha(image.pixel(MIDDLE, MIDDLE + offset))
                     - qAlpha(image.pixel(MIDDLE + offset, MIDDLE)))
                <= 1);
    }
}

QTEST_MAIN(BlurTest)
#include "tst_blur.moc"
