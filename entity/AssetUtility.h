#pragma once

#include <string>
#include <string_view>

namespace tervane {

/// Builds every asset name the game hands to the resource loader, scene loader, UI manager
/// and sound player. Names are the game's own ("Assets/GameMain/..."); the resource loader
/// maps them to files under the assets root.
class AssetUtility {
public:
    /// File extensions of our own engine formats (all JSON documents).
    static constexpr std::string_view SceneExtension = ".scene.json";
    static constexpr std::string_view PrefabExtension = ".prefab.json";
    static constexpr std::string_view MaterialExtension = ".mat.json";
    static constexpr std::string_view SpriteAtlasExtension = ".atlas.json";

    static std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
    static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
    /// `language` is the current language's name, e.g. "English".
    static std::string GetDictionaryAsset(std::string_view language, std::string_view assetName, bool fromBytes);
    static std::string GetFontAsset(std::string_view assetName);
    static std::string GetSceneAsset(std::string_view assetName);
    static std::string GetLevelSceneAsset(std::string_view assetName);
    static std::string GetMusicAsset(std::string_view assetName);
    static std::string GetSoundAsset(std::string_view assetName);
    static std::string GetEntityAsset(std::string_view assetName);
    static std::string GetUIFormAsset(std::string_view assetName);
    static std::string GetUISoundAsset(std::string_view assetName);
    static std::string GetMaterialAsset(std::string_view assetName);
    static std::string GetSpriteAtlasAsset(std::string_view assetName);
};

}  // namespace tervane
