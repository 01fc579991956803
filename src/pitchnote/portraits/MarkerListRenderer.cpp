#include "pitchnote/portraits/MarkerListRenderer.h"

#include "pitchnote/Lang.h"
#include "pitchnote/controls/ControlBase.h"
#include "pitchnote/dsp/CheckStyle.h"
#include "pitchnote/dsp/PanelColors.h"
#include "pitchnote/events/ControlEvent.h"
#include "pitchnote/events/FrameEvent.h"
#include "pitchnote/frames/MarkerFrame.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace pitchnote::portraits {

namespace {

const QString INDEX_KEY = QStringLiteral("index");
const QString VISIBLE_KEY = QStringLiteral("visible");
const QString NUMBER_KEY = QStringLiteral("number");
const QString NAME_KEY = QStringLiteral("playerName");
const QString DISPLAY_KEY = QStringLiteral("display");

} // namespace

MarkerListRenderer::MarkerListRenderer(QWidget *parent)
    : QWidget(parent)
    , _indexLabel(new QLabel(this))
    , _visibleCheck(new QCheckBox(this))
    , _numberText(new QLabel(this))
    , _nameText(new QLabel(this))
    , _editButton(new QPushButton(Lang::text("Edit", "編集"), this))
{
    setMinimumHeight(MIN_HEIGHT);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _indexLabel->setObjectName(QStringLiteral("indexLabel"));
    _indexLabel->setProperty("role", QStringLiteral("note"));
    _indexLabel->setFixedWidth(INDEX_WIDTH);
    _indexLabel->setAlignment(Qt::AlignCenter);
    _visibleCheck->setObjectName(QStringLiteral("visibleCheck"));
    _visibleCheck->setStyle(dsp::CheckStyle::instance());
    _numberText->setObjectName(QStringLiteral("numberText"));
    _numberText->setFixedWidth(NUMBER_WIDTH);
    _numberText->setAlignment(Qt::AlignCenter);
    QFont bold = _numberText->font();
    bold.setBold(true);
    _numberText->setFont(bold);
    _nameText->setObjectName(QStringLiteral("nameText"));
    // A long name is cut at the row's end instead of widening the panel past the screen.
    _nameText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _editButton->setObjectName(QStringLiteral("editButton"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(PADDING, 0, PADDING, 0);
    row->setSpacing(PADDING);
    row->addWidget(_indexLabel);
    row->addWidget(_visibleCheck);
    row->addWidget(_numberText);
    row->addWidget(_nameText, 1);
    row->addWidget(_editButton);

    // The labels leave presses to the row; the two controls take theirs, so the row hears
    // them first.
    _visibleCheck->installEventFilter(this);
    _editButton->installEventFilter(this);
    // clicked, not toggled: only the user's tick goes into the item.
    connect(_visibleCheck, &QCheckBox::clicked, this, &MarkerListRenderer::changeDisplay);
    connect(_editButton, &QPushButton::clicked, this, &MarkerListRenderer::edit);
}

events::EventDispatcher *MarkerListRenderer::eventParent() const
{
    return events::EventDispatcher::dispatcherAbove(this);
}

void MarkerListRenderer::setItem(frames::MarkerFrame *item)
{
    _item = item;
    read();
}

void MarkerListRenderer::itemChanged()
{
    read();
}

void MarkerListRenderer::read()
{
    if (!_item)
        return;
    const QString index = _item->getProperty(INDEX_KEY).toString();
    _indexLabel->setText(index);
    readVisible();
    _numberText->setText(_item->getProperty(NUMBER_KEY).toString());
    _nameText->setText(_item->getProperty(NAME_KEY).toString());
    setAccessibleName(Lang::text("Player %1", "選手 %1").arg(index));
    _visibleCheck->setAccessibleName(Lang::text("Show player %1", "選手 %1 を表示").arg(index));
    _editButton->setAccessibleName(Lang::text("Edit player %1", "選手 %1 を編集").arg(index));
}

void MarkerListRenderer::readVisible()
{
    controls::ControlBase::setSelectedValue(_visibleCheck, _item->getProperty(VISIBLE_KEY));
}

void MarkerListRenderer::setSelected(bool selected)
{
    if (_selected == selected)
        return;
    _selected = selected;
    update();
}

void MarkerListRenderer::changeDisplay(bool ticked)
{
    if (!_item)
        return;
    _item->setProperty(DISPLAY_KEY, ticked ? ON : OFF);
    // So the board tells the property panels that the item changed from outside them.
    events::FrameEvent event(events::FrameEvent::SET_PROPERTIES, true);
    _item->dispatchEvent(event);
}

void MarkerListRenderer::edit()
{
    // A press from the keyboard or an assistive tool reaches no mouse handler: the row is
    // selected here too, so the editor opens on this row's player.
    emit pressed();
    events::ControlEvent event(events::ControlEvent::TEXT_EDIT, true);
    dispatchEvent(event);
}

void MarkerListRenderer::mousePressEvent(QMouseEvent *event)
{
    emit pressed();
    event->accept();
}

bool MarkerListRenderer::eventFilter(QObject *watched, QEvent *event)
{
    // Before the control acts, so the editor or the tick works on this row's player.
    if (event->type() == QEvent::MouseButtonPress) {
        emit pressed();
    } else if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            emit pressed();
    }
    return QWidget::eventFilter(watched, event);
}

void MarkerListRenderer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(_selected ? QPen(dsp::PanelColors::accent(), 2) : Qt::NoPen);
    painter.setBrush(_selected ? dsp::PanelColors::choiceSelected() : dsp::PanelColors::choice());
    painter.drawRoundedRect(box, RADIUS, RADIUS);
}

} // namespace pitchnote::portraits
