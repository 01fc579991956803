/*
 * Clicks and types through the export and import panels against a local FakeService, then checks
 * the visible view, the recorded requests and the board's document. init() builds the service,
 * publishes its address in PITCHNOTE_SERVICE_URL and then builds the screen, so the order of these
 * steps matters. share() and import() return once the sending button is clicked; the answer
 * arrives later, so the cases wait for shownView() to leave the sending view. A share that gets a
 * board number sends two requests, ADD and then ATTACH with the picture. Boards are compared as
 * the bytes that document() writes, before and after a step.
 */
#include "pitchnote/Config.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/Lang.h"
#include "pitchnote/controls/DesktopPhotoLibrary.h"
#include "pitchnote/controls/DownloadControl.h"
#include "pitchnote/controls/ServiceRequest.h"
#include "pitchnote/controls/UploadControl.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/models/ShareFields.h"
#include "pitchnote/portraits/ExportControl.h"
#include "pitchnote/portraits/ImportControl.h"
#include "support/FakeService.h"
#include "support/HomeFixture.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>

using pitchnote::Config;
using pitchnote::DocumentText;
using pitchnote::Lang;
using pitchnote::controls::DesktopPhotoLibrary;
using pitchnote::controls::ServiceRequest;
using pitchnote::controls::UploadControl;
using pitchnote::events::ControlEvent;
using pitchnote::portraits::ExportControl;
using pitchnote::portraits::ImportControl;
using pitchnote::testing::FakeAnswer;
using pitchnote::testing::FakeRequest;
using pitchnote::testing::FakeService;
using pitchnote::testing::HomeFixture;

namespace {

// Values of the "action" form field. The service's answers are set by them and its recorded
// requests are picked out by them.
const QString ADD = QStringLiteral("add_football");
const QString ATTACH = QStringLiteral("attach_football");
const QString GET = QStringLiteral("get_football");

// Five home and five away players with names in several scripts, a ball, a line and a caption.
const QByteArray BUSY = R"(<data layout="vertical" size="full" field="football1">
  <object type="marker" x="200" y="300"><number>1</number><name>ハナコ</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="260" y="300"><number>2</number><name>Zoë</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="320" y="300"><number>3</number><name>A+B &amp; C=100%</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="380" y="300"><number>4</number><name>Søren</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="440" y="300"><number>5</number><name>太郎</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="marker" x="200" y="700"><number>6</number><name>Иван</name><color>255</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="marker" x="260" y="700"><number>7</number><name>Ωmega</name><color>255</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="marker" x="320" y="700"><number>8</number><name>José</name><color>255</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="marker" x="380" y="700"><number>9</number><name>김</name><color>255</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="marker" x="440" y="700"><number>10</number><name>Ali</name><color>255</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
  <object type="marker" x="400" y="575"><number/><name/><color>16777215</color><pieceType>ball</pieceType><position>0</position><transparent>false</transparent><team>home</team><visible>true</visible></object>
  <object type="text" x="50" y="60"><text>Press high, win it back</text><color>0</color></object>
  <object type="line" x="150" y="450" width="90" height="-20"><color>0</color><lineStyle>solid</lineStyle><arrowType>bar</arrowType><startArrow>false</startArrow><endArrow>false</endArrow><endBar>true</endBar><barArrow>both</barArrow><controlPoints/></object>
  <object type="curve" x="500" y="450" width="-100" height="200"><color>0</color><lineStyle>dotted</lineStyle><arrowType>bar</arrowType><startArrow>false</startArrow><endArrow>false</endArrow><endBar>true</endBar><barArrow>start</barArrow><controlX>-80</controlX><controlY>60</controlY></object>
</data>)";

// Result of countPieces(). A ball is counted apart from the team it names, so BUSY gives 5 home, 5
// away and 1 ball.
struct TeamCount
{
    int home = 0;
    int away = 0;
    int balls = 0;
};

// Counts the markers of a written document; texts, lines and curves are passed over.
TeamCount countPieces(const QByteArray &document)
{
    pugi::xml_document tree;
    DocumentText::read(document, tree);
    TeamCount count;
    for (const pugi::xml_node &object : tree.document_element().children("object")) {
        if (QLatin1String(object.attribute("type").value()) != QLatin1String("marker"))
            continue;
        const QString team = QString::fromUtf8(object.child_value("team"));
        // The ball has to be tested before the team: the one in BUSY says "home" as well and would
        // make that count 6 instead of 5. A marker whose team is not "home" falls through to away.
        if (QLatin1String(object.child_value("pieceType")) == QLatin1String("ball"))
            ++count.balls;
        else if (team == QLatin1String("home"))
            ++count.home;
        else
            ++count.away;
    }
    return count;
}

// Base64 broken into lines of 76 characters, read back; false when a line is out of shape.
bool readLines(const QByteArray &text, QByteArray &bytes)
{
    // split() gives at least one item, even for empty text, so last() below has something to
    // return.
    const QList<QByteArray> lines = text.split('\n');
    // Every line but the last must be exactly full. With lines of 76, 200 characters have to come
    // as 76, 76 and 48.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].size() != UploadControl::BASE64_LINE)
            return false;
    }
    // The last line may be short, or empty when the text ends in a line break, but not longer than
    // the others.
    if (lines.last().size() > UploadControl::BASE64_LINE)
        return false;
    // With this option a character outside the Base64 alphabet gives an empty result instead of
    // being skipped, so the one isEmpty() test below catches both bad and missing data.
    bytes = QByteArray::fromBase64(lines.join(), QByteArray::AbortOnBase64DecodingErrors);
    return !bytes.isEmpty();
}

// The weights of the faces that draw the label's text, one per script it holds.
QSet<int> faceWeights(const QLabel *label)
{
    // A set, so two scripts drawn in the same weight count once and a size of 1 means the label
    // looks even. Text with neither script leaves it empty.
    QSet<int> weights;
    const QString text = label->text();
    // Plain digits count as Latin here, so "42" has a face to check; blanks and punctuation do
    // not.
    const bool latin = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.isLetterOrNumber() && c.unicode() < 0x80;
    });
    // Kana and the common kanji lie from U+3000 upward, so one lower bound is enough to spot
    // Japanese in these labels.
    const bool japanese
        = std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
    // The label's family may lack a script and be replaced by another one for it. Asking for the
    // raw font per writing system gives the weight of the face that is found, not the weight that
    // was requested.
    if (latin)
        weights << QRawFont::fromFont(label->font(), QFontDatabase::Latin).weight();
    if (japanese)
        weights << QRawFont::fromFont(label->font(), QFontDatabase::Japanese).weight();
    return weights;
}

} // namespace

