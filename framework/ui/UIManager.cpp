/*
 * Carries a form from an open request to a live instance in a group's stack and back to a pool,
 * spread over several frames. A request becomes a LoadingForm keyed by serial id; once its asset
 * text or its failure is known, its id is queued in m_KnownOrder, and Update turns it into a form
 * or a failure report. A close takes the form out of its group at once but parks the instance in
 * m_RecycleQueue, which the next Update empties into m_Pool, where a later open of the same asset
 * finds it. Form callbacks may reenter the manager at nearly every step, so the code works on
 * copies or swapped-out lists and tests handles again after each callback.
 */
#include "framework/ui/UIManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/UIFormLogic.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

namespace framework {

UIManager::UIManager(engine::Transform& uiRoot, ResourceManager& resources, UIFormInstantiator instantiator,
                     const UIManagerSettings& settings)
    : m_UIRoot(&uiRoot),
      m_Resources(resources),
      m_Instantiator(std::move(instantiator)),
      m_Settings(settings),
      m_Self(std::make_shared<UIManager*>(this)) {}

UIManager::~UIManager() {
    // Forms are closed and destroyed first, so that their OnClose still runs with the groups and
    // their root objects in place.
    Shutdown();
    for (const auto& group : m_Groups) {
        if (engine::GameObject* root = group->Root()) {
            root->GetWorld()->Destroy(root);
        }
    }
}

// An empty factory returns before the loop: groups already added keep the hooks they have, and
// just the groups added later go without one. Otherwise each group's old hook is replaced, and
// SetDepthHook calls the new one at once with the group's current depth.
void UIManager::SetUIGroupHelperFactory(UIGroupHelperFactory factory) {
    m_HelperFactory = std::move(factory);
    if (!m_HelperFactory) {
        return;
    }
    for (const auto& group : m_Groups) {
        group->SetDepthHook(m_HelperFactory(*group));
    }
}

bool UIManager::AddUIGroup(const std::string& name, int depth) {
    if (name.empty()) {
        spdlog::warn("UI: a UI group needs a name");
        return false;
    }
    if (HasUIGroup(name)) {
        spdlog::warn("UI: UI group '{}' already exists", name);
        return false;
    }
    engine::Transform* uiRoot = m_UIRoot.Get();
    if (!uiRoot) {
        spdlog::error("UI: cannot add UI group '{}': the UI root object is gone", name);
        return false;
    }
    engine::GameObject* root = uiRoot->GetGameObject()->GetWorld()->CreateGameObject(name, uiRoot);
    m_Groups.push_back(std::make_unique<UIGroup>(name, depth, root));
    // The group is already in m_Groups here, so a factory that looks it up by name finds it.
    if (m_HelperFactory) {
        m_Groups.back()->SetDepthHook(m_HelperFactory(*m_Groups.back()));
    }
    return true;
}

bool UIManager::HasUIGroup(const std::string& name) const {
    return GetUIGroup(name) != nullptr;
}

// The groups are held by unique_ptr, so a returned pointer stays good when m_Groups grows and
// moves its elements.
UIGroup* UIManager::GetUIGroup(const std::string& name) const {
    for (const auto& group : m_Groups) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

std::vector<UIGroup*> UIManager::GetAllUIGroups() const {
    std::vector<UIGroup*> groups;
    groups.reserve(m_Groups.size());
    for (const auto& group : m_Groups) {
        groups.push_back(group.get());
    }
    return groups;
}

// Records the request and sorts it into one of three cases: unknown group (Failed), cached text
// (Ready) or a load (Waiting). Even the first two are just queued for CompleteLoads, so the caller
// holds the serial id before any handler hears of it.
int UIManager::OpenUIForm(const std::string& assetName, const std::string& groupName, int priority,
                          bool pauseCoveredUIForm, framework::UserData userData) {
    LoadingForm loading;
    loading.SerialId = ++m_LastSerialId;
    loading.AssetName = assetName;
    loading.GroupName = groupName;
    loading.PauseCoveredUIForm = pauseCoveredUIForm;
    loading.UserData = std::move(userData);
    // Copied out because the next line moves from `loading`.
    const int serialId = loading.SerialId;
    // The entry is stored before the asset is requested, so OnAssetLoaded or OnAssetFailed finds
    // it however early the answer comes. A std::map reference stays valid while other entries come
    // and go.
    auto& entry = m_Loading.emplace(serialId, std::move(loading)).first->second;

    if (!HasUIGroup(groupName)) {
        MarkKnown(entry, LoadState::Failed,
                  fmt::format("no UI group '{}' for UI form '{}'", groupName, assetName));
    } else if (HasCachedAssetText(assetName)) {
        MarkKnown(entry, LoadState::Ready);
    } else {
        RequestAsset(assetName, priority);
    }
    return serialId;
}

// Must run once per open, since each call queues the id again. OpenUIForm calls it for a new
// entry, and the loader callbacks call it for entries still Waiting, which it takes out of that
// state.
void UIManager::MarkKnown(LoadingForm& loading, LoadState state, std::string error) {
    loading.State = state;
    loading.Error = std::move(error);
    m_KnownOrder.push_back(loading.SerialId);
}

void UIManager::RequestAsset(const std::string& assetName, int priority) {
    // One load per asset: later opens of the same asset wait for the first one's answer.
    if (!m_PendingAssets.insert(assetName).second) {
        // The priority of the later open is dropped with it: if an asset is asked for at priority
        // 0 and again at 10 before the answer, the load stays at 0.
        return;
    }
    std::weak_ptr<UIManager*> self = m_Self;
    LoadAssetCallbacks callbacks;
    callbacks.success = [self](const std::string& name, std::string bytes, float, const std::any&) {
        if (const auto manager = self.lock()) {
            (*manager)->OnAssetLoaded(name, std::move(bytes));
        }
    };
    callbacks.failure = [self](const std::string& name, LoadStatus status, const std::string& error,
                               const std::any&) {
        if (const auto manager = self.lock()) {
            (*manager)->OnAssetFailed(name, fmt::format("{} ({})", error, LoadStatusName(status)));
        }
    };
    m_Resources.LoadAsset(assetName, priority, std::move(callbacks));
}

// Answers every open waiting for this asset. The map is walked by serial id, so if opens 3 and 5
// wait for it, 3 is queued and later opened before 5.
void UIManager::OnAssetLoaded(const std::string& assetName, std::string text) {
    m_PendingAssets.erase(assetName);
    // Stored even if every open that wanted it has been cancelled. Shutdown does not clear these
    // texts either, so a manager used again after it still opens such assets without a load.
    m_AssetTexts[assetName] = std::move(text);
    for (auto& [serialId, loading] : m_Loading) {
        // The state test passes over opens of the same asset that already failed for an unknown
        // group; they are in m_KnownOrder and would otherwise be queued twice.
        if (loading.State == LoadState::Waiting && loading.AssetName == assetName) {
            MarkKnown(loading, LoadState::Ready);
        }
    }
}

void UIManager::OnAssetFailed(const std::string& assetName, const std::string& error) {
    // Not remembered: a later open asks the loader again, in case the asset has been fixed.
    m_PendingAssets.erase(assetName);
    // Every open waiting for the asset fails with the same text, and each gets its own report in
    // the next CompleteLoads.
    for (auto& [serialId, loading] : m_Loading) {
        if (loading.State == LoadState::Waiting && loading.AssetName == assetName) {
            MarkKnown(loading, LoadState::Failed,
                      fmt::format("cannot load UI form '{}': {}", assetName, error));
        }
    }
}

bool UIManager::CloseUIForm(int serialId, const framework::UserData& userData) {
    // Erasing the entry is the whole cancellation. An id left in m_KnownOrder is skipped by
    // CompleteLoads, and a load in progress is not stopped. An open that CompleteLoads has begun
    // is no longer in m_Loading, so a close from its OnInit or OnOpen goes on to the live form
    // below.
    if (m_Loading.erase(serialId) != 0) {
        return true;
    }
    if (UIFormLogic* form = GetUIForm(serialId)) {
        return CloseUIForm(form, userData);
    }
    spdlog::warn("UI: cannot close UI form {}: it is neither open nor loading", serialId);
    return false;
}

bool UIManager::CloseUIForm(UIFormLogic* form, const framework::UserData& userData) {
    if (!IsValidUIForm(form)) {
        spdlog::warn("UI: cannot close a UI form that is not open");
        return false;
    }
    // Kept in a local because m_UIGroup is cleared before the refresh. The form leaves the group
    // and loses m_Available before OnClose runs, so closing it again from its own OnClose is
    // refused by IsValidUIForm rather than recursing.
    UIGroup* group = form->m_UIGroup;
    group->RemoveUIForm(form);
    form->m_Available = false;
    // OnClose may destroy the form's object; after it, `form` may be used only while this handle
    // still holds.
    const engine::Handle<UIFormLogic> handle(form);
    form->OnClose(false, userData);
    if (handle) {
        form->SetVisible(false);
        form->m_UIGroup = nullptr;
        // Queued rather than pooled: TakePooledInstance cannot hand the instance out again until a
        // later Update has recycled it.
        m_RecycleQueue.push_back(handle);
    }
    // Needed even if the form destroyed itself, since the form below may now be on top and due
    // OnResume or OnReveal. Called from a callback of this group's own refresh, it just makes the
    // running walk start over.
    group->Refresh();
    return true;
}

void UIManager::CloseAllLoadedUIForms(const framework::UserData& userData) {
    // The list is a copy, so closes can edit the groups while it is walked. Its pointers may go
    // stale on the way, which is why each is checked by address before use.
    for (UIFormLogic* form : GetAllLoadedUIForms()) {
        // An earlier close's callbacks may have closed this one already.
        if (IsValidUIForm(form)) {
            CloseUIForm(form, userData);
        }
    }
}

void UIManager::CloseAllLoadedUIForms(const std::string& groupName, const framework::UserData& userData) {
    UIGroup* group = GetUIGroup(groupName);
    if (!group) {
        spdlog::warn("UI: cannot close the forms of UI group '{}': no such group", groupName);
        return;
    }
    for (UIFormLogic* form : group->GetAllUIForms()) {
        if (IsValidUIForm(form)) {
            CloseUIForm(form, userData);
        }
    }
}

// Safe to call from a handler while CompleteLoads is running: the ids it has already swapped out
// no longer have an entry and are skipped. m_PendingAssets is left alone, so an asset on its way
// is not asked for twice and its text is cached when it arrives.
void UIManager::CloseAllLoadingUIForms() {
    m_Loading.clear();
    m_KnownOrder.clear();
}

bool UIManager::RefocusUIForm(UIFormLogic* form, const framework::UserData& userData) {
    if (!IsValidUIForm(form)) {
        spdlog::warn("UI: cannot refocus a UI form that is not open");
        return false;
    }
    UIGroup* group = form->m_UIGroup;
    group->MoveToTop(form);
    // Comes before OnRefocus so that, unless a walk of this group is already running, the form has
    // been resumed and revealed by the time it is told. A form already on top moves nowhere but
    // still gets OnRefocus.
    group->Refresh();
    // The refresh's callbacks may have closed it.
    if (IsValidUIForm(form)) {
        form->OnRefocus(userData);
    }
    return true;
}

// A failed open stays in m_Loading until its report but does not count as loading. In that gap the
// id is neither loading nor open, yet CloseUIForm still accepts it and so suppresses the report.
bool UIManager::IsLoadingUIForm(int serialId) const {
    const auto it = m_Loading.find(serialId);
    return it != m_Loading.end() && it->second.State != LoadState::Failed;
}

bool UIManager::IsLoadingUIForm(const std::string& assetName) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(), [&assetName](const auto& entry) {
        return entry.second.AssetName == assetName && entry.second.State != LoadState::Failed;
    });
}

