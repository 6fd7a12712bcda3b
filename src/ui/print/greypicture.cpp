/*
 * Builds the grey copy of a picture by rewriting each pixel of a 32-bit copy in place.
 */
#include "ui/print/greypicture.h"

namespace fdx {

QImage greyPicture(const QImage& picture) {
    // The conversion makes every scan line an array of QRgb, whatever the input's format.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb pixel = line[x];
            // In tenths, so that the halves round exactly.
            const int level = (3 * qRed(pixel) + 6 * qGreen(pixel) + qBlue(pixel) + 5) / 10;
            line[x] = qRgba(level, level, level, qAlpha(pixel));
        }
    }
    return grey;
}

} // namespace fdx
