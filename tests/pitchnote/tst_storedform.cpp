// The folder storedform/ is a table of documents, one case per base name:
//   NAME.stored.xml + NAME.working.xml    the two forms of one document, converted both ways;
//   NAME.read.xml + NAME.working.xml      an input that only reading meets (older or odd
//                                         documents) and the working form it is read as;
//   NAME.working.xml + NAME.written.xml   a working form that only writing meets and the stored
//                                         form it is written as.
// Every expected file is written by hand from the rules of the two forms.

#include "pitchnote/DocumentText.h"
#include "pitchnote/StoredForm.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <pugixml.hpp>

using pitchnote::DocumentText;
using pitchnote::StoredForm;

namespace {

// The suffix decides a file's part in a case. The name before it must have no dot, since the check
// of the folder cuts each name at its first dot.
constexpr const char *WORKING = ".working.xml";
constexpr const char *STORED = ".stored.xml";
constexpr const char *READ = ".read.xml";
constexpr const char *WRITTEN = ".written.xml";

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool readFile(const QString &path, pugi::xml_document &document)
{
    return DocumentText::read(contentsOf(path), document);
}

// Trees are compared as text from one writer, so two documents count as equal when they are
// written alike.
QString textOf(pugi::xml_document &document)
{
    return QString::fromUtf8(DocumentText::write(document));
}

// Sends a file through the same reader and writer as a conversion's result, so both sides of a
// comparison are laid out alike. A file that cannot be read gives a null string.
QString fileText(const QString &path)
{
    pugi::xml_document document;
    return readFile(path, document) ? textOf(document) : QString();
}

// Keeps what the document text reader drops (comments, instructions, white space around values).
pugi::xml_document rawDocument(const QByteArray &text)
{
    pugi::xml_document document;
    // pugixml leaves comments and instructions out by default, so both are asked for.
    // load_buffer() copies the text, so the tree does not need it afterwards. The parse status is
    // not passed on.
    document.load_buffer(text.constData(), size_t(text.size()),
                         pugi::parse_default | pugi::parse_comments | pugi::parse_pi);
    return document;
}

QString rawText(const QByteArray &text)
{
    pugi::xml_document document = rawDocument(text);
    return textOf(document);
}

QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray text;
    text.reserve(piece.size() * times);
    for (int count = 0; count < times; ++count)
        text += piece;
    return text;
}

// A line in stored form: width and height give its far end, a list such as 3,4:5,6 its bends, and
// three flags its arrow. The size is pasted in as attribute text, so a case can pass odd values.
QByteArray line(const QByteArray &size, const QByteArray &controlPoints)
{
    return "<data layout=\"vertical\" size=\"full\"><object type=\"line\" x=\"1\" y=\"2\" " + size
        + "><color>0</color><lineStyle>solid</lineStyle><arrowType>normal</arrowType>"
          "<startArrow>false</startArrow><endArrow>false</endArrow><endBar>false</endBar>"
          "<controlPoints>"
        + controlPoints + "</controlPoints></object></data>";
}

// The same line in working form: point 0 is the start, point 1 the far end, and the bends follow
// from index 2. One arrowStyle of none matches the three false flags.
QByteArray workingLine(const QByteArray &points)
{
    return "<data layout=\"vertical\" size=\"full\"><object type=\"line\" x=\"1\" y=\"2\">"
           "<color>0</color><lineStyle>solid</lineStyle><arrowType>normal</arrowType>"
           "<arrowStyle>none</arrowStyle><anchor>"
        + points + "</anchor></object></data>";
}

QByteArray point(int index, const char *x, const char *y)
{
    return QByteArray("<point index=\"") + QByteArray::number(index) + "\"><x>" + x + "</x><y>" + y
        + "</y></point>";
}

} // namespace

class StoredFormTest : public QObject
{
    Q_OBJECT

private slots:
    void casesOfTheFolder_data();
    void casesOfTheFolder();
    void oddInputTakesASaneForm_data();
    void oddInputTakesASaneForm();
    void documentWithoutRootStaysEmpty();
    void valuesAreReadAlikeWithoutAComment_data();
    void valuesAreReadAlikeWithoutAComment();
};

