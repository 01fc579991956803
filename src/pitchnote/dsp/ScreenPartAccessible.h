#pragma once

#include <QAccessibleWidget>

namespace pitchnote::dsp {

class ScreenPart;

// A covered screen row reports itself invisible and off the screen, without children.
class ScreenPartAccessible : public QAccessibleWidget
{
public:
    explicit ScreenPartAccessible(ScreenPart *part);

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    bool covered() const;
};

} // namespace pitchnote::dsp