UIFormLogic* UIManager::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups) {
        if (UIFormLogic* form = group->GetUIForm(serialId)) {
            return form;
        }
    }
    return nullptr;
}

UIFormLogic* UIManager::GetUIForm(const std::string& assetName) const {
    for (const auto& group : m_Groups) {
        if (UIFormLogic* form = group->GetUIForm(assetName)) {
            return form;
        }
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIManager::GetUIForms(const std::string& assetName) const {
    std::vector<UIFormLogic*> forms;
    for (const auto& group : m_Groups) {
        for (UIFormLogic* form : group->GetUIForms(assetName)) {
            forms.push_back(form);
        }
    }
    return forms;
}

std::vector<UIFormLogic*> UIManager::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> forms;
    for (const auto& group : m_Groups) {
        for (UIFormLogic* form : group->GetAllUIForms()) {
            forms.push_back(form);
        }
    }
    return forms;
}

std::vector<int> UIManager::GetAllLoadingUIFormSerialIds() const {
    std::vector<int> serialIds;
    for (const auto& [serialId, loading] : m_Loading) {
        if (loading.State != LoadState::Failed) {
            serialIds.push_back(serialId);
        }
    }
    return serialIds;
}

bool UIManager::IsValidUIForm(const UIFormLogic* form) const {
    return form && std::any_of(m_Groups.begin(), m_Groups.end(),
                               [form](const auto& group) { return group->Contains(form); });
}

// The order of steps matters. Recycling comes before the loads, so a form closed last frame can be
// reused by an open completing now. Form updates come last, so a form opened in this call already
// gets its first OnUpdate, unless it is paused.
void UIManager::Update(float elapsedSeconds, float realElapsedSeconds) {
    if (m_Updating) {
        spdlog::error("UI: UIManager::Update called from inside one of its own callbacks; ignored");
        return;
    }
    m_Updating = true;
    RecycleClosedForms();
    UpdatePool(realElapsedSeconds);
    // Added before the loads complete, so the reported duration includes this frame: a cached form
    // opened just before an Update of 0.016 real seconds reports 0.016.
    for (auto& [serialId, loading] : m_Loading) {
        loading.ElapsedSeconds += realElapsedSeconds;
    }
    CompleteLoads();
    UpdateForms(elapsedSeconds, realElapsedSeconds);
    m_Updating = false;
}

void UIManager::CompleteLoads() {
    // Opens that become known from here on (a handler opening a cached asset) wait for the next Update.
    std::vector<int> known;
    known.swap(m_KnownOrder);
    for (const int serialId : known) {
        // Looked up afresh for each id, because the callbacks of an earlier open in this loop may
        // have cancelled later ones.
        const auto it = m_Loading.find(serialId);
        if (it == m_Loading.end()) {
            continue;  // cancelled
        }
        // Moved out and erased before any callback runs: handlers may then change m_Loading
        // freely, and from here on the serial id stands for the form itself rather than for a
        // pending load.
        LoadingForm loading = std::move(it->second);
        m_Loading.erase(it);
        if (loading.State == LoadState::Failed) {
            Fail(loading, loading.Error);
        } else {
            Open(std::move(loading));
        }
    }
}

// Gets an instance from the pool or the instantiator, puts it on the group's stack, then runs
// OnInit, OnOpen and the refresh, and reports last. The steps after each callback are guarded
// because the form may be gone by then.
void UIManager::Open(LoadingForm loading) {
    UIGroup* group = GetUIGroup(loading.GroupName);
    const auto text = m_AssetTexts.find(loading.AssetName);
    if (!group || text == m_AssetTexts.end()) {
        Fail(loading,
             fmt::format("UI form '{}' lost its group or its asset text before opening", loading.AssetName));
        return;
    }
    UIFormLogic* form = TakePooledInstance(loading.AssetName);
    if (!form) {
        std::string error;
        form = CreateInstance(loading.AssetName, text->second, *group, error);
        if (!form) {
            Fail(loading, error);
            return;
        }
    } else {
        // Pooled instances were deactivated directly, whatever their SetVisible does.
        form->GetGameObject()->SetActive(true);
        // A pooled instance may have last been open in another group, so it is moved under the
        // root of the one it opens in now.
        engine::GameObject* root = group->Root();
        if (root && form->GetTransform()->GetParent() != root->GetTransform()) {
            form->GetTransform()->SetParent(root->GetTransform(), false);
        }
    }

    const int serialId = loading.SerialId;
    // Filled in before AddUIForm, so that lookups made from the callbacks below find the form
    // under its new id and asset name, not those of its previous stay.
    form->m_SerialId = serialId;
    form->m_UIFormAssetName = loading.AssetName;
    form->m_PauseCoveredUIForm = loading.PauseCoveredUIForm;
    form->m_Available = true;
    group->AddUIForm(form);

    // Any of the callbacks below may close the form (or destroy it); the open then stops where it is.
    const engine::Handle<UIFormLogic> handle(form);
    // The handle is tested first, as `form` must not be read once destroyed. The serial id tells
    // this open from a later one that reuses the same instance.
    const auto stillOpen = [&] { return handle && form->m_Available && form->m_SerialId == serialId; };
    // OnInit runs once in an instance's life, so a form taken from the pool gets this open's user
    // data through OnOpen alone.
    if (!form->m_Initialised) {
        form->m_Initialised = true;
        form->OnInit(loading.UserData);
    }
    if (stillOpen()) {
        form->SetVisible(true);
        form->OnOpen(loading.UserData);
    }
    if (stillOpen()) {
        // AddUIForm left the form paused and uncovered, so here it gets OnResume but no OnReveal.
        // For B opened over a lone A in an unpaused group, with B pausing covered forms: B gets
        // OnResume, A gets OnCover then OnPause, and B is told depth 2 while A stays at 1.
        group->Refresh();
    }
    if (m_OnOpenSuccess) {
        OpenUIFormSuccessInfo info;
        info.SerialId = serialId;
        // Null if a callback destroyed the form. A form that was closed but still exists is passed
        // on all the same, so a handler should check that it is open before relying on it.
        info.Logic = handle.Get();
        info.UIFormAssetName = loading.AssetName;
        info.UIGroupName = loading.GroupName;
        info.DurationSeconds = loading.ElapsedSeconds;
        info.UserData = loading.UserData;
        m_OnOpenSuccess(info);
    }
}

// Returns a form parented under the group's root but not yet on its stack; Open does the rest. On
// every failure `error` is filled, and Open passes it to Fail.
UIFormLogic* UIManager::CreateInstance(const std::string& assetName, const std::string& assetText,
                                       UIGroup& group, std::string& error) {
    engine::GameObject* groupRoot = group.Root();
    if (!groupRoot) {
        error = fmt::format("cannot create UI form '{}': the root object of UI group '{}' is gone", assetName,
                            group.Name());
        return nullptr;
    }
    if (!m_Instantiator) {
        error = fmt::format("cannot create UI form '{}': no instantiator is set", assetName);
        return nullptr;
    }
    std::string instantiateError;
    engine::GameObject* object =
        m_Instantiator(assetName, assetText, groupRoot->GetTransform(), instantiateError);
    if (!object) {
        error = fmt::format("cannot create UI form '{}': {}", assetName,
                            instantiateError.empty() ? "the instantiator gave nothing" : instantiateError);
        return nullptr;
    }
    UIFormLogic* form = object->GetComponent<UIFormLogic>();
    if (!form) {
        error = fmt::format("UI form '{}' has no UIFormLogic on its root object '{}'", assetName,
                            object->GetName());
        // Without a UIFormLogic nothing would track the object, so it is destroyed here instead of
        // being left under the group's root.
        object->GetWorld()->Destroy(object);
        return nullptr;
    }
    // Covers an instantiator that did not build the object under the parent it was given.
    if (object->GetTransform()->GetParent() != groupRoot->GetTransform()) {
        object->GetTransform()->SetParent(groupRoot->GetTransform(), false);
    }
    return form;
}

UIFormLogic* UIManager::TakePooledInstance(const std::string& assetName) {
    // The most recently closed first: it is the likeliest to still be warm.
    for (auto it = m_Pool.rbegin(); it != m_Pool.rend(); ++it) {
        UIFormLogic* form = it->Logic.Get();
        if (form && form->UIFormAssetName() == assetName) {
            // A reverse iterator's base() is one place past its element, hence the step. With a
            // pool of A, B, A the first hit is index 2: its own base() is the end, while that of
            // the next reverse position is index 2, the element to erase.
            m_Pool.erase(std::next(it).base());
            return form;
        }
    }
    return nullptr;
}

// Leaves m_Loading alone, as CompleteLoads has already removed the entry. The warning is logged
// whether or not a handler is set.
void UIManager::Fail(const LoadingForm& loading, const std::string& message) {
    spdlog::warn("UI: UI form {}: {}", loading.SerialId, message);
    if (m_OnOpenFailure) {
        OpenUIFormFailureInfo info;
        info.SerialId = loading.SerialId;
        info.UIFormAssetName = loading.AssetName;
        info.UIGroupName = loading.GroupName;
        info.PauseCoveredUIForm = loading.PauseCoveredUIForm;
        info.ErrorMessage = message;
        info.UserData = loading.UserData;
        m_OnOpenFailure(info);
    }
}

void UIManager::RecycleClosedForms() {
    std::vector<engine::Handle<UIFormLogic>> closed;
    // Swapped out first, so a form closed from an OnRecycle goes into the fresh queue and waits
    // for the next Update instead of changing the list being walked.
    closed.swap(m_RecycleQueue);
    for (const auto& handle : closed) {
        UIFormLogic* form = handle.Get();
        if (!form || form->m_Available) {
            continue;
        }
        form->OnRecycle();
        // Tested again because OnRecycle is free to destroy the form.
        if (!handle || form->m_Available) {
            continue;
        }
        form->GetGameObject()->SetActive(false);
        // Appending keeps the pool ordered from longest kept to newest, which UpdatePool and
        // TakePooledInstance both rely on.
        m_Pool.push_back({handle, 0.0f});
    }
}

// Ages the pool, drops instances that were destroyed elsewhere or have expired, then trims the
// rest to capacity. It runs right after recycling, so a new arrival is charged this frame's time
// too, and an expiry of 0 keeps nothing.
void UIManager::UpdatePool(float realElapsedSeconds) {
    std::vector<PooledInstance> kept;
    kept.reserve(m_Pool.size());
    for (auto& pooled : m_Pool) {
        if (!pooled.Logic) {
            continue;
        }
        pooled.IdleSeconds += realElapsedSeconds;
        if (pooled.IdleSeconds >= m_Settings.instanceExpireSeconds) {
            DestroyInstance(pooled.Logic.Get());
        } else {
            kept.push_back(std::move(pooled));
        }
    }
    // One limit for all assets together. The clamp keeps a negative setting from turning into a
    // huge unsigned number; it means 0 instead.
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, m_Settings.instanceCapacity));
    const std::size_t surplus = kept.size() > capacity ? kept.size() - capacity : 0;
    // The longest kept go first: with 5 kept and a capacity of 2, the surplus is 3, so indices 0
    // to 2 are destroyed and 3 and 4 stay.
    for (std::size_t i = 0; i < surplus; ++i) {
        DestroyInstance(kept[i].Logic.Get());
    }
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(surplus));
    m_Pool = std::move(kept);
}

