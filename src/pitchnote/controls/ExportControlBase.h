#pragma once

#include "pitchnote/models/ShareFields.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::controls {

// The frame of the share and import panels: a full-screen plain container of numbered views,
// the members "group1" to "group10", one shown at a time. Each panel closes itself.
class ExportControlBase : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MAX_VIEWS = 10;
    inline static const QString VIEW_PREFIX = QStringLiteral("group");

    explicit ExportControlBase(QWidget *parent = nullptr);

    virtual void setBoard(boards::Board *board);

    // Closes the panel by its own close, as its buttons do; the desktop's Escape uses it.
    virtual void _cancel() = 0;

protected:
    boards::Board *board() const;
    // Opens the service's page in the system's browser; the view stays.
    void checkSite();
    // Hides every view the panel has, then shows view n.
    virtual void changeView(int n);
    QWidget *view(int n) const;

    // A share's title and comment are the board's while it is sent, so its document carries
    // them, and the number joins them once the service gives one. A share that fails, or is
    // closed before its answer, gives the board back what it kept before.
    void shareSent(const QString &title, const QString &comment);
    // An empty number is a failure.
    void shareAnswered(const QString &number);
    void shareDropped();

private:
    QPointer<boards::Board> _board;
    std::optional<models::ShareFields> _keptBeforeShare;
};

} // namespace pitchnote::controls
