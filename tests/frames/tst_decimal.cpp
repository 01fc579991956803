/*
 * Checks how numbers become text and are read back, first on Decimal alone and then through a
 * whole board. The board tests place or load markers, export the document and compare the position
 * texts found there. Text must be free of exponents and as short as reading back the same value
 * allows. Unreadable text counts as 0, while a position that is not finite costs a loaded item its
 * place on the board.
 */
#include "support/BoardFixture.h"

#include "pitchnote/Decimal.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace pitchnote;
using boards::Board;
using testing::BoardFixture;

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// The "x" and "y" texts of the first item in the board's document.
QStringList writtenPosition(Board &board)
{
    // Nodes are only handles into the document, so it has to stay alive until both texts are
    // copied into QStrings.
    const std::unique_ptr<pugi::xml_document> document = board.getData();
    // Takes the first object only. Without one, pugixml yields an empty node and both texts come
    // out empty.
    const pugi::xml_node item = document->document_element().child("object");
    return { QString::fromUtf8(item.attribute("x").value()),
             QString::fromUtf8(item.attribute("y").value()) };
}

} // namespace

class DecimalTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }

    void textIsPlainAndShortest_data();
    void textIsPlainAndShortest();
    void readTakesAnyNumberText_data();
    void readTakesAnyNumberText();
    void markerPositionInTheBoardDocument_data();
    void markerPositionInTheBoardDocument();
    void loadedPositionTextsAreWrittenPlain_data();
    void loadedPositionTextsAreWrittenPlain();
    void itemsWithoutAFinitePositionAreLeftOut();
};

void DecimalTest::textIsPlainAndShortest_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 40.0 << "40";
    QTest::newRow("half") << 12.5 << "12.5";
    QTest::newRow("negative whole") << -80.0 << "-80";
    QTest::newRow("small, no exponent") << 0.0001 << "0.0001";
    QTest::newRow("large, no exponent") << 100000.0 << "100000";
    QTest::newRow("tiny") << 1.5e-7 << "0.00000015";
    QTest::newRow("beyond the exponent form of %g") << 1e21 << "1000000000000000000000";
    // All 17 digits are needed here: 0.3 would read back as a different double.
    QTest::newRow("sum that is not 0.3") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("a third") << 1.0 / 3 << "0.3333333333333333";
    // This is 2^53 + 2. Doubles are 2 apart from 2^53 on, and the digits must still come out in
    // full.
    QTest::newRow("even above 2^53") << 9007199254740994.0 << "9007199254740994";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("not a number") << NOT_A_NUMBER << "0";
    QTest::newRow("infinite") << INFINITE << "0";
    QTest::newRow("negative infinite") << -INFINITE << "0";
}

void DecimalTest::textIsPlainAndShortest()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Decimal::text(value), text);
    // Values that are not finite are written as "0" and cannot come back. Negative zero can stay
    // in, because 0 and -0 compare equal. QCOMPARE allows doubles a tiny relative difference, so
    // the last digits are pinned by the text comparison above.
    if (std::isfinite(value))
        QCOMPARE(Decimal::read(QStringView(text)), value);
}

void DecimalTest::readTakesAnyNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12.5" << 12.5;
    QTest::newRow("white space around") << " \t40\n" << 40.0;
    QTest::newRow("negative exponent") << "1e-04" << 0.0001;
    QTest::newRow("positive exponent") << "1e+05" << 100000.0;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("negative") << "-80" << -80.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("word") << "zzz" << 0.0;
    // The whole text has to be a number: the leading 12 is not kept.
    QTest::newRow("number then garbage") << "12abc" << 0.0;
    QTest::newRow("two signs") << "+-3" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    QTest::newRow("inf") << "inf" << 0.0;
    // Too large for a double, and read as 0 rather than as infinity.
    QTest::newRow("out of range") << "1e999" << 0.0;
}

void DecimalTest::readTakesAnyNumberText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Decimal::read(QStringView(text)), value);
    // Both overloads must agree. The temporary std::string lives until the comparison is done, so
    // the view into it stays valid.
    QCOMPARE(Decimal::read(std::string_view(text.toStdString())), value);
}

