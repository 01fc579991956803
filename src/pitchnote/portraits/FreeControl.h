#pragma once

#include "pitchnote/controls/FrameControl.h"

#include <array>

namespace pitchnote::dsp {
class ChoiceGroup;
}

namespace pitchnote::portraits {

// Property panel of free drawing: the pen's colour or the eraser, the stroke width, and the
// clearing of all free drawing.
class FreeControl : public controls::FrameControl
{
    Q_OBJECT

public:
    inline static const QString COLOR = QStringLiteral("color");
    inline static const QString THICKNESS = QStringLiteral("thickness");
    inline static const QString COLOR_KEY = QStringLiteral("color");
    inline static const QString THICKNESS_KEY = QStringLiteral("thickness");
    // Stroke widths offered, in field units.
    static constexpr std::array<int, 4> THICKNESSES { 3, 5, 8, 12 };
    static constexpr int START_THICKNESS = 5;

    explicit FreeControl(QWidget *parent = nullptr);

protected:
    void build() override;
    QStringList frames() const override;
    void getProperty(const QString &type) override;
    void setProperty(const QString &type) override;

private:
    dsp::ChoiceGroup *_color;
    dsp::ChoiceGroup *_thickness;
};

} // namespace pitchnote::portraits
