#pragma once

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace pitchnote::bench {

// The floor of any repaint on the screen: a widget whose paint is one unscaled blit of a picture
// in the screen's own pixels, in the format the board keeps its pictures in.
class BlitWidget : public QWidget
{
public:
    BlitWidget(QSize size, double ratio, const QColor &colour)
        : _picture(size * ratio, QImage::Format_ARGB32_Premultiplied)
        , _ratio(ratio)
    {
        _picture.fill(colour);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        // Drawn in device pixels, one to one.
        painter.setWorldTransform(painter.deviceTransform().inverted());
        const QRectF area(QPointF(event->rect().topLeft()) * _ratio,
                          QSizeF(event->rect().size()) * _ratio);
        painter.drawImage(area.topLeft(), _picture, area);
    }

private:
    QImage _picture;
    double _ratio;
};

} // namespace pitchnote::bench
