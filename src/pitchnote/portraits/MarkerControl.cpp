/*
 * Builds the marker panel's four tabs and moves values between its controls and the selected
 * marker. One table pairs each control's name with the marker's own key, and reading, writing and
 * taps on a choice all look the key up there. A tap in a choice group writes that one property at
 * once, while number and name leave this panel through the text editor's event. The shape and
 * see-through buttons are drawn by callbacks that ask for the current colour and shape, so a
 * change to either has to end in refreshPieces().
 */
#include "pitchnote/portraits/MarkerControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/boards/Board.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/figures/Marker.h"
#include "pitchnote/portraits/Palette.h"
#include "pitchnote/portraits/PanelSheet.h"
#include "pitchnote/portraits/PieceGlyphs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <tuple>

namespace pitchnote::portraits {

namespace {

struct Property
{
    // A reference, so each entry must name a string that outlives the table. The class's static
    // constants do; a temporary would dangle.
    const QString &member;
    QString key;
};

// The marker's properties in the order they are read and written, each with its control.
const std::array<Property, 8> &properties()
{
    static const std::array<Property, 8> all { {
        { MarkerControl::MARKER_COLOR, QStringLiteral("color") },
        { MarkerControl::PIECE_TYPE, QStringLiteral("pieceType") },
        { MarkerControl::TRANSPARENT, QStringLiteral("transparent") },
        { MarkerControl::NUMBER_TEXT, QStringLiteral("number") },
        { MarkerControl::NAME_TEXT, QStringLiteral("playerName") },
        { MarkerControl::NAME_POSITION, QStringLiteral("position") },
        { MarkerControl::DISPLAY, QStringLiteral("display") },
        { MarkerControl::TEAM, QStringLiteral("team") },
    } };
    return all;
}

// Turns a control's name into the marker's key. The two can differ: "namePosition" gives
// "position" and "numberText" gives "number".
QString keyOf(const QString &member)
{
    for (const Property &property : properties()) {
        if (property.member == member)
            return property.key;
    }
    // A name outside the table yields an empty key, so a new group made with makeGroup needs its
    // entry above before its taps can name a property.
    return {};
}

struct Named
{
    // The value goes into the marker and picks the drawing; the two words are captions for
    // Lang::text to choose from.
    QString value;
    const char *english;
    const char *japanese;
};

// Every shape the piece drawing knows, one per distinct drawing ("triangle1" and "bar1" draw
// as "triangle" and "bar").
const std::array<Named, 11> &shapes()
{
    static const std::array<Named, 11> all { {
        { MarkerControl::COUNTER, "counter", "コマ" },
        { QStringLiteral("circle"), "ring", "リング" },
        { QStringLiteral("square"), "square", "四角" },
        { QStringLiteral("triangle"), "triangle", "三角" },
        { QStringLiteral("triangle2"), "upside-down triangle", "逆三角" },
        { QStringLiteral("lozenge"), "lozenge", "ひし形" },
        { QStringLiteral("star"), "star", "星" },
        { QStringLiteral("cross"), "cross", "バツ" },
        { QStringLiteral("bar"), "upright bars", "縦の二本線" },
        { QStringLiteral("bar2"), "level bars", "横の二本線" },
        { QStringLiteral("dot"), "dot", "点" },
    } };
    return all;
}

// The name places row by row from the top left, as the grid shows them.
const std::array<const char *, 9> PLACE_ENGLISH { "Name above left",   "Name above",
                                                  "Name above right",  "Name left",
                                                  "Name on the piece", "Name right",
                                                  "Name below left",   "Name below",
                                                  "Name below right" };
// Read with the same index as PLACE_ENGLISH, so both arrays must keep the same order.
const std::array<const char *, 9> PLACE_JAPANESE { "名前 左上", "名前 上",   "名前 右上",
                                                   "名前 左",   "名前 中央", "名前 右",
                                                   "名前 左下", "名前 下",   "名前 右下" };

// Hands the button back so that the call can stand inside addChoice(). Buttons drawn without a
// caption have their name only here, for screen readers and as a tooltip.
dsp::ChoiceButton *named(dsp::ChoiceButton *button, const QString &name)
{
    button->setAccessibleName(name);
    button->setToolTip(name);
    return button;
}

dsp::ChoiceButton *captioned(const QString &value, const QString &caption)
{
    return named(new dsp::ChoiceButton(value, caption, {}), caption);
}

} // namespace

MarkerControl::MarkerControl(QWidget *parent)
    : FrameControl(parent)
{
}

void MarkerControl::build()
{
    dsp::TabMenu *menu = nullptr;
    QVBoxLayout *page = PanelSheet::build(this, &menu);
    // A braced list is evaluated from left to right, so the colour group exists before
    // buildTypeGroup() makes drawings that call chosenColor(). Moving the shape tab first would
    // let them meet a null _markerColor.
    const QList<QPair<QString, QWidget *>> tabs {
        { Lang::text("Colour", "色"), buildColorGroup() },
        { Lang::text("Name", "番号・名前"), buildTextGroup() },
        { Lang::text("Shape", "形"), buildTypeGroup() },
        { Lang::text("Team", "チーム"), buildTeamGroup() },
    };
    for (const auto &[caption, group] : tabs) {
        page->addWidget(group);
        menu->addTab(caption, group);
    }
    // Takes the spare height, so the shown group stays at the top of the page.
    page->addStretch(1);
    initMenu();
}

dsp::ChoiceGroup *MarkerControl::makeGroup(const QString &name, int columns, QWidget *parent)
{
    auto *group = new dsp::ChoiceGroup(name, columns, parent);
    // The name is captured by value because the lambda runs long after the parameter is gone. A
    // tap in the team group calls changeFrameProperty("team", "team"), one in the name places
    // changeFrameProperty("namePosition", "position").
    connect(group, &dsp::ChoiceGroup::itemClick, this,
            [this, name] { changeFrameProperty(name, keyOf(name)); });
    return group;
}

QWidget *MarkerControl::buildColorGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("colorGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Player colour", "選手の色")));
    _markerColor = Palette::makeColourGroup(MARKER_COLOR, group);
    // This group comes filled from the palette instead of from makeGroup(), so its tap is
    // connected here. It also has to redraw the pieces, which are painted in the chosen colour.
    connect(_markerColor, &dsp::ChoiceGroup::itemClick, this, [this] {
        changeFrameProperty(MARKER_COLOR, keyOf(MARKER_COLOR));
        refreshPieces();
    });
    column->addWidget(_markerColor);
    return group;
}

