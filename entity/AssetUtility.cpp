/*
 * Turns short asset names into full resource names by putting a fixed folder before them and an
 * extension after them. The functions share one joining helper and keep no state, so the order of
 * calls does not matter. Names are neither checked nor looked up here, so a wrong one shows up
 * only when the result is used.
 */
#include "entity/AssetUtility.h"

namespace tervane {
namespace {
// Copies the three views into a new string, so the result does not depend on the callers' buffers.
// The total size is reserved first, which spares the appends from growing the string step by step.
std::string Join(std::string_view prefix, std::string_view name, std::string_view suffix) {
    std::string result;
    result.reserve(prefix.size() + name.size() + suffix.size());
    result.append(prefix).append(name).append(suffix);
    return result;
}
}  // namespace

// The flag changes only the extension: "Game" gives "Assets/GameMain/Configs/Game.bytes" when true
// and "Assets/GameMain/Configs/Game.txt" when false.
std::string AssetUtility::GetConfigAsset(std::string_view assetName, bool fromBytes) {
    return Join("Assets/GameMain/Configs/", assetName, fromBytes ? ".bytes" : ".txt");
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
    return Join("Assets/GameMain/DataTables/", assetName, fromBytes ? ".bytes" : ".txt");
}

// The name has two variable parts, so it is joined in two passes: "English" and "Menu" with
// fromBytes false give "Assets/GameMain/Localization/English/Dictionaries/Menu.xml". The text form
// is .xml here, not .txt.
std::string AssetUtility::GetDictionaryAsset(std::string_view language, std::string_view assetName,
                                             bool fromBytes) {
    std::string folder = Join("Assets/GameMain/Localization/", language, "/Dictionaries/");
    return Join(folder, assetName, fromBytes ? ".bytes" : ".xml");
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Fonts/", assetName, ".ttf");
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Scenes/Release/", assetName, SceneExtension);
}

// Level scenes live in a folder of their own, so the same name passed to GetSceneAsset gives a
// different asset.
std::string AssetUtility::GetLevelSceneAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Scenes/Level/", assetName, SceneExtension);
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Resources_Release/Music/", assetName, ".mp3");
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Resources_Release/Sounds/", assetName, ".wav");
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Resources_Release/Entities/", assetName, PrefabExtension);
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Resources_Release/UI/UIForms/", assetName, PrefabExtension);
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Resources_Release/UI/UISounds/", assetName, ".wav");
}

std::string AssetUtility::GetMaterialAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Resources_Release/Materials/", assetName, MaterialExtension);
}

std::string AssetUtility::GetSpriteAtlasAsset(std::string_view assetName) {
    return Join("Assets/GameMain/Resources_Release/SpriteAtlas/", assetName, SpriteAtlasExtension);
}

}  // namespace tervane
