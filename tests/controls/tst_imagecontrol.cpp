/*
 * Checks the image export panel: how its width and height inputs follow the board's shape, what
 * the rendered picture contains, and how it is saved or added to a photo library. A panel gets a
 * board through setBoard, hears that board's changes of field, and on update fits or recomputes
 * its sizes; typing then chooses which side drives the other. The order matters in many tests,
 * because the panel proposes a fitting size only after a change of field it has heard. Expected
 * sizes come from the board's size times the scale, with fractions cut. Files go to a temporary
 * home folder or a temporary library folder, and the clock is fixed where names are compared.
 */
#include "support/BoardFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/controls/DesktopPhotoLibrary.h"
#include "pitchnote/controls/MobileImageControl.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/frames/FreeFrame.h"
#include "pitchnote/frames/IFrame.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace pitchnote;
using boards::Board;
using controls::DesktopPhotoLibrary;
using controls::ImageControlBase;
using controls::MobileImageControl;
using events::ControlEvent;
using testing::BoardFixture;

namespace {

// Hour, minute and second are all single digits, so the expected name also checks the padding with
// zeros.
const QDateTime FIXED_TIME(QDate(2013, 4, 5), QTime(9, 7, 3));
const QString FIXED_NAME = QStringLiteral("2013-04-05 09.07.03.png");

// The export panel as the share panel holds it, with its protected parts open to the test and a
// clock that can be stopped.
class MobilePanel : public MobileImageControl
{
public:
    using ImageControlBase::getBitmapData;
    using ImageControlBase::getJpg;
    using ImageControlBase::getPng;
    using ImageControlBase::imageLayout;
    using MobileImageControl::MobileImageControl;

