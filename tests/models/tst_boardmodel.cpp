// The board model against the board itself: every document the tests hold, read into the model
// and written again, gives the very text a board writes after loading it, and the same teams.

#include "pitchnote/DocumentText.h"
#include "pitchnote/StoredForm.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/frames/IFrame.h"
#include "pitchnote/graphics/PngEncoder.h"
#include "pitchnote/models/BoardModel.h"
#include "pitchnote/models/FreeDrawing.h"
#include "pitchnote/views/CommandBoard.h"
#include "support/BoardFixture.h"

#include <QDirIterator>
#include <QPainter>
#include <QTest>
#include <QtEndian>

#include <pugixml.hpp>

#include <zlib.h>

using namespace pitchnote;
using models::BoardModel;
using views::CommandBoard;

// QTest columns need their type known to the meta-type system. The macro has to stand outside any
// namespace, hence the full name here, before the unnamed one opens.
Q_DECLARE_METATYPE(pitchnote::models::ItemValue)

namespace {

QByteArray text(const std::unique_ptr<pugi::xml_document> &document)
{
    return DocumentText::write(*document);
}

// A free drawing of that size: a red stroke across it, the rest transparent.
QByteArray drawingOfSize(const QSize &size)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 20, 20, 160), 9));
    painter.drawLine(QPointF(20, 30), QPointF(size.width() - 40, size.height() / 2.0));
    // The painter has to finish before its picture is read. The encoder is told that the picture
    // is not opaque, so the alpha survives, and the result is base64, the form a byteArray element
    // holds.
    painter.end();
    return graphics::PngEncoder::encode(picture, false).toBase64();
}

// Puts a marker first and then one free item for each picture, in order, so a document whose
// drawings are refused still has an item left. Pictures go in as they are and must already be
// base64.
QByteArray freeDocument(const QList<QByteArray> &pictures, const char *field = "football1")
{
    QByteArray document = QByteArray("<data field=\"") + field + "\">"
        + "<object type=\"marker\" x=\"300\" y=\"300\"><team>away</team></object>";
    for (const QByteArray &picture : pictures)
        document += "<object type=\"free\"><byteArray>" + picture + "</byteArray></object>";
    return document + "</data>";
}

// A PNG whose chunks are whole but whose pixels do not inflate.
QByteArray undecodablePng()
{
    QByteArray png = QByteArray::fromBase64(drawingOfSize(QSize(806, 1156)));
    // A PNG chunk is a length of four bytes, a type of four, the data and a checksum of four. The
    // length therefore stands 4 bytes before the type found here, and the data starts 4 bytes
    // after it.
    const qsizetype pixels = png.indexOf("IDAT");
    // Inside the compressed stream, then the chunk's checksum put right again.
    for (qsizetype at = pixels + 10; at < pixels + 40; ++at)
        png[at] = char(0xA5);
    // The checksum covers the type and the data but not the length, hence length + 4 below. A
    // length of 1000 makes it run over 1004 bytes and puts it at pixels + 1004. Both numbers are
    // big-endian in the file.
    const quint32 length = qFromBigEndian<quint32>(png.constData() + pixels - 4);
    const quint32 sum
        = quint32(crc32(0, reinterpret_cast<const Bytef *>(png.constData() + pixels), length + 4));
    qToBigEndian(sum, png.data() + pixels + 4 + length);
    return png.toBase64();
}

} // namespace

// The comparing tests send one input down two paths, BoardModel on one side and a board or the
// StoredForm converter on the other, and want the same bytes from both. The rest follow a free
// drawing through a load and a save.
class TestBoardModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Util::installFonts(); }
    void roundTripIsTheBoards_data();
    void roundTripIsTheBoards();
    // QtTest finds data functions by name, so this one hands on the rows of the other test; a
    // document added there is checked here as well.
    void storedFormStraightIsThroughTheWorkingForm_data() { roundTripIsTheBoards_data(); }
    void storedFormStraightIsThroughTheWorkingForm();
    void oddValuesAreWrittenAsTheConverterWritesThem_data();
    void oddValuesAreWrittenAsTheConverterWritesThem();
    void loadedDrawingIsWrittenAsRead();
    void picturesThatAreNotWhole_data();
    void picturesThatAreNotWhole();
    void undecodableDrawingShowsNothingAndIsKept();
};

