/*
 * Builds a crowded board as a heavy but repeatable load for measurements. Everything is computed
 * from loop indices, so two calls with the same stroke count feed the board the same input.
 * Markers, areas, lines and captions arrive as one XML text that the board loads; the free-hand
 * strokes are then made on that board by pointer gestures, through its normal input handling. The
 * board is validated and pending events are processed before it is handed over, and the caller
 * owns it. A QApplication must exist first, since the board is a widget.
 */
#pragma once

#include "PhoneBoard.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/frames/IFrame.h"

#include <QApplication>
#include <QString>

#include <pugixml.hpp>

#include <memory>

namespace pitchnote::bench {

using boards::Board;

inline QString point(int index, double x, double y)
{
    return QStringLiteral("<point index=\"%1\"><x>%2</x><y>%3</y></point>")
        .arg(index)
        .arg(x)
        .arg(y);
}

// 22 players, 30 lines and curves of every style and head, 10 areas and 10 captions.
inline QString busyDocument()
{
    static const char *styles[] = { "solid", "dotted", "jagged" };
    static const char *types[] = { "normal", "solid", "bar" };
    static const char *ends[] = { "none", "start", "end", "both" };
    QString text = QStringLiteral("<data>");
    // Six to a row, so index 21 lands in column 3 of row 3, at (450, 840). Each pair of indices
    // shares a number across the teams: 20 is home 11, 21 is away 11.
    for (int index = 0; index < 22; ++index) {
        text += QStringLiteral("<object type=\"marker\" x=\"%1\" y=\"%2\"><number>%3</number>"
                               "<name>Player</name><color>%4</color><team>%5</team>"
                               "<position>8</position></object>")
                    .arg(120 + (index % 6) * 110)
                    .arg(150 + (index / 6) * 230)
                    .arg(index / 2 + 1)
                    .arg(index % 2 ? 0x0000FF : 0xFF0000)
                    .arg(index % 2 ? "away" : "home");
    }
    for (int index = 0; index < 10; ++index) {
        static const char *kinds[] = { "rect", "circle", "polygon" };
        const double x = 60 + (index % 5) * 140;
        const double y = 200 + (index / 5) * 500;
        text += QStringLiteral("<object type=\"%1\" x=\"%2\" y=\"%3\"><color>%4</color><anchor>")
                    .arg(kinds[index % 3])
                    .arg(x)
                    .arg(y)
                    .arg(0xFFFF00);
        text += point(0, 0, 0) + point(1, 100, 0) + point(2, 100, 160) + point(3, 0, 160);
        text += QStringLiteral("</anchor></object>");
    }
    for (int index = 0; index < 30; ++index) {
        // The parity that picks a curve also limits its heads: even indices are lines with "none"
        // or "end", odd ones curves with "start" or "both". Line style and arrow type use the same
        // remainder, so "dotted" comes only with "solid".
        const bool curve = index % 2 == 1;
        const double x = 40 + (index % 6) * 125;
        const double y = 80 + (index / 6) * 210;
        text += QStringLiteral("<object type=\"%1\" x=\"%2\" y=\"%3\"><color>%4</color>"
                               "<lineStyle>%5</lineStyle><arrowType>%6</arrowType>"
                               "<arrowStyle>%7</arrowStyle><anchor>")
                    .arg(curve ? "curve" : "line")
                    .arg(x)
                    .arg(y)
                    .arg(0xFFFFFF)
                    .arg(styles[index % 3])
                    .arg(types[index % 3])
                    .arg(ends[index % 4]);
        text += curve ? point(0, 0, 0) + point(1, 40, 90) + point(2, 100, 150)
                      : point(0, 0, 0) + point(1, 100, 150) + point(2, 60, 60);
        text += QStringLiteral("</anchor></object>");
    }
    for (int index = 0; index < 10; ++index) {
        text += QStringLiteral("<object type=\"text\" x=\"%1\" y=\"%2\"><text>Press here %3"
                               "</text><color>%4</color></object>")
                    .arg(60 + (index % 2) * 380)
                    .arg(120 + index * 100)
                    .arg(index + 1)
                    .arg(0xFFFFFF);
    }
    return text + QStringLiteral("</data>");
}

// 200 finished strokes drawn with the free-hand tool, as a finger does.
inline void drawStrokes(Board &board, int count)
{
    board.changeAction(Board::FREE_ACTION);
    testing::BoardPointer finger = fingerOn(board);
    for (int index = 0; index < count; ++index) {
        const QPointF start(30 + (index % 20) * 37, 40 + (index / 20) * 110);
        sent(finger.press(start));
        // Set between the press and the first move, so the stroke has its colour and thickness
        // while it grows.
        if (frames::IFrame *stroke = board.selectedFrame()) {
            stroke->setProperty(QStringLiteral("color"), index % 7 == 0 ? 1 : 0x000000);
            stroke->setProperty(QStringLiteral("thickness"), 5);
        }
        // Odd steps are pulled up by 6, which makes a zigzag: (4, 3), (8, 18), (12, 21). Step 8
        // reaches (32, 72), exactly where the release follows.
        for (int step = 1; step <= 8; ++step) {
            sent(finger.move(start + QPointF(step * 4, step * 9 - (step % 2) * 6)));
        }
        sent(finger.release(start + QPointF(32, 72)));
    }
    board.changeAction(Board::MOVE_ACTION);
}

inline std::unique_ptr<Board> busyBoard(int strokes = 200)
{
    auto board = phoneBoard();
    pugi::xml_document document;
    // pugixml parses its own copy of the string, so the temporary UTF-8 bytes may go when this
    // statement ends.
    document.load_string(busyDocument().toUtf8().constData());
    board->setData(document);
    drawStrokes(*board, strokes);
    board->validateNow();
    QApplication::processEvents();
    return board;
}

} // namespace pitchnote::bench