void StoredFormTest::casesOfTheFolder_data()
{
    // Input to read and expected output of writing; both are the stored file of a two-way case.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("written");
    const QDir folder(QFINDTESTDATA("storedform"));
    // The working file is the one that each case must have, so it names the cases.
    const QStringList cases = folder.entryList({ QStringLiteral("*.working.xml") }, QDir::Files);
    QVERIFY2(!cases.isEmpty(), "no cases found");
    // Goes through all the files and not just the cases, since a partner without a working form
    // would otherwise never be run and nobody would notice.
    for (const QString &file : folder.entryList({ QStringLiteral("*.xml") }, QDir::Files)) {
        const QString name = file.section(QLatin1Char('.'), 0, 0);
        QVERIFY2(cases.contains(name + WORKING),
                 qPrintable(file + QStringLiteral(" has no working form")));
    }
    for (const QString &file : cases) {
        // Cuts the 12 characters of the suffix: corner.working.xml gives corner.
        const QString name = file.chopped(qstrlen(WORKING));
        const QString base = folder.filePath(name);
        const bool stored = QFile::exists(base + STORED);
        const bool read = QFile::exists(base + READ);
        const bool written = QFile::exists(base + WRITTEN);
        // Without a partner there is nothing to compare, and more than one would mix the kinds of
        // case.
        QVERIFY2(int(stored) + int(read) + int(written) == 1,
                 qPrintable(name + QStringLiteral(": needs exactly one partner file")));
        // A two-way case has the same stored path in the first and last columns. A case that is
        // only read leaves the last empty, and one that is only written leaves the first empty;
        // casesOfTheFolder() tells them apart by this.
        QTest::newRow(qPrintable(name))
            << (stored ? base + STORED : (read ? base + READ : QString())) << base + WORKING
            << (stored ? base + STORED : (written ? base + WRITTEN : QString()));
    }
}

void StoredFormTest::casesOfTheFolder()
{
    QFETCH(QString, input);
    QFETCH(QString, working);
    QFETCH(QString, written);
    const QString expectedWorking = fileText(working);
    // Stops at a working file that could not be read, before its null string is taken for an
    // expected document.
    QVERIFY(!expectedWorking.isEmpty());

    if (!input.isEmpty()) {
        pugi::xml_document document;
        QVERIFY(readFile(input, document));
        StoredForm::toWorking(document);
        QCOMPARE(textOf(document), expectedWorking);
        // The same tree, edited in place once more, is written as it was stored.
        if (input == written) {
            StoredForm::toStored(document);
            QCOMPARE(textOf(document), fileText(input));
        }
    }
    if (!written.isEmpty()) {
        // Starts from a fresh parse of the working file, so writing is also checked on a tree that
        // toWorking() never touched.
        pugi::xml_document document;
        QVERIFY(readFile(working, document));
        StoredForm::toStored(document);
        QCOMPARE(textOf(document), fileText(written));
    }
}

