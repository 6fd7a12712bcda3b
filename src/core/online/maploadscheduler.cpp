/*
 * request overwrites the stored data, take hands it out only when msUntilDue is 0, and loadEnded
 * starts the spacing.
 */
#include "core/online/maploadscheduler.h"

#include <algorithm>

namespace fdx {

void MapLoadScheduler::request(const QString& markerData) {
    markerData_ = markerData;
    pending_ = true;
}

qint64 MapLoadScheduler::msUntilDue() const {
    if (!pending_) return -1;
    if (!lastLoadEnd_) return 0;
    // A load that ended at 10000 ms gives 1001 at 10500 ms; before any load has ended, a request
    // is due at once.
    return std::max<qint64>(0, *lastLoadEnd_ + kSpacingMs - clock_());
}

std::optional<QString> MapLoadScheduler::take() {
    if (msUntilDue() != 0) return std::nullopt;
    pending_ = false;
    return markerData_;
}

void MapLoadScheduler::loadEnded() {
    lastLoadEnd_ = clock_();
}

} // namespace fdx
