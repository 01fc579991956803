// The app's window options decide the input model once, before the home screen is built: with
// neither --touch nor --pointer the machine's devices decide, and a touch screen alone means
// touch. What the coach then feels: with a mouse a piece lands where the button comes up and a
// pulled line end or corner sits at the pointer; with touch they sit touchOffset above it.
#include "support/HomeFixture.h"

#include "pitchnote/Config.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/figures/FigureBase.h"
#include "pitchnote/frames/FigureFrameBase.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/views/StartOptions.h"

#include <QInputDevice>
#include <QPointingDevice>
#include <QTest>
#include <QTextStream>

#include <memory>

using pitchnote::Config;
using pitchnote::Util;
using pitchnote::boards::Board;
using pitchnote::frames::FigureFrameBase;
using pitchnote::frames::FrameBase;
using pitchnote::testing::HomeFixture;
using pitchnote::views::StartOptions;

namespace {

// The keyboard becomes a plain input device, the other three pointing devices that differ in
// device type and pointer type.
enum class Device { Keyboard, Mouse, TouchPad, TouchScreen };
// The three gestures differ in the tool chosen and in where gestureEnd looks for the result: the
// marker, line or fill layer.
enum class Gesture { MarkerDrag, LinePull, AreaPull };

const QString TOUCH = StartOptions::TOUCH_TARGET;
const QString POINTER = StartOptions::POINTER_TARGET;

// Places on the field. The marker is set down at the first and dragged to the second; lines and
// areas are pulled from PULL_FROM, which gives a shape 180 wide and 40 high.
const QPointF MARKER_AT(300, 400);
const QPointF MARKER_TO(500, 700);
const QPointF PULL_FROM(300, 600);
// A shallow diagonal: wide and low, as a coach draws a zone along a line.
const QPointF PULL_TO(480, 640);

// The devices of a machine, made as the window system announces them.
class Machine
{
public:
    explicit Machine(const QList<Device> &kinds)
    {
        // Numbers count up from 1, so two devices of the same kind in one machine still have
        // different ids.
        qint64 id = 0;
        for (Device kind : kinds)
            _devices.push_back(make(kind, ++id));
    }

    // The pointers are borrowed: the machine owns its devices, so it has to be a named object that
    // lives until the options have been applied.
    QList<const QInputDevice *> devices() const
    {
        QList<const QInputDevice *> list;
        for (const auto &device : _devices)
            list.append(device.get());
        return list;
    }

private:
    static std::unique_ptr<QInputDevice> make(Device kind, qint64 id)
    {
        using Type = QInputDevice::DeviceType;
        using Pointer = QPointingDevice::PointerType;
        // Name, capability, ten points and three buttons are the same for all pointing devices, so
        // a test's outcome can hang on the type and pointer type alone.
        const auto pointing = [id](Type type, Pointer pointer) {
            return std::make_unique<QPointingDevice>(QStringLiteral("device"), id, type, pointer,
                                                     QInputDevice::Capability::Position, 10, 3);
        };
        switch (kind) {
        // Leaves the switch for the plain device made at the end, since a keyboard has no pointer
        // type to give.
        case Device::Keyboard:
            break;
        case Device::Mouse:
            return pointing(Type::Mouse, Pointer::Generic);
        case Device::TouchPad:
            return pointing(Type::TouchPad, Pointer::Finger);
        case Device::TouchScreen:
            return pointing(Type::TouchScreen, Pointer::Finger);
        }
        return std::make_unique<QInputDevice>(QStringLiteral("keyboard"), id, Type::Keyboard);
    }

    std::vector<std::unique_ptr<QInputDevice>> _devices;
};

// The options as the app hands them over, the program's name first.
bool apply(const QStringList &flags, const QList<const QInputDevice *> &devices, QString &errors)
{
    // The stream writes into the caller's string, so the test can read the messages once this
    // returns.
    QTextStream err(&errors);
    return StartOptions::apply(QStringList { QStringLiteral("pitchnote") } + flags, devices, err);
}

// A pointer lands on whole screen pixels, about two units apart at the home screen's size.
bool near(const QPointF &actual, const QPointF &expected)
{
    constexpr double TOLERANCE = 3;
    const QPointF off = actual - expected;
    // The axes are judged apart: off by (3, 3) still passes, off by (0, 4) does not.
    return qAbs(off.x()) <= TOLERANCE && qAbs(off.y()) <= TOLERANCE;
}

QString text(const QPointF &point)
{
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y());
}

// Null for an empty layer and also for two or more items, so a gesture that drew a second item by
// mistake fails just like one that drew nothing.
FrameBase *onlyItem(Board &board, const QString &layer)
{
    const QList<FrameBase *> &items = board.layer()->frameLayer(layer)->frames();
    return items.size() == 1 ? items.first() : nullptr;
}

