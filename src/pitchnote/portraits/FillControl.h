/*
 * Declares a property panel that plugs into FrameControl through four overrides and owns one
 * choice group, assigned in build().
 */
#pragma once

#include "pitchnote/controls/FrameControl.h"

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// Property panel of rectangles, ellipses and polygons: their colour.
class FillControl : public controls::FrameControl
{
    Q_OBJECT

public:
    // Name given to the choice group; COLOR_KEY names the item's property instead, so the two
    // strings differ.
    inline static const QString FILL_COLOR = QStringLiteral("fillColor");
    inline static const QString COLOR_KEY = QStringLiteral("color");

    explicit FillControl(QWidget *parent = nullptr);

protected:
    void build() override;
    QStringList frames() const override;
    void getProperty(const QString &type) override;
    void setProperty(const QString &type) override;

private:
    dsp::ChoiceGroup *_fillColor;
};

} // namespace pitchnote::portraits