// Input no file of the folder can hold: what the text reader drops, and sizes no one writes.
void StoredFormTest::oddInputTakesASaneForm_data()
{
    QTest::addColumn<QByteArray>("input");
    // Picks the direction: true runs toWorking(), false runs toStored().
    QTest::addColumn<bool>("reading");
    QTest::addColumn<QByteArray>("expected");

    // Width 3 and height 4 become four corners in the order 0,0 then 3,0 then 0,4 then 3,4.
    // Comments and instructions keep their places.
    QTest::newRow("comments and instructions among the items")
        << QByteArray("<data layout=\"left\" size=\"full\"><!-- top --><?app hint?>"
                      "<object type=\"rect\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"><!-- in -->"
                      "<color>255</color></object><!-- end --></data>")
        << true
        << QByteArray("<data layout=\"left\" size=\"full\"><!-- top --><?app hint?>"
                      "<object type=\"rect\" x=\"1\" y=\"2\"><!-- in --><color>255</color><anchor>"
                      + point(0, "0", "0") + point(1, "3", "0") + point(2, "0", "4")
                      + point(3, "3", "4") + "</anchor></object><!-- end --></data>");
    // The working form has display with on and off where the stored form has visible with true and
    // false; transparent keeps its name and changes only its value.
    QTest::newRow("comments among the children on writing")
        << QByteArray("<data><object type=\"marker\" x=\"1\" y=\"2\"><transparent>on</transparent>"
                      "<!-- x --><team>away</team><display>off</display></object></data>")
        << false
        << QByteArray(
               "<data><object type=\"marker\" x=\"1\" y=\"2\"><transparent>true</transparent>"
               "<!-- x --><team>away</team><visible>false</visible></object></data>");
    // The raw parse keeps the space and the line break, so 16737792 is recognised as an older
    // colour only if they are ignored. It is then read as 16747520.
    QTest::newRow("older colour with white space around it")
        << QByteArray(
               "<data layout=\"vertical\" size=\"full\"><object type=\"text\" x=\"1\" y=\"2\">"
               "<text>a</text><color> 16737792\n</color></object></data>")
        << true
        << QByteArray(
               "<data layout=\"vertical\" size=\"full\"><object type=\"text\" x=\"1\" y=\"2\">"
               "<text>a</text><color>16747520</color></object></data>");
    // Here colour 1 stands for a ball: the item changes from piece to ball and its colour to
    // 16777215, which is white.
    QTest::newRow("older ball colour with white space around it")
        << QByteArray(
               "<data layout=\"vertical\" size=\"full\"><object type=\"marker\" x=\"1\" y=\"2\">"
               "<color>\t1 </color><pieceType>piece</pieceType><transparent>false</transparent>"
               "<team>home</team><visible>true</visible></object></data>")
        << true
        << QByteArray(
               "<data layout=\"vertical\" size=\"full\"><object type=\"marker\" x=\"1\" y=\"2\">"
               "<color>16777215</color><pieceType>ball</pieceType><transparent>off</transparent>"
               "<team>home</team><display>on</display></object></data>");
    // The ends of the line take indexes 0 and 1, so the two bends kept get 2 and 3, and the 100000
    // pairs after them are dropped.
    QTest::newRow("thousands of bend points, two count")
        << line("width=\"10\" height=\"20\"", "3,4:5,6:" + repeated("7,8:", 100000)) << true
        << workingLine(point(0, "0", "0") + point(1, "10", "20") + point(2, "3", "4")
                       + point(3, "5", "6"));
    QTest::newRow("a million colons")
        << line("width=\"10\" height=\"20\"", repeated(":", 1000000)) << true
        << workingLine(point(0, "0", "0") + point(1, "10", "20"));
    // The number is far beyond the range of a double, which ends near 1.8e308. Its pair is skipped
    // and the next one takes index 2, so the numbering has no gap.
    QTest::newRow("a bend of a million digits is no point")
        << line("width=\"10\" height=\"20\"", "1" + repeated("0", 1000000) + ",5:6,7") << true
        << workingLine(point(0, "0", "0") + point(1, "10", "20") + point(2, "6", "7"));
    // A width beyond that range comes out as nan, while the height beside it is still read as 20.
    QTest::newRow("a width of a million digits")
        << line("width=\"" + repeated("9", 1000000) + "\" height=\"20\"", "") << true
        << workingLine(point(0, "0", "0") + point(1, "nan", "20"));
    // Points 0 and 1 give back width and height; the 10000 points that all carry index 2 are
    // written as one bend.
    QTest::newRow("a line of thousands of points on writing")
        << workingLine(point(0, "0", "0") + point(1, "10", "20")
                       + repeated(point(2, "1", "1"), 10000))
        << false << line("width=\"10\" height=\"20\"", "1,1");
    QTest::newRow("a name of four megabytes passes untouched")
        << QByteArray("<data layout=\"vertical\" size=\"full\"><object type=\"goal\"><name>"
                      + repeated("abcd", 1000000) + "</name></object></data>")
        << true
        << QByteArray("<data layout=\"vertical\" size=\"full\"><object type=\"goal\"><name>"
                      + repeated("abcd", 1000000) + "</name></object></data>");
}

