/*
 * Checks WelderJobs, which allows only one welder job at a time. tryStart gives an empty result
 * while a job is live, and the Job it returns ends the job when destroyed. The observer hears true
 * when a job starts and false when it ends.
 */
#include "core/link/welderjobs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace fdx;

TEST(WelderJobs, SecondJobIsRefusedUntilTheFirstEnds) {
    WelderJobs jobs;
    std::vector<bool> told;
    jobs.setObserver([&](bool busy) { told.push_back(busy); });
    {
        // The Job lives only inside this block, and leaving the block ends it.
        auto first = jobs.tryStart();
        ASSERT_TRUE(first);
        EXPECT_TRUE(jobs.busy());
        EXPECT_FALSE(jobs.tryStart()) << "a command pumped inside the first must not start";
    }
    EXPECT_FALSE(jobs.busy());
    EXPECT_TRUE(jobs.tryStart());
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST(WelderJobs, AnExceptionLeavingTheCommandEndsItsJob) {
    WelderJobs jobs;
    std::vector<bool> told;
    jobs.setObserver([&](bool busy) { told.push_back(busy); });
    // Stack unwinding destroys the job, so busy clears and the observer hears false.
    EXPECT_THROW(
        {
            auto job = jobs.tryStart();
            throw std::runtime_error("port lost");
        },
        std::runtime_error);
    EXPECT_FALSE(jobs.busy());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST(WelderJobs, MovedJobEndsOnce) {
    WelderJobs jobs;
    int ended = 0;
    jobs.setObserver([&](bool busy) { ended += busy ? 0 : 1; });
    {
        auto job = jobs.tryStart();
        // After the move, destroying the moved-from job must not end it; only destroying moved
        // does, and the observer counts a single end.
        std::optional<WelderJobs::Job> moved(std::move(*job));
        job.reset();
        EXPECT_TRUE(jobs.busy()) << "the moved-from job must not end the job";
    }
    EXPECT_FALSE(jobs.busy());
    EXPECT_EQ(ended, 1);
}