// Sharing and importing as a coach does it, from the header, against a service on loopback that
// answers as each case needs.
class SharingTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the cases, and init() and cleanup() around each case and each
    // of its data rows. A slot ending in _data fills the table for the case of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void sharesABusyBoardFieldByField();
    void shareOutcomes_data();
    void shareOutcomes();
    void onlyAShortRunOfDigitsIsANumber_data();
    void onlyAShortRunOfDigitsIsANumber();
    void savedViewSaysWhereThePictureWent_data();
    void savedViewSaysWhereThePictureWent();
    void lateAnswerAfterCloseChangesNothing();
    void secondShareWhileOneIsOutSendsOne();
    void emptyBoardIsNotShared_data();
    void emptyBoardIsNotShared();
    void reopeningEmptiesTheTextsButTheName();
    void unansweredShareKeepsWhatTheBoardHad_data();
    void unansweredShareKeepsWhatTheBoardHad();
    void servicePageOpensInTheBrowser();
    void importOutcomes_data();
    void importOutcomes();
    void importIntoATeam();
    void wholeImportIsOneStep();
    void importNumberIsSentAsTyped_data();
    void importNumberIsSentAsTyped();
    void shareThenImportGivesTheSameDocument();

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it has to stay a slot
    // taking one QUrl.
    void openUrl(const QUrl &url) { _opened.append(url); }

private:
    void load(const QByteArray &document);
    QByteArray document() const;
    // Share with the texts typed into the details view; false when a control was not there.
    [[nodiscard]] bool share(const QString &title = {}, const QString &comment = {},
                             const QString &name = {}, const QString &website = {});
    [[nodiscard]] bool import(const QString &number, const QString &team = QStringLiteral("none"));
    QWidget *shownView(const char *panel) const;

    // Serves as HOME for the whole run and is deleted with the test object, along with whatever
    // was saved below it.
    QTemporaryDir _home;
    // Declared before the screen, so that the screen is also destroyed first when members go in
    // reverse order.
    std::unique_ptr<FakeService> _service;
    std::unique_ptr<HomeFixture> _screen;
    // Addresses caught by openUrl() instead of being opened; cleanup() empties it between cases.
    QList<QUrl> _opened;
};

// Points the home folder at the temporary one before a screen exists, so that saved pictures do
// not land among the user's own. An inherited XDG_PICTURES_DIR could name a folder outside it and
// is removed.
void SharingTest::initTestCase()
{
    QVERIFY(_home.isValid());
    qputenv("HOME", QFile::encodeName(_home.path()));
    qunsetenv("XDG_PICTURES_DIR");
}

void SharingTest::init()
{
    // The service comes first because its address is known only once it exists, and the variable
    // must be set before the screen that will use it is built.
    _service = std::make_unique<FakeService>();
    qputenv("PITCHNOTE_SERVICE_URL", _service->url().toUtf8());
    _screen = std::make_unique<HomeFixture>();
}

// Runs after a failed case too, so the next one starts from the same state. The screen goes before
// the service it talks to, and the language is put back because savedViewSaysWhereThePictureWent()
// changes it.
void SharingTest::cleanup()
{
    _screen.reset();
    _service.reset();
    qunsetenv("PITCHNOTE_SERVICE_URL");
    _opened.clear();
    Config::setLang(QStringLiteral("en"));
}

void SharingTest::load(const QByteArray &text)
{
    pugi::xml_document tree;
    // A failing QVERIFY returns from load() alone: the case is marked as failed, while the board
    // keeps what it had.
    QVERIFY(DocumentText::read(text, tree));
    _screen->board().setData(tree);
    _screen->settle();
}

// The board's present state as text. Two equal results mean the same items, field and share texts,
// which is how the cases detect that something changed or came back.
QByteArray SharingTest::document() const
{
    return DocumentText::write(*_screen->board().getData());
}

// Finds the visible view among group1 to group10 of one panel; null when the panel is hidden or no
// view shows. The search stays below the panel because the export and import panels use the same
// group names.
QWidget *SharingTest::shownView(const char *panel) const
{
    QWidget *place = _screen->find(QString::fromLatin1(panel));
    if (!place->isVisible())
        return nullptr;
    for (int n = 1; n <= 10; ++n) {
        QWidget *view = place->findChild<QWidget *>(QStringLiteral("group%1").arg(n));
        if (view && view->isVisible())
            return view;
    }
    return nullptr;
}

// Goes from the header through the first view to the details, fills them in and clicks Share. An
// empty text still clicks its field but adds nothing to it.
bool SharingTest::share(const QString &title, const QString &comment, const QString &name,
                        const QString &website)
{
    HomeFixture &home = *_screen;
    if (!home.click(QStringLiteral("exportCaption")) || !home.click(QStringLiteral("next1")))
        return false;
    const QList<QPair<QString, QString>> typed {
        { "title", title }, { "comment", comment }, { "namae", name }, { "website", website }
    };
    // The texts are inserted in one piece at the cursor, so kana and line breaks arrive unchanged,
    // which simulated key presses do not promise. Clicking first proves the field can be reached.
    // The title and comment are multi-line editors and the other two single-line ones, hence the
    // two casts.
    for (const auto &[member, text] : typed) {
        QWidget *input = home.find(member);
        if (!home.click(input))
            return false;
        if (auto *area = qobject_cast<QPlainTextEdit *>(input))
            area->insertPlainText(text);
        else
            qobject_cast<QLineEdit *>(input)->insert(text);
    }
    return home.click(QStringLiteral("share2"));
}

// Types the number key by key, so blanks and signs pass through the input as a person's would.
// With the team "none" the shared board replaces the present one; with "home" its players join the
// board that is there.
bool SharingTest::import(const QString &number, const QString &team)
{
    HomeFixture &home = *_screen;
    if (!home.click(QStringLiteral("importCaption")) || !home.click(QStringLiteral("postId")))
        return false;
    QTest::keyClicks(home.find(QStringLiteral("postId")), number);
    return home.clickChoice(QStringLiteral("team"), team) && home.click(QStringLiteral("import1"));
}

