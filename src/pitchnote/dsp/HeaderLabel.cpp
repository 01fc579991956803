#include "pitchnote/dsp/HeaderLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace pitchnote::dsp {

HeaderLabel::HeaderLabel(QWidget *parent)
    : QWidget(parent)
    , _label(new QLabel(this))
{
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

void HeaderLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void HeaderLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    // The header row hears every tap on a caption too, after the caption's own operation.
    event->ignore();
}

} // namespace pitchnote::dsp
