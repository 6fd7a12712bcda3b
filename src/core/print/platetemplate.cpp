/*
 * Builds the printable rating plate of one welder as a report template. plateMaker reads the
 * maker's address lines and logo bytes from the settings. makePlateTemplate then lays the plate's
 * frame, rating texts, serial number, maker block and CE mark as positioned objects in a single
 * data band on the page "Tabliczka". The local helpers text and line fill in the object fields
 * that every piece shares. text also sizes each object's height from its line count.
 */
#include "core/print/platetemplate.h"

#include <QFile>

namespace fdx {
namespace {
// One millimetre in the template's unit as millimetres() gives it; every position and size below
// is a multiple of it.
constexpr double mm = millimetres(1);
constexpr double kPlateWidth = 71 * mm;
constexpr double kPlateHeight = 38 * mm;
constexpr double kRatingFont = 5.5;
// The vertical pitch of the rating rows, also used as the height per line in text().
constexpr double kLineStep = 2.75 * mm;

ReportObject text(const QString& name, double left, double top, double width, double size, bool bold,
                  QStringList lines) {
    ReportObject object;
    object.name = name;
    object.kind = ObjectKind::Text;
    object.left = left;
    object.top = top;
    object.width = width;
    // The height grows with the line count plus 1 mm, so one line is 2.75 + 1 = 3.75 mm.
    object.height = static_cast<double>(lines.size()) * kLineStep + 1 * mm;
    object.font = {QStringLiteral("Arial"), size, bold};
    object.lines = std::move(lines);
    return object;
}

ReportObject line(const QString& name, double left, double top, double width, double height) {
    ReportObject object;
    object.name = name;
    object.kind = ObjectKind::Line;
    object.left = left;
    object.top = top;
    object.width = width;
    object.height = height;
    object.lineWidth = 0.8;
    return object;
}
} // namespace

PlateMaker plateMaker(const TSettings& settings) {
    PlateMaker maker;
    // An empty or unset NameplateMaker gives the single placeholder line; otherwise "A<br/>B"
    // becomes the two lines "A" and "B".
    const QString address = settings.valueOr(QStringLiteral("NameplateMaker"), QString());
    maker.address = address.isEmpty() ? QStringList{QStringLiteral("(NameplateMaker)")}
                                      : address.split(QStringLiteral("<br/>"));
    const QString logo = settings.valueOr(QStringLiteral("NameplateLogo"), QString());
    // With no NameplateLogo, or a file that cannot be opened, maker.logo stays empty.
    if (!logo.isEmpty()) {
        QFile file(logo);
        if (file.open(QIODevice::ReadOnly)) maker.logo = file.readAll();
    }
    return maker;
}

ReportTemplate makePlateTemplate(const PlateFields& fields, const PlateMaker& maker) {
    // Every horizontal position is offset from x, the plate's left edge; right is the left edge of
    // the maker's column, 45 mm in.
    const double x = 0;
    const double right = 45 * mm;
    // The frame is four lines: a zero height makes the top and bottom lines horizontal and a zero
    // width makes the sides vertical, closing a 71 by 38 mm box.
    std::vector<ReportObject> objects = {
        line(QStringLiteral("FrameTop"), x, 0, kPlateWidth, 0),
        line(QStringLiteral("FrameBottom"), x, kPlateHeight, kPlateWidth, 0),
        line(QStringLiteral("FrameLeft"), x, 0, 0, kPlateHeight),
        line(QStringLiteral("FrameRight"), x + kPlateWidth, 0, 0, kPlateHeight),
        text(QStringLiteral("Title"), x + 1.5 * mm, 1 * mm, 30 * mm, 6, true,
             {QStringLiteral("Zgrzewarka elektrooporowa typ: ")}),
        text(QStringLiteral("MType"), x + 37 * mm, 1 * mm, 33 * mm, 6, true, {fields.type}),
    };
    // The rating lines, each with its value where it has one.
    const std::pair<const char*, const QString*> ratings[] = {
        {"Napięcie zgrzewania: 8-42 (39,5)V  AC ", nullptr},
        {"Prąd wyjściowy (ciągły):    ", &fields.outputCurrent},
        {"Zasilanie:           200V - 250V AC/50Hz   ", nullptr},
        {"Moc wyjściowa max: ", &fields.power},
        {"Prąd wejściowy .:      ", &fields.inputCurrent},
        {"Stopień ochrony:           IP54", nullptr},
        {"Temp.pracy: -10 do +40 st.C ", nullptr},
        {"Rok produkcji:            ", &fields.year},
    };
    // This array runs index for index with ratings: a row with a value pointer needs its object
    // name at the same index, and a row without one has nullptr here, so both arrays change
    // together.
    const char* valueNames[] = {nullptr,      "MOutCurrent", nullptr, "MPower",
                                "MInCurrent", nullptr,       nullptr, "MYear"};
    // Rows start at 5.5 mm and step down by 2.75 mm, so the eighth starts at 24.75 mm and top ends
    // at 27.5 mm.
    double top = 5.5 * mm;
    for (std::size_t k = 0; k < std::size(ratings); ++k) {
        // The row objects are named Rating1 to Rating8 from k + 1.
        objects.push_back(text(QStringLiteral("Rating%1").arg(k + 1), x + 1.5 * mm, top, 30 * mm, kRatingFont,
                               false, {QString::fromUtf8(ratings[k].first)}));
        if (ratings[k].second)
            objects.push_back(text(QString::fromLatin1(valueNames[k]), x + 27 * mm, top, 17 * mm, kRatingFont,
                                   true, {*ratings[k].second}));
        top += kLineStep;
    }
    // The serial row sits 0.5 mm below the last step, at 28 mm; its label and value share that
    // top.
    objects.push_back(text(QStringLiteral("SerialLabel"), x + 1.5 * mm, top + 0.5 * mm, 20 * mm, kRatingFont,
                           false, {QStringLiteral("Numer seryjny")}));
    objects.push_back(
        text(QStringLiteral("MSerial"), x + 17 * mm, top + 0.5 * mm, 27 * mm, 6.5, true, {fields.serial}));
    objects.push_back(text(QStringLiteral("MakerLabel"), right, 5.5 * mm, 25 * mm, kRatingFont, false,
                           {QStringLiteral("Producent:")}));
    ReportObject logo;
    logo.name = QStringLiteral("Logo");
    logo.kind = ObjectKind::Picture;
    logo.left = right;
    logo.top = 8.5 * mm;
    logo.width = 24 * mm;
    logo.height = 8 * mm;
    logo.stretched = true;
    logo.picture = maker.logo;
    objects.push_back(logo);
    ReportObject address =
        text(QStringLiteral("Address"), right, 17 * mm, 25 * mm, 4.5, false, maker.address);
    // The address uses its own 2.2 mm pitch for its 4.5 pt font, replacing the height text() gave,
    // so three lines are 7.6 mm high.
    address.height = static_cast<double>(maker.address.size()) * 2.2 * mm + 1 * mm;
    objects.push_back(address);
    // The CE mark sits in the bottom right corner, 58 mm across and 28 mm down. The object is
    // always added, and ceMark only sets whether it shows.
    ReportObject ce = text(QStringLiteral("PCE"), x + kPlateWidth - 13 * mm, kPlateHeight - 10 * mm, 12 * mm,
                           20, true, {QStringLiteral("CE")});
    ce.height = 9 * mm;
    ce.visible = fields.ceMark;
    objects.push_back(ce);

    ReportBand plate;
    plate.name = QStringLiteral("Plate");
    plate.kind = BandKind::Data;
    // The band is 2 mm taller than the plate, so the bottom frame line at 38 mm lies inside it.
    plate.height = kPlateHeight + 2 * mm;
    plate.objects = std::move(objects);
    ReportPageTemplate page;
    page.name = QStringLiteral("Tabliczka");
    page.bands.push_back(std::move(plate));
    ReportTemplate report;
    report.pages.push_back(std::move(page));
    return report;
}

} // namespace fdx
