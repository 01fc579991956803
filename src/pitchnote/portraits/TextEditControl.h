#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace pitchnote::boards {
class Board;
}

namespace pitchnote::portraits {

// The editor over the screen for a caption's text or a player's number and name. Showing it
// fills it from the selected item; OK writes the item and tells the panels, cancel changes
// nothing. It closes itself and gives the keyboard back to the board.
class TextEditControl : public QWidget
{
    Q_OBJECT

public:
    inline static const QString MARKER_GROUP = QStringLiteral("markerGroup");
    inline static const QString TEXT_GROUP = QStringLiteral("textGroup");
    // Room left above the card, in pixels.
    static constexpr int CARD_TOP = 24;
    static constexpr int CARD_MARGIN = 16;
    static constexpr int CARD_MAX_WIDTH = 420;
    static constexpr int CARD_RADIUS = 16;
    // Text box heights, in lines of text.
    static constexpr int NUMBER_LINES = 1;
    static constexpr int NAME_LINES = 2;
    static constexpr int TEXT_LINES = 4;

    explicit TextEditControl(QWidget *parent = nullptr);

    // The card and its boxes are made when the editor first opens, or when asked for here.
    void ensureBuilt();

    void setBoard(boards::Board *board);
    // Closes the editor and changes nothing.
    void cancel();

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *buildMarkerGroup();
    QWidget *buildTextGroup();
    enum class Lines { One, Many };
    // Shown lines are how high the box is; a one-line box may wrap a long entry but never
    // holds a line break, and Return in it is OK.
    QPlainTextEdit *makeTextBox(const QString &name, int shownLines, Lines lines, QWidget *parent);
    static void keepOnOneLine(QPlainTextEdit *box);
    // Cancel and OK beside each other along the group's foot.
    void addButtons(QWidget *group, const QString &prefix, void (TextEditControl::*ok)());
    void fill();
    // Each text box as high as its lines in the font it is shown in.
    void fitBoxes();
    void focusFirstBox();
    // OK of whichever group is shown.
    void ok();
    void markerOk();
    void textOk();
    void announce();

    QPointer<boards::Board> _board;
    QWidget *_card = nullptr;
    QWidget *_markerGroup = nullptr;
    QWidget *_textGroup = nullptr;
    QPlainTextEdit *_numberText = nullptr;
    QPlainTextEdit *_nameText = nullptr;
    QPlainTextEdit *_text = nullptr;
};

} // namespace pitchnote::portraits