void UIManager::UpdateForms(float elapsedSeconds, float realElapsedSeconds) {
    std::vector<UIGroup*> groups = GetAllUIGroups();
    // Groups with depths 0, 10 and 10, in the order added, are visited as second, third, first; a
    // plain sort could swap the two equal ones from frame to frame.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const UIGroup* a, const UIGroup* b) { return a->Depth() > b->Depth(); });

    struct Entry {
        engine::Handle<UIFormLogic> Form;
        int SerialId = 0;
    };
    // A list fixed before the first OnUpdate, so forms may open, close or refocus others during
    // the loop. The serial id stored with each handle exposes an instance that has since been
    // reused for another open.
    std::vector<Entry> entries;
    for (UIGroup* group : groups) {
        // A form destroyed without a close leaves those below it still covered or paused, so the
        // group is refreshed before its forms are collected.
        if (group->DropDestroyedForms()) {
            group->Refresh();
        }
        for (UIFormLogic* form : group->GetAllUIForms()) {
            entries.push_back({engine::Handle<UIFormLogic>(form), form->SerialId()});
        }
    }
    for (const Entry& entry : entries) {
        UIFormLogic* form = entry.Form.Get();
        // Skips forms closed, reopened or paused by an earlier form's update this frame.
        if (!form || !form->m_Available || form->m_SerialId != entry.SerialId || form->m_Paused) {
            continue;
        }
        form->OnUpdate(elapsedSeconds, realElapsedSeconds);
    }
}

