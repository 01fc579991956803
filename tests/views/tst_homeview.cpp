#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/FrameLayer.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/frames/FrameBase.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/dsp/HeaderLabel.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/views/HomeView.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <pugixml.hpp>
#include <sstream>

using pitchnote::boards::Board;
using pitchnote::controls::ControlBase;
using pitchnote::dsp::HeaderLabel;
using pitchnote::events::ControlEvent;
using pitchnote::views::HomeView;

namespace {

const QStringList FOOTER_PANELS { "portraitAction", "portraitEdit", "portraitTeam",
                                  "portraitField" };

QString serialise(const pugi::xml_document &document)
{
    std::ostringstream text;
    document.save(text);
    return QString::fromStdString(text.str());
}

} // namespace

class TestHomeView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsIdle();
    void membersAreReachableByName_data();
    void membersAreReachableByName();
    void footerEntriesInOrder();
    void footerOpensOnePanel_data();
    void footerOpensOnePanel();
    void homeWithDrawingToolReturnsToMove();
    void wallTapClosesPanelAndShowsMode_data();
    void wallTapClosesPanelAndShowsMode();
    void tappingSelectedEntryRunsAgain();
    void changeActionClosesToolPanel();
    void shareAndImportCloseFooterPanel_data();
    void shareAndImportCloseFooterPanel();
    void textEditOpensOverEditPanel_data();
    void textEditOpensOverEditPanel();
    void headerHighlightShowsThenHides_data();
    void headerHighlightShowsThenHides();
    void quickTapsKeepFirstDeadline();
    void emptyHistoryAndNoSelectionChangeNothing_data();
    void emptyHistoryAndNoSelectionChangeNothing();
    void captionsRemoveUndoAndRedoAPlayer();
    void boardIsCentredAndFits_data();
    void boardIsCentredAndFits();

private:
    QWidget *place(const QString &name) const;
    Board *board() const;
    QAbstractButton *footerEntry(const QString &value) const;
    QString selectedFooterValue() const;
    void tapFooter(const QString &value) const;
    void tapCaption(const QString &name) const;
    void tapWall() const;
    QStringList visibleFooterPanels() const;
    void sendFrom(QWidget *parent, const QString &type, bool bubbles) const;

    std::unique_ptr<HomeView> _view;
};

void TestHomeView::init()
{
    _view = std::make_unique<HomeView>();
    _view->resize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
    _view->show();
    QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
    board()->validateNow();
}

void TestHomeView::cleanup()
{
    _view.reset();
}

QWidget *TestHomeView::place(const QString &name) const
{
    return _view->findChild<QWidget *>(name);
}

Board *TestHomeView::board() const
{
    return _view->findChild<Board *>(QStringLiteral("board"));
}

QAbstractButton *TestHomeView::footerEntry(const QString &value) const
{
    for (QAbstractButton *button : place("footerMenu")->findChildren<QAbstractButton *>()) {
        if (button->property(HomeView::VALUE_PROPERTY).toString() == value)
            return button;
    }
    return nullptr;
}

QString TestHomeView::selectedFooterValue() const
{
    QString selected;
    for (QAbstractButton *button : place("footerMenu")->findChildren<QAbstractButton *>()) {
        if (button->isChecked()) {
            if (!selected.isEmpty())
                return QStringLiteral("more than one");
            selected = button->property(HomeView::VALUE_PROPERTY).toString();
        }
    }
    return selected;
}