// Where the gesture left what the coach moves: the marker's centre, the line's end, the area's
// far corner.
QPointF gestureEnd(HomeFixture &home, Gesture gesture)
{
    // A missing item is reported as (-1, -1), far from all the expected places, so the comparison
    // fails with a readable position and no null pointer is followed.
    Board &board = home.board();
    if (gesture == Gesture::MarkerDrag) {
        FrameBase *marker = onlyItem(board, Board::MARKER_LAYER);
        return marker ? marker->point() : QPointF(-1, -1);
    }
    auto *shape = qobject_cast<FigureFrameBase *>(
        onlyItem(board, gesture == Gesture::LinePull ? Board::LINE_LAYER : Board::FILL_LAYER));
    if (!shape)
        return { -1, -1 };
    // The figure is redrawn before its width and height are read, as the end point is worked out
    // from them.
    shape->figure()->redrawNow();
    // A figure at (300, 600) measuring 180 by 40 ends at (480, 640). Adding the size gives the
    // pulled end because the gestures here go right and down.
    return shape->point() + QPointF(shape->figure()->width(), shape->figure()->height());
}

} // namespace

// Lets the enums be used as QtTest column types. The macro belongs outside the unnamed namespace
// and ahead of the tests that fetch them.
Q_DECLARE_METATYPE(Device)
Q_DECLARE_METATYPE(Gesture)

class StartOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void touchScreenAloneMeansTouch_data();
    void touchScreenAloneMeansTouch();
    void flagsOverrideTheMachine_data();
    void flagsOverrideTheMachine();
    void mistakeIsOneLineAndChangesNothing_data();
    void mistakeIsOneLineAndChangesNothing();
    void gesturesFollowTheChosenModel_data();
    void gesturesFollowTheChosenModel();
};

// The settings are static and outlast a test, so target and language are put back after every data
// row. Rows that give no language rely on finding English here.
void StartOptionsTest::cleanup()
{
    Config::setTarget(TOUCH);
    Config::setLang(QStringLiteral("en"));
}

// The rows give the rule for a start without flags: one touch screen in the list is enough for
// touch, and everything else, even an empty list, means pointer.
void StartOptionsTest::touchScreenAloneMeansTouch_data()
{
    QTest::addColumn<QList<Device>>("devices");
    QTest::addColumn<QString>("target");
    QTest::newRow("no devices") << QList<Device> {} << POINTER;
    QTest::newRow("mouse and keyboard")
        << QList<Device> { Device::Keyboard, Device::Mouse } << POINTER;
    // A laptop's touch pad moves a cursor: it is a pointer, not a finger on the board.
    QTest::newRow("touch pad") << QList<Device> { Device::Keyboard, Device::TouchPad } << POINTER;
    QTest::newRow("touch screen") << QList<Device> { Device::TouchScreen } << TOUCH;
    // The touch screen comes last and after a mouse, so a rule that looked at the first device
    // alone would fail here.
    QTest::newRow("touch screen beside a mouse")
        << QList<Device> { Device::Mouse, Device::Keyboard, Device::TouchScreen } << TOUCH;
}

void StartOptionsTest::touchScreenAloneMeansTouch()
{
    QFETCH(QList<Device>, devices);
    QFETCH(QString, target);
    // The rule is asked twice: directly, then through a start without flags, which must store the
    // same answer in the settings and print nothing.
    const Machine machine(devices);
    QCOMPARE(StartOptions::targetFor(machine.devices()), target);
    QString errors;
    QVERIFY(apply({}, machine.devices(), errors));
    QCOMPARE(Config::target(), target);
    QVERIFY(errors.isEmpty());
}

// In the first two rows the flag contradicts the machine. The next two give both flags in either
// order, and the last one wins, even with another option and its value in between.
void StartOptionsTest::flagsOverrideTheMachine_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("touchScreen");
    QTest::addColumn<QString>("target");
    QTest::newRow("--touch with a mouse") << QStringList { "--touch" } << false << TOUCH;
    QTest::newRow("--pointer on a touch screen") << QStringList { "--pointer" } << true << POINTER;
    QTest::newRow("--touch, then --pointer")
        << QStringList { "--touch", "--pointer" } << false << POINTER;
    QTest::newRow("--pointer, then --touch")
        << QStringList { "--pointer", "--lang", "ja", "--touch" } << false << TOUCH;
    // With neither model flag given, the devices still decide, so the touch screen leads to touch
    // although the command line is not empty.
    QTest::newRow("the language alone") << QStringList { "--lang", "ja" } << true << TOUCH;
}

void StartOptionsTest::flagsOverrideTheMachine()
{
    QFETCH(QStringList, flags);
    QFETCH(bool, touchScreen);
    QFETCH(QString, target);
    const Machine machine(touchScreen ? QList<Device> { Device::TouchScreen }
                                      : QList<Device> { Device::Mouse });
    QString errors;
    QVERIFY(apply(flags, machine.devices(), errors));
    QCOMPARE(Config::target(), target);
    // The list is searched for a whole element equal to ja, so the expected language follows from
    // the row's flags and needs no column.
    QCOMPARE(Config::lang(), flags.contains("ja") ? "ja" : "en");
    QVERIFY(errors.isEmpty());
}

