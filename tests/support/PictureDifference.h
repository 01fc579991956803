#pragma once

#include <QImage>

namespace pitchnote::testing {

// The largest difference of one channel (alpha included) between two pictures; 256 when their
// sizes differ.
int largestDifference(const QImage &first, const QImage &second);
// The mean difference of the colour channels, 0 to 255; 255 when their sizes differ.
double meanDifference(const QImage &first, const QImage &second);

} // namespace pitchnote::testing