void TestHomeView::tapFooter(const QString &value) const
{
    QAbstractButton *button = footerEntry(value);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestHomeView::tapCaption(const QString &name) const
{
    auto *caption = _view->findChild<HeaderLabel *>(name);
    QVERIFY(caption);
    QTest::mouseClick(caption, Qt::LeftButton);
}

void TestHomeView::tapWall() const
{
    QWidget *wall = place("wall");
    QVERIFY(wall->isVisible());
    QTest::mouseClick(wall, Qt::LeftButton, {}, QPoint(wall->width() / 2, 20));
}

QStringList TestHomeView::visibleFooterPanels() const
{
    QStringList visible;
    for (const QString &name : FOOTER_PANELS) {
        if (place(name)->isVisible())
            visible.append(name);
    }
    return visible;
}

void TestHomeView::sendFrom(QWidget *parent, const QString &type, bool bubbles) const
{
    // A panel deep inside the screen, as the real panels will be.
    auto *panel = new ControlBase(parent);
    ControlEvent event(type, bubbles);
    panel->dispatchEvent(event);
    delete panel;
}

void TestHomeView::startsIdle()
{
    QCOMPARE(visibleFooterPanels(), QStringList());
    for (const char *name :
         { "wall", "headerBg", "portraitExport", "portraitImport", "portraitTextEdit" })
        QVERIFY2(!place(name)->isVisible(), name);
    for (const char *name : { "board", "header", "headerMenu", "footer", "footerMenu" })
        QVERIFY2(place(name)->isVisible(), name);
    QCOMPARE(selectedFooterValue(), HomeView::HOME);
    QCOMPARE(board()->currentAction(), Board::MOVE_ACTION);
    // The field panel put the first field on the board when it received it.
    QCOMPARE(board()->fieldName(), QStringLiteral("football1"));
    QCOMPARE(board()->fieldLayout(), QStringLiteral("vertical"));
    QCOMPARE(board()->fieldSize(), QStringLiteral("full"));

    auto *timer = _view->findChild<QTimer *>(QStringLiteral("_headerTimer"));
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 120);
    QVERIFY(!timer->isActive());
}

void TestHomeView::membersAreReachableByName_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name :
         { "board", "header", "headerBg", "headerMenu", "footer", "footerMenu", "wall",
           "portraitAction", "portraitEdit", "portraitMarker", "portraitLine", "portraitFill",
           "portraitText", "portraitFree", "portraitTeam", "portraitField", "portraitExport",
           "portraitImport", "portraitTextEdit" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestHomeView::membersAreReachableByName()
{
    QFETCH(QString, name);
    const QList<QWidget *> found = _view->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    const QStringList propertyPanels { "portraitMarker", "portraitLine", "portraitFill",
                                       "portraitText", "portraitFree" };
    if (propertyPanels.contains(name))
        QCOMPARE(found.first()->parentWidget(), place("portraitEdit"));
}

void TestHomeView::footerEntriesInOrder()
{
    const QList<QAbstractButton *> buttons
        = place("footerMenu")->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    QStringList values;
    for (QAbstractButton *button : buttons)
        values.append(button->property(HomeView::VALUE_PROPERTY).toString());
    QCOMPARE(values, (QStringList { "home", "item", "edit", "team", "file" }));
    QVERIFY(buttons.first()->group());
    QVERIFY(buttons.first()->group()->exclusive());
    for (QAbstractButton *button : buttons)
        QCOMPARE(button->group(), buttons.first()->group());

    // The header captions, left to right.
    QStringList captions;
    const auto labels
        = place("headerMenu")->findChildren<HeaderLabel *>(Qt::FindDirectChildrenOnly);
    int left = -1;
    for (HeaderLabel *label : labels) {
        QVERIFY(label->x() > left);
        left = label->x();
        captions.append(label->objectName());
    }
    QCOMPARE(captions,
             (QStringList { "exportCaption", "importCaption", "undoCaption", "redoCaption",
                            "removeCaption" }));
}

void TestHomeView::footerOpensOnePanel_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("panel");
    QTest::newRow("item") << "team"
                          << "item"
                          << "portraitAction";
    QTest::newRow("edit") << "item"
                          << "edit"
                          << "portraitEdit";
    QTest::newRow("team") << "file"
                          << "team"
                          << "portraitTeam";
    QTest::newRow("file") << "edit"
                          << "file"
                          << "portraitField";
}

void TestHomeView::footerOpensOnePanel()
{
    QFETCH(QString, before);
    QFETCH(QString, entry);
    QFETCH(QString, panel);
    tapFooter(before);
    tapFooter(entry);
    QCOMPARE(visibleFooterPanels(), QStringList { panel });
    QVERIFY(place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), entry);

    // The panel lies over the board area, along its bottom edge, above the wall.
    QWidget *stage = place("wall")->parentWidget();
    const QRect sheet = place(panel)->geometry();
    QCOMPARE(place(panel)->parentWidget(), stage);
    QCOMPARE(sheet.width(), stage->width());
    QCOMPARE(sheet.bottom(), stage->rect().bottom());
    QVERIFY(sheet.height() > 0);
    const QWidget *onTop = stage->childAt(sheet.center());
    QVERIFY(onTop == place(panel) || place(panel)->isAncestorOf(onTop));
    QCOMPARE(stage->childAt(QPoint(stage->width() / 2, 2)), place("wall"));
}

