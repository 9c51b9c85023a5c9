/*
 * Gives a form its canvas, fades, localised texts and named operations. OnInit must come first,
 * since it caches the canvas and canvas group that the depth and fade code use. Opening and
 * resuming both go through FadeIn, and Close runs CloseCo, which fades out before handing the form
 * to UIExtension. Fades are tweens keyed by the canvas group, so a new one replaces the one in
 * progress.
 */
#include "ui/UGuiForm.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameEntry.h"
#include "flow/SoundExtension.h"
#include "framework/component/LocalizationComponent.h"
#include "framework/component/SoundComponent.h"
#include "ui/UIExtension.h"

#include <glm/vec3.hpp>

namespace tervane {
namespace {
template <class T>
T* GetOrAdd(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) {
        return existing;
    }
    return object.AddComponent<T>();
}
}  // namespace

int UGuiForm::Depth() const {
    return m_CachedCanvas ? m_CachedCanvas->GetSortingOrder() : 0;
}

void UGuiForm::RegisterOperation(std::string name, Operation operation) {
    m_Operations[std::move(name)] = std::move(operation);
}

// The returned pointer refers to the map's own element. Registering other names does not move it,
// and registering the same name again replaces the function it points to.
const UGuiForm::Operation* UGuiForm::FindOperation(std::string_view name) const {
    const auto found = m_Operations.find(name);
    return found == m_Operations.end() ? nullptr : &found->second;
}

std::vector<std::string> UGuiForm::OperationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, operation] : m_Operations) {
        names.push_back(name);
    }
    return names;
}

void UGuiForm::OnInit(const framework::UserData& userData) {
    framework::UIFormLogic::OnInit(userData);
    engine::GameObject& object = *GetGameObject();
    m_CachedCanvas = GetOrAdd<engine::ui::Canvas>(object);
    m_CachedCanvas->SetOverrideSorting(true);
    // Captured before any depth change shifts the canvas, because OnDepthChanged adds this value
    // to each new position.
    m_OriginalDepth = m_CachedCanvas->GetSortingOrder();
    m_CanvasGroup = GetOrAdd<engine::ui::CanvasGroup>(object);

    auto* rect = GetOrAdd<engine::ui::RectTransform>(object);
    rect->StretchToParent();
    GetTransform()->SetLocalPosition(glm::vec3(0.0f));

    GetOrAdd<engine::ui::GraphicRaycaster>(object);

    // Layout texts are localisation keys; an empty one is a slot that code fills, left alone.
    auto* localization = GameEntry::Localization();
    // This belongs in init, not in opening: a second pass would look up the translated text as if
    // it were a key.
    for (engine::ui::Text* text : object.GetComponentsInChildren<engine::ui::Text>(true)) {
        if (!text->GetText().empty() && localization != nullptr) {
            text->SetText(localization->GetString(text->GetText()));
        }
    }
}

void UGuiForm::OnOpen(const framework::UserData& userData) {
    framework::UIFormLogic::OnOpen(userData);
    FadeIn();
}

void UGuiForm::OnResume() {
    framework::UIFormLogic::OnResume();
    FadeIn();
}

void UGuiForm::FadeIn() {
    if (m_CanvasGroup == nullptr) {
        return;
    }
    engine::ui::CanvasGroup* group = m_CanvasGroup;
    // Starts from transparent each time, so a resumed form fades in again even if it was fully
    // visible.
    group->SetAlpha(0.0f);
    auto& tweens = engine::Engine::Current()->Tweens();
    tweens.KillTarget(group);
    tweens
        .ToAlpha([group] { return group->GetAlpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
                 1.0f, FadeTime)
        .SetTarget(group);
}

void UGuiForm::Close(bool ignoreFade) {
    auto& sequences = engine::Engine::Current()->Sequences();
    // Stops a CloseCo that is still waiting, so that it cannot close the form a second time. A
    // repeated fading close therefore starts its wait again, fading from the current alpha.
    sequences.StopAll(this);
    if (ignoreFade) {
        UIExtension::CloseUIForm(this);
        return;
    }
    if (!m_IsEnd) {
        sequences.Start(this, "CloseCo", CloseCo(FadeTime));
    }
}

engine::Routine UGuiForm::CloseCo(float duration) {
    if (engine::ui::CanvasGroup* group = m_CanvasGroup) {
        auto& tweens = engine::Engine::Current()->Tweens();
        tweens.KillTarget(group);
        tweens
            .ToAlpha([group] { return group->GetAlpha(); }, [group](float alpha) { group->SetAlpha(alpha); },
                     0.0f, duration)
            .SetTarget(group);
    }
    // Waits as long as the fade lasts, so the form is not closed while still visible. Without a
    // canvas group the wait still applies.
    co_await engine::WaitForSeconds(duration);
    UIExtension::CloseUIForm(this);
}

void UGuiForm::PlayUISound(int uiSoundId) {
    if (auto* sound = GameEntry::Sound()) {
        SoundExtension::PlayUISound(*sound, uiSoundId);
    }
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Read before anything moves, since the shift below is measured from the current order.
    const int oldDepth = Depth();
    framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    if (m_CachedCanvas == nullptr) {
        return;
    }
    // Moves the canvases by a difference instead of setting each one, so nested canvases keep
    // their offsets from the form. With an original depth of 0, group depth 2 and place 3 give
    // 2030; moving to place 1 gives a delta of 2010 - 2030 = -20, and a nested canvas at 2031 goes
    // to 2011. Places 0 to 99 fit within one group's band of 1000.
    const int delta = 1000 * uiGroupDepth + DepthFactor * depthInUIGroup - oldDepth + m_OriginalDepth;
    engine::ui::Canvas::CollectCanvases(*GetGameObject(), m_CachedCanvasContainer);
    for (engine::ui::Canvas* canvas : m_CachedCanvasContainer) {
        canvas->SetSortingOrder(canvas->GetSortingOrder() + delta);
    }
    m_CachedCanvasContainer.clear();
}

}  // namespace tervane