void TestBoardModel::roundTripIsTheBoards_data()
{
    QTest::addColumn<QByteArray>("document");
    // Every folder of the tests' sources, not what runs write beside the binaries.
    const QDir sources(QStringLiteral(QT_TESTCASE_SOURCEDIR));
    QDirIterator files(sources.path(), { QStringLiteral("*.xml") }, QDir::Files,
                       QDirIterator::Subdirectories);
    int found = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(sources.relativeFilePath(path))) << file.readAll();
        ++found;
    }
    // The folders of documents are there at all.
    QVERIFY(found > 50);

    const QSize football(806, 1156);
    QTest::newRow("a free drawing the field's size") << freeDocument({ drawingOfSize(football) });
    QTest::newRow("a free drawing smaller than the field")
        << freeDocument({ drawingOfSize(QSize(300, 200)) });
    QTest::newRow("two free drawings")
        << freeDocument({ drawingOfSize(football), drawingOfSize(QSize(100, 700)) });
    QTest::newRow("a drawing too large for futsal")
        << freeDocument({ drawingOfSize(football) }, "futsal");
    QTest::newRow("a third of american, turned")
        << QByteArray("<data field=\"american1\" size=\"middle-third\" layout=\"left\">"
                      "<object type=\"text\" x=\"40\" y=\"500\"><text>Go</text></object></data>");
    QTest::newRow("a layout and size no field knows")
        << QByteArray("<data field=\"Volleyball\" size=\"quarter\" layout=\"diagonal\"/>");

    // Drawn on a board, as a coach does: a pen stroke and an eraser stroke across it.
    testing::BoardFixture fixture;
    fixture.board().changeAction(boards::Board::FREE_ACTION);
    QVERIFY(fixture.drag({ 100, 100 }, { { 400, 500 }, { 600, 300 } }));
    // Set between the two drags, so the first stroke is finished before the property changes.
    fixture.board().selectedFrame()->setProperty(QStringLiteral("color"), 1);
    QVERIFY(fixture.drag({ 300, 100 }, { { 300, 600 } }));
    fixture.board().changeAction(boards::Board::MOVE_ACTION);
    QTest::newRow("strokes drawn on a board") << text(fixture.board().getData());
}

void TestBoardModel::roundTripIsTheBoards()
{
    QFETCH(QByteArray, document);
    pugi::xml_document read;
    if (!DocumentText::read(document, read))
        QSKIP("not XML: nothing reaches a board");

    // The model is read before the board is given the same tree, so nothing setData may do to the
    // tree can influence this reading.
    const BoardModel model = CommandBoard::read(read);
    CommandBoard board;
    board.board().setData(read);
    const QByteArray written = text(model.toDocument());
    QCOMPARE(written, text(board.board().getData()));
    for (const QString &team : CommandBoard::teams())
        QCOMPARE(text(BoardModel::itemsDocument(model.members(team))),
                 text(board.board().getTeamData(team)));

    // What it writes, it reads back to itself.
    pugi::xml_document again;
    QVERIFY(DocumentText::read(written, again));
    // Compared with written and not with document: the first pass may bring a document into
    // another form, but a second pass must change nothing more.
    QCOMPARE(text(CommandBoard::read(again).toDocument()), written);
    QCOMPARE(CommandBoard::read(again).pictureSize(), board.pictureSize());
}

// The model reads and writes the stored form without a working copy; the converter's way round,
// through the working form, must give the very same model and text.
void TestBoardModel::storedFormStraightIsThroughTheWorkingForm()
{
    QFETCH(QByteArray, document);
    pugi::xml_document read;
    if (!DocumentText::read(document, read))
        QSKIP("not XML: nothing reaches a board");
    pugi::xml_document working;
    working.reset(read);
    // toWorking changes its document in place. It gets the copy that reset made, because read must
    // stay in the stored form for the direct reading that follows.
    StoredForm::toWorking(working);
    const BoardModel straight = CommandBoard::read(read);
    QVERIFY(straight == BoardModel::fromWorking(working, CommandBoard::startField()));

    const std::unique_ptr<pugi::xml_document> converted = straight.toWorking();
    StoredForm::toStored(*converted);
    QCOMPARE(text(straight.toDocument()), text(converted));
    // Written as text without a tree, the same text.
    QCOMPARE(straight.toText(), text(converted));
    for (const QString &team : CommandBoard::teams()) {
        auto players = BoardModel(straight.field());
        // toWorking writes a whole model, not a list of items, so the team's items are put into a
        // fresh model of the same field.
        players.items() = straight.members(team);
        const std::unique_ptr<pugi::xml_document> members = players.toWorking();
        // The root of a whole document describes the field in its attributes. A list of items has
        // none, so they are taken off before the texts are compared.
        members->document_element().remove_attributes();
        StoredForm::toStored(*members);
        QCOMPARE(text(BoardModel::itemsDocument(players.items())), text(members));
        QCOMPARE(BoardModel::itemsText(players.items()), text(members));
    }
}

