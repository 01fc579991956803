#pragma once

#include "pitchnote/boards/Board.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace pitchnote::views {

// The board of the command-line tools, never shown: laid out as in the home screen's default
// window, so that items keep their usual size, on the field and face the app starts with.
class CommandBoard
{
public:
    // The two teams a marker can join.
    static const QStringList &teams();
    // The field the app starts with: what a document without its own is read on.
    static models::BoardModel::Field startField();
    // A document read without a scene, as the board would take it.
    static models::BoardModel read(const pugi::xml_document &document);

    CommandBoard();

    boards::Board &board() { return _board; }

    // An empty board on a field.
    void showField(const QString &name, const QString &layout, const QString &size);
    // The model's field and items; a document's, as the board takes a loaded or shared one.
    void load(const models::BoardModel &model);
    void load(const pugi::xml_document &document);

    // The board's picture at scale 1: its size less the bleed.
    QSize pictureSize() const;

private:
    boards::Board _board;
};

} // namespace pitchnote::views
