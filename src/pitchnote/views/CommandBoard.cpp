/*
 * Sets up a board that works without a window and hands it a field, a model or a document to lay
 * out. The constructor fixes the display limits and the starting field, and the later calls
 * replace what the board holds. The constructor, showField and load finish with validateNow, so
 * the board is validated before control returns.
 */
#include "pitchnote/views/CommandBoard.h"

#include "pitchnote/controls/FieldControlBase.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/views/HomeView.h"

namespace pitchnote::views {

namespace {

// What the home screen's default window leaves to the board between its header and footer.
constexpr int DISPLAY_WIDTH = HomeView::DEFAULT_WIDTH;
constexpr int DISPLAY_HEIGHT
    = HomeView::DEFAULT_HEIGHT - HomeView::HEADER_HEIGHT - HomeView::FOOTER_HEIGHT;

} // namespace

const QStringList &CommandBoard::teams()
{
    static const QStringList names { figures::Marker::HOME_TEAM, figures::Marker::AWAY_TEAM };
    return names;
}

// Used by both read and the constructor, so a document without a field and a fresh board agree on
// it.
models::BoardModel::Field CommandBoard::startField()
{
    return { controls::FieldControlBase::START_FIELD, controls::FieldControlBase::START_LAYOUT,
             controls::FieldControlBase::START_SIZE };
}

models::BoardModel CommandBoard::read(const pugi::xml_document &document)
{
    return models::BoardModel::fromDocument(document, startField());
}

CommandBoard::CommandBoard()
{
    _board.setDisplayMaxWidth(DISPLAY_WIDTH);
    _board.setDisplayMaxHeight(DISPLAY_HEIGHT);
    // A document without a field keeps the board's: the one the app starts with.
    const models::BoardModel::Field start = startField();
    _board.changeField(start.name, start.layout, start.size);
    _board.setFontFamily(controls::FieldControlBase::START_FONT_FAMILY);
    _board.validateNow();
}

void CommandBoard::showField(const QString &name, const QString &layout, const QString &size)
{
    _board.changeField(name, layout, size);
    _board.validateNow();
}

void CommandBoard::load(const models::BoardModel &model)
{
    _board.setModel(model);
    _board.validateNow();
}

void CommandBoard::load(const pugi::xml_document &document)
{
    // Goes through the model, so a document and a ready model end in the same setModel call.
    load(read(document));
}

QSize CommandBoard::pictureSize() const
{
    return QSize(_board.imageWidth(), _board.imageHeight());
}

} // namespace pitchnote::views
