#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace pitchnote::portraits {

// The common frame of the full-screen share and import panels: a title over a scrolling page
// of numbered views, each a column of messages and inputs with its buttons at the foot.
class ViewSheet
{
public:
    static constexpr int MARGIN = 20;
    static constexpr int SPACING = 12;

    // How a button reads: the view's way forward, a way back or out, or a link to the service.
    enum class Role { Primary, Plain, Link };

    ViewSheet() = delete;

    // The panel's title and page; views are added to the returned layout.
    static QVBoxLayout *build(QWidget *panel, const QString &title);
    // View n, hidden until the panel shows it: its column takes messages and inputs; buttons
    // go beneath, after the room that is left.
    static QWidget *view(int n, QVBoxLayout *page);
    static QVBoxLayout *columnOf(QWidget *view);
    static QLabel *message(const QString &name, const QString &text, QWidget *view);
    // A small caption over an input.
    static QLabel *heading(const QString &text, QWidget *view);
    // Adds a button to the view's foot; the first button of a view opens the foot.
    static QPushButton *button(const QString &name, const QString &caption, Role role,
                               QWidget *view);
    // A bar that runs while a request is out.
    static void busy(const QString &name, QWidget *view);

    // A button's member name: what it does and the number of its view, "close3".
    static QString buttonName(const char *what, int view);

    // Captions of the views' buttons.
    static QString closeCaption();
    static QString backCaption();
    static QString siteCaption();
    static QString savePictureCaption();
};

} // namespace pitchnote::portraits
