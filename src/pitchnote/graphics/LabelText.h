#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>
#include <QTextLayout>

namespace pitchnote::graphics {

// One text of a marker label: plain text of one or more lines, sized to its content, each line
// aligned left, centred or right within the widest one. Its origin is its top-left corner.
class LabelText : public QGraphicsItem
{
public:
    explicit LabelText(QGraphicsItem *parent = nullptr);

    QString text() const { return _text; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    QFont font() const { return _font; }
    void setColor(const QColor &color);
    QColor color() const { return _color; }
    // Horizontal alignment of the lines: Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return _alignment; }

    // The measured size of the text.
    QSizeF size() const { return _size; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    void relayout();

    QString _text;
    QFont _font;
    QColor _color = Qt::black;
    Qt::Alignment _alignment = Qt::AlignLeft;
    QTextLayout _layout;
    QSizeF _size;
};

} // namespace pitchnote::graphics
