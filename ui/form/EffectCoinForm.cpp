/*
 * Flies every child of the "Coins" element from a start point to "CoinFlyEnd", with one routine
 * for each coin. OnInit finds the two elements, OnOpen takes the start point from the request, and
 * OnResume launches the routines, so the start point must be set before the form resumes. Each
 * routine pairs a tween with a wait at least as long, and tests after the wait whether its coin
 * still exists.
 */
#include "ui/form/EffectCoinForm.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "flow/GameEntry.h"
#include "flow/SoundExtension.h"
#include "framework/component/SoundComponent.h"

namespace tervane {
namespace {
constexpr int CoinFlySoundId = 8;  // row of the sound table: a coin reaches the counter
}  // namespace

void EffectCoinForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Coins = GetTransform()->Find("Coins");
    m_CoinFlyEnd = GetTransform()->Find("CoinFlyEnd");
}

void EffectCoinForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // A request without this data keeps the previous start point, which is the origin on a form
    // that never received one.
    if (const auto* data = userData.As<EffectCoinFormData>()) {
        m_StatPoint = data->StartPoint();
    }
}

void EffectCoinForm::OnResume() {
    UGuiForm::OnResume();
    engine::Transform* coins = m_Coins.Get();
    engine::Transform* end = m_CoinFlyEnd.Get();
    if (coins == nullptr || end == nullptr) {
        return;
    }
    auto& sequences = engine::Engine::Current()->Sequences();
    for (int i = 0; i < coins->GetChildCount(); ++i) {
        // The end position is read now and passed by value, so coins in flight do not follow a
        // counter that moves later.
        sequences.Start(this, CoinFlyIE(coins->GetChild(i), m_StatPoint, end->GetPosition()));
    }
}

// The positions are taken by value because the routine outlives the call that made them;
// references would dangle after the first wait. The waits add up to between 0.9 s (0 + 0.1 + 0.5 +
// 0.3) and 2.1 s (0.5 + 0.3 + 1.0 + 0.3) for a coin.
engine::Routine EffectCoinForm::CoinFlyIE(engine::Transform* coin, glm::vec3 start, glm::vec3 end) {
    engine::Engine& engine = *engine::Engine::Current();
    auto& random = engine.GetRandom();
    auto& tweens = engine.Tweens();
    engine::Handle<engine::Transform> alive(coin);
    // 1. Out of the button, after a moment of its own.
    coin->SetPosition(start);
    // A finished flight leaves the coin hidden at scale 1.5, so both are reset before it is used
    // again.
    coin->SetLocalScale(glm::vec3(1.0f));
    coin->GetGameObject()->SetActive(true);
    // The delay differs from coin to coin, so they leave as a stream and not as one block.
    co_await engine::WaitForSeconds(random.Range(0.0f, 0.5f));
    if (!alive) {
        co_return;
    }
    // 2. A burst to a random side.
    const glm::vec3 burst =
        coin->GetLocalPosition() + glm::vec3(static_cast<float>(random.Range(-200, 200)),
                                             static_cast<float>(random.Range(-300, 300)), 0.0f);
    tweens
        .To([coin] { return coin->GetLocalPosition(); },
            [coin](const glm::vec3& p) { coin->SetLocalPosition(p); }, burst, 0.1f)
        .SetTarget(coin);
    // The burst lasts 0.1 s and this wait is never shorter, so the burst is over before the next
    // tween starts to write the position.
    co_await engine::WaitForSeconds(random.Range(0.1f, 0.3f));
    if (!alive) {
        co_return;
    }
    // 3. To the counter.
    const float flight = random.Range(0.5f, 1.0f);
    // This tween works on the world position because the end point is one, while the burst above
    // was an offset in local space.
    tweens
        .To([coin] { return coin->GetPosition(); }, [coin](const glm::vec3& p) { coin->SetPosition(p); }, end,
            flight)
        .SetTarget(coin);
    co_await engine::WaitForSeconds(flight);
    if (!alive) {
        co_return;
    }
    // 4. The pop as it lands, with its tick, then gone.
    if (auto* sound = GameEntry::Sound()) {
        SoundExtension::PlaySound(*sound, CoinFlySoundId);
    }
    tweens
        .To([coin] { return coin->GetLocalScale(); }, [coin](const glm::vec3& s) { coin->SetLocalScale(s); },
            glm::vec3(1.5f), 0.3f)
        .SetEase(engine::Ease::InOutElastic)
        .SetTarget(coin);
    // Matches the length of the pop, so the coin is hidden only once the pop has played.
    co_await engine::WaitForSeconds(0.3f);
    if (alive) {
        coin->GetGameObject()->SetActive(false);
    }
}

}  // namespace tervane
