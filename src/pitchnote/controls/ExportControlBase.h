#pragma once

#include <QPointer>
#include <QWidget>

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

private:
    QPointer<boards::Board> _board;
};

} // namespace pitchnote::controls
