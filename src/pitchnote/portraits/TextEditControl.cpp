#include "pitchnote/portraits/TextEditControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/events/BoardEvent.h"
#include "pitchnote/frames/IFrame.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace pitchnote::portraits {

namespace {

const QString NUMBER_KEY = QStringLiteral("number");
const QString NAME_KEY = QStringLiteral("playerName");
const QString TEXT_KEY = QStringLiteral("text");
// Name of the dynamic property that says how many lines a text box shows.
constexpr const char *LINES_PROPERTY = "lines";
// The card takes nearly all the width on a phone; the side spaces only centre it.
constexpr int CARD_STRETCH = 100;
// A touch target, also for a one-line box.
constexpr int MIN_BOX_HEIGHT = 44;
// Every way a text can break a line: typed, pasted from any system, or kept by the text box.
const QRegularExpression LINE_BREAKS(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));

// Pasted lines run on as words; breaks at either end go.
QString oneLine(const QString &text)
{
    return text.split(LINE_BREAKS, Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isType(const frames::IFrame *item, const QString &type)
{
    return item && item->frameType() == type;
}

} // namespace

TextEditControl::TextEditControl(QWidget *parent)
    : QWidget(parent)
{
    // The dim backdrop comes from the style sheet; the card is painted here.
    setAttribute(Qt::WA_StyledBackground);
}

void TextEditControl::ensureBuilt()
{
    if (_card)
        return;
    _card = new QWidget(this);
    _card->setObjectName(QStringLiteral("card"));
    _card->setMaximumWidth(CARD_MAX_WIDTH);
    // As high as its content: the space below the card stays free for a phone's keyboard.
    _card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *cardColumn = new QVBoxLayout(_card);
    cardColumn->setContentsMargins(CARD_MARGIN, CARD_MARGIN, CARD_MARGIN, CARD_MARGIN);
    cardColumn->setSpacing(0);
    _markerGroup = buildMarkerGroup();
    _textGroup = buildTextGroup();
    cardColumn->addWidget(_markerGroup);
    cardColumn->addWidget(_textGroup);
    _markerGroup->hide();
    _textGroup->hide();
    _card->hide();

    // Near the top, so that a phone's keyboard coming up from below leaves it in sight.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(CARD_MARGIN, CARD_TOP, CARD_MARGIN, CARD_MARGIN);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(_card, CARD_STRETCH);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
}

void TextEditControl::setBoard(boards::Board *board)
{
    _board = board;
}

QWidget *TextEditControl::buildMarkerGroup()
{
    QWidget *group = PanelSheet::group(MARKER_GROUP, _card);
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Number", "背番号")));
    _numberText = makeTextBox(QStringLiteral("numberText"), NUMBER_LINES, Lines::One, group);
    _numberText->setAccessibleName(Lang::text("Player number", "背番号"));
    column->addWidget(_numberText);
    column->addWidget(PanelSheet::heading(Lang::text("Name", "名前")));
    _nameText = makeTextBox(QStringLiteral("nameText"), NAME_LINES, Lines::One, group);
    _nameText->setAccessibleName(Lang::text("Player name", "選手名"));
    column->addWidget(_nameText);
    addButtons(group, QStringLiteral("marker"), &TextEditControl::markerOk);
    return group;
}

QWidget *TextEditControl::buildTextGroup()
{
    QWidget *group = PanelSheet::group(TEXT_GROUP, _card);
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Text", "テキスト")));
    _text = makeTextBox(QStringLiteral("text"), TEXT_LINES, Lines::Many, group);
    _text->setAccessibleName(Lang::text("Text", "テキスト"));
    column->addWidget(_text);
    addButtons(group, QStringLiteral("text"), &TextEditControl::textOk);
    return group;
}

QPlainTextEdit *TextEditControl::makeTextBox(const QString &name, int shownLines, Lines lines,
                                             QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setTabChangesFocus(true);
    box->setProperty(LINES_PROPERTY, shownLines);
    if (lines == Lines::One) {
        box->installEventFilter(this);
        // Whatever brings a break in (a paste, a drop, an input method) leaves one line.
        connect(box, &QPlainTextEdit::textChanged, this, [box] { keepOnOneLine(box); });
    }
    return box;
}

void TextEditControl::keepOnOneLine(QPlainTextEdit *box)
{
    const QString text = box->toPlainText();
    if (!text.contains(LINE_BREAKS))
        return;
    const qsizetype cursor = oneLine(text.left(box->textCursor().position())).size();
    // Changing the text again is safe: the second change finds no break.
    box->setPlainText(oneLine(text));
    QTextCursor at = box->textCursor();
    at.setPosition(int(std::min(cursor, qsizetype(box->document()->characterCount() - 1))));
    box->setTextCursor(at);
}

void TextEditControl::addButtons(QWidget *group, const QString &prefix,
                                 void (TextEditControl::*okSlot)())
{
    auto *row = new QHBoxLayout;
    row->setSpacing(PanelSheet::SPACING);
    auto *cancelButton = new QPushButton(Lang::text("Cancel", "キャンセル"), group);
    cancelButton->setObjectName(prefix + QStringLiteral("Cancel"));
    cancelButton->setAccessibleName(cancelButton->text());
    connect(cancelButton, &QPushButton::clicked, this, &TextEditControl::cancel);
    auto *okButton = new QPushButton(QStringLiteral("OK"), group);
    okButton->setObjectName(prefix + QStringLiteral("Ok"));
    okButton->setAccessibleName(QStringLiteral("OK"));
    okButton->setProperty("role", QStringLiteral("primary"));
    connect(okButton, &QPushButton::clicked, this, okSlot);
    row->addWidget(cancelButton, 1);
    row->addWidget(okButton, 1);
    PanelSheet::columnOf(group)->addSpacing(PanelSheet::SPACING);
    PanelSheet::columnOf(group)->addLayout(row);
}

void TextEditControl::setVisible(bool visible)
{
    if (visible) {
        ensureBuilt();
        fill();
        fitBoxes();
    }
    // Hiding would hand the focus on to the next control in the chain, the header's first
    // caption, and a click on OK leaves it on the screen; the coach was working on the board,
    // so the keyboard goes back there.
    const bool closing = !visible && isVisible();
    QWidget::setVisible(visible);
    if (visible)
        focusFirstBox();
    else if (closing && _board)
        _board->setFocus(Qt::OtherFocusReason);
}

void TextEditControl::fill()
{
    const frames::IFrame *item = _board ? _board->selectedFrame() : nullptr;
    // With nothing selected the editor opens as it was last left.
    if (!item)
        return;
    _markerGroup->hide();
    _textGroup->hide();
    if (isType(item, boards::Board::MARKER_ACTION)) {
        _numberText->setPlainText(item->getProperty(NUMBER_KEY).toString());
        _nameText->setPlainText(item->getProperty(NAME_KEY).toString());
        _markerGroup->show();
    } else if (isType(item, boards::Board::TEXT_ACTION)) {
        _text->setPlainText(item->getProperty(TEXT_KEY).toString());
        _textGroup->show();
    }
    _card->setVisible(!_markerGroup->isHidden() || !_textGroup->isHidden());
}

void TextEditControl::fitBoxes()
{
    // The style sheet's font is known only once the editor sits in the screen.
    for (QPlainTextEdit *box : { _numberText, _nameText, _text }) {
        box->ensurePolished();
        const QMargins margins = box->contentsMargins();
        // The style sheet's border and padding are the box's margins.
        const int chrome
            = margins.top() + margins.bottom() + int(2 * box->document()->documentMargin());
        const int lines = box->property(LINES_PROPERTY).toInt();
        box->setFixedHeight(
            std::max(MIN_BOX_HEIGHT, box->fontMetrics().lineSpacing() * lines + chrome));
    }
}

void TextEditControl::focusFirstBox()
{
    QPlainTextEdit *first = nullptr;
    if (!_markerGroup->isHidden())
        first = _numberText;
    else if (!_textGroup->isHidden())
        first = _text;
    if (!first)
        return;
    first->setFocus(Qt::OtherFocusReason);
    // Typing replaces what is there; a tap places the cursor for a small change.
    first->selectAll();
}

void TextEditControl::ok()
{
    if (!_card)
        cancel();
    else if (!_markerGroup->isHidden())
        markerOk();
    else if (!_textGroup->isHidden())
        textOk();
    else
        cancel();
}

void TextEditControl::markerOk()
{
    hide();
    frames::IFrame *item = _board ? _board->selectedFrame() : nullptr;
    if (!isType(item, boards::Board::MARKER_ACTION))
        return;
    item->setProperty(NUMBER_KEY, _numberText->toPlainText());
    item->setProperty(NAME_KEY, _nameText->toPlainText());
    announce();
}

void TextEditControl::textOk()
{
    hide();
    frames::IFrame *item = _board ? _board->selectedFrame() : nullptr;
    if (!isType(item, boards::Board::TEXT_ACTION))
        return;
    item->setProperty(TEXT_KEY, _text->toPlainText());
    announce();
}

void TextEditControl::cancel()
{
    hide();
}

void TextEditControl::announce()
{
    events::BoardEvent changed(events::BoardEvent::SET_PROPERTIES);
    _board->dispatchEvent(changed);
}

bool TextEditControl::eventFilter(QObject *watched, QEvent *event)
{
    // Only the one-line boxes are watched: Return there is OK, in any of its forms, and Tab
    // into one selects it, so that typing replaces the entry as in the first box.
    if (event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent *>(event))) {
        ok();
        return true;
    }
    auto *box = qobject_cast<QPlainTextEdit *>(watched);
    if (box && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            box->selectAll();
    }
    return QWidget::eventFilter(watched, event);
}

void TextEditControl::paintEvent(QPaintEvent *)
{
    if (!_card || _card->isHidden())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(dsp::PanelColors::choice().lighter(130), 1));
    painter.setBrush(dsp::PanelColors::sheet());
    painter.drawRoundedRect(QRectF(_card->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), CARD_RADIUS,
                            CARD_RADIUS);
}

void TextEditControl::keyPressEvent(QKeyEvent *event)
{
    // The text boxes leave these keys alone, so they reach the editor from any of its controls.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
    } else if (isEnter(event) && event->modifiers().testFlag(Qt::ControlModifier)) {
        ok();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TextEditControl::mouseReleaseEvent(QMouseEvent *event)
{
    // With nothing to edit there is no button; a tap on the backdrop is the way out. With a card
    // up, a stray tap beside it must not throw the typing away.
    if ((!_card || _card->isHidden()) && event->button() == Qt::LeftButton)
        cancel();
    QWidget::mouseReleaseEvent(event);
}

} // namespace pitchnote::portraits
