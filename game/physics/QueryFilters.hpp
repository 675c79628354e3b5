#pragma once

#include "physics/PhysicsTypes.hpp"

namespace mirefell {

// The standard filter-data test: a query without filter data meets every shape; otherwise the
// shape must share a set bit with the query in one of the four words.
bool filterDataMatches(const PhysicsFilterData& queryData, const PhysicsFilterData& shapeData);

// Full decision for one candidate: the filter-data test, then the callback (no callback blocks).
QueryHitType classifyCandidate(const PhysicsFilterData& queryData, const IQueryFilterCallback* callback,
                               const PhysicsActor& candidate);

// The sword's sweep: every hurtbox is a touch, everything else is ignored.
class SwordQueryFilter final : public IQueryFilterCallback {
public:
    QueryHitType preFilter(const PhysicsFilterData& queryData, const PhysicsActor& candidate) const override;
    static const SwordQueryFilter& instance();
};

// Enemy movement: within the query's groups everything blocks except hurtboxes, which are passed through.
class CCTIgnoreHurtboxFilter final : public IQueryFilterCallback {
public:
    QueryHitType preFilter(const PhysicsFilterData& queryData, const PhysicsActor& candidate) const override;
    static const CCTIgnoreHurtboxFilter& instance();
};

// The filters an enemy's controller moves with.
ControllerFilters enemyControllerFilters();

} // namespace mirefell
