/*
 * Checks weapons, damage triggers, effects and the aiming arrow on their own, by their data and
 * their state over time. Small subclasses open up the lifecycle methods, so a test can create an
 * object in a bare headless world, hand it its data through OnShow and step it with fixed time
 * slices. Expiry is read as a flag, since nothing here would hide the entity. Weapon data needs no
 * scene object and is built straight from a table row, or from none.
 */
#include "enemy/AccessoryDamage.h"
#include "enemy/Arrow.h"
#include "enemy/DRWeapon.h"
#include "enemy/Damage.h"
#include "enemy/WeaponData.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "entity/AccessoryEffect.h"
#include "framework/datatable/DataTableManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using tervane::CampType;

// The using-declarations only widen access and override nothing, so the tests run the real Damage
// code. The other Test classes here work the same way.
class TestDamage : public tervane::Damage {
public:
    using Damage::OnShow;
    using Damage::OnUpdate;
};

class TestAccessoryDamage : public tervane::AccessoryDamage {
public:
    using AccessoryDamage::OnAttachTo;
    using AccessoryDamage::OnShow;
};

class TestEffect : public tervane::AccessoryEffect {
public:
    using AccessoryEffect::OnShow;
    using AccessoryEffect::OnUpdate;
};

class TestArrow : public tervane::Arrow {
public:
    using Arrow::OnShow;
};

/// Entities built by hand in a bare engine: no entity manager, so nothing attaches or hides, and
/// the tests read the state that would make them do so.
class CombatEntities : public ::testing::Test {
protected:
    engine::World& World() { return m_Engine.GetWorld(); }

    engine::Engine m_Engine{engine::EngineSettings{.headless = true, .seed = 1}};
};

TEST_F(CombatEntities, AWeaponWithoutATableRowKeepsItsDefaults) {
    // The null row is passed explicitly here; the shorter constructor used at the end of this test
    // has to reach the same defaults without one.
    const tervane::WeaponData data(-1, 39999, -2, CampType::Player, nullptr);
    EXPECT_EQ(data.RepelStrength(), 0.0f);
    EXPECT_EQ(data.AttackInterval(), 0.0f);
    EXPECT_EQ(data.DamageRangeIndex(), 0);
    EXPECT_EQ(data.AccessoryPointName(), "");
    // One rather than zero, unlike the numeric defaults around it.
    EXPECT_EQ(data.TrickCount(), 1);
    EXPECT_EQ(data.AttackSoundIndex(), 0);
    EXPECT_EQ(data.AttackEffectIndex(), 0);
    EXPECT_EQ(tervane::WeaponData(-1, 30001, -2, CampType::Player).TrickCount(), 1)
        << "no weapon table loaded is the same as no row";
}

TEST_F(CombatEntities, AWeaponRowIsCopiedAndItsDamageTriggerLivesFiveSeconds) {
    // Tab-separated text with an empty first column, so the row id 30002 is in the second. The
    // quoted upper-case flag is deliberate, to exercise the lenient reading of booleans.
    auto parsed = framework::DataTableManager::ParseDataTable<tervane::DRWeapon>(
        "\t30002\tvolley\t3\t1.2\t50002\t\"TRUE\"\tWeaponPoint\t3\t4\t70001\n", "Weapon.txt");
    ASSERT_TRUE(parsed.table) << parsed.error;
    const tervane::DRWeapon* row = parsed.table->GetDataRow(30002);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsMultiple()) << "quotes trimmed, case ignored";

    // The weapon's id is -5 and its carrier's is -2; the two differ so that the owner check on the
    // damage data can tell them apart.
    const tervane::WeaponData data(-5, 30002, -2, CampType::Enemy, row);
    EXPECT_EQ(data.RepelStrength(), 3.0f);
    EXPECT_FLOAT_EQ(data.AttackInterval(), 1.2f);
    EXPECT_EQ(data.AccessoryPointName(), "WeaponPoint");
    EXPECT_EQ(data.TrickCount(), 3);

    const auto damage = data.GetDamageData();
    EXPECT_EQ(damage->TypeId(), 50002);
    EXPECT_EQ(damage->OwnerId(), -5) << "owned by the weapon, not by its carrier";
    EXPECT_EQ(damage->OwnerCamp(), CampType::Enemy);
    EXPECT_EQ(damage->AttachPoint(), "DamageTriggerPoint");
    // Set by the weapon; a chunk left alone lasts 0.5 s, as the expiry test below shows.
    EXPECT_EQ(damage->DamageDataChunk().DurationSeconds(), 5.0f);
    EXPECT_EQ(damage->DamageDataChunk().RepelStrength(), 3.0f);
    EXPECT_EQ(damage->DamageDataChunk().CombatDamage(), 0.0f);

    // The same layout, but "yes" is not an accepted boolean. One bad cell costs the whole table,
    // and the error has to name the column.
    const auto bad = framework::DataTableManager::ParseDataTable<tervane::DRWeapon>(
        "\t30003\tbad\t3\t1.2\t50002\tyes\tWeaponPoint\t3\t4\t70001\n", "Weapon.txt");
    EXPECT_FALSE(bad.table);
    EXPECT_NE(bad.error.find("IsMultiple"), std::string::npos) << bad.error;
}

