#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/ui/UIManager.h"

namespace engine::ui {
class Canvas;
}

namespace tervane {

/// Puts one UI group's canvas into its sorting band: depth x 1000, so that every form of a deeper
/// group draws above every form of a shallower one. Lives on the group's root object.
class UGuiGroupHelper final : public engine::Behaviour {
public:
    static constexpr int DepthFactor = 1000;

    /// Stores the depth and sorts the group's canvas at depth x 1000 (sorting override on).
    void SetDepth(int depth);
    int GetDepth() const { return m_Depth; }

    /// The group's canvas; null before the helper wakes.
    engine::ui::Canvas* CachedCanvas() const { return m_CachedCanvas; }

    /// For UIManager::SetUIGroupHelperFactory: adds a helper to each group's root and forwards the
    /// group's depth to it.
    static framework::UIGroupHelperFactory Factory();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::ui::Canvas* Canvas();

    int m_Depth = 0;
    engine::ui::Canvas* m_CachedCanvas = nullptr;
};

}  // namespace tervane
