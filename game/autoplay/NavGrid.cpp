/*
 * Rasterises triangles and discs into floor and obstacle flags, then plans walks over the cells
 * that remain. Geometry goes in first, finish turns the two flag layers into the walkable one, and
 * only then do the walkability queries and findPath have anything to answer from. A path is made
 * in stages: both ends are snapped to walkable cells, A* records where each reached cell came
 * from, the chain is walked back, and straight stretches are collapsed. Line tests sample the same
 * cells, so planning and shortening agree on what is blocked.
 */
#include "autoplay/NavGrid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace mirefell {

namespace {

// A triangle is floor when its normal is within about 45 degrees of vertical.
constexpr float kFloorNormalY = 0.7f;
// Samples per triangle edge are capped: a floor slab larger than the grid gains nothing from more.
constexpr int kMaxSubdivisions = 400;
// The cost of a diagonal step when a straight one costs 1.
constexpr float kDiagonal = 1.41421356f;

// The length of the shortest 8-neighbour walk between two cells on an open grid: the search's
// estimate of what is left, never more than the real walk.
float octileDistance(glm::ivec2 from, glm::ivec2 to) {
    // The shorter side is covered diagonally and the rest straight: an offset of (5, 2) gives 3 +
    // 2 * 1.414, about 5.83.
    const glm::ivec2 d = glm::abs(from - to);
    return static_cast<float>(std::max(d.x, d.y) - std::min(d.x, d.y)) +
           kDiagonal * static_cast<float>(std::min(d.x, d.y));
}

} // namespace

// Sizes are raised to at least 1 so the arrays are never empty. Every walkable flag starts at 0,
// so nothing is walkable before finish has run.
NavGrid::NavGrid(glm::vec2 origin, int width, int height, float resolution)
    : mOrigin(origin), mWidth(std::max(width, 1)), mHeight(std::max(height, 1)), mResolution(resolution),
      mFloor(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight), 0),
      mObstacle(mFloor.size(), 0), mWalkable(mFloor.size(), 0) {}

glm::ivec2 NavGrid::cellOf(glm::vec2 point) const {
    // Floor, not a plain cast: a cast would round -0.4 up to 0 and put a point outside the grid
    // into its first cell.
    const glm::vec2 local = (point - mOrigin) / mResolution;
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y))};
}

glm::vec2 NavGrid::centreOf(glm::ivec2 cell) const {
    return mOrigin + (glm::vec2(cell) + 0.5f) * mResolution;
}

bool NavGrid::validCell(glm::ivec2 cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < mWidth && cell.y < mHeight;
}

// Row by row; the cell must be valid, as nothing is checked here.
std::size_t NavGrid::indexOf(glm::ivec2 cell) const {
    return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(mWidth) +
           static_cast<std::size_t>(cell.x);
}

bool NavGrid::walkableCell(glm::ivec2 cell) const {
    return validCell(cell) && mWalkable[indexOf(cell)] != 0;
}

void NavGrid::addTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const float lowest = std::min({a.y, b.y, c.y});
    const float highest = std::max({a.y, b.y, c.y});
    if (highest < kFloorLow || lowest > kHeadHeight) {
        return; // under the floor or overhead: nothing the walker meets
    }
    // The cross product's length is twice the triangle's area; dividing by it below gives the unit
    // normal's height. The absolute value makes the winding irrelevant, and a triangle without
    // area falls through to the sampling.
    const glm::vec3 normal = glm::cross(b - a, c - a);
    const float area = glm::length(normal);
    if (area > 0.0f && std::abs(normal.y / area) > kFloorNormalY) {
        addFlatTriangle(a, b, c);
        return;
    }
    // Steep parts (walls, prop sides) are sampled over their surface, two samples per cell along the
    // longest edge, so no cell they pass through is missed.
    const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
    // With cells of 0.25 and a longest edge of 3, that is 3 / 0.125 = 24 steps.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(longest / (mResolution * 0.5f))), 1, kMaxSubdivisions);
    const float inv = 1.0f / static_cast<float>(steps);
    for (int i = 0; i <= steps; ++i) {
        // Keeping i + j within the step count keeps the samples inside the triangle instead of the
        // whole parallelogram.
        for (int j = 0; i + j <= steps; ++j) {
            const glm::vec3 p =
                a + (b - a) * (static_cast<float>(i) * inv) + (c - a) * (static_cast<float>(j) * inv);
            const glm::ivec2 cell = cellOf({p.x, p.z});
            // Steep samples only ever block. Those at or below kFloorHigh are ignored, so the side
            // of a step 0.3 high does not stop the walker.
            if (validCell(cell) && p.y > kFloorHigh && p.y < kHeadHeight) {
                mObstacle[indexOf(cell)] = 1;
            }
        }
    }
}