QWidget *MarkerControl::buildTextGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("textGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);

    _textCard = new QWidget(group);
    _textCard->setObjectName(TEXT_CARD);
    _textCard->setCursor(Qt::PointingHandCursor);
    // Sends the card's mouse events through eventFilter(), which opens the editor.
    _textCard->installEventFilter(this);
    auto *card = new QGridLayout(_textCard);
    card->setContentsMargins(0, 0, 0, 0);
    card->setHorizontalSpacing(PanelSheet::MARGIN);
    card->setVerticalSpacing(PanelSheet::SPACING);
    // The texts take the spare width and the captions keep their own.
    card->setColumnStretch(1, 1);
    const QList<QPair<QString, QString>> texts {
        { NUMBER_TEXT, Lang::text("Number", "番号") },
        { NAME_TEXT, Lang::text("Name", "名前") },
    };
    int row = 0;
    for (const auto &[name, caption] : texts) {
        card->addWidget(PanelSheet::heading(caption, _textCard), row, 0, Qt::AlignVCenter);
        auto *text = new QLabel(_textCard);
        // The same name as in the property table, by which getProperty() asks for the control.
        text->setObjectName(name);
        // A name is shown as typed, never read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAccessibleName(caption);
        card->addWidget(text, row++, 1);
    }
    auto *edit = new QPushButton(Lang::text("Edit number and name", "番号と名前を編集"), _textCard);
    edit->setObjectName(QStringLiteral("textEditButton"));
    edit->setAccessibleName(edit->text());
    // Needed beside the card's event filter, because a press from the keyboard sends the card no
    // mouse release.
    connect(edit, &QPushButton::clicked, this, &MarkerControl::openEditor);
    // The loop has left row at 2, so the button lies under both texts and spans the two columns.
    card->addWidget(edit, row, 0, 1, 2);
    column->addWidget(_textCard);

    column->addWidget(PanelSheet::heading(Lang::text("Name place", "名前の位置")));
    auto *positionButtons = new QWidget(group);
    positionButtons->setObjectName(POSITION_BUTTONS);
    auto *centred = new QHBoxLayout(positionButtons);
    centred->setContentsMargins(0, 0, 0, 0);
    dsp::ChoiceGroup *places = makeGroup(NAME_POSITION, POSITION_COLUMNS, positionButtons);
    // The stored value is the index plus one, counted row by row: index 0 is value 1, above left,
    // and index 7 is value 8, below, which is START_POSITION. The drawing takes the same number as
    // the value.
    for (int place = 0; place < int(PLACE_ENGLISH.size()); ++place) {
        auto *button
            = new dsp::ChoiceButton(place + 1, QString(), PieceGlyphs::namePlace(place + 1));
        button->setMinimumHeight(POSITION_BUTTON_HEIGHT);
        places->addChoice(named(button, Lang::text(PLACE_ENGLISH[place], PLACE_JAPANESE[place])));
    }
    // Gives the group a choice before any marker has been read.
    places->selectValue(START_POSITION);
    // Three buttons of 64 and the two gaps between them. The fixed width keeps the places a
    // compact block, which the surrounding layout centres.
    places->setFixedWidth(POSITION_COLUMNS * POSITION_BUTTON_WIDTH
                          + (POSITION_COLUMNS - 1) * dsp::ChoiceGroup::SPACING);
    centred->addWidget(places, 0, Qt::AlignHCenter);
    column->addWidget(positionButtons);
    return group;
}

