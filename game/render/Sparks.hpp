#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace mirefell {

// One spark of a blow: where it flies and how long it has flown.
struct Spark {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f; // seconds since the blow
};

inline constexpr int kSparksPerBurst = 12;    // enough to read as a burst, few enough to stay cheap
inline constexpr float kSparkLife = 0.3f;     // seconds: gone before the next swing could land
inline constexpr float kSparkSpeed = 3.0f;    // units a second at the blow, on average
inline constexpr float kSparkGravity = 9.0f;  // a little below the world's: they are light and hot
inline constexpr float kSparkDrag = 4.0f;     // share of the speed lost a second
inline constexpr std::size_t kMaxSparks = 64; // a few blows at once; older sparks make room

// The sparks of a blow at `contact`, flung in a cone about `outward` (back towards the one who struck)
// and a little up. The same seed gives the same burst.
std::vector<Spark> sparkBurst(const glm::vec3& contact, const glm::vec3& outward, std::uint32_t seed);

// `dt` seconds later: the sparks fly, fall, slow down and age; those past their life are removed.
void advanceSparks(std::vector<Spark>& sparks, float dt);

// How brightly a spark burns: 1 at the blow, falling to 0 at the end of its life.
float sparkGlow(const Spark& spark);

// The sparks in flight, fed by blows and advanced once per update.
class SparkField {
public:
    void burst(const glm::vec3& contact, const glm::vec3& outward);
    void advance(float dt) { advanceSparks(mSparks, dt); }
    std::span<const Spark> sparks() const { return mSparks; }

private:
    std::vector<Spark> mSparks;
    std::uint32_t mBursts = 0;
};

} // namespace mirefell
