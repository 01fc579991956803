#include "pitchnote/Util.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/graphics/FieldLabel.h"
#include "pitchnote/graphics/MarkerLabel.h"

#include <QFont>
#include <QFontInfo>
#include <QtTest>

using pitchnote::Util;

namespace {

// A face registered under its board family name answers to that name through a substitution,
// also where the system has a face of the same name (the handwritten one, on some desktops).
bool registered(const QString &family)
{
    return !QFont::substitutes(family).isEmpty();
}

} // namespace

// The app registers no embedded face at its start (each is megabytes to read): the first text
// set in one registers it. One process for the whole class, so each case sees the faces the
// cases before it left; nothing here calls Util::installFonts.
class EmbeddedFacesTest : public QObject
{
    Q_OBJECT

private slots:
    void aBoardRegistersNoFace();
    void playerLabelInTheGothicFaceRegistersIt();
    void captionInTheHandwrittenFaceRegistersIt();
};

// Nothing on a board as the app starts is text: no face is read.
void EmbeddedFacesTest::aBoardRegistersNoFace()
{
    pitchnote::boards::Board board;
    board.setFontFamily(Util::GOTHIC_FAMILY);
    board.validateNow();
    QVERIFY(!registered(Util::GOTHIC_FAMILY));
    QVERIFY(!registered(Util::HAND_FAMILY));
}

// The board's face, as the field panel's start values and every kept board give it.
void EmbeddedFacesTest::playerLabelInTheGothicFaceRegistersIt()
{
    pitchnote::graphics::MarkerLabel label(16);
    label.setNumber(QStringLiteral("10"));
    label.setFontFamily(Util::GOTHIC_FAMILY);
    QVERIFY(registered(Util::GOTHIC_FAMILY));
    QVERIFY(!registered(Util::HAND_FAMILY));
    // The name comes back lower-cased.
    QCOMPARE(QFontInfo(QFont(Util::GOTHIC_FAMILY)).family().toLower(),
             QFont::substitutes(Util::GOTHIC_FAMILY).constFirst());
}

// A caption read from a document names its face; no panel asked for that face first.
void EmbeddedFacesTest::captionInTheHandwrittenFaceRegistersIt()
{
    pitchnote::graphics::FieldLabel caption;
    caption.setText(QStringLiteral("Press high"));
    caption.setFontFamily(Util::HAND_FAMILY);
    QVERIFY(registered(Util::HAND_FAMILY));
    // The name comes back lower-cased.
    QCOMPARE(QFontInfo(QFont(Util::HAND_FAMILY)).family().toLower(),
             QFont::substitutes(Util::HAND_FAMILY).constFirst());
}

QTEST_MAIN(EmbeddedFacesTest)
#include "tst_embeddedfaces.moc"
