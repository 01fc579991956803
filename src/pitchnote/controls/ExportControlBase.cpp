/*
 * Switches between numbered child widgets and lends a share's title and comment to the board while
 * the share is under way. shareSent saves the board's own fields in _keptBeforeShare;
 * shareAnswered restores them or adds the number, then empties that slot.
 */
#include "pitchnote/controls/ExportControlBase.h"

#include "pitchnote/Config.h"
#include "pitchnote/boards/Board.h"

#include <QDesktopServices>
#include <QUrl>

namespace pitchnote::controls {

ExportControlBase::ExportControlBase(QWidget *parent)
    : QWidget(parent)
{
}

void ExportControlBase::setBoard(boards::Board *board)
{
    _board = board;
}

boards::Board *ExportControlBase::board() const
{
    return _board;
}

void ExportControlBase::checkSite()
{
    QDesktopServices::openUrl(QUrl(Config::url()));
}

void ExportControlBase::changeView(int n)
{
    // A number without a widget yields null and is skipped, so a panel may have fewer views or
    // gaps in its numbering.
    for (int k = 1; k <= MAX_VIEWS; ++k) {
        if (QWidget *group = view(k))
            group->hide();
    }
    if (QWidget *group = view(n))
        group->show();
}

void ExportControlBase::shareSent(const QString &title, const QString &comment)
{
    if (!_board)
        return;
    _keptBeforeShare = _board->shareFields();
    _board->setShareFields(models::ShareFields::cleaned(title, comment, QString()));
}

void ExportControlBase::shareAnswered(const QString &number)
{
    if (!_keptBeforeShare || !_board)
        return;
    const models::ShareFields &sent = _board->shareFields();
    _board->setShareFields(number.isEmpty()
                               ? *_keptBeforeShare
                               : models::ShareFields::cleaned(sent.title, sent.comment, number));
    _keptBeforeShare.reset();
}

void ExportControlBase::shareDropped()
{
    // Once an answer has emptied the slot this does nothing, so closing after a successful share
    // keeps the numbered fields.
    shareAnswered(QString());
}

QWidget *ExportControlBase::view(int n) const
{
    return findChild<QWidget *>(VIEW_PREFIX + QString::number(n));
}

} // namespace pitchnote::controls