void DecimalTest::markerPositionInTheBoardDocument_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("small and large")
        << QPointF(0.0001, 100000) << QStringList { "0.0001", "100000" };
    QTest::newRow("half and whole") << QPointF(12.5, 40) << QStringList { "12.5", "40" };
    QTest::newRow("negative and negative zero") << QPointF(-80, -0.0) << QStringList { "-80", "0" };
    QTest::newRow("shortest that reads back")
        << QPointF(0.1 + 0.2, 1.0 / 3)
        << QStringList { "0.30000000000000004", "0.3333333333333333" };
}

void DecimalTest::markerPositionInTheBoardDocument()
{
    QFETCH(QPointF, at);
    QFETCH(QStringList, written);
    BoardFixture fixture;
    frames::MarkerFrame *marker = fixture.placeMarker({ 300, 300 });
    QVERIFY(marker);
    // The marker is first placed at an ordinary spot and then moved, so the exported texts must
    // come from the exact values given here.
    marker->setPoint(at.x(), at.y());
    QCOMPARE(writtenPosition(fixture.board()), written);
}

void DecimalTest::loadedPositionTextsAreWrittenPlain_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("exponents") << "1e-04"
                               << "1e+05" << QPointF(0.0001, 100000)
                               << QStringList { "0.0001", "100000" };
    QTest::newRow("padded") << " 7.5 "
                            << "\n-3\n"
                            << QPointF(7.5, -3) << QStringList { "7.5", "-3" };
    // An empty text and one with trailing letters both become 0, and the item stays on the board.
    // This differs from "nan" or "1e999", which cost the item its place in the last test.
    QTest::newRow("garbage") << ""
                             << "12px" << QPointF(0, 0) << QStringList { "0", "0" };
}

void DecimalTest::loadedPositionTextsAreWrittenPlain()
{
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QPointF, point);
    QFETCH(QStringList, written);
    BoardFixture fixture;
    Board &board = fixture.board();
    pugi::xml_document document;
    pugi::xml_node item = document.append_child("data").append_child("object");
    item.append_attribute("type") = "marker";
    // pugixml copies the text on assignment, so the temporary byte array may go at the end of the
    // statement.
    item.append_attribute("x") = x.toUtf8().constData();
    item.append_attribute("y") = y.toUtf8().constData();
    item.append_child("team").text() = "home";
    board.setData(document);
    boards::FrameLayer *markers = board.layer()->frameLayer(Board::MARKER_LAYER);
    QCOMPARE(markers->count(), 1);
    QCOMPARE(markers->frameAt(0)->point(), point);
    // Closes the circle: "1e+05" is loaded as 100000 and written as "100000", not as the text that
    // came in.
    QCOMPARE(writtenPosition(board), written);
}

// A position that is not finite has no sane place: the item is left out, the rest stays.
void DecimalTest::itemsWithoutAFinitePositionAreLeftOut()
{
    BoardFixture fixture;
    Board &board = fixture.board();
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("data");
    // Too small to hold is as good as 0; too large has no place.
    for (const char *x : { "nan", "-inf", "1e999", "3", "1e-400" }) {
        pugi::xml_node item = root.append_child("object");
        item.append_attribute("type") = "marker";
        item.append_attribute("x") = x;
        // The same valid y for each item, so that x alone decides whether it stays.
        item.append_attribute("y") = "4";
    }
    board.setData(document);
    boards::FrameLayer *markers = board.layer()->frameLayer(Board::MARKER_LAYER);
    // "nan", "-inf" and "1e999" drop out; "3" and "1e-400" remain in document order, the latter at
    // x = 0 because it is too small for a double.
    QCOMPARE(markers->count(), 2);
    QCOMPARE(markers->frameAt(0)->point(), QPointF(3, 4));
    QCOMPARE(markers->frameAt(1)->point(), QPointF(0, 4));
}

QTEST_MAIN(DecimalTest)
#include "tst_decimal.moc"
