#pragma once

#include "pitchnote/frames/ElementSnapshot.h"
#include "pitchnote/frames/XmlElement.h"

#include <QPointF>
#include <QString>
#include <QVariant>

#include <memory>

class QGraphicsObject;

namespace pitchnote::balls {
class IBall;
}

namespace pitchnote::frames {

// What the layer stack, the history and the panels ask of every item on the board.
class IFrame
{
public:
    virtual ~IFrame() = default;

    virtual void setFrameValue(double scale, const QString &layout) = 0;
    // Only markers keep the ball; the others drop it.
    virtual void setFieldValue(quint32 labelColor, std::unique_ptr<balls::IBall> ball) = 0;
    virtual void setFontFamily(const QString &family) = 0;
    virtual QPointF previousPoint() const = 0;
    virtual QPointF point() const = 0;
    virtual void setPoint(double x, double y) = 0;
    virtual bool created() const = 0;
    virtual void setSelected(bool selected) = 0;
    virtual bool selected() const = 0;
    // The commit step: records or drops edits not yet in the history.
    virtual void changeFrame() = 0;
    virtual QVariant getProperty(const QString &key) const = 0;
    virtual void setProperty(const QString &key, const QVariant &value) = 0;
    virtual void addGUI() = 0;
    // The tool that draws the item (the item's "type"; the display tree owns type()).
    virtual QString frameType() const = 0;
    virtual QString layer() const = 0;
    virtual XmlElement getProperties() const = 0;
    virtual void setProperties(const pugi::xml_node &element) = 0;
    virtual ElementSnapshot previousProperties() const = 0;
    virtual XmlElement getData() const = 0;
    // False when the element gives no item (it is then left out).
    virtual bool setData(const pugi::xml_node &element) = 0;

    // Touch enabling set by the layer stack.
    virtual void setMouseEnabled(bool enabled) = 0;
    virtual bool mouseEnabled() const = 0;

    virtual QGraphicsObject *graphicsObject() = 0;
};

} // namespace pitchnote::frames