void NavGrid::addFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Every cell whose centre lies under the triangle, at the triangle's height there.
    const glm::vec2 pa{a.x, a.z};
    const glm::vec2 pb{b.x, b.z};
    const glm::vec2 pc{c.x, c.z};
    // Twice the signed area seen from above, the divisor of the weights below. Its sign cancels
    // there, so either winding works; a value near zero would make the weights useless.
    const float denominator = (pb.y - pc.y) * (pa.x - pc.x) + (pc.x - pb.x) * (pa.y - pc.y);
    if (std::abs(denominator) < 1e-8f) {
        return;
    }
    // Clamping keeps the loops on the grid. A triangle wholly outside it ends up with low above
    // high on some axis, and the loops do not run.
    const glm::ivec2 low = glm::max(cellOf(glm::min(pa, glm::min(pb, pc))), glm::ivec2{0});
    const glm::ivec2 high =
        glm::min(cellOf(glm::max(pa, glm::max(pb, pc))), glm::ivec2{mWidth - 1, mHeight - 1});
    // A sliver narrower than a cell may cover no cell centre: its corners and centroid count too.
    for (const glm::vec3& p : {a, b, c, (a + b + c) / 3.0f}) {
        markFlatSample(p);
    }
    // The weights may dip slightly below zero, so a centre on the edge shared by two triangles is
    // not lost to rounding in both.
    constexpr float kEdge = -1e-4f;
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const glm::vec2 p = centreOf({x, y});
            const float wa = ((pb.y - pc.y) * (p.x - pc.x) + (pc.x - pb.x) * (p.y - pc.y)) / denominator;
            const float wb = ((pc.y - pa.y) * (p.x - pc.x) + (pa.x - pc.x) * (p.y - pc.y)) / denominator;
            const float wc = 1.0f - wa - wb;
            if (wa < kEdge || wb < kEdge || wc < kEdge) {
                continue;
            }
            // The weights blend the corner heights: corners at 0, 0 and 0.6 weighing a third each
            // give 0.2, which is floor. A slope can thus be floor at its foot and an obstacle
            // higher up.
            markFlatSample({p.x, wa * a.y + wb * b.y + wc * c.y, p.y});
        }
    }
}

void NavGrid::markFlatSample(const glm::vec3& p) {
    const glm::ivec2 cell = cellOf({p.x, p.z});
    if (!validCell(cell)) {
        return;
    }
    // A cell may collect both flags, as with a table top over a floor; finish lets the obstacle
    // win. Heights outside both bands leave no mark.
    if (p.y > kFloorHigh && p.y < kHeadHeight) {
        mObstacle[indexOf(cell)] = 1;
    } else if (p.y >= kFloorLow && p.y <= kFloorHigh) {
        mFloor[indexOf(cell)] = 1;
    }
}

void NavGrid::addObstacleDisc(glm::vec2 centre, float radius) {
    const glm::ivec2 low = cellOf(centre - glm::vec2(radius));
    const glm::ivec2 high = cellOf(centre + glm::vec2(radius));
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            // The square round the disc is not clamped to the grid, so validity has to be tested
            // before the index is used.
            if (validCell({x, y}) && glm::distance(centreOf({x, y}), centre) <= radius) {
                mObstacle[indexOf({x, y})] = 1;
            }
        }
    }
}

