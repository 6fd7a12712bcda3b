#pragma once

namespace fdx {

enum class SwitchState : int { Off = 0, On = 1, Unavailable = 2 };

// The protocol wizard's three switches: all welds (on at first) and selected welds only exclude
// each other; the map page is unavailable while there is nothing to show on the map. A click on an
// unavailable switch changes nothing.
class WizardSwitches {
  public:
    SwitchState printAll() const { return all_; }
    SwitchState printSelected() const { return selected_; }
    SwitchState printMap() const { return map_; }

    // Toggles all welds; selected welds only becomes the opposite.
    void toggleAll();
    // Toggles selected welds only; all welds becomes the opposite.
    void toggleSelected();
    void toggleMap();
    // Unavailable when the map has nothing to show; a map switch that becomes available is off.
    void setMapAvailable(bool available);
    // While the map page is on, the wizard goes on to its map step instead of generating.
    bool mapStepNext() const { return map_ == SwitchState::On; }

  private:
    static SwitchState opposite(SwitchState state);
    SwitchState all_ = SwitchState::On;
    SwitchState selected_ = SwitchState::Off;
    SwitchState map_ = SwitchState::Off;
};

} // namespace fdx