    // Starts at the fixed time and does not advance by itself, so two saves with one panel get the
    // same file name.
    QDateTime clock = FIXED_TIME;

protected:
    // Replaces the time from which saveImage builds the file name.
    QDateTime now() const override { return clock; }
};

// The logic without the phone's rules.
class BasePanel : public ImageControlBase
{
public:
    using ImageControlBase::ImageControlBase;
    using ImageControlBase::imageLayout;
};

// The desktop library with a stopped clock.
class StoppedLibrary : public DesktopPhotoLibrary
{
public:
    using DesktopPhotoLibrary::DesktopPhotoLibrary;

protected:
    // Puts each added picture in the same second, which forces the library to tell the names
    // apart.
    QDateTime now() const override { return FIXED_TIME; }
};

// Searches the panel's children by object name and gives null when there is no such input.
QLineEdit *input(QWidget &panel, const QString &name)
{
    return panel.findChild<QLineEdit *>(name);
}

// What the two inputs show, "width x height".
QString shown(QWidget &panel)
{
    // Takes the texts as they stand, so an input that still holds "400.9" or "abc" is compared as
    // such.
    return input(panel, ImageControlBase::WIDTH_INPUT)->text() + QStringLiteral(" x ")
        + input(panel, ImageControlBase::HEIGHT_INPUT)->text();
}

// Puts a QSize in the same form as the text of the inputs, so the two can be compared directly.
QString shown(const QSize &size)
{
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The input that has the focus loses it, as when the user taps elsewhere.
void leave()
{
    // There may be no focused widget, and then there is nothing to leave.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

// Shows the panel as the active window, so that its inputs can take the focus.
[[nodiscard]] bool showPanel(QWidget &panel)
{
    panel.show();
    panel.activateWindow();
    // Key focus needs an active window, so callers must check the result before they type.
    return QTest::qWaitForWindowActive(&panel);
}

// The user gives an input the focus, selects what it holds and types over it.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // The keys arrive one by one, so the panel recomputes for 3, 30 and 300 on the way to "300".
    // The smallest size can therefore not be enforced while typing.
    QTest::keyClicks(field, text);
}

// The box of pixels darker than the threshold inside a region, or an empty rect.
QRect darkBox(const QImage &picture, const QRect &region, int threshold = 128)
{
    QRect box;
    // QRect's bottom and right belong to the rectangle, hence the inclusive loops. The region must
    // lie inside the picture.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (qGray(picture.pixel(x, y)) < threshold)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

// Where a field point lies in a picture drawn at the scale.
QColor inPicture(Board &board, const QImage &picture, const QPointF &fieldPoint, double scale)
{
    // The picture begins BLEED units into the scene on both axes, so that offset is taken off
    // before scaling.
    const QPointF onBoard = board.layer()->mapToScene(fieldPoint);
    return picture.pixelColor(((onBoard - QPointF(Board::BLEED, Board::BLEED)) * scale).toPoint());
}

// Compares each colour channel on its own and ignores alpha. The tolerance leaves room for
// smoothed edges and JPEG losses.
bool near(const QColor &seen, const QColor &expected, int tolerance = 24)
{
    return std::abs(seen.red() - expected.red()) <= tolerance
        && std::abs(seen.green() - expected.green()) <= tolerance
        && std::abs(seen.blue() - expected.blue()) <= tolerance;
}

// A finished free-hand stroke; the eraser's colour goes in when the new stroke is selected, as
// the free panel gives it, before it draws anything.
void drawFree(BoardFixture &fixture, const QList<QPointF> &points, quint32 color)
{
    Board &board = fixture.board();
    board.changeAction(Board::FREE_ACTION);
    const int panel
        = board.addEventListener(events::BoardEvent::FRAME_CHANGE, [&](events::Event &) {
              if (frames::IFrame *stroke = board.selectedFrame()) {
                  stroke->setProperty(QStringLiteral("color"), color);
                  stroke->setProperty(QStringLiteral("thickness"), 16);
              }
          });
    QVERIFY(fixture.press(points.first()));
    // Taken off straight after the press, because a later change of selection would otherwise
    // recolour another frame.
    board.removeEventListener(events::BoardEvent::FRAME_CHANGE, panel);
    // The first point was used by the press, so the moves begin at the second.
    for (qsizetype index = 1; index < points.size(); ++index) {
        QVERIFY(fixture.move(points[index]));
        QCoreApplication::processEvents();
    }
    QVERIFY(fixture.release(points.last()));
    // Plain event processing may leave deferred deletions waiting; this carries them out before
    // the board is used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Back to moving, so that later touches do not start another stroke.
    board.changeAction(Board::MOVE_ACTION);
    board.validateNow();
}

} // namespace

class ImageControlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void sizeRules_data();
    void sizeRules();
    void editOfTheOtherSide_data();
    void editOfTheOtherSide();
    void listensOnlyToItsBoard();

    void encodedPictureHasTheChosenSize_data();
    void encodedPictureHasTheChosenSize();
    void labelIsTheBoardsNumber_data();
    void labelIsTheBoardsNumber();
    void hiddenLayerStaysOut_data();
    void hiddenLayerStaysOut();
    void erasedGapShowsTheFieldAtTheChosenScale();

    void saveImageNamesTheFileByTheTime();
    void saveImageFailsSilently();
    void downloadAddsToTheLibrary();
    void picturesOfTheSameSecondAreKept();
    void downloadReportsFailure_data();
    void downloadReportsFailure();

private:
    // Stays for the whole run, since the home folder set in initTestCase points into it; its
    // destructor removes the files.
    QTemporaryDir _home;
};

void ImageControlTest::initTestCase()
{
    // The storage folder lies under the home folder: keep the test's files out of the user's.
    QVERIFY(_home.isValid());
    qputenv("HOME", _home.path().toUtf8());
    // Confirms that the redirection works before any test runs, because some of them delete the
    // storage folder with all its contents.
    QCOMPARE(Config::storagePath(), _home.path() + QStringLiteral("/pitchnote.net"));
    Util::installFonts();
}

// Each step is what the user or the app does: "field NAME LAYOUT" (a change of field the panel
// hears), "size SIZE" and "layout LAYOUT" (no change of field), "update" (the share panel opens),
// "width N" / "height N" (focus, select all, type), "focus width" / "focus height" (no typing),
// "leave" (the input loses the focus).
void ImageControlTest::sizeRules_data()
{
    // The size column is the literal text of both inputs, the layout column the side that drives
    // the other. The longer side is fitted to 600: upright, 600 / 1150 of 800 is 417.4, shown as
    // 417.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("layout");
    const QString width = ImageControlBase::WIDTH_LAYOUT;
    const QString height = ImageControlBase::HEIGHT_LAYOUT;
    const QString upright = QStringLiteral("field football2 vertical");
    const QString wide = QStringLiteral("field Volleyball right");

    // football2 upright: 800 x 1150; Volleyball turned: 1000 x 650.
    QTest::newRow("fit after a change of field, upright")
        << QStringList { upright, "update" } << "417 x 600" << height;
    // The width is the longer side here: 600 / 1000 of 650 is 390.
    QTest::newRow("fit after a change of field, wide")
        << QStringList { wide, "update" } << "600 x 390" << width;
    // The input under the cursor is rewritten as well, from 900 to the board's 800.
    QTest::newRow("width beyond the board gives scale 1")
        << QStringList { upright, "update", "width 900" } << "800 x 1150" << width;
    QTest::newRow("height beyond the board gives scale 1")
        << QStringList { upright, "update", "height 5000", "leave" } << "800 x 1150" << height;
    // No smallest size yet: 100 / 800 of 1150 is 143.75, cut to 143.
    QTest::newRow("small width while typing")
        << QStringList { upright, "update", "width 100" } << "100 x 143" << width;
    // On leaving, the shorter side is raised to 200, and 200 / 800 of 1150 is 287.5, cut to 287.
    QTest::newRow("small width on leaving")
        << QStringList { upright, "update", "width 100", "leave" } << "200 x 287" << width;
    // The height was typed, but on an upright board the width is the shorter side. It becomes 200
    // and takes over as the driving side.
    QTest::newRow("small height on leaving follows the board's shape")
        << QStringList { upright, "update", "height 100", "leave" } << "200 x 287" << width;
    // The mirror case: the height is the shorter side and becomes 200, and 200 / 650 of 1000 is
    // 307.7, cut to 307.
    QTest::newRow("wide board takes the height branch")
        << QStringList { wide, "update", "width 100", "leave" } << "307 x 200" << height;
    // 300 / 1150 of 800 is 208.7. The shorter side stays above 200, so leaving changes nothing.
    QTest::newRow("height within limits")
        << QStringList { upright, "update", "height 300", "leave" } << "208 x 300" << height;
    // The cut happens before the other side is worked out: 400 gives 575, where 400.9 would give
    // 576. The typed text itself is left alone.
    QTest::newRow("fraction is cut")
        << QStringList { upright, "update", "width 400.9", "leave" } << "400.9 x 575" << width;
    // While typing, the text stays and the other side simply becomes 0.
    QTest::newRow("not a number reads as 0")
        << QStringList { upright, "update", "width abc" } << "abc x 0" << width;
    QTest::newRow("not a number gives the smallest size on leaving")
        << QStringList { upright, "update", "width abc", "leave" } << "200 x 287" << width;
    QTest::newRow("negative gives the smallest size on leaving")
        << QStringList { upright, "update", "height -40", "leave" } << "200 x 287" << width;
    // The number is far beyond the range of an int, and must still end at scale 1 like any other
    // width that is too large.
    QTest::newRow("huge number is the board's size")
        << QStringList { upright, "update", "width 1e30" } << "800 x 1150" << width;
    // football2 "half": 800 x 625. 600 / 625 of 800 is 768.
    QTest::newRow("size change keeps the driven height")
        << QStringList { upright, "update", "size half", "update" } << "768 x 600" << height;
    // Turned: 1150 x 800. 400 / 1150 of 800 is 278.
    QTest::newRow("layout change keeps the driven width")
        << QStringList { upright, "update", "width 400", "leave", "layout right", "update" }
        << "400 x 278" << width;
    // 300 / 800 of 1150 is 431.25. The second update must not go back to the 417 x 600 proposal.
    QTest::newRow("update without a change keeps the user's size")
        << QStringList { upright, "update", "width 300", "leave", "update" } << "300 x 431"
        << width;
    // Changing the field itself discards the user's 300, unlike a change of size or layout: 600 /
    // 1000 of 650 is 390.
    QTest::newRow("a new field fits again")
        << QStringList { upright, "update", "width 300", "leave", "field Volleyball vertical",
                         "update" }
        << "390 x 600" << height;
    // Volleyball upright: 650 x 1000. The width input kept the focus through the refresh.
    QTest::newRow("typing into the focused input after a refresh drives it")
        << QStringList { upright, "width 300", "field Volleyball vertical", "update", "width 100" }
        << "100 x 153" << width;
    // 431 / 1150 of 800 is 299.8.
    QTest::newRow("focus alone chooses the driven side") << QStringList {
        upright, "update", "width 300", "leave", "focus height", "leave", "update"
    } << "299 x 431" << height;
    // The fixture's board had its field before the panel was attached, so no proposal is pending
    // and the smallest size applies.
    QTest::newRow("no change of field heard: the smallest size")
        << QStringList { "update" } << "200 x 287" << width;
}

void ImageControlTest::sizeRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, size);
    QFETCH(QString, layout);
    BoardFixture fixture(QStringLiteral("football2"));
    Board &board = fixture.board();
    MobilePanel panel;
    panel.setBoard(&board);
    QVERIFY(showPanel(panel));
    QLineEdit *widthInput = input(panel, ImageControlBase::WIDTH_INPUT);
    QLineEdit *heightInput = input(panel, ImageControlBase::HEIGHT_INPUT);
    QVERIFY(widthInput && heightInput);
    // Each step is split at its spaces: the first word selects the branch and the others are its
    // arguments.
    for (const QString &step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words.first();
        if (verb == QLatin1String("field")) {
            // Goes through the board, not the panel, so the panel learns of it in the same way as
            // in the app.
            board.changeField(words[1], words[2], QStringLiteral("full"));
            board.validateNow();
        } else if (verb == QLatin1String("size")) {
            // The panel is not told to fit again by this, so the side driven so far keeps its
            // value at the next update.
            board.setFieldSize(words[1]);
            board.validateNow();
        } else if (verb == QLatin1String("layout")) {
            board.setFieldLayout(words[1]);
            board.validateNow();
        } else if (verb == QLatin1String("update")) {
            panel.update();
        } else if (verb == QLatin1String("width")) {
            typeInto(widthInput, words[1]);
        } else if (verb == QLatin1String("height")) {
            typeInto(heightInput, words[1]);
        } else if (verb == QLatin1String("focus")) {
            QLineEdit *focused = words[1] == QLatin1String("width") ? widthInput : heightInput;
            focused->setFocus();
            // Focus alone already changes the driving side, so the step waits until it has really
            // arrived.
            QTRY_VERIFY(focused->hasFocus());
        } else if (verb == QLatin1String("leave")) {
            leave();
            // Focus that slipped to the other input would change the driving side and spoil the
            // steps that follow.
            QVERIFY(!widthInput->hasFocus() && !heightInput->hasFocus());
        } else {
            // A misspelt step fails the row instead of being skipped.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
    QCOMPARE(shown(panel), size);
    QCOMPARE(panel.imageLayout(), layout);
}

// Text that changes without the input having the focus (a paste by the middle button, say):
// the base logic follows it, the phone's changes the other side only while that side is driven.
void ImageControlTest::editOfTheOtherSide_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("layout");
    // 300 wide gives 431 high; 500 high gives 347 wide.
    QTest::newRow("base") << false << QSize(347, 500) << ImageControlBase::HEIGHT_LAYOUT;
    // The typed 500 stays, but the width remains 300 and keeps driving, so the two sides no longer
    // match the board's shape.
    QTest::newRow("mobile") << true << QSize(300, 500) << ImageControlBase::WIDTH_LAYOUT;
}