// Values no document reads back, set by code: written straight as the converter writes them.
void TestBoardModel::oddValuesAreWrittenAsTheConverterWritesThem_data()
{
    using boards::ItemKinds;
    QTest::addColumn<models::ItemValue>("item");
    const auto kind
        = [](const QString &type) -> const ItemKinds::Kind & { return *ItemKinds::find(type); };
    const auto item = [&](const QString &type, QList<QPointF> anchors,
                          QList<std::pair<const char *, QVariant>> properties) {
        // The kind's own values come first and the listed properties are set over them, so a row
        // names just what is odd about it.
        models::ItemValue value = models::ItemValue::ofKind(kind(type));
        // Negative zero and a number of 301 digits try out how coordinates are written, in each
        // row built with this helper.
        value.place = QPointF(-0.0, 1e300);
        value.anchors = std::move(anchors);
        for (const auto &[name, property] : properties)
            value.setProperty(QLatin1String(name), property);
        return value;
    };
    const QList<QPointF> five { { 0, 0 }, { 1, 2 }, { 3, 4 }, { 5, 6 }, { 7, 8 } };
    QTest::newRow("a marker of odd flags and an older colour")
        << item(boards::BoardNames::MARKER_ACTION, {},
                { { "transparent", " on" },
                  { "display", "OFF" },
                  { "color", 0x990099 },
                  { "number", "  7 " },
                  { "position", -3 } });
    QTest::newRow("a marker hidden and see-through")
        << item(boards::BoardNames::MARKER_ACTION, {},
                { { "transparent", "on" }, { "display", "off" }, { "team", "away" } });
    QTest::newRow("a bar at ends no one names")
        << item(boards::BoardNames::LINE_ACTION, { { 0, 0 }, { 10, 20 } },
                { { "arrowType", "bar" }, { "arrowStyle", "diagonal" } });
    QTest::newRow("a bar at the start")
        << item(boards::BoardNames::CURVE_ACTION, { { 0, 0 }, { 1, 2 }, { 3, 4 } },
                { { "arrowType", "bar" }, { "arrowStyle", "start" } });
    QTest::newRow("a line of five handles") << item(boards::BoardNames::LINE_ACTION, five, {});
    QTest::newRow("a line of four handles")
        << item(boards::BoardNames::LINE_ACTION, five.first(4), { { "arrowStyle", "both" } });
    QTest::newRow("a line without handles") << item(boards::BoardNames::LINE_ACTION, {}, {});
    QTest::newRow("a curve of one handle")
        << item(boards::BoardNames::CURVE_ACTION, { { 1, 1 } }, {});
    QTest::newRow("a polygon of two handles")
        << item(boards::BoardNames::POLYGON_ACTION, five.first(2), { { "color", 0xFF6600 } });
    // 0x1FF6600 is the polygon's 0xFF6600 with one more bit set above the 24 that red, green and
    // blue take.
    QTest::newRow("a rectangle without handles")
        << item(boards::BoardNames::RECT_ACTION, {}, { { "color", 0x1FF6600u } });
    QTest::newRow("a caption of markup and white space")
        << item(boards::BoardNames::TEXT_ACTION, {}, { { "text", "\t<b> & </b>\n" } });
    QTest::newRow("a caption without text") << item(boards::BoardNames::TEXT_ACTION, {}, {});
    // Every character the writer escapes or keeps, in text and, through the type, nowhere else.
    QString every;
    // Starts at 1, as NUL has a row of its own, and ends at 0xFF, which makes 255 characters. The
    // row holds them twice, so each also occurs away from the ends of the text.
    for (char16_t character = 1; character < 0x100; ++character)
        every += QChar(character);
    QTest::newRow("a caption of every character")
        << item(boards::BoardNames::TEXT_ACTION, {}, { { "text", every + every } });
    // The length of 5 is given because a view made from the literal alone would stop at the NUL
    // and hold just "ab".
    QTest::newRow("a caption cut short by NUL") << item(
        boards::BoardNames::TEXT_ACTION, {}, { { "text", QStringView(u"ab\0cd", 5).toString() } });
    QTest::newRow("a name of markup in a marker") << item(
        boards::BoardNames::MARKER_ACTION, {},
        { { "playerName", "\"Tom\" & <Jerry> 'x'\r\n" }, { "number", QStringLiteral("十一") } });
    models::ItemValue keyed = item(boards::BoardNames::CIRCLE_ACTION, five.first(4), {});
    keyed.key = 12;
    QTest::newRow("a circle of a play") << keyed;
    models::ItemValue free = models::ItemValue::ofKind(kind(boards::BoardNames::FREE_ACTION));
    free.picture = drawingOfSize(QSize(20, 10));
    free.key = 3;
    QTest::newRow("a free drawing of a play") << free;
}

