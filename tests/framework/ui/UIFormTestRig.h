#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/core/UserData.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"
#include "framework/ui/UIManager.h"
#include "tests/framework/resource/TempAssetRoot.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tervane::test {

class RecordingForm;

/// What a recording form does inside its callbacks, beyond writing them down.
struct FormScript {
    using Action = std::function<void(RecordingForm&)>;
    Action onInit, onOpen, onClose, onPause, onResume, onCover, onReveal, onUpdate, onRecycle;
};

/// A form logic that writes "Label.Callback" to a shared log (depth changes as "Label.Depth g d") and
/// runs the script registered for its label.
class RecordingForm : public framework::UIFormLogic {
public:
    RecordingForm(std::string label, std::vector<std::string>& log,
                  std::map<std::string, FormScript>& scripts)
        : m_Label(std::move(label)), m_Log(&log), m_Scripts(&scripts) {}

    const std::string& Label() const { return m_Label; }
    /// The user data of the last open.
    const framework::UserData& OpenUserData() const { return m_OpenUserData; }
    /// The last OnClose's isShutdown.
    bool ClosedByShutdown() const { return m_ClosedByShutdown; }

protected:
    void OnInit(const framework::UserData&) override { Record("Init", &FormScript::onInit); }
    void OnRecycle() override { Record("Recycle", &FormScript::onRecycle); }
    void OnOpen(const framework::UserData& userData) override {
        m_OpenUserData = userData;
        Record("Open", &FormScript::onOpen);
    }
    void OnClose(bool isShutdown, const framework::UserData&) override {
        m_ClosedByShutdown = isShutdown;
        Record("Close", &FormScript::onClose);
    }
    void OnPause() override { Record("Pause", &FormScript::onPause); }
    void OnResume() override { Record("Resume", &FormScript::onResume); }
    void OnCover() override { Record("Cover", &FormScript::onCover); }
    void OnReveal() override { Record("Reveal", &FormScript::onReveal); }
    void OnRefocus(const framework::UserData&) override { Record("Refocus", nullptr); }
    void OnUpdate(float, float) override { Record("Update", &FormScript::onUpdate); }
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override {
        m_Log->push_back(m_Label + ".Depth " + std::to_string(uiGroupDepth) + " " +
                         std::to_string(depthInUIGroup));
    }

private:
    void Record(const char* callback, FormScript::Action FormScript::*action) {
        m_Log->push_back(m_Label + "." + callback);
        if (!action) {
            return;
        }
        // Looked up at call time, so a test may script a form after it was created.
        const auto it = m_Scripts->find(m_Label);
        if (it != m_Scripts->end() && it->second.*action) {
            // A copy: the action may change the scripts.
            const FormScript::Action run = it->second.*action;
            run(*this);
        }
    }

    std::string m_Label;
    std::vector<std::string>* m_Log;
    std::map<std::string, FormScript>* m_Scripts;
    framework::UserData m_OpenUserData;
    bool m_ClosedByShutdown = false;
};

/// A world with a UI root, a resource loader reading on the calling thread from a fresh asset folder,
/// and a UI manager whose instantiator builds one plain object with a RecordingForm per form. Form
/// assets are "UI/<Label>.txt". Their text steers the instantiator: "no-logic" builds an object without
/// a form logic, and "error: <message>" builds nothing and reports the message.
class UIFormTestRig : public ::testing::Test {
protected:
    explicit UIFormTestRig(const framework::UIManagerSettings& settings = {})
        : m_Resources(framework::ResourceManagerSettings{false}) {
        m_Resources.AddAssetRoot(m_Assets.Path());
        m_UIRoot = m_World.CreateGameObject("UI Root");
        m_Manager = std::make_unique<framework::UIManager>(*m_UIRoot->GetTransform(), m_Resources,
                                                           MakeInstantiator(), settings);
        m_Manager->SetOpenUIFormSuccessHandler([this](const framework::OpenUIFormSuccessInfo& info) {
            m_Successes.push_back(info);
            if (m_OnSuccess) {
                m_OnSuccess(info);
            }
        });
        m_Manager->SetOpenUIFormFailureHandler(
            [this](const framework::OpenUIFormFailureInfo& info) { m_Failures.push_back(info); });
        m_Manager->AddUIGroup("Default", 0);
        for (const char* label : {"A", "B", "C", "D"}) {
            WriteForm(label, "plain");
        }
    }

    static std::string Asset(const std::string& label) {
        return std::string("UI/").append(label).append(".txt");
    }

    void WriteForm(const std::string& label, const std::string& text) { m_Assets.Write(Asset(label), text); }

    int Open(const std::string& label, bool pauseCovered = false, const std::string& group = "Default",
             framework::UserData userData = {}) {
        return m_Manager->OpenUIForm(Asset(label), group, 0, pauseCovered, std::move(userData));
    }

    /// One frame of the parts involved: loader, UI manager, deferred destroys.
    void Frame(float seconds = 0.1f) {
        m_Resources.Update();
        m_Manager->Update(seconds, seconds);
        m_World.EndFrame();
    }

    /// Opens a form and runs the frame that opens it; returns its logic.
    RecordingForm* OpenNow(const std::string& label, bool pauseCovered = false,
                           const std::string& group = "Default") {
        const int serialId = Open(label, pauseCovered, group);
        Frame();
        return Form(serialId);
    }

    RecordingForm* Form(int serialId) const {
        return dynamic_cast<RecordingForm*>(m_Manager->GetUIForm(serialId));
    }

    /// The log so far, emptied.
    std::vector<std::string> Drain() {
        std::vector<std::string> taken;
        taken.swap(m_Log);
        return taken;
    }

    int CreatedCount(const std::string& label) const {
        const auto it = m_Created.find(label);
        return it == m_Created.end() ? 0 : it->second;
    }

    TempAssetRoot m_Assets;
    std::vector<std::string> m_Log;
    std::map<std::string, FormScript> m_Scripts;
    std::map<std::string, int> m_Created;
    engine::World m_World;
    framework::ResourceManager m_Resources;
    engine::GameObject* m_UIRoot = nullptr;
    std::vector<framework::OpenUIFormSuccessInfo> m_Successes;
    std::vector<framework::OpenUIFormFailureInfo> m_Failures;
    std::function<void(const framework::OpenUIFormSuccessInfo&)> m_OnSuccess;
    std::unique_ptr<framework::UIManager> m_Manager;  // last: goes before what it uses

private:
    framework::UIFormInstantiator MakeInstantiator() {
        return [this](const std::string& assetName, const std::string& assetText, engine::Transform* parent,
                      std::string& error) -> engine::GameObject* {
            const std::string prefix = "error: ";
            if (assetText.compare(0, prefix.size(), prefix) == 0) {
                error = assetText.substr(prefix.size());
                return nullptr;
            }
            // "UI/A.txt" -> "A"
            const std::string label = assetName.substr(3, assetName.size() - 7);
            engine::GameObject* object = m_World.CreateGameObject(label, parent);
            if (assetText != "no-logic") {
                object->AddComponent<RecordingForm>(label, m_Log, m_Scripts);
                ++m_Created[label];
            }
            return object;
        };
    }
};

}  // namespace tervane::test
