/*
 * Decides whether a physics query ignores, touches or is blocked by a candidate shape. The bit
 * test on filter data runs first, and a callback sees just the shapes that pass it. The two
 * callbacks here hold no state, so one shared instance of each serves all callers.
 */
#include "physics/QueryFilters.hpp"

#include "physics/PhysicsActor.hpp"

namespace mirefell {

bool filterDataMatches(const PhysicsFilterData& queryData, const PhysicsFilterData& shapeData) {
    if (queryData.isZero()) {
        return true;
    }
    // An enemy's move mask is 1 + 8 + 16 = 25: a player capsule (8) shares a bit, a hurtbox (4)
    // does not.
    return ((queryData.word0 & shapeData.word0) | (queryData.word1 & shapeData.word1) |
            (queryData.word2 & shapeData.word2) | (queryData.word3 & shapeData.word3)) != 0;
}

QueryHitType classifyCandidate(const PhysicsFilterData& queryData, const IQueryFilterCallback* callback,
                               const PhysicsActor& candidate) {
    if (!filterDataMatches(queryData, candidate.getQueryFilterData())) {
        return QueryHitType::None;
    }
    return callback ? callback->preFilter(queryData, candidate) : QueryHitType::Block;
}

QueryHitType SwordQueryFilter::preFilter(const PhysicsFilterData&, const PhysicsActor& candidate) const {
    return candidate.getQueryFilterData().word0 == PhysicsGroup::Hurtbox ? QueryHitType::Touch
                                                                         : QueryHitType::None;
}

const SwordQueryFilter& SwordQueryFilter::instance() {
    static const SwordQueryFilter filter;
    return filter;
}

QueryHitType CCTIgnoreHurtboxFilter::preFilter(const PhysicsFilterData& queryData,
                                               const PhysicsActor& candidate) const {
    const std::uint32_t group = candidate.getQueryFilterData().word0;
    // Stricter than filterDataMatches: it looks at word0 alone, so an all-zero query meets nothing
    // here instead of everything.
    if ((group & queryData.word0) == 0) {
        return QueryHitType::None;
    }
    // This matters for shapes in several groups: 12 (Player and Hurtbox) passes the mask 25 but is
    // still let through.
    return (group & PhysicsGroup::Hurtbox) != 0 ? QueryHitType::None : QueryHitType::Block;
}

const CCTIgnoreHurtboxFilter& CCTIgnoreHurtboxFilter::instance() {
    static const CCTIgnoreHurtboxFilter filter;
    return filter;
}

ControllerFilters enemyControllerFilters() {
    return {.filterData = {.word0 = PhysicsGroup::EnemyMoveMask},
            .filterCallback = &CCTIgnoreHurtboxFilter::instance()};
}

} // namespace mirefell