namespace {

// Runs the same actions on either kind of panel. It returns its findings through references
// because the QTest macros return without a value and need a void function.
template<typename PanelType>
void editTheHeightUnfocused(Board &board, QString &size, QString &layout)
{
    PanelType panel;
    panel.setBoard(&board);
    QVERIFY(showPanel(panel));
    typeInto(input(panel, ImageControlBase::WIDTH_INPUT), QStringLiteral("300"));
    QCOMPARE(shown(panel), QStringLiteral("300 x 431"));
    leave();
    QLineEdit *heightInput = input(panel, ImageControlBase::HEIGHT_INPUT);
    QVERIFY(!heightInput->hasFocus());
    heightInput->selectAll();
    // The keys are sent to the widget itself, so the text changes although the input never gets
    // the focus.
    QTest::keyClicks(heightInput, QStringLiteral("500"));
    size = shown(panel);
    layout = panel.imageLayout();
}

} // namespace

void ImageControlTest::editOfTheOtherSide()
{
    QFETCH(bool, mobile);
    QFETCH(QSize, size);
    QFETCH(QString, layout);
    BoardFixture fixture(QStringLiteral("football2"));
    QString seenSize;
    QString seenLayout;
    if (mobile)
        editTheHeightUnfocused<MobilePanel>(fixture.board(), seenSize, seenLayout);
    else
        editTheHeightUnfocused<BasePanel>(fixture.board(), seenSize, seenLayout);
    // A failed check in the helper ends only the helper. Without this return, empty results would
    // be compared and add a misleading second failure.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(seenSize, shown(size));
    QCOMPARE(seenLayout, layout);
}