// Follows one share from the typed texts to the form fields of ADD and the picture of ATTACH, with
// texts full of characters that mean something in forms or in XML.
void SharingTest::sharesABusyBoardFieldByField()
{
    load(BUSY);
    _service->answer(ADD, FakeAnswer::text("42"));
    // Taken before sharing, because a share that succeeds leaves its title, comment and number on
    // the board and so in its document.
    const QByteArray sent = document();
    const QString title = QStringLiteral("Corner + kick & press = 100%");
    const QString comment = QStringLiteral("Line one\nライン二\nline 3 ☺");
    QVERIFY(share(title, comment, QStringLiteral("コーチ Ünal"),
                  QStringLiteral("https://club.example/a?b=1&c=%20")));
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
    QVERIFY(_screen->find<QLabel>(QStringLiteral("boardNumber"))->text().endsWith("42"));
    // The shared view needs only the first answer. The picture goes out after it, so its request
    // may still be on the way when the view appears.
    QVERIFY(_service->waitForRequests(2));

    // value(0) gives a default request when none was recorded, so the comparisons below fail
    // instead of reading past the list.
    const FakeRequest add = _service->requests(ADD).value(0);
    QCOMPARE(add.method, QByteArray("POST"));
    QCOMPARE(add.path, QByteArray("/books/"));
    // Compared by its beginning, since a charset may follow the type.
    QVERIFY(add.headers.value("content-type").startsWith("application/x-www-form-urlencoded"));
    QCOMPARE(add.field("anthem"), Config::serviceCode());
    QCOMPARE(add.field("anthem").size(), 13);
    QCOMPARE(add.field("post_title"), title);
    QCOMPARE(add.field("post_content"), comment);
    QCOMPARE(add.field("board_name"), QStringLiteral("コーチ Ünal"));
    // The "%20" typed here is text, not a blank. It survives one decoding only if its percent sign
    // was sent as "%25", making "%2520" in the body.
    QCOMPARE(add.field("board_website"), QStringLiteral("https://club.example/a?b=1&c=%20"));
    // The document carries the title and comment it is shared with, escaped as attributes.
    QByteArray withTexts = sent;
    // The written document starts with the data tag and has no XML declaration, so the first '>'
    // closes that tag and the attributes belong just before it. Line breaks must be written as
    // "&#10;", since an XML reader turns raw ones in an attribute into blanks. No number is
    // expected: it is known only from the answer to this request.
    withTexts.insert(withTexts.indexOf('>'),
                     QStringLiteral(" title=\"Corner + kick &amp; press = 100%\" "
                                    "comment=\"Line one&#10;ライン二&#10;line 3 ☺\"")
                         .toUtf8());
    QCOMPARE(add.rawField("board_data"), withTexts);
    QVERIFY(add.field("board_data").contains(QStringLiteral("ハナコ")));
    // Nothing of a value may read as form syntax: no raw "+", "&" inside, no raw line breaks.
    QVERIFY(!add.body.contains('+') && !add.body.contains('\n') && !add.body.contains(' '));

    const FakeRequest attach = _service->requests(ATTACH).value(0);
    QCOMPARE(attach.field("post_id"), QStringLiteral("42"));
    QCOMPARE(attach.field("anthem"), Config::serviceCode());
    QByteArray png;
    // Reads the field as it was sent, because the line breaks are part of what readLines() checks.
    QVERIFY(readLines(attach.rawField("board_base64"), png));
    QImage picture;
    QVERIFY(picture.loadFromData(png, "PNG"));
    // football1 upright is 800 x 1150 at scale 1: 600 / 1150 * 800 = 417.4.
    QCOMPARE(picture.size(), QSize(417, 600));
    // "No.42" stands at the top left: the same board without a number differs there only.
    const QImage plain = _screen->board().getBitmapData(417, 600, 600.0 / 1150, QString());
    // Both pictures are converted to RGB32 before comparing, so that only colours count and not
    // the pixel format or alpha channel that the PNG was loaded with.
    const QRect corner(0, 0, 120, 40);
    QVERIFY(picture.copy(corner).convertToFormat(QImage::Format_RGB32)
            != plain.copy(corner).convertToFormat(QImage::Format_RGB32));
    // This area holds the middle of the board, where the ball at (400, 575) is drawn near (209,
    // 300). With pieces inside it, an equal result says more than two patches of empty grass
    // would.
    const QRect middle(100, 250, 200, 100);
    QCOMPARE(picture.copy(middle).convertToFormat(QImage::Format_RGB32),
             plain.copy(middle).convertToFormat(QImage::Format_RGB32));
}

// "outcome" selects the service's answer in shareOutcomes(); a word not handled there, such as
// "42" or "ERROR", is sent as the answer itself. "view" is the number of the group expected
// afterwards, and an empty "attachedFor" means that no picture may follow.
void SharingTest::shareOutcomes_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("attachedFor");
    QTest::newRow("a number") << "42" << ExportControl::SHARED << "42";
    // Guards against reading the answer as a value and taking 0 for "no number".
    QTest::newRow("zero is a number") << "0" << ExportControl::SHARED << "0";
    QTest::newRow("text is no number") << "garbage" << ExportControl::SHARING_FAILED << "";
    QTest::newRow("empty answer") << "empty" << ExportControl::SHARING_FAILED << "";
    QTest::newRow("ERROR") << "ERROR" << ExportControl::SHARING_FAILED << "";
    // The body of this answer is a good number, "7", so the status alone has to make the share
    // fail.
    QTest::newRow("server error status") << "500" << ExportControl::SHARING_FAILED << "";
    QTest::newRow("refused") << "refused" << ExportControl::SHARING_FAILED << "";
    QTest::newRow("hang-up") << "hangup" << ExportControl::SHARING_FAILED << "";
    QTest::newRow("never answers") << "silence" << ExportControl::SHARING_FAILED << "";
    // 9 * 1024 * 1024 bytes, sent in two ways: this row announces the size in the header, while in
    // the next one it shows only as the bytes come in.
    QTest::newRow("9 MB with its length") << "flood" << ExportControl::SHARING_FAILED << "";
    QTest::newRow("9 MB without a length")
        << "flood unknown" << ExportControl::SHARING_FAILED << "";
    // The first address answers with a redirect to /moved/, which answers "7". The picture must
    // then carry that number.
    QTest::newRow("one redirect") << "redirect" << ExportControl::SHARED << "7";
    QTest::newRow("four redirects") << "redirect loop" << ExportControl::SHARING_FAILED << "";
    // A redirect may not lead from the service to a local file.
    QTest::newRow("redirect to a file") << "redirect file" << ExportControl::SHARING_FAILED << "";
}

