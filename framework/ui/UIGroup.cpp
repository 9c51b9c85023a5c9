#include "framework/ui/UIGroup.h"

#include "engine/scene/GameObject.h"
#include "framework/ui/UIFormLogic.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

namespace framework {

namespace {

// A refresh restarts whenever a callback changes the group; forms that keep changing it from their
// callbacks (two forms refocusing each other on reveal) would otherwise never let it finish.
constexpr int MaxRefreshPasses = 64;

}  // namespace

UIGroup::UIGroup(std::string name, int depth, engine::GameObject* root)
    : m_Name(std::move(name)), m_Depth(depth), m_Root(root) {}

UIGroup::~UIGroup() = default;

void UIGroup::SetDepth(int depth) {
    if (depth == m_Depth) {
        return;
    }
    m_Depth = depth;
    if (m_DepthHook) {
        m_DepthHook(m_Depth);
    }
    MarkChanged();
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (pause == m_Pause) {
        return;
    }
    m_Pause = pause;
    MarkChanged();
    Refresh();
}

int UIGroup::UIFormCount() const {
    return static_cast<int>(GetAllUIForms().size());
}

UIFormLogic* UIGroup::CurrentUIForm() const {
    for (const auto& handle : m_Forms) {
        if (UIFormLogic* form = handle.Get()) {
            return form;
        }
    }
    return nullptr;
}

bool UIGroup::HasUIForm(int serialId) const {
    return GetUIForm(serialId) != nullptr;
}

bool UIGroup::HasUIForm(const std::string& assetName) const {
    return GetUIForm(assetName) != nullptr;
}

UIFormLogic* UIGroup::GetUIForm(int serialId) const {
    for (UIFormLogic* form : GetAllUIForms()) {
        if (form->SerialId() == serialId) {
            return form;
        }
    }
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(const std::string& assetName) const {
    for (UIFormLogic* form : GetAllUIForms()) {
        if (form->UIFormAssetName() == assetName) {
            return form;
        }
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetUIForms(const std::string& assetName) const {
    std::vector<UIFormLogic*> forms;
    for (UIFormLogic* form : GetAllUIForms()) {
        if (form->UIFormAssetName() == assetName) {
            forms.push_back(form);
        }
    }
    return forms;
}

std::vector<UIFormLogic*> UIGroup::GetAllUIForms() const {
    std::vector<UIFormLogic*> forms;
    forms.reserve(m_Forms.size());
    for (const auto& handle : m_Forms) {
        if (UIFormLogic* form = handle.Get()) {
            forms.push_back(form);
        }
    }
    return forms;
}

engine::GameObject* UIGroup::Root() const {
    return m_Root.Get();
}

void UIGroup::SetDepthHook(UIGroupDepthHook hook) {
    m_DepthHook = std::move(hook);
    if (m_DepthHook) {
        m_DepthHook(m_Depth);
    }
}

void UIGroup::AddUIForm(UIFormLogic* form) {
    // A fresh stay in the group: paused until the refresh resumes it, and no depth told yet.
    form->m_UIGroup = this;
    form->m_Paused = true;
    form->m_Covered = false;
    form->m_DepthInUIGroup = 0;
    form->m_ToldGroupDepth = 0;
    m_Forms.insert(m_Forms.begin(), engine::Handle<UIFormLogic>(form));
    MarkChanged();
}

bool UIGroup::RemoveUIForm(UIFormLogic* form) {
    const auto it = std::find_if(m_Forms.begin(), m_Forms.end(),
                                 [form](const engine::Handle<UIFormLogic>& h) { return h.Get() == form; });
    if (it == m_Forms.end()) {
        return false;
    }
    m_Forms.erase(it);
    MarkChanged();
    return true;
}

bool UIGroup::MoveToTop(UIFormLogic* form) {
    const auto it = std::find_if(m_Forms.begin(), m_Forms.end(),
                                 [form](const engine::Handle<UIFormLogic>& h) { return h.Get() == form; });
    if (it == m_Forms.end()) {
        return false;
    }
    if (it != m_Forms.begin()) {
        std::rotate(m_Forms.begin(), it, it + 1);
        MarkChanged();
    }
    return true;
}

bool UIGroup::Contains(const UIFormLogic* form) const {
    return form && std::any_of(m_Forms.begin(), m_Forms.end(),
                               [form](const engine::Handle<UIFormLogic>& h) { return h.Get() == form; });
}

void UIGroup::MarkChanged() {
    if (m_Refreshing) {
        m_Changed = true;
    }
}

bool UIGroup::DropDestroyedForms() {
    const auto gone = std::remove_if(m_Forms.begin(), m_Forms.end(),
                                     [](const engine::Handle<UIFormLogic>& h) { return !h; });
    if (gone == m_Forms.end()) {
        return false;
    }
    spdlog::warn("UI: {} form(s) of group '{}' were destroyed while open; dropped from the group",
                 m_Forms.end() - gone, m_Name);
    m_Forms.erase(gone, m_Forms.end());
    MarkChanged();
    return true;
}

void UIGroup::Refresh() {
    if (m_Refreshing) {
        m_Changed = true;
        return;
    }
    m_Refreshing = true;
    int passes = 0;
    while (!RefreshOnce()) {
        if (++passes == MaxRefreshPasses) {
            spdlog::warn("UI: group '{}' kept changing during its refresh; stopped after {} passes", m_Name,
                         passes);
            break;
        }
    }
    m_Refreshing = false;
    m_Changed = false;
}

bool UIGroup::RefreshOnce() {
    m_Changed = false;
    DropDestroyedForms();
    m_Changed = false;

    // Any callback may change the stack; the walk then stops and starts again from the top, which only
    // calls what is still out of date.
    const std::vector<engine::Handle<UIFormLogic>> forms = m_Forms;
    const auto unchanged = [this](const engine::Handle<UIFormLogic>& handle) { return !m_Changed && handle; };

    // Top down: the top form is uncovered, the rest covered; below a form that pauses covered forms (or
    // everywhere, in a paused group) every form is paused and covered. Covering comes before pausing and
    // resuming before revealing, so each form's callbacks nest.
    bool pause = m_Pause;
    bool cover = false;
    for (const auto& handle : forms) {
        UIFormLogic* form = handle.Get();
        if (!form) {
            return false;  // destroyed from a callback: drop it and walk again
        }
        if (pause) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                form->OnCover();
                if (!unchanged(handle)) {
                    return false;
                }
            }
            if (!form->m_Paused) {
                form->m_Paused = true;
                form->OnPause();
                if (!unchanged(handle)) {
                    return false;
                }
            }
            continue;
        }
        if (form->m_Paused) {
            form->m_Paused = false;
            form->OnResume();
            if (!unchanged(handle)) {
                return false;
            }
        }
        if (form->m_PauseCoveredUIForm) {
            pause = true;
        }
        if (cover) {
            if (!form->m_Covered) {
                form->m_Covered = true;
                form->OnCover();
                if (!unchanged(handle)) {
                    return false;
                }
            }
        } else {
            if (form->m_Covered) {
                form->m_Covered = false;
                form->OnReveal();
                if (!unchanged(handle)) {
                    return false;
                }
            }
            cover = true;
        }
    }

    // Depths count from 1 at the bottom, so opening a form above others changes no one else's depth.
    int depth = static_cast<int>(forms.size());
    for (const auto& handle : forms) {
        UIFormLogic* form = handle.Get();
        if (!form) {
            return false;
        }
        if (form->m_DepthInUIGroup != depth || form->m_ToldGroupDepth != m_Depth) {
            form->m_DepthInUIGroup = depth;
            form->m_ToldGroupDepth = m_Depth;
            form->OnDepthChanged(m_Depth, depth);
            if (!unchanged(handle)) {
                return false;
            }
        }
        --depth;
    }
    return true;
}

}  // namespace framework