TEST_F(CombatEntities, DamageHidesOnlyOnceItsAgeExceedsItsDuration) {
    // duration (0: the chunk's default of 0.5 s), updates of 0.25 s before expiry is first seen
    const struct {
        float duration;
        int updatesToExpire;
    } cases[] = {
        {0.0f, 3},   // 0.5 s default: at exactly 0.5 s it still lives, expires on the next update
        {5.0f, 21},  // the weapon's trigger: 5 s then one update more
    };
    // Steps of 0.25 s add up exactly in floating point, so the boundary is hit precisely. The age
    // reaches 0.5 after two updates, which is not yet over the limit, and 0.75 after the third;
    // for 5 s it is 5.0 after 20 and 5.25 after 21.
    for (const auto& c : cases) {
        auto chunk = std::make_unique<tervane::DamageDataChunk>();
        // Zero in the table means the setter is not called, which leaves the chunk's own default
        // in force.
        if (c.duration > 0.0f) {
            chunk->SetDurationSeconds(c.duration);
        }
        auto* damage = World().CreateGameObject("Damage")->AddComponent<TestDamage>();
        damage->OnShow(framework::UserData::Shared(
            std::make_shared<tervane::DamageData>(-1, 50001, -2, CampType::Player, std::move(chunk))));
        int updates = 0;
        // The cap turns damage that never expires into a failed comparison instead of an endless
        // loop.
        while (!damage->IsExpired() && updates < 100) {
            damage->OnUpdate(0.25f, 0.25f);
            ++updates;
        }
        EXPECT_EQ(updates, c.updatesToExpire) << "duration " << c.duration;
    }
}

TEST_F(CombatEntities, ADefaultChunkAsksForNothingAndAnAttachedTriggerSitsOnItsPoint) {
    auto chunk = std::make_unique<tervane::DamageDataChunk>();
    // A different value on each axis, so that swapped or uniform scaling would show.
    chunk->SetLocalScale({2.0f, 3.0f, 4.0f});
    auto* owner = World().CreateGameObject("Weapon");
    auto* damage = World().CreateGameObject("Trigger")->AddComponent<TestAccessoryDamage>();
    damage->OnShow(framework::UserData::Shared(std::make_shared<tervane::AccessoryDamageData>(
        -1, 50001, -2, CampType::Player, std::move(chunk), "DamageTriggerPoint")));
    EXPECT_EQ(damage->GetTransform()->GetLocalScale(), glm::vec3(2.0f, 3.0f, 4.0f)) << "the chunk's scale";
    EXPECT_FALSE(damage->IsRepelStrength());
    EXPECT_FALSE(damage->IsCombatDamage());
    EXPECT_FALSE(damage->IsGravityDamage());
    EXPECT_FALSE(damage->IsExplosionDamage());

    // Moved off the origin first, so that the zero position checked after attaching can only come
    // from OnAttachTo.
    damage->GetTransform()->SetLocalPosition({1.0f, 1.0f, 1.0f});
    damage->OnAttachTo(nullptr, owner->GetTransform(), {});
    EXPECT_EQ(damage->GetTransform()->GetParent(), owner->GetTransform());
    EXPECT_EQ(damage->GetTransform()->GetLocalScale(), glm::vec3(1.0f)) << "the point's frame wins";
    EXPECT_EQ(damage->GetTransform()->GetLocalPosition(), glm::vec3(0.0f));
}

