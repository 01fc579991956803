#include "pitchnote/graphics/LabelText.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLine>

#include <algorithm>

namespace pitchnote::graphics {

LabelText::LabelText(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    _layout.setCacheEnabled(true);
    relayout();
}

void LabelText::setText(const QString &text)
{
    if (text == _text)
        return;
    _text = text;
    relayout();
}

void LabelText::setFont(const QFont &font)
{
    if (font == _font)
        return;
    _font = font;
    relayout();
}

void LabelText::setColor(const QColor &color)
{
    if (color == _color)
        return;
    _color = color;
    update();
}

void LabelText::setAlignment(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;
    if (horizontal == _alignment)
        return;
    _alignment = horizontal;
    relayout();
}

void LabelText::relayout()
{
    prepareGeometryChange();
    // Names typed on a phone may break lines with CR, LF or both.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QString lines = _text;
    lines.replace(breaks, QString(QChar::LineSeparator));
    _layout.setText(lines);
    _layout.setFont(_font);
    _layout.beginLayout();
    while (_layout.createLine().isValid()) { }
    _layout.endLayout();

    double width = 0;
    double height = 0;
    for (int i = 0; i < _layout.lineCount(); ++i) {
        const QTextLine line = _layout.lineAt(i);
        width = std::max(width, line.naturalTextWidth());
        height += line.height();
    }
    double y = 0;
    for (int i = 0; i < _layout.lineCount(); ++i) {
        QTextLine line = _layout.lineAt(i);
        const double spare = width - line.naturalTextWidth();
        double x = 0;
        if (_alignment & Qt::AlignHCenter)
            x = spare / 2;
        else if (_alignment & Qt::AlignRight)
            x = spare;
        line.setPosition(QPointF(x, y));
        y += line.height();
    }
    _size = QSizeF(width, _text.isEmpty() ? 0.0 : height);
    update();
}

QRectF LabelText::boundingRect() const
{
    // Glyphs may reach a little past the advance box (italics, antialiasing).
    return QRectF(QPointF(0, 0), _size).adjusted(-2, -2, 2, 2);
}

void LabelText::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (_text.isEmpty())
        return;
    painter->save();
    painter->setPen(_color);
    _layout.draw(painter, QPointF(0, 0));
    painter->restore();
}

} // namespace pitchnote::graphics
