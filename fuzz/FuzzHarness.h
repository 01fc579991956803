#pragma once

#include "pitchnote/views/CommandBoard.h"

#include <QByteArray>
#include <QByteArrayView>

// What every fuzz target shares: the widget application, the one board that every input goes
// through (as the app keeps one board for every document it loads), a home folder of its own
// for slot files, and the checks on what the board writes. A failed check aborts, so that
// libFuzzer keeps the input.
namespace pitchnote::fuzz {

// Starts the application once, offscreen, with a fresh home folder removed at exit.
void start(const char *name);
views::CommandBoard &board();

// Every input begins on the same board: the app's first field with players of both teams, a
// ball and a line, and no history, so that each finding reproduces on its own and a board
// "left as it was" is seen to be.
void startOver();
// The board's document text, as a save writes it.
QByteArray written();
int historySteps();
// Whether the text is a board document, as every reader decides it.
bool isBoardDocument(QByteArrayView text);

void expectSame(const char *what, const QByteArray &expected, const QByteArray &seen);
// What the board writes loads back to the same text.
void expectRoundTrip();
// A change that recorded one step is undone back to before and redone back to what it made; one
// that recorded nothing changed nothing.
void expectUndoable(const char *what, const QByteArray &before, int stepsBefore);

} // namespace pitchnote::fuzz