// A change of field on a board the panel has left, or on none at all, proposes nothing.
void ImageControlTest::listensOnlyToItsBoard()
{
    BoardFixture first(QStringLiteral("football2"));
    BoardFixture second(QStringLiteral("football2"));
    MobilePanel panel;
    panel.setBoard(&first.board());
    QVERIFY(showPanel(panel));
    typeInto(input(panel, ImageControlBase::WIDTH_INPUT), QStringLiteral("300"));
    leave();
    panel.setBoard(&second.board());
    // Had the panel still listened to the first board, the next update would fit again and show
    // 417 x 600 in place of the user's size.
    first.board().changeField(QStringLiteral("Volleyball"), QStringLiteral("vertical"),
                              QStringLiteral("full"));
    first.board().validateNow();
    panel.update();
    QCOMPARE(shown(panel), QStringLiteral("300 x 431"));

    // The board goes: the panel keeps its sizes and draws nothing.
    auto gone = std::make_unique<Board>();
    panel.setBoard(gone.get());
    // The board is destroyed while it is still the panel's board, so update and the drawing calls
    // below have to notice that it has gone.
    gone.reset();
    panel.update();
    QCOMPARE(shown(panel), QStringLiteral("300 x 431"));
    QVERIFY(panel.getBitmapData(QString()).isNull());
    QVERIFY(panel.getPng(QString()).isEmpty());
}

