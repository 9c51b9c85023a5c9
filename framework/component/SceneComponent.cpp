/*
 * Loads scene assets as prefabs and tracks them by name in two lists, one for requests still being
 * read and one for scenes in the world. A request enters the loading list, its text comes back
 * through a callback, and the text is parsed and built into a new engine scene that moves to the
 * loaded list. The loading list also serves as the cancel mechanism: text arriving for a name no
 * longer in it is dropped. Failures in reading, parsing and building all end in one method that
 * logs and fires the failure event.
 */
#include "framework/component/SceneComponent.h"

#include "engine/asset/JsonNesting.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "framework/component/LoadEvents.h"
#include "framework/component/ServiceComponents.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace framework {

engine::PrefabParseResult SceneComponent::ParseScene(std::string_view text, const std::string& assetName,
                                                     const engine::ComponentRegistry& registry) {
    // Runs on the raw text, ahead of both parsers; a non-empty result is the error message.
    if (std::string nesting = engine::JsonNesting::Check(text); !nesting.empty()) {
        return {nullptr, {assetName + ": " + nesting}};
    }
    // A scene is a prefab of its root object under its own format name.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw. The
    // object test also refuses valid JSON of another shape, such as [1, 2].
    if (document.is_discarded() || !document.is_object()) {
        // The prefab parser reports the line and column of a syntax error.
        auto parsed = engine::PrefabDocument::Parse(text, assetName, registry);
        // Only the first parser error is kept; the fallback text covers a parse that reported
        // none.
        std::string message =
            parsed.errors.empty() ? assetName + ": not a JSON object" : parsed.errors.front();
        return {nullptr, {std::move(message)}};
    }
    // Looked up rather than read with a default: a "format" that is not a string must be refused, not
    // thrown over.
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != FormatName) {
        return {nullptr, {assetName + ": format: expected \"" + std::string(FormatName) + "\""}};
    }
    // The prefab parser gets its own format name in place of the scene's. It then reads
    // re-serialized text whose lines and columns no longer match the asset, which is why syntax
    // errors are dealt with above.
    document["format"] = engine::PrefabDocument::FormatName;
    return engine::PrefabDocument::Parse(document.dump(), assetName, registry);
}

void SceneComponent::LoadScene(const std::string& sceneAssetName, int priority, UserData userData) {
    if (SceneIsLoading(sceneAssetName) || SceneIsLoaded(sceneAssetName)) {
        Fail(sceneAssetName, "scene '" + sceneAssetName + "' is already loaded or loading", userData);
        return;
    }
    // Must come before the read request, because OnSceneText ignores text whose name is not listed
    // here.
    m_Loading.push_back(sceneAssetName);
    LoadAssetCallbacks callbacks;
    callbacks.success = [this](const std::string& name, std::string bytes, float duration,
                               const std::any& any) {
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
        // event then carries empty user data.
        const auto* data = std::any_cast<UserData>(&any);
        OnSceneText(name, bytes, duration, data ? *data : UserData{});
    };
    callbacks.failure = [this](const std::string& name, LoadStatus, const std::string& message,
                               const std::any& any) {
        const auto* data = std::any_cast<UserData>(&any);
        Fail(name, message, data ? *data : UserData{});
    };
    m_Resources.LoadAsset(sceneAssetName, priority, std::move(callbacks), std::any(std::move(userData)));
}