QWidget *MarkerControl::buildTypeGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("typeGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    // No headings: the tab names the shapes and the looks caption themselves, so both rows fit
    // the smallest sheet without scrolling.
    _pieceType = makeGroup(PIECE_TYPE, SHAPE_COLUMNS, group);
    // The space at the end belongs to the text, as the shape's word is joined on directly: "Shape
    // " and "ring" give "Shape ring".
    const QString shapeWord = Lang::text("Shape ", "形 ");
    for (const Named &shape : shapes()) {
        const QString type = shape.value;
        // The type is copied into the callback, but the colour is asked for on each call, so
        // refreshGlyph() can show a new colour without a new button.
        auto glyph = PieceGlyphs::piece([this, type] {
            return PieceGlyphs::Look { type, chosenColor() };
        });
        _pieceType->addChoice(named(new dsp::ChoiceButton(type, QString(), glyph),
                                    shapeWord + Lang::text(shape.english, shape.japanese)));
    }
    // The ball is one more value of the same property, which makes twelve buttons, two full rows
    // of SHAPE_COLUMNS. Its drawing is given no colour.
    _pieceType->addChoice(named(new dsp::ChoiceButton(BALL, QString(), PieceGlyphs::ball()),
                                Lang::text("Ball", "ボール")));
    // A second connection beside the one from makeGroup(). Qt calls slots in the order they were
    // connected, so the marker gets its new shape before the buttons are redrawn.
    connect(_pieceType, &dsp::ChoiceGroup::itemClick, this, &MarkerControl::refreshPieces);
    column->addWidget(_pieceType);

    _transparent = makeGroup(TRANSPARENT, PAIR_COLUMNS, group);
    // The see-through choices show the chosen shape; the ball is never see-through.
    auto look = [this] {
        // Read on each call, so both buttons follow the shape group: "star" draws two stars, while
        // "ball" draws the "piece" shape.
        const QString type = _pieceType->selectedValue().toString();
        return PieceGlyphs::Look { type == BALL ? COUNTER : type, chosenColor() };
    };
    // The opacity serves the button's drawing alone; the marker is given the "on" or "off" value.
    const QList<std::tuple<QString, QString, double>> looks {
        { OFF, Lang::text("Solid", "不透明"), 1.0 },
        { ON, Lang::text("See-through", "半透明"), figures::Marker::TRANSPARENT_ALPHA },
    };
    for (const auto &[value, caption, opacity] : looks) {
        auto *button = new dsp::ChoiceButton(value, caption, PieceGlyphs::piece(look, opacity));
        button->setCaptionBeside(true);
        _transparent->addChoice(named(button, caption));
    }
    // The pieces keep device-pixel pictures of their own, placed on the screen's grid.
    for (dsp::ChoiceGroup *pieces : { _pieceType, _transparent }) {
        for (dsp::ChoiceButton *button : pieces->choices())
            button->setGlyphKept(false);
    }
    column->addWidget(_transparent);
    return group;
}

