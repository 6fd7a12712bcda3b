/*
 * Renders the weld pictures from SVG resources and caches each pixmap by list, index and pixel
 * ratio. definition gives a list's natural size, files and frame count; render turns one entry
 * into a transparent pixmap, rotating the single spinner drawing for frame lists; rendered looks
 * in the cache and renders on a miss. All four public calls share that one cache, which lives as
 * long as the program.
 */
#include "ui/common/weldpictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <map>
#include <span>
#include <stdexcept>
#include <tuple>

// The pictures are compiled into the static UI library; registering them from here makes sure
// the linker keeps them in every program that draws them.
static void registerPictureResources() {
    Q_INIT_RESOURCE(weldpictures);
}

namespace fdx {

namespace {

// Each array's order is the index order listed in the header, so moving a file name moves its
// picture to another index.
constexpr std::array ikony{"status-good.svg",        "error-no-fitting.svg",  "error-warning.svg",
                           "error-stopped.svg",      "error-power-fail.svg",  "error-voltage-low.svg",
                           "error-voltage-high.svg", "error-welder-fault.svg"};
constexpr std::array miniFittings{"mini-unknown.svg", "mini-coupler.svg",     "mini-saddle.svg",
                                  "mini-tee.svg",     "mini-tapping-tee.svg", "mini-end-cap.svg",
                                  "mini-reducer.svg", "mini-elbow.svg"};
constexpr std::array fittings{"fitting-elbow.svg",   "fitting-coupler.svg", "fitting-tapping-tee.svg",
                              "fitting-reducer.svg", "fitting-saddle.svg",  "fitting-tee.svg",
                              "fitting-end-cap.svg"};
constexpr std::array nastawaMini{"mode-automatic-mini.svg", "mode-manual-mini.svg"};
constexpr std::array nastawa{"mode-manual.svg", "mode-automatic.svg"};
constexpr std::array gps{"gps-none.svg", "gps-unknown.svg", "gps-manual.svg",
                         "gps-low.svg",  "gps-medium.svg",  "gps-high.svg"};
constexpr std::array showOnMap{"on-map.svg"};
constexpr std::array spinner{"spinner.svg"};

constexpr int loadingFrames = 8;

struct ListDef {
    QSize size;
    std::span<const char* const> files;
    // A list of frames holds one drawing, turned by a full circle / frames more in each frame.
    int frames = 0;
};

// Every enumerator returns above; the throw is reached only for a value outside the enum, such as
// one cast from an int.
ListDef definition(PictureList list) {
    switch (list) {
    case PictureList::Ikony:
        return {{20, 20}, ikony};
    case PictureList::MiniFittings:
        return {{32, 22}, miniFittings};
    case PictureList::Fittings:
        return {{96, 96}, fittings};
    case PictureList::NastawaMini:
        return {{20, 20}, nastawaMini};
    case PictureList::Nastawa:
        return {{96, 96}, nastawa};
    case PictureList::Gps:
        return {{20, 20}, gps};
    case PictureList::ShowOnMap:
        return {{20, 20}, showOnMap};
    case PictureList::Loading:
        return {{64, 64}, spinner, loadingFrames};
    }
    throw std::invalid_argument("Unknown picture list");
}

QPixmap render(const ListDef& def, int index, qreal dpr) {
    // The resources are registered once, on the first render, through the static's one-time
    // initialisation.
    [[maybe_unused]] static const bool registered = (registerPictureResources(), true);
    const QString path = QStringLiteral(":/welds/pictures/") +
                         QString::fromLatin1(def.files[def.frames > 0 ? 0 : static_cast<std::size_t>(index)]);
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        throw std::runtime_error("The picture " + path.toStdString() + " cannot be read");

    // The pixmap holds size × dpr device pixels but reports the natural size to painters: 20×20 at
    // 1.5 gives 30×30 pixels.
    QPixmap pixmap(def.size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (def.frames > 0) {
        const QPointF centre(def.size.width() / 2.0, def.size.height() / 2.0);
        painter.translate(centre);
        // The drawing turns about its centre by index × 360 / frames degrees: frame 3 of 8 is
        // turned 135 degrees.
        painter.rotate(360.0 * index / def.frames);
        painter.translate(-centre);
    }
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(def.size)));
    return pixmap;
}

// A frame list counts its frames, not its one file, so Loading gives 8.
int countOf(const ListDef& def) {
    return def.frames > 0 ? def.frames : static_cast<int>(def.files.size());
}

} // namespace

int WeldPictures::count(PictureList list) {
    return countOf(definition(list));
}

QSize WeldPictures::size(PictureList list) {
    return definition(list).size;
}

const QPixmap& WeldPictures::pixmap(PictureList list, int index) {
    // Without an application object the pictures render at ratio 1.
    return rendered(list, index, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

void WeldPictures::draw(QPainter& painter, PictureList list, int index, QPoint topLeft) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QPixmap& picture = rendered(list, index, dpr);
    if (!picture.isNull()) painter.drawPixmap(topLeft, picture);
}

const QPixmap& WeldPictures::rendered(PictureList list, int index, qreal dpr) {
    // The one null pixmap answers every index outside the list, since a reference must outlive the
    // call.
    static const QPixmap none;
    // Nothing is ever removed, and std::map keeps its elements in place on insert, so the
    // references handed out stay valid.
    static std::map<std::tuple<PictureList, int, int>, QPixmap> cache;
    const ListDef def = definition(list);
    if (index < 0 || index >= countOf(def)) return none;
    // Ratios are keyed in hundredths so 1.25 and 1.2500001 share their pictures.
    const auto key = std::make_tuple(list, index, qRound(dpr * 100));
    auto it = cache.find(key);
    // A render that throws does so before emplace, leaving the cache unchanged, so the next call
    // tries again.
    if (it == cache.end()) it = cache.emplace(key, render(def, index, dpr)).first;
    return it->second;
}

} // namespace fdx