void SceneComponent::OnSceneText(const std::string& assetName, const std::string& text, float duration,
                                 const UserData& userData) {
    const auto loading = std::find(m_Loading.begin(), m_Loading.end(), assetName);
    if (loading == m_Loading.end()) {
        return;  // unloaded while it was being read
    }
    // From here until the scene is added to the loaded list, the name counts as neither loading
    // nor loaded.
    m_Loading.erase(loading);

    auto parsed = ParseScene(text, assetName, m_Registry);
    if (!parsed.document) {
        std::string message;
        for (const auto& error : parsed.errors) {
            // Joins the errors into one line: "a" and "b" become "a; b".
            message += message.empty() ? "" : "; ";
            message += error;
        }
        Fail(assetName, message, userData);
        return;
    }

    // The scene has to exist first because the objects are built into it; if building fails, it is
    // unloaded again so that no empty scene stays behind.
    engine::Scene* scene = m_World.CreateScene(assetName);
    std::vector<std::string> errors;
    engine::GameObject* root = parsed.document->Instantiate(m_World, nullptr, scene, &errors);
    if (root == nullptr) {
        m_World.UnloadScene(scene);
        std::string message;
        for (const auto& error : errors) {
            message += message.empty() ? "" : "; ";
            message += error;
        }
        Fail(assetName, message, userData);
        return;
    }
    // Reached only with a complete root object, so a failed load leaves the active scene as it
    // was.
    m_World.SetActiveScene(scene);
    m_Loaded.push_back({assetName, scene});

    // The one progress event of a load, fired at 1 ahead of the success event.
    auto* update = m_Events.Acquire<LoadSceneUpdateEventArgs>();
    update->AssetName = assetName;
    update->Progress = 1.0f;
    update->UserData = userData;
    m_Events.Fire(this, update);
    auto* success = m_Events.Acquire<LoadSceneSuccessEventArgs>();
    success->AssetName = assetName;
    success->Duration = duration;
    success->UserData = userData;
    m_Events.Fire(this, success);
}

// A missing loading entry is normal here: OnSceneText has already removed it before parsing, while
// a failed read usually still has it.
void SceneComponent::Fail(const std::string& assetName, const std::string& message,
                          const UserData& userData) {
    const auto loading = std::find(m_Loading.begin(), m_Loading.end(), assetName);
    if (loading != m_Loading.end()) {
        m_Loading.erase(loading);
    }
    spdlog::error("Scene '{}' is not loaded: {}", assetName, message);
    auto* args = m_Events.Acquire<LoadSceneFailureEventArgs>();
    args->AssetName = assetName;
    args->ErrorMessage = message;
    args->UserData = userData;
    m_Events.Fire(this, args);
}

void SceneComponent::UnloadScene(const std::string& sceneAssetName) {
    const auto loading = std::find(m_Loading.begin(), m_Loading.end(), sceneAssetName);
    if (loading != m_Loading.end()) {
        // Dropping the name is the whole cancellation. The read is not stopped; its text is
        // discarded in OnSceneText, and no event is fired here.
        m_Loading.erase(loading);
        return;
    }
    const auto loaded = std::find_if(m_Loaded.begin(), m_Loaded.end(), [&](const LoadedScene& scene) {
        return scene.assetName == sceneAssetName;
    });
    if (loaded == m_Loaded.end()) {
        spdlog::warn("Scene '{}' is not loaded; nothing to unload", sceneAssetName);
        return;
    }
    // The engine scene goes first, since erasing the entry invalidates the iterator that holds its
    // pointer.
    m_World.UnloadScene(loaded->scene);
    m_Loaded.erase(loaded);
}

// Returns copies, in the order in which the scenes finished loading.
std::vector<std::string> SceneComponent::GetLoadedSceneAssetNames() const {
    std::vector<std::string> names;
    for (const auto& scene : m_Loaded) {
        names.push_back(scene.assetName);
    }
    return names;
}

bool SceneComponent::SceneIsLoaded(const std::string& sceneAssetName) const {
    return std::any_of(m_Loaded.begin(), m_Loaded.end(),
                       [&](const LoadedScene& scene) { return scene.assetName == sceneAssetName; });
}

bool SceneComponent::SceneIsLoading(const std::string& sceneAssetName) const {
    return std::find(m_Loading.begin(), m_Loading.end(), sceneAssetName) != m_Loading.end();
}

}  // namespace framework
