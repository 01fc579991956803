// The scale rules on their own, with worked numbers.
#include "pitchnote/boards/BoardScale.h"

#include <QTest>

using pitchnote::boards::BoardScale;

class BoardScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void scales_data();
    void scales();
};

void BoardScaleTest::scales_data()
{
    QTest::addColumn<double>("maxWidth");
    QTest::addColumn<double>("maxHeight");
    QTest::addColumn<double>("boardWidth");
    QTest::addColumn<double>("boardHeight");
    QTest::addColumn<double>("fieldWidth");
    QTest::addColumn<double>("fieldHeight");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<double>("board");
    QTest::addColumn<double>("frame");
    // 300 x 400 limits, a field 200 x 300 whole and upright: 400 / 300 bounds the board.
    QTest::newRow("whole upright")
        << 300.0 << 400.0 << 200.0 << 300.0 << 200.0 << 300.0 << true << 1.333333333 << 1.0;
    // The top half 200 x 170 is landscape: the board grows to 1.5, items keep the turned
    // field's 300 / 300 = 1, so the frame scale is 1 / 1.5.
    QTest::newRow("half upright") << 300.0 << 400.0 << 200.0 << 170.0 << 200.0 << 300.0 << false
                                  << 1.5 << 0.666666667;
    // The same field turned: board 300 x 200 fits 300 / 300 = 1.
    QTest::newRow("whole turned") << 300.0 << 400.0 << 300.0 << 200.0 << 200.0 << 300.0 << false
                                  << 1.0 << 1.0;
    // No limits: the board shows itself at its own size.
    QTest::newRow("no limits") << 0.0 << 0.0 << 200.0 << 300.0 << 200.0 << 300.0 << true << 1.0
                               << 1.0;
    // A board without size yet leaves both at 1.
    QTest::newRow("no size") << 300.0 << 400.0 << 0.0 << 0.0 << 200.0 << 300.0 << true << 1.0
                             << 1.0;
}

void BoardScaleTest::scales()
{
    QFETCH(double, maxWidth);
    QFETCH(double, maxHeight);
    QFETCH(double, boardWidth);
    QFETCH(double, boardHeight);
    QFETCH(double, fieldWidth);
    QFETCH(double, fieldHeight);
    QFETCH(bool, portrait);
    QFETCH(double, board);
    QFETCH(double, frame);
    const BoardScale scale(maxWidth, maxHeight, boardWidth, boardHeight, fieldWidth, fieldHeight,
                           portrait);
    QVERIFY2(qAbs(scale.board() - board) < 1e-8, qPrintable(QString::number(scale.board())));
    QVERIFY2(qAbs(scale.frame() - frame) < 1e-8, qPrintable(QString::number(scale.frame())));
}

QTEST_APPLESS_MAIN(BoardScaleTest)
#include "tst_boardscale.moc"
