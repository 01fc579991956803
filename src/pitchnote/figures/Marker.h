#pragma once

#include "pitchnote/DeferredPass.h"
#include "pitchnote/balls/IBall.h"
#include "pitchnote/graphics/MarkerLabel.h"

#include <QGraphicsObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace pitchnote::graphics {
class Piece;
} // namespace pitchnote::graphics

namespace pitchnote::figures {

// The drawing state of one player marker: shows its piece or the field's ball around the origin,
// and sets the number colour, scale and visibility of its label (which lies elsewhere).
class Marker : public QGraphicsObject
{
    Q_OBJECT

public:
    // The colour that older documents used for a ball.
    inline static const QString HOME_TEAM = QStringLiteral("home");
    inline static const QString AWAY_TEAM = QStringLiteral("away");
    static constexpr quint32 BALL_COLOR = 1;
    static constexpr double TRANSPARENT_ALPHA = 0.5;
    static constexpr quint32 LIGHT_NUMBER = 0xFFFFFF;
    static constexpr quint32 DARK_NUMBER = 0x000000;

    Marker(double radius, graphics::MarkerLabel *label, QGraphicsItem *parent = nullptr);
    ~Marker() override;

    double radius() const { return _radius; }

    QString transparent() const { return _transparent; }
    void setTransparent(const QString &transparent);
    QString display() const { return _display; }
    void setDisplay(const QString &display);
    // Whether the marker is displayed, known at once: the drawing follows at its next pass.
    bool shown() const;
    // Scales piece, ball and label on both axes; the marker itself, and so the mobile touch
    // disc, stays unscaled. Hides QGraphicsItem::setScale on purpose.
    void setScale(double scale);
    double pieceScale() const { return _scale; }
    quint32 color() const { return _color; }
    void setColor(quint32 color);
    void setNameColor(quint32 color);
    // Takes the previous ball out and puts the new one in.
    void setBall(std::unique_ptr<balls::IBall> ball);
    balls::IBall *ball() const { return _ball.get(); }
    QString pieceType() const { return _pieceType; }
    void setPieceType(const QString &pieceType);
    QString number() const;
    void setNumber(const QString &number);
    QString playerName() const;
    void setPlayerName(const QString &name);
    int position() const;
    void setPosition(int position);
    QString team() const { return _team; }
    void setTeam(const QString &team);
    int index() const { return _index; }
    void setIndex(int index);

    graphics::Piece *piece() const { return _piece; }
    graphics::MarkerLabel *label() const { return _label; }
    // Whether the marker stands for the ball rather than a player.
    bool isBall() const;

    // Radius of the area that takes touches, in the marker's own (unscaled) units: the wide
    // mobile touch disc, or else the piece's own disc at its scale.
    double touchRadius() const;
    QRectF touchRect() const;

    // Number colour for a piece colour: white on the dark team colours, black on the rest.
    static quint32 numberColorFor(quint32 color);
    // The number's colour as drawn: on a solid counter by the piece colour; on every other
    // shape the number lies on the field and takes the field's label colour, as names do.
    quint32 numberColor() const;

    // Off the board (taken out, kept by the history) the label stays hidden whatever the
    // marker shows.
    void setOnBoard(bool onBoard);

    // Runs a pending draw pass at once.
    void validateNow();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    void draw();
    void applyLabelVisibility();
    void applyScaleToBall();
    void applyNumberColor();

    graphics::Piece *_piece;
    double _radius;
    // Owned by the marker item, which may let it go first.
    QPointer<graphics::MarkerLabel> _label;
    quint32 _color = 0;
    quint32 _nameColor = 0;
    QString _pieceType;
    QString _transparent;
    QString _display = QStringLiteral("on");
    bool _onBoard = true;
    QString _team;
    int _index = 0;
    double _scale = 1.0;
    std::unique_ptr<balls::IBall> _ball;
    double _touchDiscRadius = 0.0;
    double _touchDiscAlpha = 0.0;
    DeferredPass _drawPass;
};

} // namespace pitchnote::figures
