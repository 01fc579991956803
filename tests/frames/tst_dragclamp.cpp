// The drag clamp on its own, with worked numbers.
#include "pitchnote/frames/DragClamp.h"

#include <QTest>

using pitchnote::frames::DragClamp;

class DragClampTest : public QObject
{
    Q_OBJECT

private slots:
    void clamp_data();
    void clamp();
};

void DragClampTest::clamp_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<QPointF>("shift");
    QTest::addColumn<QPointF>("inWindow");
    QTest::addColumn<QPointF>("inLayer");
    QTest::addColumn<QPointF>("expected");
    // Whole football1 (806 x 1156, no shift), margin 16.
    const QSizeF whole(806, 1156);
    QTest::newRow("inside") << whole << QPointF() << QPointF(300, 400) << QPointF(300, 400)
                            << QPointF(300, 400);
    QTest::newRow("past the left")
        << whole << QPointF() << QPointF(-50, 400) << QPointF(-50, 400) << QPointF(16, 400);
    QTest::newRow("past the bottom right")
        << whole << QPointF() << QPointF(900, 1200) << QPointF(900, 1200) << QPointF(790, 1140);
    // "half-middle": window 806 x 631, the layer stack 262 units up inside it. The lower edge
    // is the window's: 631 - 16 + 262 = 877 in layer units; the upper 16 + 262 = 278.
    const QSizeF half(806, 631);
    const QPointF up(0, -262);
    QTest::newRow("half, below the window")
        << half << up << QPointF(400, 700) << QPointF(400, 962) << QPointF(400, 877);
    QTest::newRow("half, above the window")
        << half << up << QPointF(400, 5) << QPointF(400, 267) << QPointF(400, 278);
    QTest::newRow("half, inside") << half << up << QPointF(400, 300) << QPointF(400, 562)
                                  << QPointF(400, 562);
}

void DragClampTest::clamp()
{
    QFETCH(QSizeF, window);
    QFETCH(QPointF, shift);
    QFETCH(QPointF, inWindow);
    QFETCH(QPointF, inLayer);
    QFETCH(QPointF, expected);
    QCOMPARE(DragClamp(window, shift, 16).clamp(inWindow, inLayer), expected);
}

QTEST_APPLESS_MAIN(DragClampTest)
#include "tst_dragclamp.moc"
