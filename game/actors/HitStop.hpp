#pragma once

namespace mirefell {

// A blow that connects stops both sides for this long: the blade holds still and the struck enemy
// freezes, so the two clocks end together. Game-feel practice puts a readable hit-stop at 40 to 80 ms.
inline constexpr float kHitStopTime = 0.06f;

} // namespace mirefell