// Takes null so that callers can pass Get() of a handle whose form is already gone. It destroys
// the whole game object, not just the form component.
void UIManager::DestroyInstance(UIFormLogic* form) {
    if (!form) {
        return;
    }
    engine::GameObject* object = form->GetGameObject();
    object->GetWorld()->Destroy(object);
}

void UIManager::Shutdown() {
    // Dropping the entries means no success or failure report follows. Serial ids are not reset,
    // so numbering carries on if the manager is used again.
    m_Loading.clear();
    m_KnownOrder.clear();
    for (const auto& group : m_Groups) {
        // Top first, as a close of each in turn would go, but with no refresh: nothing is resumed or
        // revealed on the way out.
        for (UIFormLogic* form : group->GetAllUIForms()) {
            // The list is a copy, and an earlier OnClose may have closed or destroyed this form
            // already; Contains compares addresses without touching it.
            if (!group->Contains(form)) {
                continue;
            }
            group->RemoveUIForm(form);
            form->m_Available = false;
            const engine::Handle<UIFormLogic> handle(form);
            form->OnClose(true, {});
            if (handle) {
                form->m_UIGroup = nullptr;
                DestroyInstance(form);
            }
        }
    }
    // Done after the groups, because a form closed through CloseUIForm from one of the OnClose
    // calls above lands in this queue. These instances are destroyed without an OnRecycle.
    for (const auto& handle : m_RecycleQueue) {
        DestroyInstance(handle.Get());
    }
    m_RecycleQueue.clear();
    for (const auto& pooled : m_Pool) {
        DestroyInstance(pooled.Logic.Get());
    }
    m_Pool.clear();
}

}  // namespace framework