QWidget *MarkerControl::buildTeamGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("teamGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Team", "チーム")));
    // Team and display need no member field, since the property table reaches them by name.
    dsp::ChoiceGroup *team = makeGroup(TEAM, PAIR_COLUMNS, group);
    team->addChoice(captioned(figures::Marker::HOME_TEAM, Lang::text("Home team", "ホーム")));
    team->addChoice(captioned(figures::Marker::AWAY_TEAM, Lang::text("Away team", "アウェイ")));
    column->addWidget(team);

    column->addWidget(PanelSheet::heading(Lang::text("On the board", "ボード上")));
    dsp::ChoiceGroup *display = makeGroup(DISPLAY, PAIR_COLUMNS, group);
    display->addChoice(captioned(ON, Lang::text("Shown", "表示")));
    display->addChoice(captioned(OFF, Lang::text("Hidden", "非表示")));
    column->addWidget(display);
    return group;
}

QStringList MarkerControl::frames() const
{
    return { boards::Board::MARKER_ACTION };
}

// The argument is ignored and all eight properties are read again, whichever one changed.
void MarkerControl::getProperty(const QString &)
{
    for (const Property &property : properties()) {
        QWidget *control = member(property.member);
        // Number and name are shown in labels, which take text; the other controls take a selected
        // value.
        if (qobject_cast<QLabel *>(control))
            getFrameText(control, property.key);
        else
            getFrameProperty(control, property.key);
    }
    // The marker just read may have another colour or shape than the buttons were drawn with.
    refreshPieces();
}

// Writes all eight values whichever type is named, the two texts included. No control changes
// here, so nothing is redrawn.
void MarkerControl::setProperty(const QString &)
{
    for (const Property &property : properties())
        setFrameProperty(member(property.member), property.key);
}

bool MarkerControl::eventFilter(QObject *watched, QEvent *event)
{
    // The labels take no clicks, so a tap anywhere on the card arrives here.
    if (watched == _textCard && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Sliding off the card before letting go cancels the tap. The position is in the card's
        // own coordinates, as the card is the watched widget, so it compares directly with rect().
        if (mouse->button() == Qt::LeftButton
            && _textCard->rect().contains(mouse->position().toPoint())) {
            openEditor();
            return true;
        }
    }
    // Whatever is not a tap on the card goes on to the base class, which may filter events of its
    // own.
    return FrameControl::eventFilter(watched, event);
}

void MarkerControl::openEditor()
{
    // The panel only announces the wish to edit. The event lives on the stack, so a listener must
    // not keep its address.
    events::ControlEvent event(events::ControlEvent::TEXT_EDIT, true);
    dispatchEvent(event);
}

quint32 MarkerControl::chosenColor() const
{
    // With nothing selected the empty value converts to 0.
    return _markerColor->selectedValue().toUInt();
}

void MarkerControl::refreshPieces()
{
    // Both groups are redrawn because the see-through buttons show the chosen shape as well as the
    // colour. The two pointers start as null, so this must not run before buildTypeGroup().
    for (dsp::ChoiceGroup *group : { _pieceType, _transparent }) {
        for (dsp::ChoiceButton *button : group->choices())
            button->refreshGlyph();
    }
}

} // namespace pitchnote::portraits