void SharingTest::shareOutcomes()
{
    QFETCH(QString, outcome);
    QFETCH(int, view);
    QFETCH(QString, attachedFor);
    load(BUSY);
    auto *panel = _screen->find<ExportControl>(QStringLiteral("portraitExport"));
    // Keeps the row that never answers short, well inside the ten seconds allowed for the view to
    // change.
    panel->uploadControl()->setTimeLimit(300);
    const QString moved = QStringLiteral("/moved/");
    _service->answerWith([&](const FakeRequest &request) {
        // Answered ahead of the outcomes, so that they apply to the share itself and not to the
        // picture that follows it.
        if (request.field("action") == ATTACH)
            return FakeAnswer::text("");
        if (outcome == QLatin1String("empty"))
            return FakeAnswer::text("");
        if (outcome == QLatin1String("garbage"))
            return FakeAnswer::text("\xff<b>");
        if (outcome == QLatin1String("500"))
            return FakeAnswer::text("7", 500);
        if (outcome == QLatin1String("hangup"))
            return FakeAnswer::hangup();
        if (outcome == QLatin1String("silence"))
            return FakeAnswer::silence();
        if (outcome.startsWith(QLatin1String("flood")))
            return FakeAnswer::flood(9 * 1024 * 1024, outcome == QLatin1String("flood"));
        // The path tells the two visits apart: a request for /books/ is sent on to /moved/, and
        // the one arriving there gets the number. Without that test this row would redirect for
        // ever, as "redirect loop" does.
        if (outcome == QLatin1String("redirect"))
            return request.path == moved.toUtf8()
                ? FakeAnswer::text("7")
                : FakeAnswer::redirect(_service->url().replace("/books/", moved).toUtf8());
        if (outcome == QLatin1String("redirect loop"))
            return FakeAnswer::redirect(_service->url().toUtf8());
        if (outcome == QLatin1String("redirect file"))
            return FakeAnswer::redirect("file:///etc/passwd");
        return FakeAnswer::text(outcome.toUtf8());
    });
    // Closed before sharing, so the connection is refused rather than dropped halfway.
    if (outcome == QLatin1String("refused"))
        _service->close();
    QVERIFY(share(QStringLiteral("t")));
    // group3 is the sending view. Leaving it means that the share has ended, well or badly, and
    // the next line checks which.
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitExport") != _screen->find(QStringLiteral("group3")),
                             10000);
    QCOMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group%1").arg(view)));
    QCOMPARE(panel->boardId(), view == ExportControl::SHARED ? attachedFor : QString());
    // Gives a picture sent by mistake time to arrive; without the pause the empty list below would
    // prove little.
    QTest::qWait(100);
    const QList<FakeRequest> attached = _service->requests(ATTACH);
    if (attachedFor.isEmpty()) {
        QVERIFY(attached.isEmpty());
        return;
    }
    // Normally ADD and ATTACH make two requests. The followed redirect adds a third, and it is the
    // one redirect row that gets this far, because the other two expect no picture.
    QVERIFY(_service->waitForRequests(outcome.startsWith("redirect") ? 3 : 2));
    QCOMPARE(_service->requests(ATTACH).value(0).field("post_id"), attachedFor);
}

// Sets the border between a board number and other answers: one to twelve ASCII digits, blanks
// allowed around them, status 200 and a length header that is absent or fits the body.
void SharingTest::onlyAShortRunOfDigitsIsANumber_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The Content-Length header as sent: the body's true length when null, none for "none".
    QTest::addColumn<QByteArray>("length");
    // The board number; empty for the sharing-failed view.
    QTest::addColumn<QString>("number");
    const QByteArray trueLength;
    const QByteArray noLength("none");
    QTest::newRow("digits") << 200 << QByteArray("42") << trueLength << "42";
    QTest::newRow("twelve digits")
        << 200 << QByteArray("123456789012") << trueLength << "123456789012";
    // Blanks and line breaks at the ends are dropped before the digits are checked; one in the
    // middle, as in "4 2" further down, is not.
    QTest::newRow("a line break after it") << 200 << QByteArray("42\r\n") << trueLength << "42";
    QTest::newRow("blanks around it") << 200 << QByteArray(" \t42 ") << trueLength << "42";
    QTest::newRow("no declared length") << 200 << QByteArray("42") << noLength << "42";
    // One digit past the longest number taken, the twelve digits above. The next row has digits
    // throughout as well, 307,200 of them, so length must be checked and not just the characters.
    QTest::newRow("thirteen digits") << 200 << QByteArray("1234567890123") << trueLength << "";
    QTest::newRow("300 KB of digits") << 200 << QByteArray(300 * 1024, '7') << trueLength << "";
    // What a captive network may return in place of the service: status 200 and a page with a
    // number somewhere in it. Digits must not be picked out of longer text.
    QTest::newRow("a login page") << 200
                                  << QByteArray("<html><head><title>Hotel Wi-Fi</title></head>"
                                                "<body><form>Room 42</form></body></html>")
                                  << trueLength << "";
    QTest::newRow("a blank inside") << 200 << QByteArray("4 2") << trueLength << "";
    QTest::newRow("a plus sign") << 200 << QByteArray("+42") << trueLength << "";
    QTest::newRow("a minus sign") << 200 << QByteArray("-42") << trueLength << "";
    QTest::newRow("a decimal point") << 200 << QByteArray("4.2") << trueLength << "";
    // These two characters also mean 4 and 2, and Unicode-aware tests such as QChar::isDigit()
    // accept them. Only '0' to '9' may count.
    QTest::newRow("Arabic-Indic digits")
        << 200 << QString::fromUtf8("\u0664\u0662").toUtf8() << trueLength << "";
    QTest::newRow("blanks only") << 200 << QByteArray(" \n") << trueLength << "";
    // The three rows from here carry a good number under other success codes, so a test for "2xx"
    // would be too wide.
    QTest::newRow("status 201") << 201 << QByteArray("42") << trueLength << "";
    QTest::newRow("status 204") << 204 << QByteArray("42") << trueLength << "";
    QTest::newRow("status 299") << 299 << QByteArray("42") << trueLength << "";
    // The body is a good "42" in the rows from here on, so the length header alone has to make
    // them fail.
    QTest::newRow("negative length") << 200 << QByteArray("42") << QByteArray("-1") << "";
    QTest::newRow("length with a sign") << 200 << QByteArray("42") << QByteArray("+2") << "";
    QTest::newRow("length no number") << 200 << QByteArray("42") << QByteArray("two") << "";
    // Twenty digits, more than an unsigned 64-bit integer can hold, so converting it overflows.
    QTest::newRow("length past any answer")
        << 200 << QByteArray("42") << QByteArray("99999999999999999999") << "";
    // Two bytes come where 100 were announced. The answer is cut short, and "42" could be the
    // start of something else.
    QTest::newRow("length longer than the body")
        << 200 << QByteArray("42") << QByteArray("100") << "";
}