void ImageControlTest::encodedPictureHasTheChosenSize_data()
{
    // An empty width means that nothing is typed and the fitted size stays.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QSize>("size");
    QTest::newRow("PNG at the fit") << QByteArray("PNG") << QString() << QSize(417, 600);
    QTest::newRow("JPEG at the fit") << QByteArray("JPEG") << QString() << QSize(417, 600);
    QTest::newRow("PNG at scale 1")
        << QByteArray("PNG") << QStringLiteral("800") << QSize(800, 1150);
    // The input is not left before encoding, so the rise from 20 to 200 has to come from the
    // encoding call itself.
    QTest::newRow("JPEG below the smallest size")
        << QByteArray("JPEG") << QStringLiteral("20") << QSize(200, 287);
}

// The picture is rendered at the size the inputs show, after the smallest size is enforced.
void ImageControlTest::encodedPictureHasTheChosenSize()
{
    QFETCH(QByteArray, format);
    QFETCH(QString, width);
    QFETCH(QSize, size);
    BoardFixture fixture(QStringLiteral("football2"));
    MobilePanel panel;
    // The board is set before the change of field, because the panel must hear that change to
    // propose 417 x 600.
    panel.setBoard(&fixture.board());
    fixture.board().changeField(QStringLiteral("football2"), QStringLiteral("vertical"),
                                QStringLiteral("full"));
    fixture.board().validateNow();
    QVERIFY(showPanel(panel));
    panel.update();
    if (!width.isEmpty())
        typeInto(input(panel, ImageControlBase::WIDTH_INPUT), width);
    const QByteArray bytes
        = format == "PNG" ? panel.getPng(QStringLiteral("7")) : panel.getJpg(QStringLiteral("7"));
    QImage decoded;
    QVERIFY(decoded.loadFromData(bytes, format.constData()));
    QCOMPARE(decoded.size(), size);
    // Enforcing the smallest size must show in the inputs too, so that they agree with the file.
    QCOMPARE(shown(panel), shown(size));
    // Opaque white where the board has nothing: the field's surface.
    QVERIFY(near(decoded.pixelColor(size.width() / 2, size.height() / 4), Qt::white));
}

void ImageControlTest::labelIsTheBoardsNumber_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("shown");
    // The label is given without its "No." prefix, which is part of what is drawn.
    QTest::newRow("number") << QStringLiteral("123") << true;
    QTest::newRow("none") << QString() << false;
}

