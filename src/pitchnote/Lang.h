#pragma once

#include <QString>

namespace pitchnote {

// Message texts of the share and import panels and the captions of the home screen; each read
// follows Config::lang().
class Lang
{
public:
    Lang() = delete;

    static QString shareExp();
    static QString shareCheck();
    static QString shareInfo();
    static QString imageSize();
    static QString importNumber();
    static QString importTeam();
    static QString nowProcessing();
    static QString noData();
    static QString error();
    static QString complete();
    static QString sorry();

    static QString headerShare();
    static QString headerImport();
    static QString headerUndo();
    static QString headerRedo();
    static QString headerRemove();

    static QString footerHome();
    static QString footerItem();
    static QString footerEdit();
    static QString footerTeam();
    static QString footerFile();

    // The hint on the wall, which closes whatever is open over the board.
    static QString wallClose();

    // What the edit panel says while no item's panel is shown.
    static QString editHint();

    // What assistive tools hear of the board: its name, and a step's verb before the item's
    // words ("Placed: Home player 7, Kenji, left wing, own half").
    static QString boardName();
    static QString itemPlaced();
    static QString itemMoved();
    static QString itemRemoved();
    static QString itemChanged();
    static QString stepUndone();
    static QString stepRedone();

    // A caption of the panels in the language of the moment.
    static QString text(const char *english, const char *japanese);
};

} // namespace pitchnote