void SharingTest::onlyAShortRunOfDigitsIsANumber()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, length);
    QFETCH(QString, number);
    load(BUSY);
    _service->answerWith([&](const FakeRequest &request) {
        if (request.field("action") == ATTACH)
            return FakeAnswer::text("");
        FakeAnswer answer = FakeAnswer::text(body, status);
        // The word "none" leaves the header out. Other values are passed on as they stand, and a
        // null one asks for the true length.
        answer.declareLength = length != "none";
        answer.length = length;
        return answer;
    });
    QVERIFY(share());
    QTRY_VERIFY(shownView("portraitExport") != _screen->find(QStringLiteral("group3")));
    auto *panel = _screen->find<ExportControl>(QStringLiteral("portraitExport"));
    // For a refused answer the wait for a second request has to run out: ADD is the first, and the
    // second could only be a picture.
    if (number.isEmpty()) {
        QCOMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group6")));
        QCOMPARE(panel->boardId(), QString());
        // No picture goes out for it.
        QVERIFY(!_service->waitForRequests(2, 300));
        QCOMPARE(_service->requests(ATTACH).size(), 0);
        return;
    }
    QCOMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
    QCOMPARE(panel->boardId(), number);
    QVERIFY(_screen->find<QLabel>(QStringLiteral("boardNumber"))->text().endsWith(number));
    QVERIFY(_service->waitForRequests(2));
    QCOMPARE(_service->requests(ATTACH).value(0).field("post_id"), number);
}

// "fileWord" includes its separator, as the label joins it directly to the file name. English
// needs a blank after the colon; the Japanese full-width colon has its space built in.
void SharingTest::savedViewSaysWhereThePictureWent_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fileWord");
    QTest::newRow("en") << "en"
                        << "Board number"
                        << "The picture is saved in this folder:"
                        << "File name: ";
    QTest::newRow("ja") << "ja" << QStringLiteral(u"ボード番号")
                        << QStringLiteral(u"画像を次のフォルダに保存しました：")
                        << QStringLiteral(u"ファイル名：");
}

// After a share the number reads in one weight; after the save the panel names the folder and
// the file of the picture and shows the picture small, at its own proportions.
void SharingTest::savedViewSaysWhereThePictureWent()
{
    QFETCH(QString, lang);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(QString, fileWord);
    // The language is set before a new screen is built, since the one from init() was made in
    // English. The narrow window forces the folder path to wrap.
    Config::setLang(lang);
    _screen = std::make_unique<HomeFixture>(QSize(320, 560));
    load(BUSY);
    _service->answer(ADD, FakeAnswer::text("42"));
    QVERIFY(share());
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
    auto *number = _screen->find<QLabel>(QStringLiteral("boardNumber"));
    auto *numberCaption = _screen->find<QLabel>(QStringLiteral("boardNumberCaption"));
    QCOMPARE(number->text(), QStringLiteral("42"));
    QCOMPARE(numberCaption->text(), caption);
    QVERIFY(number->accessibleName().contains(caption));
    for (const QLabel *label : { number, numberCaption })
        QCOMPARE(faceWeights(label).size(), 1);

    QVERIFY(_screen->click(QStringLiteral("save7")));
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group8")));
    QDir folder(DesktopPhotoLibrary::defaultFolder());
    // Exactly one picture may be there. That holds for the second language too, because the folder
    // is removed at the end of each row.
    const QStringList saved = folder.entryList({ QStringLiteral("*.png") }, QDir::Files);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(_screen->find<QLabel>(QStringLiteral("savedMessage"))->text(), message);
    auto *place = _screen->find<QLabel>(QStringLiteral("savedFolder"));
    QVERIFY(place->isVisible());
    // The label has zero-width spaces (U+200B) in the path, giving it places to break. They are
    // taken out for this comparison, and the accessible name must not contain them at all.
    QCOMPARE(place->text().remove(QChar(0x200B)), QDir::toNativeSeparators(folder.path()));
    QCOMPARE(place->accessibleName(), QDir::toNativeSeparators(folder.path()));
    QCOMPARE(_screen->find<QLabel>(QStringLiteral("savedFile"))->text(), fileWord + saved.first());
    // The path wraps inside the narrow window rather than running out of it.
    const QWidget *window = _screen->view().window();
    QVERIFY(window->rect().contains(QRect(place->mapTo(window, QPoint()), place->size())));

    auto *thumbnail = _screen->find<QLabel>(QStringLiteral("savedPicture"));
    QVERIFY(thumbnail->isVisible());
    // The size without the device pixel ratio, so 160 holds on high-density screens too.
    const QSizeF small = thumbnail->pixmap().deviceIndependentSize();
    const QImage picture(folder.filePath(saved.first()), "PNG");
    QCOMPARE(picture.size(), QSize(417, 600));
    QCOMPARE(small.height(), 160.0);
    // 160 * 417 / 600 is 111.2, which no whole number of pixels meets, so a difference of up to 1
    // is allowed.
    QVERIFY(qAbs(small.width() - 160.0 * 417 / 600) <= 1);
    QVERIFY(_screen->click(QStringLiteral("button8")));
    QVERIFY(!_screen->find(QStringLiteral("portraitExport"))->isVisible());
    // Leaves no picture behind for the next row, which again expects to find a single file.
    QVERIFY(folder.removeRecursively());
}

// Closing the panel while a share is out has to drop that share: the number that arrives
// afterwards may not complete it, send a picture or open the panel again.
void SharingTest::lateAnswerAfterCloseChangesNothing()
{
    load(BUSY);
    // The answer is held back for 300 ms and the pause below lasts 700, so it falls due while the
    // panel is closed.
    _service->answer(ADD, FakeAnswer::later("42", 300));
    auto *panel = _screen->find<ExportControl>(QStringLiteral("portraitExport"));
    int completions = 0;
    panel->uploadControl()->addEventListener(ControlEvent::ADD_FOOTBALL_COMPLETE,
                                             [&completions](auto &) { ++completions; });
    QVERIFY(share());
    QVERIFY(_screen->click(QStringLiteral("close3")));
    QVERIFY(!panel->isVisible());
    QTest::qWait(700);
    // The request did go out before the panel was closed, so it is the answer that was dropped and
    // not the share that was never sent.
    QCOMPARE(_service->requests(ADD).size(), 1);
    QCOMPARE(_service->requests(ATTACH).size(), 0);
    QCOMPARE(completions, 0);
    QVERIFY(!panel->uploadControl()->boardId().has_value());
    QVERIFY(!panel->isVisible());
    // The next opening starts afresh, and a new share goes out at once.
    _service->answer(ADD, FakeAnswer::text("43"));
    QVERIFY(share());
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
    // The listener has been there since the first share, so a count of one also shows that the
    // late "42" did not raise the event afterwards.
    QCOMPARE(completions, 1);
}

