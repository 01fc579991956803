#pragma once

#include "service/BoardRecord.h"
#include "service/DatabaseLocation.h"
#include "service/DocumentCache.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace pitchnote::service {

// A board as it is shared: the four texts and the document, byte for byte.
struct NewBoard
{
    QString title;
    QString comment;
    QString name;
    QString website;
    QByteArray document;
    int steps = 1;
};

// What an attach finds: the board, what it has already and how many steps it has.
struct AttachState
{
    bool hasPicture = false;
    bool hasAnimation = false;
    int steps = 1;
};

// A lookup's outcome. failed says the database did not answer, which is not "no such board".
template<typename T> struct Lookup
{
    bool failed = false;
    std::optional<T> value;
};

// The shared boards and their pictures in SQLite or PostgreSQL. Safe to call from any number of
// threads at once: each thread works through its own connection (a QSqlDatabase belongs to the
// thread that opened it) with its own prepared statements. Every value travels as a bound value.
// A connection that breaks is opened again and the work done once more (an add whose commit was
// cut off only when its row is not there), so a database restart costs no answer.
class BoardStore
{
public:
    enum class Attach { Stored, UnknownBoard, AlreadyKept, Failed };

    explicit BoardStore(DatabaseLocation location);
    ~BoardStore();
    BoardStore(const BoardStore &) = delete;
    BoardStore &operator=(const BoardStore &) = delete;

    // Opens the database once and creates what is missing. False, with the reason, when the
    // database cannot be used; the service does not start then.
    bool prepare(QString &error);

    // The new board's number, or nothing when it could not be stored. Numbers are unique and
    // increase from 1; a failed add may leave a gap.
    std::optional<qint64> add(const NewBoard &board);
    // A picture is kept only for a board that has none: nobody replaces another's picture.
    Attach attachPicture(qint64 number, const QByteArray &png);
    // The same for a play's animation.
    Attach attachAnimation(qint64 number, const QByteArray &gif);

    Lookup<QByteArray> document(qint64 number);
    // A document already in memory; nothing when it would take the database.
    std::optional<QByteArray> keptDocument(qint64 number) const;
    Lookup<QByteArray> picture(qint64 number);
    Lookup<QByteArray> animation(qint64 number);
    Lookup<BoardRecord> record(qint64 number);
    // Whether the board has its picture; no value for an unknown board.
    Lookup<bool> hasPicture(qint64 number);
    // No value for an unknown board.
    Lookup<AttachState> attachState(qint64 number);
    // Newest first: from the newest, or from the first board older or newer than a number.
    Lookup<QList<BoardRecord>> newest(qint64 offset, int limit);
    Lookup<QList<BoardRecord>> olderThan(qint64 number, int limit);
    Lookup<QList<BoardRecord>> newerThan(qint64 number, int limit);
    Lookup<qint64> count();

    // Statements that failed since the start, for the metrics.
    static unsigned long long errorCount();

    // Closes the calling thread's connection; a worker thread calls it before it ends.
    void releaseThreadConnection();

private:
    class Statement;

    bool openConnection(const QString &name, QString &error) const;
    Statement statement(const QString &sql);
    // committing is the new board's number once its commit was asked for, else 0.
    std::optional<qint64> addOnce(const NewBoard &board, qint64 &committing);
    Lookup<QByteArray> bytes(const QString &sql, qint64 number);
    Attach attach(const QString &sql, qint64 number, const QByteArray &bytes, bool animation);
    // Columns and counts a database made by an older service lacks.
    static bool migrate(QSqlDatabase &database, bool sqlite, QString &error);
    Lookup<QList<BoardRecord>> records(const QString &sql, qint64 from, int limit);
    std::unique_lock<std::mutex> writeTurn();
    // SQLite's log is folded into the database by one thread of its own, so that no add pays
    // for it in its answer time.
    void startCheckpoints();
    void stopCheckpoints();
    void runCheckpoints();

    const DatabaseLocation _location;
    DocumentCache _documents;
    // SQLite lets one connection write at a time and makes the others retry with growing
    // sleeps; taking turns here instead keeps every write quick.
    std::mutex _sqliteWrites;
    std::thread _checkpointer;
    std::mutex _checkpointLock;
    std::condition_variable _checkpointWake;
    bool _stopping = false;
};

} // namespace pitchnote::service
