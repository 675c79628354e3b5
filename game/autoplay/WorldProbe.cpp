/*
 * Copies the session's state into a BotView for one frame, and builds a NavGrid from the geometry
 * around a cell. The view leaves out dead enemies and keeps its defaults for a camera, sword or
 * chest that is absent. The grid takes triangles from room objects and chests, but discs for
 * crates, and is finished once all of them are in.
 */
#include "autoplay/WorldProbe.hpp"

#include "actors/ChestGameObject.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/Sword.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "dungeon/DungeonScene.hpp"
#include "dungeon/RoomRules.hpp"
#include "flow/GameStatus.hpp"
#include "session/GameSession.hpp"

#include "scene/Geometry.hpp"

namespace mirefell {

namespace autoplay {

namespace {

// Crates are pushed about by the physics; the grid keeps a disc around where each one is now.
constexpr float kCrateRadius = 0.75f;
// A crate still stacked on another, or fallen out of the world, is not in the way.
constexpr float kCrateMaxHeight = 1.5f;
// The sword's damage doubles with the chest's upgrade.
constexpr float kUpgradedDamage = 0.5f;

// Adds each indexed triangle in world space. The vertices are scaled first, then rotated, then
// moved, so the scale acts along the mesh's own axes.
void addMesh(NavGrid& grid, const vesk::Geometry& geometry, const glm::vec3& position,
             const glm::quat& rotation, const glm::vec3& scale) {
    const std::vector<glm::vec3> positions = geometry.getPositions();
    const std::vector<std::uint32_t>& indices = geometry.getIndices();
    auto world = [&](std::uint32_t index) { return position + rotation * (positions[index] * scale); };
    // Comparing i + 2 with the size drops an incomplete last triple and also copes with an empty
    // index list, where subtracting from the unsigned size would wrap round.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // One index past the vertices drops the whole triangle, since reading that position would
        // be out of bounds.
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size()) {
            continue;
        }
        grid.addTriangle(world(indices[i]), world(indices[i + 1]), world(indices[i + 2]));
    }
}

} // namespace

// The player is the only part that must exist; every other pointer is checked on its own and
// merely leaves its fields unset.
std::optional<BotView> probeWorld(const GameSession& session, float dt) {
    const ControllableGameObject* player = session.player();
    if (player == nullptr) {
        return std::nullopt;
    }
    const GameStatus& status = session.status();
    BotView view;
    view.dt = dt;
    view.gameOver = status.gameOver;
    view.victory = status.victory;
    view.events = session.events();
    view.player = player->getPosition();
    view.health = player->getHealth();
    if (const FirstPersonCamera* camera = session.firstPersonCamera()) {
        view.yaw = camera->getYaw();
        view.pitch = camera->getPitch();
        view.mouseSensitivity = camera->getSensitivity();
        view.invertMouseY = camera->getLookSettings().invertMouseY;
    }
    if (const Sword* sword = session.sword()) {
        view.swinging = sword->isSwinging();
        view.swordUpgraded = sword->getDamage() >= kUpgradedDamage;
    }
    for (const EnemyGameObject* enemy : session.dungeon().getEnemies()) {
        if (enemy->isDead()) {
            continue;
        }
        const EnemyBrain& brain = enemy->getBrain();
        // The id is the enemy's address: it tells enemies apart from frame to frame, but is no
        // promise that the object still lives.
        view.enemies.push_back({
            .id = enemy,
            .position = enemy->getTransform().position,
            .winsGame = brain.getKind().deathWinsGame,
            .title = brain.getKind().title,
            .staggered = brain.isStaggered(),
            .attacking = brain.isAttacking(),
            .attackTimer = brain.getAttackTimer(),
            .health = brain.getHealth(),
            .stopDistance = brain.getStats().stopDistance,
            .attackRange = brain.getStats().attackRange,
            .speed = brain.getStats().speed,
            .aggroRange = brain.getStats().aggroRange,
        });
    }
    // Only the first chest is reported. It counts as opened from the moment its lid starts to
    // move.
    if (const ChestGameObject* chest = session.dungeon().getChest(0)) {
        view.chest = chest->getTransform().position;
        view.chestOpened = chest->getLid().isOpening() || chest->getLid().isOpened();
    }
    return view;
}

// The caller picks the centre cell; rooms of the three by three block that are absent or not
// loaded add nothing to the grid.
NavGrid buildNavGrid(const DungeonScene& scene, GridCell centre) {
    const float roomSize = scene.getRoomSize();
    // A room is taken to be centred on its cell times the room size, hence one and a half rooms
    // back from the centre. With rooms of 10 and centre (2, 0) the origin is (5, -15), and 120
    // cells of 0.25 a side reach to (35, 15).
    const glm::vec2 origin{(static_cast<float>(centre.x) - 1.5f) * roomSize,
                           (static_cast<float>(centre.y) - 1.5f) * roomSize};
    // Rounded up, so a room size that is no multiple of the resolution still has its far edge
    // covered.
    const int cells = static_cast<int>(std::ceil(3.0f * roomSize / kGridResolution));
    NavGrid grid(origin, cells, cells, kGridResolution);

    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            auto it = scene.getRooms().find(GridCell{centre.x + dx, centre.y + dy});
            if (it == scene.getRooms().end() || !it->second.loaded) {
                continue;
            }
            for (const vesk::GameObject* object : it->second.objects) {
                const vesk::Transform& transform = object->getTransform();
                // The object's name alone decides its kind, so renaming a room part can change how
                // it enters the grid.
                const RoomPartKind kind = classifyRoomPart(object->getName());
                if (kind == RoomPartKind::Crate) {
                    if (transform.position.y < kCrateMaxHeight) {
                        grid.addObstacleDisc({transform.position.x, transform.position.z}, kCrateRadius);
                    }
                    // A crate never reaches the mesh step, even when it is too high for a disc.
                    continue;
                }
                if (!object->getGeometry()) {
                    continue;
                }
                // A plant is drawn mirrored to stand up, but its collider is the unmirrored mesh.
                const glm::vec3 scale = kind == RoomPartKind::Plant ? glm::vec3{1.0f} : transform.scale;
                addMesh(grid, *object->getGeometry(), transform.position, transform.rotation, scale);
            }
        }
    }
    // The chest's collider sits a quarter unit up, unturned, at a quarter scale.
    for (const ChestGameObject* chest : scene.getChests()) {
        // Chests come from the scene's own list, not from the room loop, so the check for loaded
        // rooms does not apply to them.
        if (chest->getGeometry()) {
            addMesh(grid, *chest->getGeometry(),
                    chest->getTransform().position + glm::vec3{0.0f, 0.25f, 0.0f},
                    glm::quat{1.0f, 0.0f, 0.0f, 0.0f}, glm::vec3{0.25f});
        }
    }
    // Comes after the last obstacle, so that the clearance is applied to the complete set.
    grid.finish(kGridClearance);
    return grid;
}

} // namespace autoplay

} // namespace mirefell