// Uses an UploadControl of its own, because the panel leaves the view with the Share button as
// soon as it is clicked and so offers no second click.
void SharingTest::secondShareWhileOneIsOutSendsOne()
{
    load(BUSY);
    _service->answer(ADD, FakeAnswer::later("5", 100));
    UploadControl client(&_screen->board());
    int completions = 0;
    client.addEventListener(ControlEvent::ADD_FOOTBALL_COMPLETE,
                            [&completions](auto &) { ++completions; });
    // Both calls are made before the event loop runs again, so the first is certainly still out
    // when the second comes. The second is ignored rather than queued, and the title "first" is
    // the one sent.
    client.addFootball("first", "", "", "");
    client.addFootball("second", "", "", "");
    QVERIFY(client.inFlight());
    QTRY_COMPARE(completions, 1);
    // Time for a second completion or request to show up, had one been started.
    QTest::qWait(200);
    QCOMPARE(completions, 1);
    QCOMPARE(_service->requests(ADD).size(), 1);
    QCOMPARE(_service->requests(ADD).value(0).field("post_title"), QStringLiteral("first"));
    // The number is kept as text inside an optional, which tells "none yet" apart from an empty
    // string.
    QCOMPARE(client.boardId(), std::optional<QString>(QStringLiteral("5")));
}

// A board with nothing on it is refused before a request is made. A freehand stroke alone counts
// as content.
void SharingTest::emptyBoardIsNotShared_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::newRow("nothing on the board") << false;
    QTest::newRow("free drawing only") << true;
}

void SharingTest::emptyBoardIsNotShared()
{
    QFETCH(bool, drawn);
    if (drawn) {
        // The stroke is drawn with the tool as a coach would do it, then the footer is brought
        // back to its home page before sharing.
        QVERIFY(_screen->chooseTool(QStringLiteral("free")));
        QVERIFY(_screen->drag(QPointF(200, 200), { QPointF(300, 260), QPointF(400, 200) }));
        QVERIFY(_screen->tapFooter(QStringLiteral("home")));
    }
    QVERIFY(share());
    // share() succeeds in both rows, as the button can be clicked either way; the difference lies
    // in the view that follows. The empty board is refused at once, so this view is compared
    // without waiting.
    if (!drawn) {
        QCOMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group4")));
        QCOMPARE(_screen->find<QLabel>(QStringLiteral("label4"))->text(), Lang::noData());
        QTest::qWait(50);
        QVERIFY(_service->requests().isEmpty());
        return;
    }
    // No answer is set in this case, so the row relies on the service's default answer to ADD
    // being a board number.
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
}

// Shares with all four texts, closes the panel and opens it again. The name stays because the same
// coach is likely to share again, while the title, comment and website belong to one share.
void SharingTest::reopeningEmptiesTheTextsButTheName()
{
    load(BUSY);
    QVERIFY(share(QStringLiteral("Title"), QStringLiteral("Comment"), QStringLiteral("Kenji"),
                  QStringLiteral("https://kenji.example")));
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
    QVERIFY(_screen->click(QStringLiteral("close7")));
    QVERIFY(_screen->click(QStringLiteral("exportCaption")));
    QCOMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group1")));
    QVERIFY(_screen->find<QCheckBox>(QStringLiteral("shareCheck"))->isChecked());
    QVERIFY(_screen->find<QPlainTextEdit>(QStringLiteral("title"))->toPlainText().isEmpty());
    QVERIFY(_screen->find<QPlainTextEdit>(QStringLiteral("comment"))->toPlainText().isEmpty());
    QVERIFY(_screen->find<QLineEdit>(QStringLiteral("website"))->text().isEmpty());
    QCOMPARE(_screen->find<QLineEdit>(QStringLiteral("namae"))->text(), QStringLiteral("Kenji"));
    QVERIFY(_screen->find<ExportControl>(QStringLiteral("portraitExport"))->boardId().isEmpty());
    // The panel starts afresh, but the board keeps what its share said until the next share.
    QCOMPARE(_screen->board().shareFields().title, QStringLiteral("Title"));
    QCOMPARE(_screen->board().shareFields().comment, QStringLiteral("Comment"));
}

// Three ways for a share to end without a number: an answer with nothing in it, a dropped
// connection, and the coach closing the panel while the service is silent.
void SharingTest::unansweredShareKeepsWhatTheBoardHad_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("empty answer") << QStringLiteral("empty");
    QTest::newRow("no connection") << QStringLiteral("hangup");
    QTest::newRow("closed while sending") << QStringLiteral("closed");
}

// Shares once with success, then again with other texts and no number. The board must still hold
// the title, comment and number of the first share, as one set.
void SharingTest::unansweredShareKeepsWhatTheBoardHad()
{
    QFETCH(QString, how);
    load(BUSY);
    _service->answer(ADD, FakeAnswer::text("42"));
    QVERIFY(share(QStringLiteral("First"), QStringLiteral("One")));
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
    QVERIFY(_screen->click(QStringLiteral("close7")));
    // The values stand in the order title, comment, number.
    const pitchnote::models::ShareFields first { QStringLiteral("First"), QStringLiteral("One"),
                                                 QStringLiteral("42") };
    QCOMPARE(_screen->board().shareFields(), first);

    _service->answer(ADD,
                     how == "empty"        ? FakeAnswer::text("")
                         : how == "hangup" ? FakeAnswer::hangup()
                                           : FakeAnswer::silence());
    // The reopened panel starts with an empty title and comment, so these texts differ from the
    // first ones and would show up if the board kept them.
    QVERIFY(share(QStringLiteral(" again"), QStringLiteral(" and again")));
    if (how == "closed") {
        // Two requests belong to the first share and the third is the second ADD. Waiting for it
        // makes sure that the panel is closed while that share is really out.
        QVERIFY(_service->waitForRequests(3));
        QVERIFY(_screen->click(QStringLiteral("close3")));
    } else {
        QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group6")));
    }
    QCOMPARE(_screen->board().shareFields(), first);
    // The fields are also written into the document, so a stale or half-replaced set would travel
    // with the next share.
    QVERIFY(QString::fromUtf8(document())
                .contains(QStringLiteral("title=\"First\" comment=\"One\" number=\"42\"")));
}

