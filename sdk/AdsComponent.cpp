#include "sdk/AdsComponent.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <spdlog/spdlog.h>

namespace tervane {

void AdsComponent::Initialize() {
    if (m_ForceDeleteAds) {
        return;
    }
    m_Initialized = true;
    // The providers hang below this component's object and wake with it.
    engine::Transform* self = GetTransform();
    for (int i = 0; i < self->GetChildCount(); ++i) {
        self->GetChild(i)->GetGameObject()->SetActive(true);
    }
    auto& sequences = engine::Engine::Current()->Sequences();
    sequences.Start(this, "InterstitialCounterIE", InterstitialCounterIE());
    if (!m_RemoveAds) {
        sequences.Start(this, "FirstBannerIE", FirstBannerIE());
    }
}

engine::Routine AdsComponent::InterstitialCounterIE() {
    for (;;) {
        if (m_RemoveAds) {
            co_return;
        }
        co_await engine::WaitForSeconds(1.0f);
        m_interstitialFlowTime += 1.0f;
    }
}

engine::Routine AdsComponent::FirstBannerIE() {
    co_await engine::WaitForSeconds(2.0f);
    // TODO(ads providers): ask the banner provider for its first banner once the providers exist.
    spdlog::debug("First banner is due");
}

}  // namespace tervane