// Clears a round patch about each obstacle cell. With a clearance of 0.4 and cells of 0.25, the
// radius is 1.6 cells and its square 2.56; with the 0.5 added below, the diagonal neighbour
// (squared distance 2) is blocked and the cell two away (4) is not.
void NavGrid::finish(float clearance) {
    const int reach = static_cast<int>(std::ceil(clearance / mResolution));
    const float reachSquared = (clearance / mResolution) * (clearance / mResolution);
    // Starting afresh from the floor flags, which stay untouched, means finish can be run again
    // after more obstacles are added.
    std::ranges::copy(mFloor, mWalkable.begin());
    for (int y = 0; y < mHeight; ++y) {
        for (int x = 0; x < mWidth; ++x) {
            if (mObstacle[indexOf({x, y})] == 0) {
                continue;
            }
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const glm::ivec2 cell{x + dx, y + dy};
                    if (validCell(cell) && static_cast<float>(dx * dx + dy * dy) <= reachSquared + 0.5f) {
                        mWalkable[indexOf(cell)] = 0;
                    }
                }
            }
        }
    }
}

bool NavGrid::isInside(glm::vec2 point) const {
    return validCell(cellOf(point));
}

bool NavGrid::isWalkable(glm::vec2 point) const {
    return walkableCell(cellOf(point));
}

std::size_t NavGrid::walkableCount() const {
    return static_cast<std::size_t>(std::ranges::count(mWalkable, std::uint8_t{1}));
}

bool NavGrid::everyCellAlong(glm::vec2 from, glm::vec2 to,
                             const std::function<bool(glm::ivec2)>& test) const {
    const float length = glm::distance(from, to);
    // At least one step, so a segment of no length does not divide by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (mResolution * 0.5f))));
    for (int i = 0; i <= steps; ++i) {
        if (!test(cellOf(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps))))) {
            return false;
        }
    }
    return true;
}

bool NavGrid::lineWalkable(glm::vec2 from, glm::vec2 to) const {
    return everyCellAlong(from, to, [this](glm::ivec2 cell) { return walkableCell(cell); });
}

bool NavGrid::lineClear(glm::vec2 from, glm::vec2 to) const {
    // The validity test comes first: it lets cells outside the grid pass and guards the index.
    return everyCellAlong(
        from, to, [this](glm::ivec2 cell) { return !validCell(cell) || mObstacle[indexOf(cell)] == 0; });
}

std::optional<glm::vec2> NavGrid::nearestWalkable(glm::vec2 point, float radius) const {
    if (isWalkable(point)) {
        return point;
    }
    const glm::ivec2 centre = cellOf(point);
    const int reach = static_cast<int>(std::ceil(radius / mResolution));
    std::optional<glm::vec2> best;
    // Starting at the radius rejects the corners of the searched square that lie beyond it.
    float bestDistance = radius;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const glm::ivec2 cell = centre + glm::ivec2{dx, dy};
            if (!walkableCell(cell)) {
                continue;
            }
            const float distance = glm::distance(centreOf(cell), point);
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = centreOf(cell);
            }
        }
    }
    return best;
}

std::vector<glm::vec2> NavGrid::findPath(glm::vec2 from, glm::vec2 to, float snapRadius) const {
    const auto start = nearestWalkable(from, snapRadius);
    const auto goal = nearestWalkable(to, snapRadius);
    if (!start || !goal) {
        return {};
    }
    const glm::ivec2 goalCell = cellOf(*goal);
    // Both cells are walkable here, hence valid, which the search relies on when it indexes its
    // arrays.
    const auto parents = searchParents(cellOf(*start), goalCell);
    if (!parents) {
        return {};
    }
    std::vector<glm::vec2> cells = walkBack(*parents, goalCell);
    // The exact end points replace their cell centres before shortening, so the line tests run
    // from where the walk really begins and ends. If both share a cell the list has one entry, and
    // the goal, written last, stays.
    cells.front() = *start;
    cells.back() = *goal;
    return keepCorners(cells);
}