void SharingTest::servicePageOpensInTheBrowser()
{
    // Catches http addresses, the scheme of the local service, so that no real browser starts
    // during the test.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openUrl");
    QVERIFY(_screen->click(QStringLiteral("exportCaption")));
    QVERIFY(_screen->click(QStringLiteral("site1")));
    QVERIFY(_screen->click(QStringLiteral("close1")));
    QVERIFY(_screen->click(QStringLiteral("importCaption")));
    QVERIFY(_screen->click(QStringLiteral("site1")));
    // Taken off before the comparison, since a failing QCOMPARE returns at once and would leave
    // the handler set.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    // One opening from each panel, both with the service's own address.
    QCOMPARE(_opened, QList<QUrl>({ QUrl(_service->url()), QUrl(_service->url()) }));
    // The view stays.
    QCOMPARE(shownView("portraitImport"), _screen->find(QStringLiteral("group1")));
}

// Tells two failures apart: NO_BOARD when a complete answer holds no usable board, FETCH_FAILED
// when the answer did not come through properly or says ERROR.
void SharingTest::importOutcomes_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("view");
    QTest::newRow("no board under the number") << "empty" << ImportControl::NO_BOARD;
    QTest::newRow("ERROR") << "ERROR" << ImportControl::FETCH_FAILED;
    QTest::newRow("refused") << "refused" << ImportControl::FETCH_FAILED;
    QTest::newRow("server error status") << "500" << ImportControl::FETCH_FAILED;
    // The rows for 500 and 299 and the two with a wrong length send the whole of BUSY, a good
    // board, so the status or the header has to be what stops the import.
    QTest::newRow("status 299") << "299" << ImportControl::FETCH_FAILED;
    QTest::newRow("length longer than the body") << "long" << ImportControl::FETCH_FAILED;
    QTest::newRow("negative length") << "negative" << ImportControl::FETCH_FAILED;
    QTest::newRow("9 MB") << "flood" << ImportControl::FETCH_FAILED;
    QTest::newRow("never answers") << "silence" << ImportControl::FETCH_FAILED;
    // This row and the two after it arrive complete with status 200, but their text cannot be read
    // as a board. The text is sent just as it stands here.
    QTest::newRow("not well-formed") << "<data><object type=\"marker\"" << ImportControl::NO_BOARD;
    QTest::newRow("not a board") << "<html><body>hi</body></html>" << ImportControl::NO_BOARD;
    QTest::newRow("binary") << "\x89PNG\r\n\x1a\n\xff\xfe" << ImportControl::NO_BOARD;
}

// Whatever goes wrong with the fetch, the board, its undo history and the way back to the number
// input have to stay as they were.
void SharingTest::importOutcomes()
{
    QFETCH(QString, outcome);
    QFETCH(int, view);
    load(BUSY);
    // The state before the drag, which the single Undo at the end has to bring back.
    const QByteArray loaded = document();
    // One step of the coach's before the import: player 1 dragged.
    QVERIFY(_screen->drag(QPointF(200, 300), { QPointF(240, 340), QPointF(280, 380) }));
    const QByteArray before = document();
    QVERIFY(before != loaded);
    auto *panel = _screen->find<ImportControl>(QStringLiteral("portraitImport"));
    panel->downloadControl()->setTimeLimit(300);
    _service->answerWith([&](const FakeRequest &) {
        if (outcome == QLatin1String("empty"))
            return FakeAnswer::text("");
        if (outcome == QLatin1String("500"))
            return FakeAnswer::text(BUSY, 500);
        if (outcome == QLatin1String("299"))
            return FakeAnswer::text(BUSY, 299);
        if (outcome == QLatin1String("long") || outcome == QLatin1String("negative")) {
            FakeAnswer answer = FakeAnswer::text(BUSY);
            // BUSY is a few thousand bytes long, so 999999 promises far more than comes; -1 is not
            // a length at all.
            answer.length = outcome == QLatin1String("long") ? "999999" : "-1";
            return answer;
        }
        if (outcome == QLatin1String("flood"))
            return FakeAnswer::flood(9 * 1024 * 1024, false);
        if (outcome == QLatin1String("silence"))
            return FakeAnswer::silence();
        return FakeAnswer::text(outcome.toUtf8());
    });
    if (outcome == QLatin1String("refused"))
        _service->close();
    QVERIFY(import(QStringLiteral("12")));
    // group2 is the view shown while fetching. The ten seconds leave room for the large and the
    // silent answers.
    QTRY_VERIFY_WITH_TIMEOUT(shownView("portraitImport") != _screen->find(QStringLiteral("group2")),
                             10000);
    QCOMPARE(shownView("portraitImport"), _screen->find(QStringLiteral("group%1").arg(view)));
    QCOMPARE(document(), before);
    // Back leads to the input again.
    QVERIFY(_screen->click(QStringLiteral("back%1").arg(view)));
    QCOMPARE(shownView("portraitImport"), _screen->find(QStringLiteral("group1")));
    // The history is as it was: the drag still undoes.
    QVERIFY(_screen->click(QStringLiteral("close1")));
    QVERIFY(_screen->click(QStringLiteral("undoCaption")));
    QCOMPARE(document(), loaded);
}

// The board holds one away player of its own. Importing into the home team adds the players of
// both teams in BUSY there and leaves the rest of the board alone.
void SharingTest::importIntoATeam()
{
    load(R"(<data layout="vertical" size="full" field="football1">
  <object type="marker" x="100" y="100"><number>11</number><name>Own</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
</data>)");
    const QByteArray before = document();
    _service->answer(GET, FakeAnswer::text(BUSY));
    QVERIFY(import(QStringLiteral("3"), QStringLiteral("home")));
    QTRY_VERIFY(!_screen->find(QStringLiteral("portraitImport"))->isVisible());
    const TeamCount after = countPieces(document());
    // Five home and five away players from BUSY, now all on the home side. Its ball is left out,
    // and the one away player is the coach's own.
    QCOMPARE(after.home, 10);
    QCOMPARE(after.away, 1);
    QCOMPARE(after.balls, 0);
    QVERIFY(document().contains("Own"));
    // One step undoes it.
    _screen->board().undo();
    QCOMPARE(document(), before);
}

