#pragma once
// Waiting for a condition with a deadline, for code without a Qt event loop (a Qt test waits
// with QTest::qWaitFor, which keeps the events flowing).
#include <chrono>
#include <functional>

namespace fdx::test {

// Checks the condition every step until it holds; false when it still does not after the limit.
bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit,
             std::chrono::milliseconds step = std::chrono::milliseconds(10));

} // namespace fdx::test
