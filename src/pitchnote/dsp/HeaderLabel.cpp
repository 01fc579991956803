#include "pitchnote/dsp/HeaderLabel.h"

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
    _label->setAlignment(Qt::AlignCenter);
    _label->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->addWidget(_label, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void HeaderLabel::setText(const QString &text)
{
    _label->setText(text);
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
