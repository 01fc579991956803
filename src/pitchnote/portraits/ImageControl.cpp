/*
 * Lays out the width and height inputs that the base class supplies, adding a wrapped prompt above
 * them and a grid row of caption, input and unit for both. The constructor does the whole job,
 * limiting what can be typed but leaving the handling of the numbers to the base class.
 */
#include "pitchnote/portraits/ImageControl.h"

#include "pitchnote/Lang.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pitchnote::portraits {

namespace {

constexpr int SPACING = 8;

} // namespace

ImageControl::ImageControl(QWidget *parent)
    : controls::MobileImageControl(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(SPACING);
    auto *prompt = new QLabel(Lang::imageSize(), this);
    prompt->setObjectName(QStringLiteral("imageSizePrompt"));
    prompt->setProperty("role", QStringLiteral("note"));
    prompt->setWordWrap(true);
    column->addWidget(prompt);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(SPACING);
    grid->setVerticalSpacing(SPACING);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    const std::array<std::pair<QLineEdit *, QString>, 2> sides { {
        { widthInput(), Lang::text("Width", "幅") },
        { heightInput(), Lang::text("Height", "高さ") },
    } };
    // With MAX_DIGITS at 5 the pattern is \d{0,5}: "640" and "99999" pass, while a sixth digit or
    // a letter is refused. The lower bound of 0 lets the field be emptied while typing.
    const QRegularExpression digits(QStringLiteral("\\d{0,%1}").arg(MAX_DIGITS));
    for (int row = 0; row < int(sides.size()); ++row) {
        const auto &[input, caption] = sides[row];
        auto *label = new QLabel(caption, this);
        label->setBuddy(input);
        input->setValidator(new QRegularExpressionValidator(digits, input));
        input->setAccessibleName(Lang::text("Picture", "画像") + QLatin1Char(' ') + caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(input, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("px"), this), row, 2);
    }
}

} // namespace pitchnote::portraits