bool NavGrid::canStep(glm::ivec2 cell, glm::ivec2 step) const {
    if (step == glm::ivec2{0} || !walkableCell(cell + step)) {
        return false;
    }
    // A diagonal step needs both sides free, or the capsule would clip the corner.
    return step.x == 0 || step.y == 0 ||
           (walkableCell(cell + glm::ivec2{step.x, 0}) && walkableCell(cell + glm::ivec2{0, step.y}));
}

std::optional<std::vector<int>> NavGrid::searchParents(glm::ivec2 startCell, glm::ivec2 goalCell) const {
    // Costs are counted in cells, and infinity marks a cell not reached yet.
    std::vector<float> cost(mWalkable.size(), std::numeric_limits<float>::infinity());
    std::vector<int> parent(mWalkable.size(), -1);
    using Entry = std::pair<float, int>;
    // The greater comparison puts the smallest sum of cost and estimate on top.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[indexOf(startCell)] = 0.0f;
    open.emplace(octileDistance(startCell, goalCell), static_cast<int>(indexOf(startCell)));
    while (!open.empty()) {
        const auto [priority, index] = open.top();
        open.pop();
        const glm::ivec2 cell{index % mWidth, index / mWidth};
        // Since the estimate never exceeds the real walk, the goal's cost is final when it is
        // taken from the queue, not when it is first reached.
        if (cell == goalCell) {
            return parent;
        }
        // A cheaper way to a cell adds a second entry instead of changing the first. Priority less
        // estimate gives back the cost at the time of queueing; if that is above the present cost,
        // the cell has been improved since. The small margin forgives rounding.
        if (priority - octileDistance(cell, goalCell) > cost[static_cast<std::size_t>(index)] + 1e-4f) {
            continue; // a stale entry
        }
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (!canStep(cell, {dx, dy})) {
                    continue;
                }
                const glm::ivec2 next = cell + glm::ivec2{dx, dy};
                const float step = (dx != 0 && dy != 0) ? kDiagonal : 1.0f;
                const float nextCost = cost[static_cast<std::size_t>(index)] + step;
                const std::size_t nextIndex = indexOf(next);
                // The start's cost of 0 can never be beaten, so its parent stays -1, which is
                // where walkBack stops.
                if (nextCost < cost[nextIndex]) {
                    cost[nextIndex] = nextCost;
                    parent[nextIndex] = index;
                    open.emplace(nextCost + octileDistance(next, goalCell), static_cast<int>(nextIndex));
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<glm::vec2> NavGrid::walkBack(const std::vector<int>& parents, glm::ivec2 goalCell) const {
    std::vector<glm::vec2> cells;
    for (int index = static_cast<int>(indexOf(goalCell)); index != -1;
         index = parents[static_cast<std::size_t>(index)]) {
        cells.push_back(centreOf({index % mWidth, index / mWidth}));
    }
    std::ranges::reverse(cells);
    return cells;
}

std::vector<glm::vec2> NavGrid::keepCorners(const std::vector<glm::vec2>& cells) const {
    // Keep only the corners: from each kept point, go on while the straight line stays walkable.
    std::vector<glm::vec2> corners{cells.front()};
    // Needs at least one cell. The next cell is taken without a line test, so every round advances
    // and the loop ends; ten cells in a clear row shrink to their two ends.
    std::size_t at = 0;
    while (at + 1 < cells.size()) {
        std::size_t next = at + 1;
        while (next + 1 < cells.size() && lineWalkable(cells[at], cells[next + 1])) {
            ++next;
        }
        corners.push_back(cells[next]);
        at = next;
    }
    return corners;
}

} // namespace mirefell
