/*
 * Keeps the wizard's switches in step: all welds and selected welds always flip together as a
 * pair, while the map switch flips alone and leaves Unavailable only through setMapAvailable.
 */
#include "core/print/wizardswitches.h"

namespace fdx {

SwitchState WizardSwitches::opposite(SwitchState state) {
    // Unavailable also maps to On, so callers test for it first.
    return state == SwitchState::On ? SwitchState::Off : SwitchState::On;
}

void WizardSwitches::toggleAll() {
    if (all_ == SwitchState::Unavailable) return;
    all_ = opposite(all_);
    selected_ = opposite(all_);
}

void WizardSwitches::toggleSelected() {
    if (selected_ == SwitchState::Unavailable) return;
    selected_ = opposite(selected_);
    all_ = opposite(selected_);
}

void WizardSwitches::toggleMap() {
    if (map_ != SwitchState::Unavailable) map_ = opposite(map_);
}

void WizardSwitches::setMapAvailable(bool available) {
    if (!available)
        map_ = SwitchState::Unavailable;
    else if (map_ == SwitchState::Unavailable)
        map_ = SwitchState::Off;
}

} // namespace fdx
