#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace framework {

class UIFormLogic;

/// Called with a group's depth when it is set and on every change, so that the game's group helper can
/// put the group's canvas into its sorting band.
using UIGroupDepthHook = std::function<void(int depth)>;

/// A named stack of open UI forms. The top is the most recently opened or refocused form; it alone is
/// uncovered, and a form that pauses covered forms pauses every form below it. Made and owned by the
/// UIManager (AddUIGroup); its forms live as children of its root object.
class UIGroup {
public:
    /// Made by UIManager::AddUIGroup; `root` is the object under which the group's forms live.
    UIGroup(std::string name, int depth, engine::GameObject* root);
    ~UIGroup();
    UIGroup(const UIGroup&) = delete;
    UIGroup& operator=(const UIGroup&) = delete;

    /// The name given when the group was added.
    const std::string& Name() const { return m_Name; }

    /// The group's depth: groups of greater depth draw above; any integer.
    int Depth() const { return m_Depth; }

    /// Sets the depth, tells the depth hook, and OnDepthChanged every form of the group.
    void SetDepth(int depth);

    /// Whether the whole group is paused (every form paused and covered); default false.
    bool Pause() const { return m_Pause; }

    /// Pauses or resumes the whole group; forms get OnPause/OnCover or OnResume/OnReveal as they change.
    void SetPause(bool pause);

    /// Number of open forms.
    int UIFormCount() const;

    /// The top form, or null when the group is empty.
    UIFormLogic* CurrentUIForm() const;

    /// True if a form of that serial id is open here.
    bool HasUIForm(int serialId) const;

    /// True if a form of that asset is open here.
    bool HasUIForm(const std::string& assetName) const;

    /// The open form of that serial id, or null.
    UIFormLogic* GetUIForm(int serialId) const;

    /// The topmost open form of that asset, or null.
    UIFormLogic* GetUIForm(const std::string& assetName) const;

    /// Every open form of that asset, top first.
    std::vector<UIFormLogic*> GetUIForms(const std::string& assetName) const;

    /// Every open form, top first.
    std::vector<UIFormLogic*> GetAllUIForms() const;

    /// The object under which the forms live; null if it has been destroyed.
    engine::GameObject* Root() const;

    /// Sets the hook and calls it at once with the current depth; an empty hook removes it.
    void SetDepthHook(UIGroupDepthHook hook);

private:
    friend class UIManager;

    // Stack changes, used by the manager; each is followed by a Refresh.
    void AddUIForm(UIFormLogic* form);
    bool RemoveUIForm(UIFormLogic* form);
    bool MoveToTop(UIFormLogic* form);
    bool Contains(const UIFormLogic* form) const;

    // Brings every form's paused, covered and depth state in line with the stack. Reentrant: a change
    // made from one of the callbacks makes the walk start again from the top once the current step ends.
    void Refresh();
    // One walk; false if the stack or the group changed during it.
    bool RefreshOnce();
    void MarkChanged();
    // Drops forms whose object was destroyed behind the manager's back; true if any were dropped.
    bool DropDestroyedForms();

    std::string m_Name;
    int m_Depth = 0;
    bool m_Pause = false;
    engine::Handle<engine::GameObject> m_Root;
    UIGroupDepthHook m_DepthHook;
    std::vector<engine::Handle<UIFormLogic>> m_Forms;  // top first
    bool m_Refreshing = false;
    bool m_Changed = false;
};

}  // namespace framework
