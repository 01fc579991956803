#pragma once

#include <QString>

#include <memory>

class QGraphicsItem;

namespace pitchnote::balls {
class IBall;
}

namespace pitchnote::fields {

// What the board and the layer stack ask of a field.
class IField
{
public:
    virtual ~IField() = default;

    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual int marginX() const = 0;
    virtual int marginY() const = 0;
    virtual double displayWidth() const = 0;
    virtual double displayHeight() const = 0;
    virtual QString size() const = 0;
    virtual void setSize(const QString &size) = 0;
    virtual QString boardLayout() const = 0;
    virtual void setBoardLayout(const QString &layout) = 0;
    virtual int offsetTop() const = 0;
    virtual int offsetLeft() const = 0;
    virtual int boardRotation() const = 0;
    virtual quint32 labelColor() const = 0;
    virtual QString displayLayout() const = 0;
    // A new ball of the field's sport on every call.
    virtual std::unique_ptr<balls::IBall> getBall() const = 0;

    virtual QGraphicsItem *graphicsItem() = 0;
};

} // namespace pitchnote::fields
