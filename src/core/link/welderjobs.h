#pragma once
#include <functional>
#include <optional>

namespace fdx {

// One exchange with the welder at a time. Every command that talks to the welder (search,
// downloads, reports, erase, recovery) holds a job while it runs; a second command asking
// meanwhile, even from a message pumped inside the first, is refused. The window watches the
// jobs: while one runs it keeps its own readers of the line and the welder commands still.
class WelderJobs {
  public:
    // Held for the length of one command; ending it (leaving its scope, exceptions included)
    // frees the link for the next one.
    class Job {
      public:
        Job(Job&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
        Job& operator=(Job&&) = delete;
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        ~Job();

      private:
        friend class WelderJobs;
        explicit Job(WelderJobs& owner) : owner_(&owner) {}
        WelderJobs* owner_;
    };

    // Empty while another job runs.
    std::optional<Job> tryStart();
    bool busy() const { return busy_; }

    // Told true when a job starts and false when it ends.
    void setObserver(std::function<void(bool busy)> observer) { observer_ = std::move(observer); }

  private:
    void finish();

    bool busy_ = false;
    std::function<void(bool busy)> observer_;
};

} // namespace fdx