// The second column is the word the message must name. Two rows open with a valid --pointer, which
// shows whether flags ahead of the mistake are held back until the whole line has been read.
void StartOptionsTest::mistakeIsOneLineAndChangesNothing_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QString>("names");
    QTest::newRow("unknown option") << QStringList { "--pointer", "--mouse" } << "mouse";
    QTest::newRow("language without a code") << QStringList { "--touch", "--lang" } << "lang";
    QTest::newRow("a word") << QStringList { "--pointer", "draw" } << "draw";
}

void StartOptionsTest::mistakeIsOneLineAndChangesNothing()
{
    QFETCH(QStringList, flags);
    QFETCH(QString, names);
    // Touch is set beforehand because a mouse alone would lead to pointer: if it is still touch
    // afterwards, neither the device nor a --pointer flag took effect.
    Config::setTarget(TOUCH);
    const Machine machine({ Device::Mouse });
    QString errors;
    QVERIFY(!apply(flags, machine.devices(), errors));
    QCOMPARE(Config::target(), TOUCH);
    // One line in full: the program's name in front, a single line break, and that break at the
    // very end.
    QVERIFY2(errors.startsWith("pitchnote: ") && errors.count('\n') == 1 && errors.endsWith('\n')
                 && errors.contains(names),
             qPrintable(errors));
}

void StartOptionsTest::gesturesFollowTheChosenModel_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<bool>("touch");
    const struct
    {
        const char *name;
        QStringList flags;
        bool touch;
    } starts[] = {
        // The offscreen platform has no touch screen: what a desktop without one gets.
        { "no flag", {}, false },
        { "--pointer", { "--pointer" }, false },
        { "--touch", { "--touch" }, true },
    };
    const struct
    {
        const char *name;
        Gesture gesture;
    } gestures[] = {
        { "marker drag", Gesture::MarkerDrag },
        { "line pull", Gesture::LinePull },
        { "shallow area pull", Gesture::AreaPull },
    };
    // Three starts times three gestures make nine rows, named like "--touch, line pull".
    for (const auto &start : starts) {
        for (const auto &gesture : gestures)
            QTest::addRow("%s, %s", start.name, gesture.name)
                << start.flags << gesture.gesture << start.touch;
    }
}

void StartOptionsTest::gesturesFollowTheChosenModel()
{
    QFETCH(QStringList, flags);
    QFETCH(Gesture, gesture);
    QFETCH(bool, touch);
    // The start-up path of the app: the real devices, then the home screen.
    QString errors;
    // This has to come before the home screen is built, since the input model is decided at the
    // start.
    QVERIFY(apply(flags, QInputDevice::devices(), errors));
    QCOMPARE(Config::isMobile(), touch);
    HomeFixture home;

    QPointF released;
    switch (gesture) {
    case Gesture::MarkerDrag:
        QVERIFY(home.chooseTool(Board::MARKER_ACTION));
        QVERIFY(home.tap(MARKER_AT));
        QVERIFY(home.tapFooter(pitchnote::views::HomeView::HOME));
        // The tapped marker is expected exactly where it was tapped, with touch as well: the lift
        // applies to dragging and pulling, not to placing. It also makes sure that the drag below
        // starts on the marker.
        QVERIFY(near(gestureEnd(home, gesture), MARKER_AT));
        released = MARKER_TO;
        QVERIFY(home.drag(MARKER_AT, { MARKER_AT + QPointF(30, 40), released }));
        break;
    case Gesture::LinePull:
    case Gesture::AreaPull:
        QVERIFY(home.chooseTool(gesture == Gesture::LinePull ? Board::LINE_ACTION
                                                             : Board::RECT_ACTION));
        released = PULL_TO;
        // The pull passes through (360, 610) before its end at (480, 640), so the board sees
        // movement between press and release.
        QVERIFY(home.drag(PULL_FROM, { PULL_FROM + QPointF(60, 10), released }));
        break;
    }

    // Upright, the touch offset lifts along the field's length.
    const QPointF lift = touch ? QPointF(0, Util::touchOffset()) : QPointF();
    // With an offset inside the tolerance of 3 the two models could not be told apart. Were it 20,
    // a marker released at (500, 700) would be expected at (500, 680) with touch and at (500, 700)
    // with a mouse.
    QVERIFY(Util::touchOffset() > 10);
    const QPointF end = gestureEnd(home, gesture);
    QVERIFY2(near(end, released - lift),
             qPrintable(text(end) + QStringLiteral(" instead of ") + text(released - lift)));
}

QTEST_MAIN(StartOptionsTest)
#include "tst_startoptions.moc"
