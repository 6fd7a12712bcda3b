#include "core/link/welderjobs.h"

#include "core/app/eventlog.h"

#include <exception>

namespace fdx {

WelderJobs::Job::~Job() {
    if (owner_) owner_->finish();
}

std::optional<WelderJobs::Job> WelderJobs::tryStart() {
    if (busy_) return std::nullopt;
    busy_ = true;
    try {
        if (observer_) observer_(true);
    } catch (...) {
        busy_ = false;
        throw;
    }
    return Job(*this);
}

void WelderJobs::finish() {
    busy_ = false;
    // Runs in a destructor, perhaps while an exception unwinds: what the window failed to
    // restore is logged, not thrown.
    try {
        if (observer_) observer_(false);
    } catch (const std::exception& e) {
        EventLog::line(std::string("WelderJobs: ") + e.what());
    }
}

} // namespace fdx