void TestHomeView::homeWithDrawingToolReturnsToMove()
{
    board()->changeAction(Board::LINE_ACTION);
    tapFooter("item");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitAction" });

    tapFooter("home");
    QCOMPARE(board()->currentAction(), Board::MOVE_ACTION);
    QVERIFY(!board()->selectedFrame());
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), HomeView::HOME);
}

void TestHomeView::wallTapClosesPanelAndShowsMode_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("selected");
    QTest::newRow("curve") << Board::CURVE_ACTION << HomeView::ITEM;
    QTest::newRow("text") << Board::TEXT_ACTION << HomeView::ITEM;
    QTest::newRow("move") << Board::MOVE_ACTION << HomeView::HOME;
}

void TestHomeView::wallTapClosesPanelAndShowsMode()
{
    QFETCH(QString, action);
    QFETCH(QString, selected);
    board()->changeAction(action);
    tapFooter("edit");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitEdit" });

    tapWall();
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), selected);
    QCOMPARE(board()->currentAction(), action);
}

void TestHomeView::tappingSelectedEntryRunsAgain()
{
    board()->changeAction(Board::LINE_ACTION);
    tapFooter("team");
    tapWall();
    QCOMPARE(selectedFooterValue(), HomeView::ITEM);
    QCOMPARE(visibleFooterPanels(), QStringList());

    // Setting the selection opened nothing; tapping the selected entry does.
    tapFooter("item");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitAction" });
    QVERIFY(place("wall")->isVisible());
    tapFooter("item");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitAction" });
    QVERIFY(place("wall")->isVisible());
}

void TestHomeView::changeActionClosesToolPanel()
{
    tapFooter("item");
    board()->changeAction(Board::RECT_ACTION);
    sendFrom(place("portraitAction"), ControlEvent::CHANGE_ACTION, true);
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QCOMPARE(selectedFooterValue(), HomeView::ITEM);
}

void TestHomeView::shareAndImportCloseFooterPanel_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("other");
    QTest::newRow("share") << "exportCaption"
                           << "portraitExport"
                           << "portraitImport";
    QTest::newRow("import") << "importCaption"
                            << "portraitImport"
                            << "portraitExport";
}

void TestHomeView::shareAndImportCloseFooterPanel()
{
    QFETCH(QString, caption);
    QFETCH(QString, panel);
    QFETCH(QString, other);
    tapFooter("team");
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitTeam" });

    tapCaption(caption);
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(!place("wall")->isVisible());
    QVERIFY(place(panel)->isVisible());
    QVERIFY(!place(other)->isVisible());
    QCOMPARE(selectedFooterValue(), HomeView::HOME);
    // The caption's tap also reached the header row.
    QVERIFY(place("headerBg")->isVisible());
}

void TestHomeView::textEditOpensOverEditPanel_data()
{
    QTest::addColumn<bool>("bubbles");
    QTest::newRow("bubbling") << true;
    QTest::newRow("not bubbling") << false;
}

void TestHomeView::textEditOpensOverEditPanel()
{
    QFETCH(bool, bubbles);
    tapFooter("edit");
    sendFrom(place("portraitMarker"), ControlEvent::TEXT_EDIT, bubbles);

    QCOMPARE(place("portraitTextEdit")->isVisible(), bubbles);
    QCOMPARE(visibleFooterPanels(), QStringList { "portraitEdit" });
    QVERIFY(place("wall")->isVisible());
    if (!bubbles)
        return;
    QWidget *stage = place("wall")->parentWidget();
    const QWidget *onTop = stage->childAt(place("portraitEdit")->geometry().center());
    QVERIFY(onTop == place("portraitTextEdit") || place("portraitTextEdit")->isAncestorOf(onTop));
}

void TestHomeView::headerHighlightShowsThenHides_data()
{
    QTest::addColumn<QString>("caption");
    for (const char *caption :
         { "exportCaption", "importCaption", "undoCaption", "redoCaption", "removeCaption" })
        QTest::newRow(caption) << QString::fromLatin1(caption);
}

void TestHomeView::headerHighlightShowsThenHides()
{
    QFETCH(QString, caption);
    auto *timer = _view->findChild<QTimer *>(QStringLiteral("_headerTimer"));
    QSignalSpy timeout(timer, &QTimer::timeout);

    tapCaption(caption);
    QVERIFY(place("headerBg")->isVisible());
    QVERIFY(timer->isActive());

    QVERIFY(timeout.wait());
    QVERIFY(!place("headerBg")->isVisible());
    QVERIFY(!timer->isActive());

    // Reset: the next tap highlights again.
    tapCaption(caption);
    QVERIFY(place("headerBg")->isVisible());
    QVERIFY(timeout.wait());
    QVERIFY(!place("headerBg")->isVisible());
    QCOMPARE(timeout.count(), 2);
}

