#pragma once

#include "engine/core/Object.h"
#include "framework/core/UserData.h"
#include "framework/ui/OpenUIFormInfo.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManagerSettings.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace framework {

class ResourceManager;
class UIFormLogic;

/// Builds a form's object from its loaded asset text under `parent` and returns it, or returns null and
/// fills `error` (naming line and field where it can). The returned root must carry a UIFormLogic.
using UIFormInstantiator =
    std::function<engine::GameObject*(const std::string& assetName, const std::string& assetText,
                                      engine::Transform* parent, std::string& error)>;

/// Makes the helper of a new group (for instance a component on the group's root that sorts its canvas)
/// and returns the hook that the group calls with its depth.
using UIGroupHelperFactory = std::function<UIGroupDepthHook(UIGroup& group)>;

/// The UI manager: opens UI forms from assets into named groups, keeps each group's stack of forms and
/// their paused, covered and depth states, and pools closed instances for reuse.
///
/// Opening is always asynchronous: OpenUIForm returns a serial id (1, 2, 3, ... for the manager's life)
/// and the form opens inside a later Update: the first open of an asset waits for the resource loader (on
/// a later frame), a reopen of an asset whose text is cached opens on the next Update. Each serial id then
/// gets exactly one open-success or open-failure report, inside Update, unless it is closed while still
/// loading (then it gets none). An open into a group that does not exist fails the same way. A form that
/// closes itself while opening (from OnInit, OnOpen or the refresh that follows) still reports success.
///
/// Call Update once per frame after the resource loader's Update. Every callback of a form and every
/// handler may open, close and refocus forms: opens complete on a later Update, and closes take effect at
/// once, the group's state walk starting again where needed. Closed instances are recycled (OnRecycle,
/// deactivated, pooled) at the start of the next Update, never from inside the close.
class UIManager {
public:
    /// Groups are made under `uiRoot`, which must outlive the manager's use of it (handles guard against
    /// its loss). Assets are read through `resources`, which must outlive the manager.
    UIManager(engine::Transform& uiRoot, ResourceManager& resources, UIFormInstantiator instantiator,
              const UIManagerSettings& settings = {});
    /// Shuts down (see Shutdown) and destroys the groups' root objects.
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    /// Replaces the instantiator for the forms created from now on.
    void SetInstantiator(UIFormInstantiator instantiator) { m_Instantiator = std::move(instantiator); }

    /// Sets the helper factory and applies it to every group, those already added included.
    void SetUIGroupHelperFactory(UIGroupHelperFactory factory);

    /// Called once for each form that opens, inside Update.
    void SetOpenUIFormSuccessHandler(std::function<void(const OpenUIFormSuccessInfo&)> handler) {
        m_OnOpenSuccess = std::move(handler);
    }
    /// Called once for each form that will not open, inside Update; a cancelled open reports nothing.
    void SetOpenUIFormFailureHandler(std::function<void(const OpenUIFormFailureInfo&)> handler) {
        m_OnOpenFailure = std::move(handler);
    }

    /// Adds a group with its root object under the UI root. False (logged) for an empty or taken name.
    bool AddUIGroup(const std::string& name, int depth = 0);
    /// True once a group of that name was added.
    bool HasUIGroup(const std::string& name) const;
    /// The group of that name, or null; lives as long as the manager.
    UIGroup* GetUIGroup(const std::string& name) const;
    /// Every group, in the order added.
    std::vector<UIGroup*> GetAllUIGroups() const;
    int UIGroupCount() const { return static_cast<int>(m_Groups.size()); }

    /// Asks for a form of that asset to open at the top of the group, loading the asset at `priority`
    /// (higher first) unless its text is cached. Returns the form's serial id, always positive, also when
    /// the open is bound to fail (unknown group: reported by the next Update).
    int OpenUIForm(const std::string& assetName, const std::string& groupName, int priority = 0,
                   bool pauseCoveredUIForm = false, framework::UserData userData = {});

    /// Closes the open form of that serial id, or cancels its open if it is still loading (the loaded
    /// text is still cached) or its failure is not yet reported. False (logged) if the id names neither.
    bool CloseUIForm(int serialId, const framework::UserData& userData = {});
    /// Closes an open form: it leaves its group, gets OnClose, is hidden, and the group refreshes. False
    /// (logged) if it is not open.
    bool CloseUIForm(UIFormLogic* form, const framework::UserData& userData = {});
    /// Closes every open form of every group, each group's top first.
    void CloseAllLoadedUIForms(const framework::UserData& userData = {});
    /// Closes every open form of one group, top first; an unknown group is logged.
    void CloseAllLoadedUIForms(const std::string& groupName, const framework::UserData& userData = {});
    /// Cancels every open still waiting for its asset or its Update.
    void CloseAllLoadingUIForms();
    /// Brings an open form to the top of its group, refreshes the group, then calls OnRefocus. False
    /// (logged) if it is not open.
    bool RefocusUIForm(UIFormLogic* form, const framework::UserData& userData = {});

