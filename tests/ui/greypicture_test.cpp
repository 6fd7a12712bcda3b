// The wizard's off pictures: 0.3 red + 0.6 green + 0.1 blue in all three channels, rounded half away
// from zero, transparency kept.
#include "ui/print/greypicture.h"

#include <gtest/gtest.h>

using namespace fdx;

// Checks greyPicture on a one-row image with one pixel per case. (229, 57, 53) gives 68.7 + 34.2 +
// 5.3 = 108.2, so 108. (5, 0, 0) gives 1.5, so 2, and (0, 0, 5) gives 0.5, so 1. (30, 136, 229)
// gives 113.5, so 114. Alpha is compared separately.
TEST(GreyPicture, EachPixelTakesTheWeightedLevelRoundedHalfUp) {
    const struct {
        QRgb colour;
        int level;
    } cases[] = {
        {qRgba(0, 0, 0, 255), 0},       {qRgba(255, 255, 255, 255), 255}, {qRgba(5, 0, 0, 255), 2},
        {qRgba(0, 0, 5, 255), 1},       {qRgba(0, 0, 4, 255), 0},         {qRgba(1, 1, 0, 255), 1},
        {qRgba(255, 0, 0, 255), 77},    {qRgba(0, 255, 0, 255), 153},     {qRgba(0, 0, 255, 255), 26},
        {qRgba(229, 57, 53, 255), 108}, {qRgba(30, 136, 229, 128), 114},  {qRgba(200, 100, 50, 0), 125},
    };
    // Format_ARGB32 is not premultiplied, so the colour channels stay as set even at alpha 0 or
    // 128.
    QImage picture(static_cast<int>(std::size(cases)), 1, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x)
        picture.setPixel(x, 0, cases[x].colour);
    const QImage grey = greyPicture(picture);
    ASSERT_EQ(grey.size(), picture.size());
    for (int x = 0; x < grey.width(); ++x) {
        const QRgb pixel = grey.pixel(x, 0);
        EXPECT_EQ(qRed(pixel), cases[x].level) << x;
        EXPECT_EQ(qGreen(pixel), cases[x].level) << x;
        EXPECT_EQ(qBlue(pixel), cases[x].level) << x;
        EXPECT_EQ(qAlpha(pixel), qAlpha(cases[x].colour)) << x;
    }
}
