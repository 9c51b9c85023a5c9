#pragma once

#include "engine/scene/Behaviour.h"
#include "framework/core/UserData.h"

#include <string>

namespace framework {

class UIGroup;
class UIManager;

/// The logic of one UI form: a behaviour on the root object of the form's layout, driven by the
/// UIManager. Derive from it and override the callbacks; the manager calls them in this order over an
/// instance's life: OnInit once, then for every open OnOpen, OnResume / OnPause / OnCover / OnReveal /
/// OnRefocus / OnDepthChanged as its group changes, OnUpdate every frame while not paused, OnClose, and
/// OnRecycle when the closed instance goes back to the manager's pool. The manager shows the form (through
/// SetVisible) before OnOpen and hides it after OnClose, so overrides need not call the base callbacks,
/// which do nothing.
class UIFormLogic : public engine::Behaviour {
public:
    ~UIFormLogic() override;

    /// The serial id of the current (or, once closed, the last) open; 0 before the first.
    int SerialId() const { return m_SerialId; }

    /// The name of the asset the form was created from; empty until the manager creates it.
    const std::string& UIFormAssetName() const { return m_UIFormAssetName; }

    /// The group the form is open in, or null while it is not open.
    framework::UIGroup* UIGroup() const { return m_UIGroup; }

    /// Position in the group's stack counted from the bottom (1 = lowest), as last told by
    /// OnDepthChanged; 0 before the first.
    int DepthInUIGroup() const { return m_DepthInUIGroup; }

    /// Whether this form pauses the forms below it in its group, as asked by the open.
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

    /// True while the form is open: from joining its group until it leaves it (false inside OnClose).
    bool Available() const { return m_Available; }

    /// True while the form is paused: not updated, waiting for OnResume.
    bool Paused() const { return m_Paused; }

    /// True while another form of the group lies above this one, or the group is paused.
    bool Covered() const { return m_Covered; }

    /// Whether the form shows; by default the form object's own active flag.
    virtual bool Visible() const;

    /// Shows or hides the form; by default activates or deactivates the form object.
    virtual void SetVisible(bool visible);

protected:
    UIFormLogic() = default;

    /// Once per instance, right after the manager created it and put it in its group.
    virtual void OnInit(const UserData& userData);
    /// When the closed instance is taken back into the pool (the frame after its close).
    virtual void OnRecycle();
    /// Each time the form opens, with the user data of the open.
    virtual void OnOpen(const UserData& userData);
    /// Each time the form closes; `isShutdown` when the whole manager is shutting down.
    virtual void OnClose(bool isShutdown, const UserData& userData);
    /// When a form above pauses it, or its group is paused.
    virtual void OnPause();
    /// When it stops being paused; also right after OnOpen unless something pauses it.
    virtual void OnResume();
    /// When a form comes above it, or its group is paused.
    virtual void OnCover();
    /// When it becomes the top form again.
    virtual void OnReveal();
    /// When RefocusUIForm brings it to the top of its group.
    virtual void OnRefocus(const UserData& userData);
    /// Every manager update while open and not paused; seconds of game time and of real time.
    virtual void OnUpdate(float elapsedSeconds, float realElapsedSeconds);
    /// When the group's depth or the form's place in the group changes; `depthInUIGroup` counts from 1
    /// at the bottom.
    virtual void OnDepthChanged(int uiGroupDepth, int depthInUIGroup);

private:
    friend class framework::UIGroup;
    friend class UIManager;

    int m_SerialId = 0;
    std::string m_UIFormAssetName;
    framework::UIGroup* m_UIGroup = nullptr;
    int m_DepthInUIGroup = 0;
    bool m_PauseCoveredUIForm = false;
    bool m_Available = false;
    bool m_Initialised = false;
    // Group bookkeeping, kept here so that the group's stack is only an order of forms. A freshly opened
    // form counts as paused, so that the group's refresh resumes it.
    bool m_Paused = true;
    bool m_Covered = false;
    int m_ToldGroupDepth = 0;
};

}  // namespace framework
