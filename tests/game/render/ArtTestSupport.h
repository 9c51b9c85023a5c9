#pragma once

#include "app/GameComponentTypes.h"
#include "framework/component/FrameworkRoot.h"
#include "tests/game/support/HeadlessGame.h"
#include "engine/navigation/components/NavigationComponentTypes.h"
#include "engine/navigation/components/NavigationSystem.h"
#include "engine/physics/components/PhysicsComponentTypes.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "app/GameStartup.h"
#include "engine/render/GameView.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabDocument.h"
#include "engine/render/Image.h"
#include "engine/render/RenderComponentTypes.h"
#include "entity/DREntity.h"
#include "framework/datatable/DataTableParser.h"

#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tervane::test {

/// The committed assets folder ("assets/"), where "GameMain/..." lives.
inline std::filesystem::path SourceAssets() {
    return DefaultAssetRoots().front();
}

/// The text of an asset below the assets folder ("GameMain/DataTables/Entity.txt"); empty if missing.
inline std::string ReadAssetText(const std::string& relative) {
    std::ifstream file(SourceAssets() / relative, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The component types the game's prefabs may name, as a running game registers them: the
/// registry of a headless game, which stays alive as long as the registry is held (some types read
/// clips and trees through the game's services as they build).
inline std::shared_ptr<engine::ComponentRegistry> MakeGameRegistry() {
    auto game = std::make_shared<HeadlessGame>(HeadlessGame::Options{});
    return std::shared_ptr<engine::ComponentRegistry>(game, &game->Game().Framework().Components());
}

/// An entity prefab by its asset name ("Horse_Player"); the result carries the errors.
inline engine::PrefabParseResult ParseEntityPrefab(const std::string& assetName,
                                                   const engine::ComponentRegistry& registry) {
    std::string file = "GameMain/Resources_Release/Entities/";
    file.append(assetName).append(".prefab.json");
    return engine::PrefabDocument::Parse(ReadAssetText(file), assetName, registry);
}

/// A scene asset read as the prefab of its root ("Main"), as the scene loader reads it.
inline engine::PrefabParseResult ParseScene(const std::string& assetName,
                                            const engine::ComponentRegistry& registry) {
    std::string file = "GameMain/Scenes/Release/";
    file.append(assetName).append(".scene.json");
    nlohmann::json document = nlohmann::json::parse(ReadAssetText(file), nullptr, false);
    if (document.is_object()) {
        document["format"] = engine::PrefabDocument::FormatName;
    }
    return engine::PrefabDocument::Parse(document.dump(), assetName, registry);
}

/// The rows of the entity table.
inline std::vector<std::unique_ptr<framework::DataRowBase>> EntityRows(std::string& error) {
    std::vector<std::unique_ptr<framework::DataRowBase>> rows;
    framework::DataTableParser::Parse(
        ReadAssetText("GameMain/DataTables/Entity.txt"), "Entity.txt",
        [] { return std::make_unique<DREntity>(); }, rows, error);
    return rows;
}

/// A hidden game view with a GL context, or null with the reason (the test is then skipped).
inline std::unique_ptr<engine::GameView> OpenHiddenView(int width, int height, std::string& error) {
    engine::GameViewSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    return engine::GameView::Create(settings, error);
}

/// Where pictures the tests draw are kept for people to look at.
inline std::filesystem::path PictureFolder() {
    std::filesystem::path folder = std::filesystem::path(TERVANE_TEST_BINARY_DIR) / "pictures";
    std::filesystem::create_directories(folder);
    return folder;
}

/// Sum of the channel differences of two pixels (alpha left out).
inline int ColourDistance(const glm::u8vec4& a, const glm::u8vec4& b) {
    return std::abs(int(a.r) - int(b.r)) + std::abs(int(a.g) - int(b.g)) + std::abs(int(a.b) - int(b.b));
}

/// Pixels within `radius` of (x, y) (top-left origin) whose colour differs clearly between the pictures.
inline int ChangedPixelsAround(const engine::Image& a, const engine::Image& b, int x, int y, int radius) {
    int changed = 0;
    for (int row = y - radius; row <= y + radius; ++row) {
        for (int column = x - radius; column <= x + radius; ++column) {
            if (column >= 0 && row >= 0 && column < a.width && row < a.height &&
                ColourDistance(a.At(column, row), b.At(column, row)) > 30) {
                ++changed;
            }
        }
    }
    return changed;
}

}  // namespace tervane::test

namespace glm {
// So that failing pixel checks print their channels.
inline std::ostream& operator<<(std::ostream& out, const u8vec4& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
}  // namespace glm