void ImageControlTest::labelIsTheBoardsNumber()
{
    QFETCH(QString, label);
    QFETCH(bool, shown);
    BoardFixture fixture(QStringLiteral("football2"));
    MobilePanel panel;
    panel.setBoard(&fixture.board());
    fixture.board().changeField(QStringLiteral("football2"), QStringLiteral("vertical"),
                                QStringLiteral("full"));
    fixture.board().validateNow();
    panel.update();
    QImage picture;
    QVERIFY(picture.loadFromData(panel.getPng(label), "PNG"));
    QCOMPARE(picture.size(), QSize(417, 600));
    // "No.123" at 16 pixels, a little inside the top-left corner.
    // The field's first line lies 50 units down, 26 pixels at this scale.
    const QRect number = darkBox(picture, QRect(0, 0, 90, 22));
    // With an empty label the corner must hold no dark pixel at all, so not even the prefix may
    // appear.
    QCOMPARE(!number.isEmpty(), shown);
    // The bounds fit text drawn at its full 16 pixels. Shrunk with the board by 0.52, it would be
    // about 8 pixels high and miss the lower limit of 9.
    if (shown)
        QVERIFY(number.width() > 30 && number.height() >= 9 && number.height() <= 16);
}

void ImageControlTest::hiddenLayerStaysOut_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("layer");
    QTest::newRow("markers") << Board::MARKER_ACTION << Board::MARKER_LAYER;
    QTest::newRow("areas") << Board::RECT_ACTION << Board::FILL_LAYER;
}

void ImageControlTest::hiddenLayerStaysOut()
{
    QFETCH(QString, action);
    QFETCH(QString, layer);
    BoardFixture fixture(QStringLiteral("football2"));
    Board &board = fixture.board();
    MobilePanel panel;
    panel.setBoard(&board);
    QVERIFY(showPanel(panel));
    // 600 of 800 gives the scale 0.75 used below, and 0.75 of 1150 is 862.5, cut to 862.
    typeInto(input(panel, ImageControlBase::WIDTH_INPUT), QStringLiteral("600"));
    constexpr double scale = 0.75;
    // Serves both rows: it is the marker's place and also the middle of the area dragged from 300,
    // 400 to 500, 600.
    const QPointF item(400, 500);
    if (action == Board::MARKER_ACTION) {
        QVERIFY(fixture.placeMarker(item));
    } else {
        board.changeAction(action);
        QVERIFY(fixture.drag({ 300, 400 }, { { 500, 600 } }));
        // Blue stands well apart from the white field, so the test does not depend on the default
        // colour of an area.
        board.selectedFrame()->setProperty(QStringLiteral("color"), 0x0000FF);
        board.changeAction(Board::MOVE_ACTION);
    }
    board.validateNow();
    const QImage shown = panel.getBitmapData(QString());
    QCOMPARE(shown.size(), QSize(600, 862));
    // The wide tolerance makes this strict: the pixel must differ clearly from white, not just by
    // a smoothed edge.
    QVERIFY(!near(inPicture(board, shown, item, scale), Qt::white, 60));

    board.changeVisible(layer, false);
    const QImage hidden = panel.getBitmapData(QString());
    QVERIFY(near(inPicture(board, hidden, item, scale), Qt::white));
    // Drawing the picture must leave the layer as the user set it, still hidden.
    QVERIFY(!board.layer()->frameLayer(layer)->isVisible());
}

