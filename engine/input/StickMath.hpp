#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace vesk::input {

// Pure gamepad arithmetic: SDL's raw axis values in, values the game can use out.

// Sticks rest a little off centre and wear: below this deflection (of full) a stick counts as centred.
inline constexpr float kStickDeadZone = 0.2f;
// A trigger counts as pulled above the first value and released again below the second, so a trigger
// held near one threshold does not chatter.
inline constexpr float kTriggerPressed = 0.5f;
inline constexpr float kTriggerReleased = 0.3f;

// An SDL axis value (-32768 to 32767) as -1 to 1; both ends reach exactly -1 and 1.
float axisToUnit(std::int16_t value);

// A radial dead zone: a deflection up to `deadZone` gives 0, and the rest of the range is stretched to
// 0..1 so that there is no jump at the edge. The result never exceeds length 1 (a square gate's corners
// report more than full deflection). The direction is kept.
glm::vec2 applyDeadZone(glm::vec2 stick, float deadZone = kStickDeadZone);

// The edge detector for an analogue trigger used as a button.
class TriggerButton {
public:
    // The trigger's new position (0 released to 1 fully pulled); true once, when it becomes pressed.
    bool update(float value);
    bool isPressed() const { return mPressed; }

private:
    bool mPressed = false;
};

} // namespace vesk::input
