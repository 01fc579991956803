#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

class QPainter;

namespace pitchnote::graphics {

// One text of a marker label: plain text of one or more lines, sized to its content, each line
// aligned left, centred or right within the widest one, placed by its top-left corner in its
// label's units. The label paints it; it is no scene item of its own, so that a label with its
// number and name is one picture to blit.
// A text that lies on the field may have a halo: a thin outline in the opposite of its colour,
// so that it reads on light and dark grounds alike.
class LabelText
{
public:
    static constexpr double HALO_WIDTH = 1.5;
    static constexpr double HALO_ALPHA = 0.6;

    LabelText();

    QString text() const { return _text; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    QFont font() const { return _font; }
    void setColor(const QColor &color);
    QColor color() const { return _color; }
    // Horizontal alignment of the lines: Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return _alignment; }
    void setHalo(bool halo);
    bool hasHalo() const { return _halo; }
    // Black round light texts, white round dark ones.
    QColor haloColor() const;
    QPointF pos() const { return _pos; }
    void setPos(const QPointF &pos);

    // The measured size of the text.
    QSizeF size() const { return _size; }
    // Where its glyphs and halo may reach, in the label's units; empty for an empty text.
    QRectF paintedRect() const;
    // Names everything that paint shows, for the picture cache.
    QString look() const;

    void paint(QPainter &painter) const;

private:
    void relayout();
    void paintHalo(QPainter &painter) const;

    QString _text;
    QFont _font;
    QColor _color = Qt::black;
    Qt::Alignment _alignment = Qt::AlignLeft;
    bool _halo = false;
    QPointF _pos;
    QTextLayout _layout;
    QSizeF _size;
};

} // namespace pitchnote::graphics
