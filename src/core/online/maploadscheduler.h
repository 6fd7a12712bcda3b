#pragma once
#include <QString>

#include <QtGlobal>
#include <functional>
#include <optional>

namespace fdx {

// Rate limit of the map loads: a request stores the latest marker data, and it is served only
// once 1501 ms have passed since the end of the previous load, so a burst of refreshes collapses
// into one load with the latest data. The clock is a monotonic tick in milliseconds.
class MapLoadScheduler {
  public:
    using Clock = std::function<qint64()>;
    static constexpr qint64 kSpacingMs = 1501;

    explicit MapLoadScheduler(Clock clock) : clock_(std::move(clock)) {}

    void request(const QString& markerData);
    bool pending() const { return pending_; }
    // Milliseconds until the pending request may be served (0: now); -1 with none pending.
    qint64 msUntilDue() const;
    // The pending request's marker data when it is due, clearing the request; else nothing.
    std::optional<QString> take();
    // The load of the request taken last has ended: the spacing counts from now.
    void loadEnded();

  private:
    Clock clock_;
    QString markerData_;
    bool pending_ = false;
    std::optional<qint64> lastLoadEnd_;
};

} // namespace fdx
