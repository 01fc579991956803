#pragma once

#include <QImage>

namespace pitchnote::graphics {

// Soft blur of a picture: three box passes per axis whose combined spread equals one box of the
// given width, so a blur of b pixels looks like a Gaussian of the same variance.
class Blur
{
public:
    Blur() = delete;

    // Blurs in place; the picture must be Format_ARGB32_Premultiplied. Amounts are in pixels.
    static void apply(QImage &image, double blurX, double blurY);
    // Pixels that a blur of the amount spreads beyond a shape's edge.
    static int padding(double amount);
    // How many pictures have been blurred so far: shows that a repaint reuses kept pictures.
    static int count();
};

} // namespace pitchnote::graphics
