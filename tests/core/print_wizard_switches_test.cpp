// The protocol wizard's switches: all welds and selected welds only exclude each other, the map
// page is on, off or unavailable, and an unavailable switch ignores clicks.
#include "core/print/wizardswitches.h"

#include <gtest/gtest.h>
#include <string>

using namespace fdx;

namespace {
// "all selected map" as digits: 0 off, 1 on, 2 unavailable.
std::string states(const WizardSwitches& s) {
    return std::to_string(static_cast<int>(s.printAll())) +
           std::to_string(static_cast<int>(s.printSelected())) +
           std::to_string(static_cast<int>(s.printMap()));
}
} // namespace

TEST(WizardSwitches, ClicksFollowTheRules) {
    const struct {
        const char* steps; // a all, s selected, m map, U map unavailable, A map available
        const char* after;
    } cases[] = {
        {"", "100"},   {"s", "010"},  {"ss", "100"}, {"a", "010"},   {"aa", "100"},
        {"sa", "100"}, {"m", "101"},  {"mm", "100"}, {"U", "102"},   {"Um", "102"},
        {"UA", "100"}, {"mA", "101"}, {"mU", "102"}, {"UAm", "101"}, {"Us", "012"},
    };
    for (const auto& c : cases) {
        WizardSwitches switches;
        for (const char* step = c.steps; *step; ++step) {
            switch (*step) {
            case 'a':
                switches.toggleAll();
                break;
            case 's':
                switches.toggleSelected();
                break;
            case 'm':
                switches.toggleMap();
                break;
            default:
                switches.setMapAvailable(*step == 'A');
            }
        }
        EXPECT_EQ(states(switches), c.after) << "after '" << c.steps << "'";
        EXPECT_EQ(switches.mapStepNext(), c.after[2] == '1') << "after '" << c.steps << "'";
    }
}