// The free drawing goes into the picture as one flattened picture scaled with the board: a gap
// of the eraser shows the field, the rest keeps its colour.
void ImageControlTest::erasedGapShowsTheFieldAtTheChosenScale()
{
    BoardFixture fixture(QStringLiteral("Volleyball"));
    Board &board = fixture.board();
    MobilePanel panel;
    panel.setBoard(&board);
    QVERIFY(showPanel(panel));
    // Volleyball upright is 650 x 1000, so 325 gives the scale 0.5 and a height of 500.
    typeInto(input(panel, ImageControlBase::WIDTH_INPUT), QStringLiteral("325"));
    constexpr double scale = 0.5;
    // Both points lie on the red stroke from 200 to 500; the eraser crosses it at 300 and stays
    // away from 450.
    const QPointF erased(300, 500);
    const QPointF red(450, 500);
    // Taken before anything is drawn, to show what the field looks like at the points tested
    // later.
    const QImage before = panel.getBitmapData(QString());
    QCOMPARE(before.size(), QSize(325, 500));
    drawFree(fixture, { { 200, 500 }, { 325, 500 }, { 500, 500 } }, 0xFF0000);
    drawFree(fixture, { { 300, 440 }, { 300, 560 } }, frames::FreeFrame::ERASER);
    const QImage after = panel.getBitmapData(QString());
    QVERIFY(near(inPicture(board, after, red, scale), Qt::red));
    // Compares with the earlier picture, not with a fixed colour, so whatever the field has at
    // that point must be visible again.
    QVERIFY(near(inPicture(board, after, erased, scale), inPicture(board, before, erased, scale)));
    // Makes sure the field was not red there to begin with, or the check above would prove
    // nothing.
    QVERIFY(!near(inPicture(board, before, erased, scale), Qt::red, 60));
}

void ImageControlTest::saveImageNamesTheFileByTheTime()
{
    BoardFixture fixture(QStringLiteral("football2"));
    MobilePanel panel;
    panel.setBoard(&fixture.board());
    QVERIFY(showPanel(panel));
    typeInto(input(panel, ImageControlBase::WIDTH_INPUT), QStringLiteral("400"));
    // Removes the folder itself, so saveImage has to create it first.
    QDir(Config::storagePath()).removeRecursively();
    panel.saveImage(QStringLiteral("9"));
    const QString path = QDir(Config::storagePath()).filePath(FIXED_NAME);
    QImage saved(path, "PNG");
    QCOMPARE(saved.size(), QSize(400, 575));

    // The same second again: the later picture replaces the earlier.
    typeInto(input(panel, ImageControlBase::WIDTH_INPUT), QStringLiteral("300"));
    panel.saveImage(QString());
    QVERIFY(saved.load(path, "PNG"));
    QCOMPARE(saved.size(), QSize(300, 431));
    // One file in the folder shows that the second save overwrote the first and did not add a
    // numbered copy.
    QCOMPARE(QDir(Config::storagePath()).entryList(QDir::Files), QStringList { FIXED_NAME });
}

void ImageControlTest::saveImageFailsSilently()
{
    BoardFixture fixture(QStringLiteral("football2"));
    MobilePanel panel;
    panel.setBoard(&fixture.board());
    QStringList heard;
    // Listens for success and failure alike: saveImage must report neither, unlike download.
    for (const QString &type : { ControlEvent::ADD_BMD_COMPLETE, ControlEvent::ADD_BMD_ERROR })
        panel.addEventListener(type, [&](events::Event &event) { heard << event.type(); });
    // The storage folder's place is taken by a file: it cannot be made, and the file stays.
    QDir(Config::storagePath()).removeRecursively();
    QFile blocker(Config::storagePath());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("kept");
    blocker.close();
    panel.saveImage(QString());
    QVERIFY(QFileInfo(Config::storagePath()).isFile());
    // The file still has its four bytes, so the failed save did not write into it.
    QCOMPARE(blocker.size(), 4);
    QVERIFY(heard.isEmpty());
    // Clears the place again, so that the storage folder can be created there later.
    QVERIFY(blocker.remove());
}

void ImageControlTest::downloadAddsToTheLibrary()
{
    BoardFixture fixture(QStringLiteral("football2"));
    QTemporaryDir pictures;
    // Neither of the two nested folders exists yet, so the library has to create both.
    const QString folder = pictures.filePath(QStringLiteral("Pictures/pitchnote.net"));
    controls::ControlBase sharePanel;
    // The share panel is the parent: it receives the bubbling events and deletes this panel, which
    // is why it is created with new.
    auto *panel = new MobilePanel(std::make_unique<DesktopPhotoLibrary>(folder), &sharePanel);
    panel->setBoard(&fixture.board());
    fixture.board().changeField(QStringLiteral("football2"), QStringLiteral("vertical"),
                                QStringLiteral("full"));
    fixture.board().validateNow();
    panel->update();
    QStringList heard;
    QList<events::EventDispatcher *> targets;
    for (const QString &type : { ControlEvent::ADD_BMD_COMPLETE, ControlEvent::ADD_BMD_ERROR }) {
        panel->addEventListener(type, [&](events::Event &event) { heard << event.type(); });
        // The events bubble to the share panel.
        sharePanel.addEventListener(type, [&](events::Event &event) { targets << event.target(); });
    }
    panel->download(QStringLiteral("5"));
    QCOMPARE(heard, QStringList { ControlEvent::ADD_BMD_COMPLETE });
    // The event reaches the parent once and still names the export panel as its target.
    QCOMPARE(targets, QList<events::EventDispatcher *> { panel });
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    // This library runs on the real clock, so only the ending of the name can be checked.
    QVERIFY(files.first().endsWith(QLatin1String(".png")));
    const QImage added(QDir(folder).filePath(files.first()), "PNG");
    QCOMPARE(added.size(), QSize(417, 600));
    // Dark pixels in the corner show that the label passed to download was drawn.
    QVERIFY(!darkBox(added, QRect(0, 0, 90, 22)).isEmpty());
}

