#include "pitchnote/views/WorkingBoard.h"

#include "pitchnote/DocumentFile.h"
#include "pitchnote/DocumentText.h"
#include "pitchnote/StorageFile.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/boards/Layer.h"
#include "pitchnote/events/BoardEvent.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace pitchnote::views {

namespace {

const QString DAMAGED_SUFFIX = QStringLiteral(".damaged-");
const QString DAMAGED_TIME = QStringLiteral("yyyyMMdd-HHmmss-zzz");

} // namespace

WorkingBoard::WorkingBoard(boards::Board *board, QObject *parent)
    : QObject(parent)
    , _board(board)
{
    _timer.setSingleShot(true);
    _timer.setInterval(KEEP_DELAY_MS);
    connect(&_timer, &QTimer::timeout, this, &WorkingBoard::delayEnded);
    if (!_board)
        return;
    restore();
    // Only now: bringing the board back is no step of the coach's.
    _listener = _board->addEventListener(events::BoardEvent::DOCUMENT_CHANGE,
                                         [this](events::Event &) { stepRecorded(); });
}

WorkingBoard::~WorkingBoard()
{
    if (_timer.isActive())
        keepNow();
    if (_board)
        _board->removeEventListener(events::BoardEvent::DOCUMENT_CHANGE, _listener);
}

QString WorkingBoard::path()
{
    return StorageFile::pathOf(FILE_NAME);
}

void WorkingBoard::restore()
{
    DocumentFile file;
    switch (file.read(path())) {
    case DocumentFile::Result::Missing:
        return;
    case DocumentFile::Result::Failed:
        setAside(file.error());
        return;
    case DocumentFile::Result::Read:
        _board->setData(file.document());
        return;
    }
}

void WorkingBoard::setAside(const QString &why)
{
    // Renamed, never deleted: it may still hold a coach's evening that someone can rescue.
    const QString aside
        = path() + DAMAGED_SUFFIX + QDateTime::currentDateTime().toString(DAMAGED_TIME);
    QFile file(path());
    if (!file.rename(aside)) {
        qWarning("cannot restore the working board: %s; it cannot be set aside: %s",
                 qUtf8Printable(why), qUtf8Printable(file.errorString()));
        return;
    }
    qWarning("cannot restore the working board: %s; set aside as %s", qUtf8Printable(why),
             qUtf8Printable(QDir::toNativeSeparators(aside)));
}

void WorkingBoard::stepRecorded()
{
    if (_timer.isActive())
        return;
    _waiting.start();
    _timer.start();
}

void WorkingBoard::delayEnded()
{
    if (_board && _board->layer()->touchHeld() && !_waiting.hasExpired(KEEP_LATEST_MS)) {
        _timer.start();
        return;
    }
    keepNow();
}

void WorkingBoard::keepNow()
{
    _timer.stop();
    if (!_board)
        return;
    // Not getData: committing the selection's pending edit would make a step behind the coach.
    const QByteArray text = DocumentText::write(*_board->currentData());
    if (text == _kept)
        return;
    StorageFile file(FILE_NAME);
    if (!file.write([&text] { return text; })) {
        if (!_failing)
            qWarning("%s", qUtf8Printable(file.error()));
        _failing = true;
        return;
    }
    _failing = false;
    _kept = text;
}

} // namespace pitchnote::views
