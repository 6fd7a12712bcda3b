/*
 * Turns a Progress into the progress panel's text in the chosen language.
 */
#include "core/download/downloadoutcome.h"

#include "core/download/downloadtexts.h"

namespace fdx {

QString progressText(const Progress& progress, int language) {
    switch (progress.stage) {
    case ProgressStage::LoadingWelds:
    case ProgressStage::LoadingSamples:
        return txt::ProgressLoadingWelds[language];
    case ProgressStage::SkippingFaulty:
        // A count of 0 leaves the text bare; number 17 with count 250 appends "17/250".
        if (progress.count > 0)
            return txt::ProgressSkipping[language] + QString::number(progress.number) + QLatin1Char('/') +
                   QString::number(progress.count);
        return txt::ProgressSkipping[language];
    case ProgressStage::Retrieving:
        return txt::ProgressRetrieving[language];
    }
    // Reached only for a stage value outside the enumeration, which gets empty text.
    return {};
}

} // namespace fdx
