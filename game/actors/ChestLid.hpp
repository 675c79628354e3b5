#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// The chest lid's one-way animation: closed, opening for one second, opened.
class ChestLid {
public:
    static constexpr glm::vec3 kOffsetRate{0.9f, 1.1f, 0.0f}; // per second, and the final offset
    static constexpr float kAngleRate = 0.5f;                 // radians per second, and the final angle
    static constexpr float kOpenRange = 2.0f;

    void open();
    void update(float dt);

    // Close enough (strictly under 2 units) and never opened before.
    bool canOpen(const glm::vec3& chestPosition, const glm::vec3& playerPosition) const;

    bool isOpening() const { return mOpening; }
    bool isOpened() const { return mOpened; }
    const glm::vec3& getOffset() const { return mOffset; }
    float getAngle() const { return mAngle; }

private:
    bool mOpening = false;
    bool mOpened = false;
    float mOpenTime = 0.0f;
    glm::vec3 mOffset{0.0f};
    float mAngle = 0.0f;
};

} // namespace mirefell