void TestBoardModel::oddValuesAreWrittenAsTheConverterWritesThem()
{
    QFETCH(models::ItemValue, item);
    // One item in an otherwise fresh model, so a difference points at that item. It is written
    // through the working form, as a stored tree and as text, and the three must agree.
    BoardModel model(CommandBoard::startField());
    model.items().push_back(item);
    const std::unique_ptr<pugi::xml_document> converted = model.toWorking();
    StoredForm::toStored(*converted);
    QCOMPARE(text(model.toDocument()), text(converted));
    QCOMPARE(model.toText(), text(converted));
}

void TestBoardModel::loadedDrawingIsWrittenAsRead()
{
    const QByteArray drawing = drawingOfSize(QSize(806, 1156));
    pugi::xml_document read;
    QVERIFY(DocumentText::read(freeDocument({ drawing }), read));
    CommandBoard board;
    board.board().setData(read);
    const std::unique_ptr<pugi::xml_document> saved = board.board().getData();
    const QByteArray stored = saved->document_element()
                                  .find_child_by_attribute("type", "free")
                                  .child_value("byteArray");
    // The saved text is compared with FreeDrawing::broken of the input, the form in which a
    // drawing is stored. Equality shows that the loaded bytes came through the load and the save
    // unchanged.
    QCOMPARE(stored, models::FreeDrawing::broken(drawing));
}

void TestBoardModel::picturesThatAreNotWhole_data()
{
    QTest::addColumn<QByteArray>("png");
    const QByteArray whole = QByteArray::fromBase64(drawingOfSize(QSize(200, 100)));
    // The IEND chunk takes 12 bytes, so cutting 20 also removes the last 8 of the chunk before it,
    // its checksum among them.
    QTest::newRow("cut short") << whole.left(whole.size() - 20);
    QByteArray damaged = whole;
    // Flips one bit 8 bytes into the data and leaves the checksum as it was, so the two no longer
    // agree.
    damaged[damaged.indexOf("IDAT") + 12] ^= 0x10;
    QTest::newRow("a checksum wrong") << damaged;
    QByteArray noEnd = whole;
    // The chunk begins with its length, 4 bytes before the name; cutting there leaves the chunks
    // before it whole.
    noEnd.truncate(noEnd.indexOf("IEND") - 4);
    QTest::newRow("no end") << noEnd;
    // The signature takes 8 bytes and the IHDR chunk 4 + 4 + 13 + 4 = 25, which makes 33.
    QTest::newRow("the header alone") << whole.left(33);
}

void TestBoardModel::picturesThatAreNotWhole()
{
    QFETCH(QByteArray, png);
    pugi::xml_document read;
    QVERIFY(DocumentText::read(freeDocument({ png.toBase64() }), read));
    const BoardModel model = CommandBoard::read(read);
    // The player stays; the drawing is left out, as the board leaves it out.
    QCOMPARE(model.items().size(), size_t(1));
    CommandBoard board;
    board.board().setData(read);
    QCOMPARE(text(board.board().getData()), text(model.toDocument()));
}

// Unlike the pictures above, this one has whole chunks and matching checksums and fails on
// decoding, and such a drawing stays in the document.
void TestBoardModel::undecodableDrawingShowsNothingAndIsKept()
{
    const QByteArray drawing = undecodablePng();
    QVERIFY(models::FreeDrawing::decode(drawing).isNull());
    pugi::xml_document read;
    QVERIFY(DocumentText::read(freeDocument({ drawing }), read));
    CommandBoard board;
    board.board().setData(read);
    // Half of 806 by 1156 is 403 by 578, matching the scale of 0.5. The board must still give a
    // picture although its drawing cannot be decoded.
    const QImage picture = board.board().getBitmapData(403, 578, 0.5, QString());
    QVERIFY(!picture.isNull());
    // Kept as it was read: nothing of it was lost by a load and a save.
    const std::unique_ptr<pugi::xml_document> saved = board.board().getData();
    QCOMPARE(QByteArray(saved->document_element()
                            .find_child_by_attribute("type", "free")
                            .child_value("byteArray")),
             models::FreeDrawing::broken(drawing));
}

QTEST_MAIN(TestBoardModel)
#include "tst_boardmodel.moc"
