#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::views {

// The board as the coach left it, in the storage folder: brought back at start and written a
// moment after every step, so that closing the app, or losing it, loses nothing. The history
// is not kept.
class WorkingBoard : public QObject
{
    Q_OBJECT

public:
    inline static const QString FILE_NAME = QStringLiteral("working.xml");
    // Steps closer together than this share one write.
    static constexpr int KEEP_DELAY_MS = 150;
    // A gesture under way puts the write off, so that it never lands in the gesture's path,
    // but never longer than this after the step.
    static constexpr int KEEP_LATEST_MS = 700;

    // Brings back the kept board, field, size and layout included, over what the board shows:
    // call it once the panels have set the board's start values. A file that holds no board
    // document is set aside under a new name, with one line in the log, and the board stays
    // as it is.
    explicit WorkingBoard(boards::Board *board, QObject *parent = nullptr);
    // Writes a step that is still waiting.
    ~WorkingBoard() override;

    static QString path();

    // Writes a waiting step at once.
    void keepNow();

private:
    void restore();
    void setAside(const QString &why);
    void stepRecorded();
    void delayEnded();

    QPointer<boards::Board> _board;
    int _listener = -1;
    QTimer _timer;
    QElapsedTimer _waiting;
    // What the file holds: a step that leaves the document as it was writes nothing.
    QByteArray _kept;
    // A folder that refuses every write is told once, not at every step.
    bool _failing = false;
};

} // namespace pitchnote::views
