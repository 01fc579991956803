/*
 * Builds the field panel as four tabs: the field, its direction and the part shown, the font face,
 * and the board's files. Each tab's content is a separate group widget, made by its own method,
 * added to one shared page and then paired with a tab. A click in a choice group only calls the
 * matching change method, so no selection is kept here. The board and the session sheet writer may
 * arrive before or after the groups are built, so both are handed on to the file control by two
 * routes.
 */
#include "pitchnote/portraits/FieldControl.h"

#include "pitchnote/Lang.h"
#include "pitchnote/Util.h"
#include "pitchnote/boards/FieldLayer.h"
#include "pitchnote/dsp/ChoiceButton.h"
#include "pitchnote/dsp/ChoiceGroup.h"
#include "pitchnote/dsp/TabMenu.h"
#include "pitchnote/portraits/FieldGlyphs.h"
#include "pitchnote/portraits/FileControl.h"
#include "pitchnote/portraits/PanelSheet.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <array>
#include <functional>

namespace pitchnote::portraits {

namespace {

// Runs its work once, as the watched widget first shows.
class FirstShow : public QObject
{
public:
    // The watched widget becomes the parent, so this object needs no other owner and goes with the
    // widget if it never shows.
    FirstShow(QWidget *watched, std::function<void()> work)
        : QObject(watched)
        , _work(std::move(work))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // The filter comes off before the work runs, so a further show event caused by the
            // work cannot start it twice.
            watched->removeEventFilter(this);
            _work();
            // Deletion waits for the event loop because this object is still inside its own event
            // handler.
            deleteLater();
        }
        // The event is only observed: returning false lets the widget handle its show as usual.
        return false;
    }

private:
    std::function<void()> _work;
};

} // namespace

namespace {

using boards::FieldLayer;

struct Choice
{
    // Held by reference, so the string must live at least as long as the list of choices. The
    // named constants do; a temporary would not.
    const QString &value;
    const char *english;
    const char *japanese;
};

// The sizes and layouts a coach picks from; the fields also read the older aliases "half" and
// "horizontal" from documents, which mean the same as "half-top" and "right".
const QString FULL = QStringLiteral("full");
const QString HALF_TOP = QStringLiteral("half-top");
const QString HALF_MIDDLE = QStringLiteral("half-middle");
const QString HALF_BOTTOM = QStringLiteral("half-bottom");
const QString ATTACKING_THIRD = QStringLiteral("attacking-third");
const QString MIDDLE_THIRD = QStringLiteral("middle-third");
const QString DEFENSIVE_THIRD = QStringLiteral("defensive-third");
const QString VERTICAL = QStringLiteral("vertical");
const QString RIGHT = QStringLiteral("right");
const QString LEFT = QStringLiteral("left");

// Adds one button per choice, in list order. The glyph argument is a factory: it is called here
// once per value, and the drawing function it returns is handed to the button. Captions are
// resolved to a language at this moment, and the same text serves as the accessible name.
dsp::ChoiceGroup *makeGroup(const QString &name, int columns, QWidget *parent,
                            const QList<Choice> &choices,
                            const std::function<dsp::ChoiceButton::Glyph(const QString &)> &glyph,
                            bool captionBeside)
{
    auto *group = new dsp::ChoiceGroup(name, columns, parent);
    for (const Choice &choice : choices) {
        const QString caption = Lang::text(choice.english, choice.japanese);
        auto *button
            = group->addChoice(new dsp::ChoiceButton(choice.value, caption, glyph(choice.value)));
        button->setCaptionBeside(captionBeside);
        button->setAccessibleName(caption);
    }
    return group;
}

} // namespace

FieldControl::FieldControl(QWidget *parent)
    : FieldControlBase(parent)
{
}

// PanelSheet::build() returns the page and hands back the tab menu through its second argument,
// which is used straight away. The groups are added to the page in the same order as the tabs, and
// each tab is given the group it stands for. A new tab therefore needs both steps.
void FieldControl::build()
{
    dsp::TabMenu *tabs = nullptr;
    QVBoxLayout *page = PanelSheet::build(this, &tabs);
    tabs->setObjectName(MENU);
    QWidget *fieldGroup = buildFieldGroup();
    QWidget *layoutGroup = buildLayoutGroup();
    QWidget *fontGroup = buildFontGroup();
    QWidget *dataGroup = buildDataGroup();
    for (QWidget *group : { fieldGroup, layoutGroup, fontGroup, dataGroup })
        page->addWidget(group);
    // Takes up the spare height below the groups, so they stay at the top of the page.
    page->addStretch(1);
    tabs->addTab(Lang::text("Field", "フィールド"), fieldGroup);
    tabs->addTab(Lang::text("View", "表示"), layoutGroup);
    tabs->addTab(Lang::text("Font", "フォント"), fontGroup);
    tabs->addTab(Lang::text("Data", "データ"), dataGroup);
    // Comes last, when the tabs and all the choice groups exist.
    initMenu();
}

