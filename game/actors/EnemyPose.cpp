#include "actors/EnemyPose.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace mirefell {

namespace {

constexpr glm::vec3 kSideways{1.0f, 0.0f, 0.0f};
// Turns the figure lies down about: just behind the heels, so it falls backwards onto its back.
constexpr glm::vec3 kFallPivot{0.0f, 0.0f, 0.2f};

constexpr float kRaisedClub = 2.2f;     // over the head and a little behind it
constexpr float kRaiseShare = 0.8f;     // of the wind-up spent lifting; the rest holds the club up
constexpr float kFollowThrough = -0.5f; // past the rest pose, the club low in front
constexpr float kBreathPeriod = 3.2f;   // seconds
constexpr float kSinkDepth = 1.0f;      // deeper than the lying figure is thick

// A turn about the sideways axis through a joint: positive lifts what points forward.
glm::mat4 turnAbout(float angle, const glm::vec3& pivot) {
    return glm::translate(glm::mat4{1.0f}, pivot) * glm::rotate(glm::mat4{1.0f}, angle, kSideways) *
           glm::translate(glm::mat4{1.0f}, -pivot);
}

float smoothstep01(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

// Falling over like a felled post (speeding up as it goes), then sinking through the floor.
glm::mat4 deathRoot(float sinceDeath, const EnemyGait& gait) {
    const float fall = std::min(sinceDeath / gait.fallTime, 1.0f);
    const float sink = smoothstep01((sinceDeath - gait.sinkStart) / gait.sinkTime) * kSinkDepth;
    return glm::translate(glm::mat4{1.0f}, glm::vec3{0.0f, -sink, 0.0f}) *
           turnAbout(glm::half_pi<float>() * fall * fall, kFallPivot);
}

// The left leg's turn at a phase of the gait. The sole's reach in front of the hip (L sin of the turn)
// runs as a triangle wave: it passes under the hip at an even pace, so the planted foot moves back
// exactly as fast as the body moves on, and stands still on the floor.
float legSwingAngle(float phase, float swing) {
    const float reach = glm::two_over_pi<float>() * std::asin(std::sin(glm::two_pi<float>() * phase));
    return std::asin(std::sin(swing) * reach);
}

} // namespace

float enemyStrideLength(const EnemyGait& gait) {
    return 4.0f * kEnemyLegLength * std::sin(gait.legSwing) * gait.scale;
}

float clubArmAngle(float windUp, float sinceBlow, const EnemyGait& gait) {
    const float lifted = kRaisedClub * smoothstep01(windUp / kRaiseShare);
    if (sinceBlow < gait.strikeTime) {
        return glm::mix(kRaisedClub, kFollowThrough, smoothstep01(sinceBlow / gait.strikeTime));
    }
    if (sinceBlow < gait.strikeTime + gait.recoverTime) {
        return glm::mix(kFollowThrough, lifted,
                        smoothstep01((sinceBlow - gait.strikeTime) / gait.recoverTime));
    }
    return lifted;
}

EnemyPose enemyPose(const EnemyMotion& motion, const EnemyGait& gait) {
    const bool dead = motion.sinceDeath >= 0.0f;
    const float walk = dead ? 0.0f : std::clamp(motion.walkWeight, 0.0f, 1.0f);
    const float legAngle = walk * legSwingAngle(motion.walkPhase, gait.legSwing);
    const float breath = dead ? 0.0f : 0.025f * std::sin(glm::two_pi<float>() * motion.time / kBreathPeriod);
    const float recoil = std::clamp(motion.recoil, 0.0f, 1.0f);

    // Straight legs swung from the hips would lift the feet off the floor at the ends of a step;
    // lowering the body by what they rise keeps both soles down, and makes the bob of a walk.
    const float bob = -kEnemyLegLength * (1.0f - std::cos(legAngle));
    glm::mat4 root = glm::translate(glm::mat4{1.0f}, glm::vec3{0.0f, bob, 0.0f});
    if (dead) {
        root = deathRoot(motion.sinceDeath, gait);
    }

    float club = dead ? 0.0f : clubArmAngle(motion.windUp, motion.sinceBlow, gait);
    const float clubShare = std::clamp(club / kRaisedClub, 0.0f, 1.0f);
    // A walk leans into the stride; the wind-up rears back, holding its breath; a blow knocks the
    // torso away.
    const float lean = -0.08f * walk + 0.12f * clubShare + 0.45f * recoil + breath * (1.0f - clubShare);
    const glm::mat4 torso = root * turnAbout(lean, enemyPivot(EnemyPart::Torso));
    const glm::mat4 head = torso * turnAbout(0.3f * recoil - breath, enemyPivot(EnemyPart::Head));

    // The arms swing against the legs on their side; the club arm only as far as it is not lifting.
    const float armSwing = 0.8f * legAngle;
    const float flail = -0.6f * recoil;
    club += armSwing * (1.0f - clubShare) + flail;

    EnemyPose pose;
    pose[partIndex(EnemyPart::Torso)] = torso;
    pose[partIndex(EnemyPart::Head)] = head;
    pose[partIndex(EnemyPart::Eyes)] = head;
    pose[partIndex(EnemyPart::ArmLeft)] =
        torso * turnAbout(-armSwing + flail, enemyPivot(EnemyPart::ArmLeft));
    pose[partIndex(EnemyPart::ArmRight)] = torso * turnAbout(club, enemyPivot(EnemyPart::ArmRight));
    pose[partIndex(EnemyPart::LegLeft)] = root * turnAbout(legAngle, enemyPivot(EnemyPart::LegLeft));
    pose[partIndex(EnemyPart::LegRight)] = root * turnAbout(-legAngle, enemyPivot(EnemyPart::LegRight));
    return pose;
}

} // namespace mirefell
