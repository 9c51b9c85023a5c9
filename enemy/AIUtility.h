#pragma once

#include "enemy/CampType.h"
#include "enemy/RelationType.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace tervane {

class Entity;

/// The relations between the camps and the small combat sums that go with them. The table is
/// fixed; the camp lists asked for are computed once per (camp, relation) and kept.
class AIUtility {
public:
    /// Two camps, the smaller value first when used as a key.
    class CampPair {
    public:
        CampPair(CampType first, CampType second) : m_First(first), m_Second(second) {}
        CampType First() const { return m_First; }
        CampType Second() const { return m_Second; }
        auto operator<=>(const CampPair&) const = default;

    private:
        CampType m_First;
        CampType m_Second;
    };

    AIUtility() = delete;

    /// The relation of two camps in either order; Unknown for a pair outside the table.
    static RelationType GetRelation(CampType first, CampType second);
    /// Every camp, from Unknown to Neutral2, that stands in `relation` to `camp`; the same array
    /// (valid for the whole run) on every call.
    static const std::vector<CampType>& GetCamps(CampType camp, RelationType relation);
    /// Straight-line distance between the two entities' world positions.
    static float GetDistance(const Entity& fromEntity, const Entity& toEntity);
    /// HP taken by a hit: attack² / (attack + max(defense, 0)), truncated; 0 for attack <= 0.
    static int32_t CalcDamageHP(int32_t attack, int32_t defense);

private:
    static const std::map<CampPair, RelationType>& CampPairToRelation();
};

}  // namespace tervane
