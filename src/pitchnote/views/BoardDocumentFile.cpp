/*
 * Loads a board document in stages: path checks, a size-limited read, XML parsing and a check of
 * the root element. The first stage that fails stores a one-line message through fail() and ends
 * the read, so document() is meant for use only after read() returned true.
 */
#include "pitchnote/views/BoardDocumentFile.h"

#include "pitchnote/DocumentText.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pitchnote::views {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Where and why the text is not XML, as "line N: why", for a message of one line.
QString whyNotXml(const QByteArray &text)
{
    // Parses the text a second time, only to learn the position and reason of the error; the probe
    // is then dropped.
    pugi::xml_document probe;
    const pugi::xml_parse_result result = probe.load_buffer(
        text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_utf8);
    const qsizetype offset = std::clamp<qsizetype>(qsizetype(result.offset), 0, text.size());
    const qsizetype line = text.left(offset).count('\n') + 1;
    return QStringLiteral("line %1: %2").arg(line).arg(QString::fromUtf8(result.description()));
}

} // namespace

bool BoardDocumentFile::read(const QString &path)
{
    // Clears what an earlier call left, so one object can read several files in turn.
    _document.reset();
    _error.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("cannot read ") + quoted(path)
                    + QStringLiteral(": no such file"));
    if (info.isDir())
        return fail(QStringLiteral("cannot read ") + quoted(path)
                    + QStringLiteral(": it is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + quoted(path) + QStringLiteral(": ")
                    + file.errorString());
    // One byte beyond the limit tells a text that is too large without reading all of it.
    const QByteArray text = file.read(DocumentText::MAX_BYTES + 1);
    // A failed read can return empty or partial data, so the error is tested before the bytes are
    // judged by size or content.
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot read ") + quoted(path) + QStringLiteral(": ")
                    + file.errorString());
    if (text.size() > DocumentText::MAX_BYTES)
        return fail(quoted(path)
                    + QStringLiteral(" is larger than %1 MB: not a board document")
                          .arg(DocumentText::MAX_BYTES / (1024 * 1024)));
    if (!DocumentText::read(text, _document))
        return fail(quoted(path) + QStringLiteral(" is not well-formed XML (") + whyNotXml(text)
                    + QLatin1Char(')'));
    if (!DocumentText::isBoardDocument(_document)) {
        // Copied before the reset, which frees the memory that the element's name points into.
        const QString root = QString::fromUtf8(_document.document_element().name());
        _document.reset();
        return fail(quoted(path) + QStringLiteral(" is not a board document: its root element is ")
                    + quoted(root) + QStringLiteral(", not \"data\""));
    }
    return true;
}

// Returns false so that a check can store its message and leave read() in one statement.
bool BoardDocumentFile::fail(const QString &message)
{
    _error = message;
    return false;
}

} // namespace pitchnote::views
