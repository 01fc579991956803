/*
 * Builds the text panel's two tabs, the caption and its colour, and links them to the text frame.
 * The caption is only displayed here: a tap on its group or a click on the button ends in
 * requestEdit(), which sends an event and changes no text itself. A colour choice is applied
 * directly through changeFrameProperty().
 */
#include "pitchnote/portraits/TextControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/portraits/Palette.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace pitchnote::portraits {

TextControl::TextControl(QWidget *parent)
    : FrameControl(parent)
{
}

void TextControl::build()
{
    dsp::TabMenu *tabs = nullptr;
    QVBoxLayout *page = PanelSheet::build(this, &tabs);

    _textGroup = PanelSheet::group(TEXT_GROUP);
    _textGroup->setCursor(Qt::PointingHandCursor);
    // Sends the group's events through eventFilter(), which makes its whole area a button.
    _textGroup->installEventFilter(this);
    QVBoxLayout *textColumn = PanelSheet::columnOf(_textGroup);
    textColumn->addWidget(PanelSheet::heading(Lang::text("Caption text", "表示する文字")));
    _text = new QLabel(Lang::text("Text", "テキスト"), _textGroup);
    _text->setObjectName(TEXT);
    _text->setWordWrap(true);
    _text->setTextFormat(Qt::PlainText);
    // A long word must not widen the panel beyond a phone's screen.
    _text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textColumn->addWidget(_text);
    // The visible way in, and the one the keyboard reaches.
    auto *edit = new QPushButton(Lang::text("Tap to edit", "タップして編集"), _textGroup);
    edit->setObjectName(QStringLiteral("textEdit"));
    edit->setAccessibleName(Lang::text("Edit text", "テキストを編集"));
    edit->setProperty("role", QStringLiteral("primary"));
    connect(edit, &QPushButton::clicked, this, &TextControl::requestEdit);
    textColumn->addWidget(edit);

    QWidget *colorGroup = PanelSheet::group(QStringLiteral("colorGroup"));
    QVBoxLayout *colorColumn = PanelSheet::columnOf(colorGroup);
    colorColumn->addWidget(PanelSheet::heading(Lang::text("Text colour", "文字の色")));
    _textColor = Palette::makeColourGroup(TEXT_COLOR, colorGroup);
    // Black reads on every field.
    _textColor->selectValue(Palette::BLACK);
    colorColumn->addWidget(_textColor);
    connect(_textColor, &dsp::ChoiceGroup::itemClick, this,
            [this] { changeFrameProperty(TEXT_COLOR, COLOR_KEY); });

    page->addWidget(_textGroup);
    page->addWidget(colorGroup);
    // Takes the height that is left, so that the group shown stays at the top.
    page->addStretch(1);
    tabs->addTab(Lang::text("Text", "テキスト"), _textGroup);
    tabs->addTab(Lang::text("Colour", "色"), colorGroup);
    initMenu();
}

QStringList TextControl::frames() const
{
    return { boards::Board::TEXT_ACTION };
}

// The property's name is ignored: text and colour are handled together whichever one is meant. A
// further property needs a line here and in setProperty().
void TextControl::getProperty(const QString &)
{
    getFrameText(_text, TEXT_KEY);
    getFrameProperty(_textColor, COLOR_KEY);
}

void TextControl::setProperty(const QString &)
{
    setFrameProperty(_text, TEXT_KEY);
    setFrameProperty(_textColor, COLOR_KEY);
}

// Taps on the labels arrive here too, because a plain QLabel passes mouse events on to its parent.
// The edit button keeps its own left clicks, so one click does not ask twice.
bool TextControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != _textGroup)
        return FrameControl::eventFilter(watched, event);
    // A tap anywhere on the group: its press is taken so that the release comes back here.
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A finger that slides off the group before lifting cancels the tap; the release is
        // consumed either way.
        if (mouse->button() == Qt::LeftButton
            && _textGroup->rect().contains(mouse->position().toPoint()))
            requestEdit();
        return true;
    }
    return FrameControl::eventFilter(watched, event);
}

void TextControl::requestEdit()
{
    events::ControlEvent edit(events::ControlEvent::TEXT_EDIT, true);
    dispatchEvent(edit);
}

} // namespace pitchnote::portraits