// A mistyped number brings the wrong board: Undo gives back the coach's own, field and all.
void SharingTest::wholeImportIsOneStep()
{
    HomeFixture &home = *_screen;
    // Gives the board a field and layout unlike those of the import, so that Undo has more to
    // restore than the items.
    QVERIFY(home.tapFooter(QStringLiteral("file")));
    QVERIFY(home.click(QStringLiteral("fieldGroupTab")));
    QVERIFY(home.clickChoice(QStringLiteral("fieldType"), QStringLiteral("futsal")));
    QVERIFY(home.click(QStringLiteral("layoutGroupTab")));
    QVERIFY(home.clickChoice(QStringLiteral("fieldLayout"), QStringLiteral("right")));
    QVERIFY(home.tapFooter(QStringLiteral("home")));
    QVERIFY(home.chooseTool(QStringLiteral("marker")));
    QVERIFY(home.tap(QPointF(200, 300)));
    QVERIFY(home.tap(QPointF(300, 500)));
    // State before the stroke, to be reached again by undoing past the import.
    const QByteArray twoPlayers = document();
    QVERIFY(home.chooseTool(QStringLiteral("free")));
    QVERIFY(home.drag(QPointF(150, 200), { QPointF(250, 260), QPointF(350, 200) }));
    QVERIFY(home.tapFooter(QStringLiteral("home")));
    const QByteArray own = document();
    QCOMPARE(countPieces(own).home, 2);
    QVERIFY(own.contains("type=\"free\""));
    // Makes sure that the panel choices reached the document; otherwise the field coming back
    // later would prove nothing.
    QVERIFY(own.startsWith(R"(<data layout="right" size="full" field="futsal">)"));

    // Differs from the coach's board in layout, size, field and players, so a part left out of the
    // step would show.
    const QByteArray shared = R"(<data layout="vertical" size="half-top" field="Volleyball">
  <object type="marker" x="300" y="400"><number>7</number><name>Ann</name><color>16711680</color><pieceType>piece</pieceType><position>0</position><transparent>false</transparent><team>away</team><visible>true</visible></object>
</data>)";
    _service->answer(GET, FakeAnswer::text(shared));
    QVERIFY(import(QStringLiteral("9")));
    QTRY_VERIFY(!home.find(QStringLiteral("portraitImport"))->isVisible());
    // The shared text is read and written once by DocumentText, so that spacing and attribute form
    // match what document() gives and only the content is compared.
    pugi::xml_document expected;
    QVERIFY(DocumentText::read(shared, expected));
    const QByteArray imported = DocumentText::write(expected);
    QCOMPARE(document(), imported);

    // One Undo has to bring back everything: both players, the stroke, the field and the layout.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(document(), own);
    // The field panel shows the field that came back.
    QVERIFY(home.choice(QStringLiteral("fieldType"), QStringLiteral("futsal"))->isChecked());
    QVERIFY(home.choice(QStringLiteral("fieldLayout"), QStringLiteral("right"))->isChecked());
    QVERIFY(home.click(QStringLiteral("redoCaption")));
    QCOMPARE(document(), imported);

    // The steps before the import still hold their items: the stroke, then a player, go.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    // The Undo before this one took back the import that Redo had just restored; this one removes
    // the stroke.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(document(), twoPlayers);
    // Removes the second player and leaves the first, and the Redo below puts it back. This works
    // only if the older steps still act on the items that Undo brought back.
    QVERIFY(home.click(QStringLiteral("undoCaption")));
    QCOMPARE(countPieces(document()).home, 1);
    QVERIFY(home.click(QStringLiteral("redoCaption")));
    QCOMPARE(document(), twoPlayers);
}

// The input is neither trimmed nor checked before it is sent; judging the number is left to the
// service. Sent without escaping, "1+2&x=%" would arrive as "1 2" and a second field named x.
void SharingTest::importNumberIsSentAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("with spaces") << " 12 ";
    QTest::newRow("empty") << "";
    QTest::newRow("letters and signs") << "1+2&x=%";
}

void SharingTest::importNumberIsSentAsTyped()
{
    QFETCH(QString, typed);
    QVERIFY(import(typed));
    QVERIFY(_service->waitForRequests(1));
    const FakeRequest request = _service->requests().first();
    QCOMPARE(request.field("action"), GET);
    // Counted as well as compared, because in the empty row a missing field could not be told from
    // an empty one by its value.
    QCOMPARE(request.count("post_id"), 1);
    QCOMPARE(request.field("post_id"), typed);
    QCOMPARE(request.field("anthem"), Config::serviceCode());
}

// Lets the service store what ADD sends and hand the same bytes back to GET, so the document
// passes through the form encoding, the XML writer and the reader in one round.
void SharingTest::shareThenImportGivesTheSameDocument()
{
    load(BUSY);
    const QByteArray shared = document();
    QByteArray stored;
    _service->answerWith([&stored](const FakeRequest &request) {
        if (request.field("action") == ADD) {
            // The raw bytes are kept, so that the service adds no conversion of its own to the
            // round.
            stored = request.rawField("board_data");
            return FakeAnswer::text("1");
        }
        if (request.field("action") == GET && request.field("post_id") == QLatin1String("1"))
            return FakeAnswer::text(stored);
        // Reached by the picture, or by a request for a number other than 1, which would then end
        // as "no board".
        return FakeAnswer::text("");
    });
    QVERIFY(share());
    QTRY_COMPARE(shownView("portraitExport"), _screen->find(QStringLiteral("group7")));
    QVERIFY(_screen->click(QStringLiteral("close7")));
    // Clears the board first, so that what is compared below can only have come from the import.
    _screen->board().setData(pugi::xml_document());
    QVERIFY(import(QStringLiteral("1")));
    QTRY_VERIFY(!_screen->find(QStringLiteral("portraitImport"))->isVisible());
    // share() was called without texts, so no title or comment was added on the way and the
    // documents can match byte for byte.
    QCOMPARE(document(), shared);
    QVERIFY(QString::fromUtf8(document()).contains(QStringLiteral("ハナコ")));
    // Bars at the start and at both ends come back where they were.
    QVERIFY(document().contains("<barArrow>both</barArrow>"));
    QVERIFY(document().contains("<barArrow>start</barArrow>"));
}

// QTEST_MAIN starts an application object fit for widgets and runs the class. The moc file is
// included after it because a class with Q_OBJECT defined in a .cpp file needs its generated code
// in the same unit.
QTEST_MAIN(SharingTest)
#include "tst_sharing.moc"
