#pragma once

#include "pitchnote/DeferredPass.h"
#include "pitchnote/graphics/LabelText.h"

#include <QGraphicsObject>
#include <QString>

namespace pitchnote::graphics {

// A marker's number on the piece and the player's name at one of nine places around it.
// The origin is the marker's centre; the owner keeps it there, turned upright on the screen.
// Both texts are painted as one look, kept as a device-pixel picture.
class MarkerLabel : public QGraphicsObject
{
    Q_OBJECT

public:
    static constexpr int FONT_SIZE = 26;
    static constexpr double NUMBER_DROP = 1.0;
    static constexpr double SINGLE_DIGIT_SHIFT = -0.5;
    static constexpr int FIRST_TWO_DIGIT_NUMBER = 10;

    explicit MarkerLabel(double radius, QGraphicsItem *parent = nullptr);
    ~MarkerLabel() override;

    QString number() const;
    void setNumber(const QString &number);
    QString playerName() const;
    void setPlayerName(const QString &name);
    int position() const { return _position; }
    void setPosition(int position);

    quint32 numberColor() const { return _numberColor; }
    void setNumberColor(quint32 color);
    quint32 nameColor() const { return _nameColor; }
    void setNameColor(quint32 color);
    // A number that lies on the field rather than on a solid piece gets a halo, as names do.
    bool numberOnField() const { return _number.hasHalo(); }
    void setNumberOnField(bool onField);
    QString fontFamily() const { return _fontFamily; }
    void setFontFamily(const QString &family);

    double radius() const { return _radius; }
    // Where the texts lie in the label's own units, and how the name's lines are aligned.
    QRectF numberRect() const;
    QRectF nameRect() const;
    Qt::Alignment nameAlignment() const;

    // Runs a pending placement of the name at once.
    void validateNow();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // The vector drawing of both texts that the kept pictures are made from.
    void paintTexts(QPainter &painter) const;

private:
    // Every change of what the label shows goes through here: the scene learns of the new
    // extent, and the look is named again.
    template<typename Change> void change(Change &&apply);
    void placeNumber();
    void placeName();
    void applyFont();

    LabelText _number;
    LabelText _name;
    double _radius;
    int _position = 0;
    quint32 _numberColor = 0;
    quint32 _nameColor = 0;
    QString _fontFamily;
    mutable QString _look;
    DeferredPass _layoutPass;
};

} // namespace pitchnote::graphics