QWidget *FieldControl::buildFieldGroup()
{
    const QList<Choice> fields {
        { FieldLayer::FOOTBALL1, "Football, grass", "サッカー 芝" },
        { FieldLayer::FOOTBALL2, "Football, white", "サッカー 白" },
        { FieldLayer::FOOTBALL3, "Football, green", "サッカー 緑" },
        { FieldLayer::FUTSAL, "Futsal", "フットサル" },
        { FieldLayer::AMERICAN1, "American football, grass", "アメフト 芝" },
        { FieldLayer::AMERICAN2, "American football, white", "アメフト 白" },
        { FieldLayer::VOLLEYBALL, "Volleyball", "バレーボール" },
    };
    QWidget *group = PanelSheet::group(QStringLiteral("fieldGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Field", "フィールド")));
    // The values double as field names: FieldGlyphs::field looks up the picture under the same
    // string the button carries.
    auto *fieldType = makeGroup(FIELD_TYPE, FIELD_COLUMNS, group, fields, FieldGlyphs::field, true);
    // A thumbnail scaled smoothly takes its edge pixels from where it is clipped.
    for (dsp::ChoiceButton *button : fieldType->choices())
        button->setGlyphKept(false);
    connect(fieldType, &dsp::ChoiceGroup::itemClick, this, [this] { changeFieldType(); });
    column->addWidget(fieldType);
    return group;
}

QWidget *FieldControl::buildLayoutGroup()
{
    const QList<Choice> sizes {
        { FULL, "Whole field", "全面" },
        { HALF_TOP, "Top half", "上半分" },
        { HALF_MIDDLE, "Middle half", "中央の半分" },
        { HALF_BOTTOM, "Bottom half", "下半分" },
        { ATTACKING_THIRD, "Attacking third", "アタッキングサード" },
        { MIDDLE_THIRD, "Middle third", "ミドルサード" },
        { DEFENSIVE_THIRD, "Defensive third", "ディフェンシブサード" },
    };
    const QList<Choice> layouts {
        { VERTICAL, "Upright", "縦" },
        { RIGHT, "Turned right", "右向き" },
        { LEFT, "Turned left", "左向き" },
    };
    QWidget *group = PanelSheet::group(QStringLiteral("layoutGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Direction", "向き")));
    // The three layouts share one row, as LAYOUT_COLUMNS is 3, so their captions are not set
    // beside the drawings. The seven sizes below run down a single column with captions beside
    // them.
    auto *fieldLayout
        = makeGroup(FIELD_LAYOUT, LAYOUT_COLUMNS, group, layouts, FieldGlyphs::layout, false);
    connect(fieldLayout, &dsp::ChoiceGroup::itemClick, this, [this] { changeFieldLayout(); });
    column->addWidget(fieldLayout);
    column->addWidget(PanelSheet::heading(Lang::text("Part shown", "表示する範囲")));
    auto *fieldSize = makeGroup(FIELD_SIZE, SIZE_COLUMNS, group, sizes, FieldGlyphs::size, true);
    connect(fieldSize, &dsp::ChoiceGroup::itemClick, this, [this] { changeFieldSize(); });
    column->addWidget(fieldSize);
    return group;
}

// Fills its group by hand instead of through makeGroup(), because the buttons have to be
// remembered for their fonts to be set later. FieldGlyphs::face also asks for its family only
// while painting, so building this tab loads no face.
QWidget *FieldControl::buildFontGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("fontGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    column->addWidget(PanelSheet::heading(Lang::text("Face of the texts", "文字の書体")));
    auto *fontFamily = new dsp::ChoiceGroup(FONT_FAMILY, FONT_COLUMNS, group);
    const std::array<std::pair<QString, QString>, 2> faces { {
        { Util::GOTHIC_FAMILY, Lang::text("Gothic", "ゴシック") },
        { Util::HAND_FAMILY, Lang::text("Handwriting", "手書き") },
    } };
    QList<QPair<QWidget *, QString>> captions;
    for (const auto &[family, caption] : faces) {
        auto *button = fontFamily->addChoice(
            new dsp::ChoiceButton(family, caption, FieldGlyphs::face(family)));
        button->setCaptionBeside(true);
        button->setAccessibleName(caption);
        captions.append({ button, family });
    }
    // Each caption reads in the face it chooses; reading a face takes megabytes, so the faces
    // are registered when the tab first shows.
    new FirstShow(group, [captions] {
        for (const auto &[button, family] : captions)
            button->setFont(QFont(Util::fontFamily(family)));
    });
    connect(fontFamily, &dsp::ChoiceGroup::itemClick, this, [this] { changeFontFamily(); });
    column->addWidget(fontFamily);
    return group;
}

QWidget *FieldControl::buildDataGroup()
{
    QWidget *group = PanelSheet::group(QStringLiteral("dataGroup"));
    QVBoxLayout *column = PanelSheet::columnOf(group);
    _files = new FileControl(group);
    _files->setObjectName(QStringLiteral("fileControl"));
    // Passes on a writer that was set before this group was built; a later one goes through
    // setSessionSheetWriter().
    _files->setSessionSheetWriter(_sheetWriter);
    column->addWidget(_files);

    return group;
}

// Before build() there is no file control, so the board goes to the base class alone and
// catchUpWithBoard() hands it to the files later.
void FieldControl::setBoard(boards::Board *board)
{
    if (_files)
        _files->setBoard(board);
    FieldControlBase::setBoard(board);
}

void FieldControl::setSessionSheetWriter(controls::SessionSheet::Writer writer)
{
    // The argument is moved from here, so the line below must pass the member, not the argument.
    _sheetWriter = std::move(writer);
    if (_files)
        _files->setSessionSheetWriter(_sheetWriter);
}

// Uses the file control without a null check, so it may run only after build() has made it.
void FieldControl::catchUpWithBoard()
{
    _files->setBoard(board());
    FieldControlBase::catchUpWithBoard();
}

} // namespace pitchnote::portraits
