#pragma once
#include <QImage>

namespace fdx {

// The picture in grey: each pixel 0.3 red + 0.6 green + 0.1 blue, rounded half away from zero, in
// all three channels; its transparency kept.
QImage greyPicture(const QImage& picture);

} // namespace fdx
