#include "pitchnote/frames/TextFrame.h"

#include "pitchnote/balls/IBall.h"
#include "pitchnote/boards/BoardNames.h"
#include "pitchnote/fields/FieldGeometry.h"
#include "pitchnote/frames/FrameHost.h"
#include "pitchnote/graphics/FieldLabel.h"

namespace pitchnote::frames {

namespace {

using graphics::FieldLabel;
using Properties = PropertyTable<FieldLabel>;

constexpr char TEXT_KEY[] = "text";

// The caption's properties, in the order of the element's children. Typed text waits for the
// commit step; a colour is one step at once.
const Properties &textProperties()
{
    using enum PropertyRecording;
    static const Properties table {
        Properties::row(TEXT_KEY, &FieldLabel::text, &FieldLabel::setText, Pending),
        Properties::row("color", &FieldLabel::color, &FieldLabel::setColor, AtOnce),
    };
    return table;
}

} // namespace

TextFrame::TextFrame(QGraphicsItem *parent)
    : FrameBase(true, parent)
    , _label(new FieldLabel(this))
{
    // The item only takes presses; its label draws.
    setFlag(ItemHasNoContents);
    reshape([] {});
}

template<typename Change> void TextFrame::reshape(Change &&apply)
{
    prepareGeometryChange();
    apply();
    _touchArea = _label->mapToParent(_label->touchArea());
}

void TextFrame::setFrameValue(double scale, const QString &layout)
{
    FrameBase::setFrameValue(scale, layout);
    reshape([&] {
        _label->setFrameScale(scale);
        _label->setFieldLayout(layout);
    });
}

void TextFrame::setFieldValue(quint32, std::unique_ptr<balls::IBall>)
{
}

void TextFrame::setFontFamily(const QString &family)
{
    reshape([&] { _label->setFontFamily(family); });
}

QVariant TextFrame::getProperty(const QString &key) const
{
    return textProperties().get(*_label, key);
}

void TextFrame::setProperty(const QString &key, const QVariant &value)
{
    reshape([&] { setTableProperty(textProperties(), *_label, key, value); });
}

void TextFrame::addGUI()
{
}

QString TextFrame::frameType() const
{
    return boards::BoardNames::TEXT_ACTION;
}

QString TextFrame::layer() const
{
    return boards::BoardNames::TEXT_LAYER;
}

void TextFrame::setSelected(bool selected)
{
    FrameBase::setSelected(selected);
    reshape([&] { _label->showSelection(selected); });
}

void TextFrame::changeFrame()
{
    const QString text = _label->text();
    if (!created()) {
        if (!text.isEmpty())
            frameCreated();
        else if (host())
            host()->removeFrame(this);
        return;
    }
    const QString previous = previousProperties().childText(TEXT_KEY);
    // A caption is taken off with the remove command, never emptied.
    if (text.isEmpty()) {
        reshape([&] { _label->setText(previous); });
        return;
    }
    if (!previous.isEmpty() && previous != text)
        changeProperty();
}

std::vector<QVariant> TextFrame::propertyValues() const
{
    return textProperties().values(*_label, *kind());
}

void TextFrame::applyPropertyValues(const std::vector<QVariant> &values)
{
    reshape([&] { textProperties().setValues(*kind(), values, *_label); });
}

QPointF TextFrame::getTouchOffset(const QString &layout, bool wholeItem) const
{
    const QPointF base = FrameBase::getTouchOffset(layout, wholeItem);
    const double dw = _label->displayWidth();
    const double dh = _label->displayHeight();
    // Whatever is dragged, the middle of the box's edge that lies lowest on the screen.
    if (fields::FieldGeometry::rotationOf(layout).value_or(0) == 0)
        return base + QPointF(dw * 0.5, dh);
    return base + QPointF(dw, dh * 0.5);
}

QRectF TextFrame::boundingRect() const
{
    return _touchArea.boundingRect();
}

void TextFrame::paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Never called: the item has no contents of its own.
}

void TextFrame::onDragMove()
{
    dragKeepingInside(QSizeF(_label->displayWidth(), _label->displayHeight()));
}

} // namespace pitchnote::frames