void StoredFormTest::oddInputTakesASaneForm()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, reading);
    QFETCH(QByteArray, expected);
    pugi::xml_document document = rawDocument(input);
    // rawDocument() does not report a failed parse, and a document without a root passes both
    // conversions unchanged, so the root is checked first.
    QVERIFY(document.document_element());
    if (reading)
        StoredForm::toWorking(document);
    else
        StoredForm::toStored(document);
    // The expected text takes the raw parser too, since the document text reader would drop its
    // comments.
    QCOMPARE(textOf(document), rawText(expected));
}

void StoredFormTest::documentWithoutRootStaysEmpty()
{
    pugi::xml_document document;
    document.append_child(pugi::node_comment).set_value("no root");
    StoredForm::toWorking(document);
    StoredForm::toStored(document);
    QCOMPARE(textOf(document), QStringLiteral("<!--no root-->\n"));
}

// A text without comments, instructions or CDATA is trimmed by the parser itself; a comment
// after the root sends the same values the longer way, and both must give the same document.
void StoredFormTest::valuesAreReadAlikeWithoutAComment_data()
{
    QTest::addColumn<QByteArray>("inner");
    QTest::newRow("white space around values")
        << QByteArray("<text>  Plan B\n  wide \n</text><color>\t255 </color><name> </name>");
    QTest::newRow("line breaks from another system")
        << QByteArray("<text>\r\none\r\ntwo\r\n</text>");
    QTest::newRow("references to white space at the ends")
        << QByteArray("<text>&#32;a&#x20;</text><name>&#9;b&#10;</name><team>&#13;</team>");
    QTest::newRow("a reference to white space inside")
        << QByteArray("<text>a&#32;b</text><name>x &#xA; y</name>");
    // 4294967328 is 2^32 + 32: held in 32 bits it wraps round to 32, a space, and must then be
    // trimmed like one.
    QTest::newRow("a reference wrapping round to a space")
        << QByteArray("<text>&#4294967328;a</text>");
    QTest::newRow("markup references") << QByteArray("<text> &lt;b&gt; &amp; &quot; </text>");
    QTest::newRow("text among elements")
        << QByteArray("<text> a <b/> b </text><name><i> x </i> y </name>");
    QTest::newRow("white space in attributes")
        << QByteArray("<text a=\" &#32; \" b=\"&#9;\">x</text>");
    // Nothing is left after trimming, and the check for empty values means that no text node may
    // remain either.
    QTest::newRow("nothing but references") << QByteArray("<text>&#32;&#x9;</text>");
}

void StoredFormTest::valuesAreReadAlikeWithoutAComment()
{
    QFETCH(QByteArray, inner);
    const QByteArray text
        = "<data><object type=\"text\" x=\"1\" y=\"2\">" + inner + "</object></data>";
    pugi::xml_document plain;
    QVERIFY(DocumentText::read(text, plain));
    pugi::xml_document commented;
    // The comment changes the way through the reader but must not show in the result, or the two
    // texts would differ.
    QVERIFY(DocumentText::read(text + "<!-- saved -->", commented));
    QCOMPARE(textOf(plain), textOf(commented));
    // Both leave one trimmed piece of text per element, or none.
    for (const pugi::xpath_node &found : plain.select_nodes("//text()")) {
        const QByteArray value = found.node().value();
        QVERIFY2(!value.isEmpty() && value.trimmed() == value, value.constData());
        // Two text nodes side by side would mean that a value was split. Text on either side of a
        // child element is allowed.
        QVERIFY(found.node().next_sibling().type() != pugi::node_pcdata);
    }
}

QTEST_MAIN(StoredFormTest)
#include "tst_storedform.moc"