    /// True if a form of that serial id is open.
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    /// True if a form of that asset is open.
    bool HasUIForm(const std::string& assetName) const { return GetUIForm(assetName) != nullptr; }
    /// True while the open of that serial id waits for its asset or for the next Update.
    bool IsLoadingUIForm(int serialId) const;
    /// True while some open of that asset waits for its asset or for the next Update.
    bool IsLoadingUIForm(const std::string& assetName) const;
    /// The open form of that serial id, or null.
    UIFormLogic* GetUIForm(int serialId) const;
    /// The first open form of that asset (groups in the order added, each top first), or null.
    UIFormLogic* GetUIForm(const std::string& assetName) const;
    /// Every open form of that asset, in the same order.
    std::vector<UIFormLogic*> GetUIForms(const std::string& assetName) const;
    /// Every open form, in the same order.
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    /// Serial ids of the opens still loading, oldest first.
    std::vector<int> GetAllLoadingUIFormSerialIds() const;
    /// True if `form` is open in one of the groups; never dereferences it.
    bool IsValidUIForm(const UIFormLogic* form) const;

    /// Closed instances kept for reuse.
    int PooledInstanceCount() const { return static_cast<int>(m_Pool.size()); }
    /// True if the text of that asset is cached, so that its next open needs no load.
    bool HasCachedAssetText(const std::string& assetName) const { return m_AssetTexts.count(assetName) != 0; }

    /// Once per frame: recycles the forms closed since the last call, releases expired or surplus pooled
    /// instances, opens the forms whose asset is ready (reporting each), then calls OnUpdate of every open,
    /// unpaused form: groups by depth, deepest first (ties in the order added), each from the top down.
    void Update(float elapsedSeconds, float realElapsedSeconds);

    /// Cancels every loading open and closes every open form with isShutdown = true (no refresh in
    /// between, no reports), then destroys every instance, pooled ones included. The groups stay, so the
    /// manager can be used again.
    void Shutdown();

private:
    enum class LoadState {
        Waiting,  // for the resource loader
        Ready,    // text cached: opens in the next Update
        Failed,   // reported in the next Update
    };
    struct LoadingForm {
        int SerialId = 0;
        std::string AssetName;
        std::string GroupName;
        bool PauseCoveredUIForm = false;
        framework::UserData UserData;
        float ElapsedSeconds = 0.0f;
        LoadState State = LoadState::Waiting;
        std::string Error;
    };
    struct PooledInstance {
        engine::Handle<UIFormLogic> Logic;
        float IdleSeconds = 0.0f;
    };

    void RequestAsset(const std::string& assetName, int priority);
    void OnAssetLoaded(const std::string& assetName, std::string text);
    void OnAssetFailed(const std::string& assetName, const std::string& error);
    void MarkKnown(LoadingForm& loading, LoadState state, std::string error = {});

    void CompleteLoads();
    void Open(LoadingForm loading);
    // A new instance of the asset under the group's root, or null with `error` set.
    UIFormLogic* CreateInstance(const std::string& assetName, const std::string& assetText, UIGroup& group,
                                std::string& error);
    UIFormLogic* TakePooledInstance(const std::string& assetName);
    void Fail(const LoadingForm& loading, const std::string& message);

    void RecycleClosedForms();
    void UpdatePool(float realElapsedSeconds);
    void UpdateForms(float elapsedSeconds, float realElapsedSeconds);
    static void DestroyInstance(UIFormLogic* form);

    engine::Handle<engine::Transform> m_UIRoot;
    ResourceManager& m_Resources;
    UIFormInstantiator m_Instantiator;
    UIManagerSettings m_Settings;
    UIGroupHelperFactory m_HelperFactory;
    std::function<void(const OpenUIFormSuccessInfo&)> m_OnOpenSuccess;
    std::function<void(const OpenUIFormFailureInfo&)> m_OnOpenFailure;

    std::vector<std::unique_ptr<UIGroup>> m_Groups;  // in the order added
    int m_LastSerialId = 0;
    std::map<int, LoadingForm> m_Loading;  // by serial id
    // Opens whose outcome is known, in the order it became known (the loader delivers higher priority
    // first); cancelled ones are skipped when their turn comes.
    std::vector<int> m_KnownOrder;
    std::unordered_set<std::string> m_PendingAssets;  // asked of the loader, not yet answered
    std::unordered_map<std::string, std::string> m_AssetTexts;
    std::vector<engine::Handle<UIFormLogic>> m_RecycleQueue;
    std::vector<PooledInstance> m_Pool;  // longest kept first
    bool m_Updating = false;
    // Loader callbacks hold a weak reference to this and do nothing once the manager is gone.
    std::shared_ptr<UIManager*> m_Self;
};

}  // namespace framework
