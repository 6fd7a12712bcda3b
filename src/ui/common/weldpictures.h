#pragma once
#include <QPixmap>
#include <QPoint>
#include <QSize>

class QPainter;

namespace fdx {

// The picture lists of the weld table and the weld details panel, named after the lists the
// table code asks for by index:
// - Ikony: 0 good weld, 1 error 1 (no fitting), 2 any other error or a welder status fault,
//   3 error 3 (stopped by user), 4 error 7 (supply failed), 5 error 4 (welding voltage too low),
//   6 error 5 (welding voltage too high), 7 error 20 (welder malfunction);
// - MiniFittings: 0 unknown, 1 coupler, 2 saddle, 3 tee, 4 tapping tee, 5 end cap, 6 reducer, 7 elbow;
// - Fittings (details panel): 0 elbow, 1 coupler, 2 tapping tee, 3 reducer, 4 saddle, 5 tee, 6 end cap;
// - NastawaMini: 0 automatic, 1 manual; Nastawa (scanner button): 0 manual, 1 automatic;
// - Gps: the GPS marker class, 0 no GPS data, 1 unknown precision, 2 hand-entered, 3 low, 4 medium, 5 high;
// - ShowOnMap: 0 the weld is in the map's selection pool;
// - Loading: the frames of the wait window's spinner.
enum class PictureList { Ikony, MiniFittings, Fittings, NastawaMini, Nastawa, Gps, ShowOnMap, Loading };

// Renders the pictures once per device pixel ratio and keeps them, so a grid repaint only blits.
// GUI thread only (pixmaps).
class WeldPictures {
  public:
    static int count(PictureList list);
    // Natural size in device-independent pixels.
    static QSize size(PictureList list);
    // Rendered at the natural size × the application's device pixel ratio; an index outside the
    // list gives an empty (null) pixmap.
    static const QPixmap& pixmap(PictureList list, int index);
    // Draws at the painter's own device pixel ratio; an index outside the list draws nothing.
    static void draw(QPainter& painter, PictureList list, int index, QPoint topLeft);

  private:
    static const QPixmap& rendered(PictureList list, int index, qreal dpr);
};

} // namespace fdx
