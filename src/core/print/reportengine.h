#pragma once
#include "core/print/reportpages.h"
#include "core/print/reporttemplate.h"

namespace fdx {

struct FontMetrics {
    double ascent = 0;      // baseline below the top of a line
    double lineSpacing = 0; // from one line's top to the next
};

// Text measuring for the layout, in points. The windows measure with the system's fonts; the core
// knows no fonts.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual FontMetrics metrics(const ReportFont& font) const = 0;
    virtual double width(const ReportFont& font, const QString& text) const = 0;
};

// Prepares the template's visible pages into sheets. Each page starts a new sheet; every sheet of
// a page begins with the page's header band, the first also with its title band; then come the
// data bands in order and the summary band. A band that does not fit the rest of a sheet goes to
// the next one, or, when it may split (or is taller than a whole sheet), its rich texts go on
// over the next sheets line by line. Hidden pages, bands and objects are left out. The page tags
// of text objects are replaced last, when the number of sheets is known.
PreparedReport prepareReport(const ReportTemplate& report, const TextMeasure& measure);

} // namespace fdx
