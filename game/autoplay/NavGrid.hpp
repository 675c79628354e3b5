#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace mirefell {

// Where the player can walk, on a square grid over the ground plane (world x and z), rasterised from
// the same triangles the colliders are made of. A cell is walkable when a floor lies under it and no
// obstacle between step and head height is within the player's clearance. The bot plans its steps on
// it; nothing here knows about rooms, physics or the GPU.
class NavGrid {
public:
    // Heights that decide what a triangle sample is (the capsule climbs 0.3 and stands 1.8 tall).
    static constexpr float kFloorLow = -0.5f;
    static constexpr float kFloorHigh = 0.35f;
    static constexpr float kHeadHeight = 1.9f;

    // Covers x in [origin.x, origin.x + width * resolution) and z likewise from origin.y.
    NavGrid(glm::vec2 origin, int width, int height, float resolution);

    // Horizontal parts at floor height become floor; any part between step and head height blocks.
    void addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void addObstacleDisc(glm::vec2 centre, float radius);
    // Decides walkability: floor, and no obstacle within `clearance`. Call after adding everything.
    void finish(float clearance);

    bool isWalkable(glm::vec2 point) const;
    bool isInside(glm::vec2 point) const;
    // Every sample along the segment is walkable.
    bool lineWalkable(glm::vec2 from, glm::vec2 to) const;
    // No obstacle lies on the segment (the ground under it and the clearance round obstacles do not
    // matter): a line of sight, also to and from points beside a wall. Outside the grid counts as clear.
    bool lineClear(glm::vec2 from, glm::vec2 to) const;
    // The nearest walkable point within `radius` (the point itself when it is walkable).
    std::optional<glm::vec2> nearestWalkable(glm::vec2 point, float radius) const;

    // The corners of a shortest 8-neighbour walk (no corner cutting), shortened wherever a straight
    // line is walkable; the first point is the start. Start and goal are moved to the nearest walkable
    // cell within `snapRadius`. Empty when no walk exists.
    std::vector<glm::vec2> findPath(glm::vec2 from, glm::vec2 to, float snapRadius = 1.5f) const;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    float resolution() const { return mResolution; }
    glm::vec2 origin() const { return mOrigin; }
    std::size_t walkableCount() const;

private:
    void addFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    void markFlatSample(const glm::vec3& point);
    glm::ivec2 cellOf(glm::vec2 point) const;
    glm::vec2 centreOf(glm::ivec2 cell) const;
    bool validCell(glm::ivec2 cell) const;
    std::size_t indexOf(glm::ivec2 cell) const;
    bool walkableCell(glm::ivec2 cell) const;
    // Whether `test` holds for every cell under the segment, sampled every half cell.
    bool everyCellAlong(glm::vec2 from, glm::vec2 to, const std::function<bool(glm::ivec2)>& test) const;
    // Whether a walker on `cell` may move one cell by `step` (each part -1, 0 or 1).
    bool canStep(glm::ivec2 cell, glm::ivec2 step) const;
    // A* from `startCell`: every reached cell's index points at the cell it was reached from (-1 for
    // none). Nothing when `goalCell` cannot be reached.
    std::optional<std::vector<int>> searchParents(glm::ivec2 startCell, glm::ivec2 goalCell) const;
    // The centres of the cells from the search's start to `goalCell`, in walking order.
    std::vector<glm::vec2> walkBack(const std::vector<int>& parents, glm::ivec2 goalCell) const;
    // The points of `cells` where the walk turns, dropping those a straight walkable line skips.
    std::vector<glm::vec2> keepCorners(const std::vector<glm::vec2>& cells) const;

    glm::vec2 mOrigin;
    int mWidth;
    int mHeight;
    float mResolution;
    std::vector<std::uint8_t> mFloor;
    std::vector<std::uint8_t> mObstacle;
    std::vector<std::uint8_t> mWalkable;
};

} // namespace mirefell
