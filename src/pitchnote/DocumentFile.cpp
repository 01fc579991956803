/*
 * Loads a board document from disk in steps that go from cheap to costly: file kind, size, bytes,
 * XML, then root element. Each call starts by dropping the previous document and error, and a
 * failure at any step leaves the document empty with a one-line message. DocumentText does the
 * parsing and tidying; a second parse here serves only to word the error.
 */
#include "pitchnote/DocumentFile.h"

#include "pitchnote/DocumentText.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pitchnote {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Where and why the text is not XML, as "line N: why", for a message of one line.
QString whyNotXml(const QByteArray &text)
{
    // DocumentText::read() answers only true or false, so the same bytes are parsed again with the
    // same options to get the offset and the reason.
    pugi::xml_document probe;
    const pugi::xml_parse_result result = probe.load_buffer(
        text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_utf8);
    const qsizetype offset = std::clamp<qsizetype>(qsizetype(result.offset), 0, text.size());
    const qsizetype line = text.left(offset).count('\n') + 1;
    return QStringLiteral("line %1: %2").arg(line).arg(QString::fromUtf8(result.description()));
}

} // namespace

DocumentFile::Result DocumentFile::read(const QString &path)
{
    _document.reset();
    _error.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        // Sets the message without fail(), since a missing file has its own result and the
        // document is already empty.
        _error = QStringLiteral("cannot read ") + quoted(path) + QStringLiteral(": no such file");
        return Result::Missing;
    }
    if (info.isDir())
        return fail(QStringLiteral("cannot read ") + quoted(path)
                    + QStringLiteral(": it is a folder"));
    // A pipe or a device by that name could keep a read waiting for ever.
    if (!info.isFile())
        return fail(QStringLiteral("cannot read ") + quoted(path)
                    + QStringLiteral(": not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + quoted(path) + QStringLiteral(": ")
                    + file.errorString());
    const qint64 size = file.size();
    if (size > DocumentText::MAX_BYTES)
        return fail(quoted(path)
                    + QStringLiteral(" is larger than %1 MB: not a board document")
                          .arg(DocumentText::MAX_BYTES / (1024 * 1024)));
    // Never more than the size checked, even if the file grows meanwhile.
    QByteArray text(qsizetype(size), Qt::Uninitialized);
    const qint64 got = file.read(text.data(), size);
    if (got < 0)
        return fail(QStringLiteral("cannot read ") + quoted(path) + QStringLiteral(": ")
                    + file.errorString());
    // A file that shrank after the size check gives fewer bytes; the uninitialised rest must not
    // reach the parser.
    text.truncate(qsizetype(got));
    if (!DocumentText::read(text, _document))
        return fail(quoted(path) + QStringLiteral(" is not well-formed XML (") + whyNotXml(text)
                    + QLatin1Char(')'));
    if (!DocumentText::isBoardDocument(_document)) {
        // Copied before the reset, which frees the memory the name points into.
        const QString root = QString::fromUtf8(_document.document_element().name());
        _document.reset();
        return fail(quoted(path) + QStringLiteral(" is not a board document: its root element is ")
                    + quoted(root) + QStringLiteral(", not \"data\""));
    }
    return Result::Read;
}

DocumentFile::Result DocumentFile::fail(const QString &message)
{
    _document.reset();
    _error = message;
    return Result::Failed;
}

} // namespace pitchnote
