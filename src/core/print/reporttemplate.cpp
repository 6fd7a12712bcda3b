/*
 * Converts a page's paper fields to and from PaperSetup and finds pages, bands and objects by name
 * across the whole template. Each lookup searches pages in order, then their bands, then the
 * bands' objects, and returns the first match, so a later duplicate name is never found.
 */
#include "core/print/reporttemplate.h"

namespace fdx {

PaperSetup ReportPageTemplate::paper() const {
    return {paperWidth, paperHeight, orientation, marginLeft, marginTop, marginRight, marginBottom};
}

void ReportPageTemplate::setPaper(const PaperSetup& paper) {
    paperWidth = paper.paperWidth;
    paperHeight = paper.paperHeight;
    orientation = paper.orientation;
    marginLeft = paper.marginLeft;
    marginTop = paper.marginTop;
    marginRight = paper.marginRight;
    marginBottom = paper.marginBottom;
}

ReportObject* ReportTemplate::findObject(const QString& name) {
    // The pointer stays valid only until the vector that holds the match reallocates.
    for (ReportPageTemplate& page : pages)
        for (ReportBand& band : page.bands)
            for (ReportObject& object : band.objects)
                if (object.name == name) return &object;
    return nullptr;
}

ReportBand* ReportTemplate::findBand(const QString& name) {
    for (ReportPageTemplate& page : pages)
        for (ReportBand& band : page.bands)
            if (band.name == name) return &band;
    return nullptr;
}

ReportPageTemplate* ReportTemplate::findPage(const QString& name) {
    for (ReportPageTemplate& page : pages)
        if (page.name == name) return &page;
    return nullptr;
}

} // namespace fdx