TEST_F(CombatEntities, EffectsExpireAtTheirKeepTimeUnlessEternal) {
    // keep time, updates of 0.1 s, expired afterwards
    const struct {
        float keepTime;
        int updates;
        bool expired;
    } cases[] = {
        {0.0f, 1, true},         // a zero keep time ends on the first update
        {0.25f, 2, false},       // 0.2 s is short of 0.25
        {0.25f, 3, true},        // 0.3 s is past it
        {-1.0f, 1000, false},    // -1 never expires
        {-1.009f, 1000, false},  // nor anything within 0.01 of it
        {-1.02f, 1, true},       // a negative keep time further off has long passed
    };
    // Steps of 0.1 s are not exact in floating point, so the positive keep time of 0.25 lies well
    // between two sums, 0.2 and 0.3. For the eternal cases 1000 updates stand for about 100 s. The
    // value -1.009 is 0.009 from -1 and counts as eternal; -1.02 is 0.02 away and does not.
    for (const auto& c : cases) {
        auto* effect = World().CreateGameObject("Effect")->AddComponent<TestEffect>();
        effect->OnShow(framework::UserData::Shared(
            std::make_shared<tervane::AccessoryEffectData>(-1, 70001, -2, "WeaponEffectPoint", c.keepTime)));
        for (int i = 0; i < c.updates; ++i) {
            effect->OnUpdate(0.1f, 0.1f);
        }
        EXPECT_EQ(effect->IsExpired(), c.expired)
            << "keep time " << c.keepTime << ", " << c.updates << " updates";
    }
}

TEST_F(CombatEntities, TheArrowStretchesWithForceAndShowsItsBoundaryForAPositiveOne) {
    // force, texture scale's second component
    const struct {
        float force;
        float scaleY;
    } cases[] = {
        {0.0f, -0.72f},   // at rest
        {0.5f, -0.86f},   // half drawn
        {1.0f, -1.0f},    // fully drawn
        {2.0f, -1.28f},   // not clamped above
        {-1.0f, -0.44f},  // nor below
    };
    // The expected values lie on the line -0.72 - 0.28 * force: a force of 0.5 gives -0.72 - 0.14
    // = -0.86, and 2 gives -0.72 - 0.56 = -1.28.
    for (const auto& c : cases) {
        const glm::vec2 scale = tervane::Arrow::GetTexScale(c.force);
        EXPECT_EQ(scale.x, 1.0f);
        EXPECT_NEAR(scale.y, c.scaleY, 1e-6f) << "force " << c.force;
    }

    engine::GameObject* root = World().CreateGameObject("Arrow");
    // Both children are created before the arrow is added and shown, since the boundary is
    // expected to be found by then.
    World().CreateGameObject("Graphic", root->GetTransform());
    World().CreateGameObject("Boundary", root->GetTransform());
    auto* arrow = root->AddComponent<TestArrow>();
    arrow->OnShow(
        framework::UserData::Shared(std::make_shared<tervane::ArrowData>(-1, 80001, -2, "ArrowPoint")));
    // Asserted, not just expected, because the pointer is dereferenced right below.
    ASSERT_NE(arrow->GetBoundary(), nullptr);
    EXPECT_FALSE(arrow->GetBoundary()->ActiveSelf()) << "hidden on show";
    EXPECT_NEAR(arrow->GetMainTextureScale().y, -0.72f, 1e-6f);
    // Even a tiny force has to show the boundary, so there is no threshold above zero up to this
    // value. The texture moves with it: -0.72 - 0.28 * 0.01 = -0.7228.
    arrow->SetForce(0.01f);
    EXPECT_TRUE(arrow->GetBoundary()->ActiveSelf());
    EXPECT_NEAR(arrow->GetMainTextureScale().y, -0.7228f, 1e-6f);
    // Back at zero the boundary hides again: it follows the current force and doesn't stay on once
    // shown.
    arrow->SetForce(0.0f);
    EXPECT_FALSE(arrow->GetBoundary()->ActiveSelf());
}

}  // namespace
