#pragma once

#include <QImage>

namespace pitchnote::testing {

// The largest difference of one channel (alpha included) between two pictures; 256 when their
// sizes differ.
int largestDifference(const QImage &first, const QImage &second);

} // namespace pitchnote::testing
