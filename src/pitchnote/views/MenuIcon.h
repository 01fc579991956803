#pragma once

#include <QColor>
#include <QIcon>

class QPainter;

namespace pitchnote::views {

// Line icons of the footer entries, drawn in code so that they need no image files.
class MenuIcon
{
public:
    MenuIcon() = delete;

    enum Shape { Home, Item, Edit, Team, File };

    static constexpr int SIZE = 26;

    // The icon in two colours: plain, and selected for a checked entry.
    static QIcon make(Shape shape, const QColor &normal, const QColor &selected);

private:
    static QPixmap draw(Shape shape, const QColor &color);
    static void drawHome(QPainter &painter);
    static void drawItem(QPainter &painter);
    static void drawEdit(QPainter &painter);
    static void drawTeam(QPainter &painter);
    static void drawFile(QPainter &painter);
};

} // namespace pitchnote::views
