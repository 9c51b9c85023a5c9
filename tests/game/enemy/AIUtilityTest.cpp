#include "enemy/AIUtility.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tervane::AIUtility;
using tervane::CampType;
using tervane::RelationType;

TEST(AIUtility, RelationsReadTheSameInBothOrders) {
    // first camp, second camp, expected relation
    const struct {
        CampType first;
        CampType second;
        RelationType relation;
    } cases[] = {
        {CampType::Enemy, CampType::Player, RelationType::Hostile},  // the game's one real pairing
        {CampType::Enemy, CampType::Enemy, RelationType::Hostile},   // enemies are not each other's friends
        {CampType::Player2, CampType::Player2, RelationType::Friendly},  // but the other fighting camps are
        {CampType::Neutral2, CampType::Neutral, RelationType::Hostile},  // the two neutral camps fight
        {CampType::Neutral2, CampType::Enemy2, RelationType::Neutral},   // neutral otherwise
        {CampType::Unknown, CampType::Player, RelationType::Unknown},    // pairs outside the table
        {CampType::Unknown, CampType::Unknown, RelationType::Unknown},   // even with itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AIUtility::GetRelation(c.first, c.second), c.relation)
            << static_cast<int>(c.first) << " with " << static_cast<int>(c.second);
        EXPECT_EQ(AIUtility::GetRelation(c.second, c.first), c.relation)
            << static_cast<int>(c.second) << " with " << static_cast<int>(c.first);
    }
}

TEST(AIUtility, CampListsComeInEnumerationOrderAndAreKept) {
    const auto& hostile = AIUtility::GetCamps(CampType::Player, RelationType::Hostile);
    EXPECT_EQ(hostile, (std::vector<CampType>{CampType::Enemy, CampType::Player2, CampType::Enemy2}));
    EXPECT_EQ(&AIUtility::GetCamps(CampType::Player, RelationType::Hostile), &hostile)
        << "a second call answers with the stored list";
    EXPECT_EQ(AIUtility::GetCamps(CampType::Unknown, RelationType::Unknown).size(), 7u)
        << "Unknown stands in no known relation to any camp, itself included";
    EXPECT_TRUE(AIUtility::GetCamps(CampType::Unknown, RelationType::Hostile).empty());
}

TEST(AIUtility, DamageHpTruncatesAndIgnoresNegativeDefense) {
    // attack, defense, hp taken
    const struct {
        int attack;
        int defense;
        int hp;
    } cases[] = {
        {10, 5, 6},    // 100 / 15 truncated
        {10, -5, 10},  // a negative defense counts as none
        {0, 5, 0},     // no attack, no damage
        {-3, 0, 0},    // nor for a negative one (which would otherwise divide by -3)
        {1, 0, 1},     // the smallest hit lands in full
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AIUtility::CalcDamageHP(c.attack, c.defense), c.hp) << c.attack << " against " << c.defense;
    }
}

}  // namespace
