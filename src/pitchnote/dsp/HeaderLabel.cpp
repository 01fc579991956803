#include "pitchnote/dsp/HeaderLabel.h"

#include "pitchnote/dsp/PanelColors.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace pitchnote::dsp {

namespace {

constexpr double FOCUS_WIDTH = 2.0;
constexpr double FOCUS_INSET = 4.0;
constexpr double FOCUS_RADIUS = 8.0;

} // namespace

HeaderLabel::HeaderLabel(QWidget *parent)
    : QAbstractButton(parent)
    , _label(new QLabel(this))
{
    setFocusPolicy(Qt::TabFocus);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(SIDE_MARGIN, 0, SIDE_MARGIN, 0);
    box->setSpacing(0);
    // The label fills the box and centres its text both ways, so a new font size needs no
    // second layout pass to stay in the middle.
    _label->setAlignment(Qt::AlignCenter);
    QFont font = _label->font();
    font.setWeight(QFont::Medium);
    _label->setFont(font);
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(_label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void HeaderLabel::setText(const QString &text)
{
    QAbstractButton::setText(text);
    _label->setText(text);
    setAccessibleName(text);
    updateGeometry();
}

QString HeaderLabel::text() const
{
    return _label->text();
}

void HeaderLabel::setPixelSize(int pixelSize)
{
    QFont font = _label->font();
    if (font.pixelSize() == pixelSize)
        return;
    font.setPixelSize(pixelSize);
    _label->setFont(font);
}

int HeaderLabel::textWidth(int pixelSize) const
{
    QFont font = _label->font();
    font.setPixelSize(pixelSize);
    return QFontMetrics(font).horizontalAdvance(_label->text());
}

void HeaderLabel::paintEvent(QPaintEvent *)
{
    // The label draws the text; the box draws only the keyboard focus.
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(PanelColors::focus(), FOCUS_WIDTH));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(FOCUS_INSET, FOCUS_INSET, -FOCUS_INSET, -FOCUS_INSET), FOCUS_RADIUS,
        FOCUS_RADIUS);
}

} // namespace pitchnote::dsp