void ImageControlTest::picturesOfTheSameSecondAreKept()
{
    BoardFixture fixture(QStringLiteral("football2"));
    QTemporaryDir pictures;
    MobilePanel panel(std::make_unique<StoppedLibrary>(pictures.path()));
    panel.setBoard(&fixture.board());
    QVERIFY(showPanel(panel));
    int added = 0;
    panel.addEventListener(ControlEvent::ADD_BMD_COMPLETE, [&](events::Event &) { ++added; });
    // Each download has a different size, so every file can be traced to its call: 500 / 800 of
    // 1150 is 718.75, cut to 718.
    const QList<QSize> sizes { { 300, 431 }, { 400, 575 }, { 500, 718 } };
    for (const QSize &size : sizes) {
        typeInto(input(panel, ImageControlBase::WIDTH_INPUT), QString::number(size.width()));
        panel.download(QString());
    }
    QCOMPARE(added, 3);
    const QDir folder(pictures.path());
    // The first picture keeps the plain name, and the later ones get a number starting at 2.
    const QStringList names { FIXED_NAME, QStringLiteral("2013-04-05 09.07.03 2.png"),
                              QStringLiteral("2013-04-05 09.07.03 3.png") };
    QCOMPARE(folder.entryList(QDir::Files).size(), names.size());
    // Matching sizes in order prove that no picture was overwritten or stored under another one's
    // name.
    for (qsizetype index = 0; index < names.size(); ++index)
        QCOMPARE(QImage(folder.filePath(names[index]), "PNG").size(), sizes[index]);
}

void ImageControlTest::downloadReportsFailure_data()
{
    // The two rows fail at different points: while storing a finished picture, and before there is
    // a picture at all.
    QTest::addColumn<bool>("withBoard");
    QTest::newRow("library folder cannot be made") << true;
    QTest::newRow("no board to draw") << false;
}

void ImageControlTest::downloadReportsFailure()
{
    QFETCH(bool, withBoard);
    BoardFixture fixture(QStringLiteral("football2"));
    QTemporaryDir pictures;
    // The library's folder would be a folder inside a file.
    const QString file = pictures.filePath(QStringLiteral("taken"));
    QFile blocker(file);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Without a board the library gets a usable folder, so the missing board is the one cause of
    // failure in that row.
    auto library = std::make_unique<DesktopPhotoLibrary>(withBoard ? file : pictures.path());
    MobilePanel panel(std::move(library));
    if (withBoard)
        panel.setBoard(&fixture.board());
    QStringList heard;
    for (const QString &type : { ControlEvent::ADD_BMD_COMPLETE, ControlEvent::ADD_BMD_ERROR })
        panel.addEventListener(type, [&](events::Event &event) {
            // On failure this returns from the listener before the type is recorded, so the
            // comparison below fails as well.
            QVERIFY(event.bubbles());
            heard << event.type();
        });
    panel.download(QStringLiteral("5"));
    // Exactly one error and no completion, whichever row is run.
    QCOMPARE(heard, QStringList { ControlEvent::ADD_BMD_ERROR });
    // The blocking file is still the only one, so a failed download leaves no partial picture
    // behind.
    QCOMPARE(QDir(pictures.path()).entryList(QDir::Files), QStringList { "taken" });
}

QTEST_MAIN(ImageControlTest)
#include "tst_imagecontrol.moc"
