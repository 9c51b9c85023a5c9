/*
 * Answers how two camps stand to each other, which camps stand in a given relation to one, how far
 * apart two entities are and how much damage an attack does. Camp questions all rest on one fixed
 * table keyed by an ordered pair, so the order of the two arguments doesn't matter. The list of
 * camps per relation is derived from that table through the single-pair lookup, so the two can't
 * disagree.
 */
#include "enemy/AIUtility.h"

#include "engine/scene/Transform.h"
#include "entity/Entity.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace tervane {

namespace {
// These bounds drive the loops in GetCamps; a camp whose value lies outside them would appear in
// no list.
constexpr CampType FirstCamp = CampType::Unknown;
constexpr CampType LastCamp = CampType::Neutral2;

AIUtility::CampPair Sorted(CampType first, CampType second) {
    return first <= second ? AIUtility::CampPair(first, second) : AIUtility::CampPair(second, first);
}
}  // namespace

const std::map<AIUtility::CampPair, RelationType>& AIUtility::CampPairToRelation() {
    // Built on first use and never changed afterwards, so a function-local constant will do.
    static const std::map<CampPair, RelationType> table = [] {
        using C = CampType;
        using R = RelationType;
        // Each row: two camps (smaller first) and how they stand to each other.
        const struct {
            C first;
            C second;
            R relation;
        } rows[] = {
            {C::Player, C::Player, R::Friendly},    {C::Player, C::Enemy, R::Hostile},
            {C::Player, C::Neutral, R::Neutral},    {C::Player, C::Player2, R::Hostile},
            {C::Player, C::Enemy2, R::Hostile},     {C::Player, C::Neutral2, R::Neutral},
            {C::Enemy, C::Enemy, R::Hostile},       {C::Enemy, C::Neutral, R::Neutral},
            {C::Enemy, C::Player2, R::Hostile},     {C::Enemy, C::Enemy2, R::Hostile},
            {C::Enemy, C::Neutral2, R::Neutral},    {C::Neutral, C::Neutral, R::Neutral},
            {C::Neutral, C::Player2, R::Neutral},   {C::Neutral, C::Enemy2, R::Neutral},
            {C::Neutral, C::Neutral2, R::Hostile},  {C::Player2, C::Player2, R::Friendly},
            {C::Player2, C::Enemy2, R::Hostile},    {C::Player2, C::Neutral2, R::Neutral},
            {C::Enemy2, C::Enemy2, R::Friendly},    {C::Enemy2, C::Neutral2, R::Neutral},
            {C::Neutral2, C::Neutral2, R::Neutral},
        };
        std::map<CampPair, RelationType> built;
        for (const auto& row : rows) {
            // Sorting here as well as in the lookup keeps a row reachable even if its camps are
            // written in the other order. For a repeated pair, emplace keeps the first row.
            built.emplace(Sorted(row.first, row.second), row.relation);
        }
        return built;
    }();
    return table;
}

RelationType AIUtility::GetRelation(CampType first, CampType second) {
    const auto& table = CampPairToRelation();
    const auto it = table.find(Sorted(first, second));
    // No row names Unknown, so a pair containing it ends up here.
    return it == table.end() ? RelationType::Unknown : it->second;
}

const std::vector<CampType>& AIUtility::GetCamps(CampType camp, RelationType relation) {
    // Every (camp, relation) answer is worked out once, on first use, from the fixed table; the
    // result never changes, so callers may keep the reference.
    static const std::map<std::pair<CampType, RelationType>, std::vector<CampType>> answers = [] {
        std::map<std::pair<CampType, RelationType>, std::vector<CampType>> built;
        for (auto from = static_cast<int>(FirstCamp); from <= static_cast<int>(LastCamp); ++from) {
            for (auto to = static_cast<int>(FirstCamp); to <= static_cast<int>(LastCamp); ++to) {
                const auto fromCamp = static_cast<CampType>(from);
                const auto toCamp = static_cast<CampType>(to);
                // Camps are appended in ascending enum order: Player with Hostile collects Enemy,
                // Player2 and Enemy2.
                built[{fromCamp, GetRelation(fromCamp, toCamp)}].push_back(toCamp);
            }
        }
        return built;
    }();
    // Returned by reference, so the empty list has to outlive the call.
    static const std::vector<CampType> none;
    const auto it = answers.find({camp, relation});
    return it == answers.end() ? none : it->second;
}

float AIUtility::GetDistance(const Entity& fromEntity, const Entity& toEntity) {
    return glm::distance(fromEntity.GetTransform()->GetPosition(), toEntity.GetTransform()->GetPosition());
}

int32_t AIUtility::CalcDamageHP(int32_t attack, int32_t defense) {
    if (attack <= 0) {
        return 0;
    }
    // Integer division drops the fraction: attack 10 against defense 5 gives 100 / 15 = 6, and 2
    // against 3 gives 0. Negative defense counts as zero, which yields the full attack value and
    // keeps the divisor positive.
    return attack * attack / (attack + std::max(defense, 0));
}

}  // namespace tervane
