#pragma once

#include "engine/sequence/Routine.h"
#include "framework/ui/UIFormLogic.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace engine::ui

namespace tervane {

/// Base of every form of the game: stretched over its group, its layout texts localised once, faded
/// in on open and resume, closed after a fade-out (or at once), and its canvases kept in the sorting
/// band that its group and its place in the group give it.
class UGuiForm : public framework::UIFormLogic {
public:
    static constexpr int DepthFactor = 10;
    static constexpr float FadeTime = 0.3f;

    using Operation = std::function<void()>;

    /// The sorting order the form's canvas had in its layout, captured at init.
    int OriginalDepth() const { return m_OriginalDepth; }
    void SetOriginalDepth(int depth) { m_OriginalDepth = depth; }
    /// The current sorting order of the form's canvas; 0 before init.
    int Depth() const;
    /// The form's canvas group (alpha, raycast blocking); null before init.
    engine::ui::CanvasGroup* CachedCanvasGroup() const { return m_CanvasGroup; }

    /// Closes after the fade-out.
    void Close() { Close(false); }
    /// Closes at once when `ignoreFade`, otherwise after the fade-out; a disabled form ignores a fading
    /// close. Either way every timed sequence of the form is stopped first.
    void Close(bool ignoreFade);
    /// Plays a UI sound of the UI sound table.
    void PlayUISound(int uiSoundId);

    /// The operation a layout binding of that name calls, or null. Forms register theirs when they
    /// are made, so that the layout's bindings can be checked while the form is built.
    const Operation* FindOperation(std::string_view name) const;
    /// Every registered operation name, sorted (for error messages).
    std::vector<std::string> OperationNames() const;

protected:
    /// Makes a layout-bound handler callable by name; a second registration of a name replaces it.
    void RegisterOperation(std::string name, Operation operation);

    void OnEnable() override { m_IsEnd = false; }
    void OnDisable() override { m_IsEnd = true; }
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    /// The fade-out-and-close sequence used by `Close`: `duration` seconds of game time.
    engine::Routine CloseCo(float duration);

    /// True while the form's object is disabled.
    bool m_IsEnd = false;

private:
    void FadeIn();

    engine::ui::Canvas* m_CachedCanvas = nullptr;
    engine::ui::CanvasGroup* m_CanvasGroup = nullptr;
    std::vector<engine::ui::Canvas*> m_CachedCanvasContainer;
    int m_OriginalDepth = 0;
    std::map<std::string, Operation, std::less<>> m_Operations;
};

}  // namespace tervane