void TestHomeView::quickTapsKeepFirstDeadline()
{
    auto *timer = _view->findChild<QTimer *>(QStringLiteral("_headerTimer"));
    QSignalSpy timeout(timer, &QTimer::timeout);
    tapCaption("undoCaption");
    const int firstRemaining = timer->remainingTime();
    // Blocks without running the event loop, so the highlight cannot end in between.
    QTest::qSleep(20);
    tapCaption("redoCaption");
    QVERIFY(timer->isActive());
    QVERIFY(timer->remainingTime() < firstRemaining);

    QVERIFY(timeout.wait());
    QVERIFY(!place("headerBg")->isVisible());
    QCOMPARE(timeout.count(), 1);
}

void TestHomeView::emptyHistoryAndNoSelectionChangeNothing_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("undo") << "undoCaption";
    QTest::newRow("redo") << "redoCaption";
    QTest::newRow("remove") << "removeCaption";
}

void TestHomeView::emptyHistoryAndNoSelectionChangeNothing()
{
    QFETCH(QString, caption);
    const QString before = serialise(*board()->getData());
    tapCaption(caption);
    QCOMPARE(serialise(*board()->getData()), before);
    QCOMPARE(board()->currentAction(), Board::MOVE_ACTION);
    QVERIFY(!board()->selectedFrame());
    QCOMPARE(visibleFooterPanels(), QStringList());
    QVERIFY(place("headerBg")->isVisible());
}

void TestHomeView::captionsRemoveUndoAndRedoAPlayer()
{
    Board *view = board();
    view->changeAction(Board::MARKER_ACTION);
    view->layer()->setTouchPoint(QPointF(300, 400));
    view->layer()->addFrame(Board::MARKER_ACTION);
    pitchnote::frames::IFrame *player = view->selectedFrame();
    QVERIFY(player);
    // The creation gesture ends with the release of the pointer on the board.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton);
    QVERIFY(player->created());
    pitchnote::boards::FrameLayer *markers = view->layer()->frameLayer(Board::MARKER_LAYER);
    QCOMPARE(markers->count(), 1);

    tapCaption("removeCaption");
    QCOMPARE(markers->count(), 0);
    QVERIFY(!view->selectedFrame());
    tapCaption("undoCaption");
    QCOMPARE(markers->count(), 1);
    QCOMPARE(markers->frameAt(0)->graphicsObject(), player->graphicsObject());
    tapCaption("redoCaption");
    QCOMPARE(markers->count(), 0);
    tapCaption("undoCaption");
    tapCaption("undoCaption");
    QCOMPARE(markers->count(), 0);
    tapCaption("redoCaption");
    QCOMPARE(markers->count(), 1);
}

void TestHomeView::boardIsCentredAndFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << QSize(HomeView::DEFAULT_WIDTH, HomeView::DEFAULT_HEIGHT);
    QTest::newRow("wide") << QSize(900, 700);
    QTest::newRow("narrow") << QSize(330, 900);
}

void TestHomeView::boardIsCentredAndFits()
{
    QFETCH(QSize, size);
    _view->resize(size);
    QTRY_COMPARE(_view->size(), size);
    board()->validateNow();
    QCoreApplication::processEvents();

    const QWidget *stage = place("wall")->parentWidget();
    const QRect box = board()->geometry();
    QVERIFY(!box.isEmpty());
    QVERIFY(stage->rect().contains(box));
    const int left = box.left();
    const int right = stage->width() - box.right() - 1;
    const int top = box.top();
    const int bottom = stage->height() - box.bottom() - 1;
    QVERIFY2(qAbs(left - right) <= 1, qPrintable(QString("%1 %2").arg(left).arg(right)));
    QVERIFY2(qAbs(top - bottom) <= 1, qPrintable(QString("%1 %2").arg(top).arg(bottom)));
    // Kept at the field's proportions, it fills the free space in one direction.
    QVERIFY(left <= 1 || top <= 1);
    const double proportion = board()->boardWidth() / board()->boardHeight();
    QVERIFY(qAbs(double(box.width()) / box.height() - proportion) < 0.01);
}

QTEST_MAIN(TestHomeView)
#include "tst_homeview.moc"
