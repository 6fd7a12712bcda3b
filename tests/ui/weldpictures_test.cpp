/*
 * Checks WeldPictures, which hands out rendered pixmaps from named picture lists by index and
 * paints them with a QPainter. The tests cover each list's picture count and natural size, and
 * that every picture has content and differs from the others in its list. A repeated request must
 * return the same cached pixmap, and an index outside a list gives a null pixmap and draws
 * nothing. Drawing must stay inside the picture's rectangle at both 1x and 2x device pixel ratios,
 * and the grid pictures must fit the table's row height and GPS column.
 */
#include "ui/common/weldpictures.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace fdx;

namespace {

struct ListCase {
    PictureList list;
    const char* name;
    int count; // the indexes the table and the details panel ask for
};

// Each count is the number of pictures the list must hold; -1 and the count itself probe both ends
// just outside the list.
const ListCase lists[] = {
    {PictureList::Ikony, "Ikony", 8},         {PictureList::MiniFittings, "MiniFittings", 8},
    {PictureList::Fittings, "Fittings", 7},   {PictureList::NastawaMini, "NastawaMini", 2},
    {PictureList::Nastawa, "Nastawa", 2},     {PictureList::Gps, "Gps", 6},
    {PictureList::ShowOnMap, "ShowOnMap", 1}, {PictureList::Loading, "Loading", 8},
};

bool hasOpaquePixel(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255) return true;
    return false;
}

// The smallest rectangle holding every pixel that differs from the background.
QRect paintedArea(const QImage& image, QRgb background) {
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) area |= QRect(x, y, 1, 1);
    return area;
}

QImage whiteCanvas(QSize size, qreal dpr) {
    // The image holds size times dpr physical pixels, and the device pixel ratio makes a painter
    // use logical coordinates, so logical (30, 7) lands on physical (60, 14) at 2x.
    QImage canvas(size * dpr, QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(Qt::white);
    return canvas;
}

} // namespace

TEST(WeldPictures, EveryPictureRendersAtItsNaturalSizeAndDiffersFromTheOthersOfItsList) {
    for (const auto& c : lists) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(WeldPictures::count(c.list), c.count);
        const QSize natural = WeldPictures::size(c.list);
        std::vector<QImage> images;
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE(i);
            const QPixmap& picture = WeldPictures::pixmap(c.list, i);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.deviceIndependentSize().toSize(), natural);
            // A pixmap's physical size is its natural size times its own device pixel ratio, so a
            // 2x picture has twice as many pixels in each direction.
            EXPECT_EQ(picture.size(), natural * picture.devicePixelRatio());
            images.push_back(picture.toImage());
            EXPECT_TRUE(hasOpaquePixel(images.back()));
        }
        for (std::size_t a = 0; a < images.size(); ++a)
            for (std::size_t b = a + 1; b < images.size(); ++b)
                EXPECT_NE(images[a], images[b]) << "pictures " << a << " and " << b << " are the same";
        // Both indexes just outside the list must give a null pixmap rather than a picture from a
        // neighbouring slot.
        EXPECT_TRUE(WeldPictures::pixmap(c.list, -1).isNull());
        EXPECT_TRUE(WeldPictures::pixmap(c.list, c.count).isNull());
    }
}

TEST(WeldPictures, PicturesAreRenderedOnceAndThenReused) {
    const QPixmap& first = WeldPictures::pixmap(PictureList::MiniFittings, 3);
    const QPixmap& again = WeldPictures::pixmap(PictureList::MiniFittings, 3);
    // Equal addresses show that the reference points into stored pictures rather than at a freshly
    // rendered copy.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
}

TEST(WeldPictures, DrawPaintsOnlyInsideThePictureRectangleAtThePaintersPixelRatio) {
    const QPoint topLeft(30, 7);
    const QSize natural = WeldPictures::size(PictureList::Ikony);
    for (qreal dpr : {1.0, 2.0}) {
        SCOPED_TRACE(dpr);
        QImage canvas = whiteCanvas({80, 40}, dpr);
        {
            QPainter painter(&canvas);
            WeldPictures::draw(painter, PictureList::Ikony, 0, topLeft);
        }
        const QRect painted = paintedArea(canvas, qRgb(255, 255, 255));
        // At 2x the allowed area starts at (60, 14) and is twice the natural size in each
        // direction, in device pixels.
        const QRect expected(topLeft * dpr, natural * dpr);
        ASSERT_FALSE(painted.isEmpty());
        EXPECT_TRUE(expected.contains(painted)) << "painted outside the picture";
        // A picture rendered for a finer screen fills more device pixels, not a blown-up copy.
        EXPECT_GT(painted.width(), natural.width() * dpr * 3 / 4);
    }
}

TEST(WeldPictures, DrawingAnIndexOutsideTheListPaintsNothing) {
    QImage canvas = whiteCanvas({60, 30}, 1.0);
    {
        QPainter painter(&canvas);
        // Gps holds six pictures, so 6 is one past its last index.
        WeldPictures::draw(painter, PictureList::Gps, 6, {2, 2});
        WeldPictures::draw(painter, PictureList::Fittings, -1, {2, 2});
    }
    EXPECT_TRUE(paintedArea(canvas, qRgb(255, 255, 255)).isEmpty());
}

TEST(WeldPictures, GridPicturesFitTheTableLayout) {
    // The table's rows are as high as a fitting picture, so every other grid picture fits a row.
    const int rowHeight = WeldPictures::size(PictureList::MiniFittings).height();
    for (auto list : {PictureList::Ikony, PictureList::NastawaMini, PictureList::Gps, PictureList::ShowOnMap})
        EXPECT_LE(WeldPictures::size(list).height(), rowHeight);
    // The 45-pixel GPS column shows the marker and, 22 pixels to its right, the map pool marker.
    EXPECT_LE(WeldPictures::size(PictureList::Gps).width(), 22);
    EXPECT_LE(22 + WeldPictures::size(PictureList::ShowOnMap).width(), 45);
}
