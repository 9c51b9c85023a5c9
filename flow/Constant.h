#pragma once

#include <glm/vec3.hpp>

#include <array>
#include <string_view>

namespace tervane {

/// Named constant groups shared across the game. All values are fixed at build time,
/// except the layer ids, which are looked up once from the engine's layer names.
namespace Constant {

/// Keys of the data-node tree; each holds an object reference.
namespace DataNode {
inline constexpr std::string_view GameMode = "Game.Mode";
inline constexpr std::string_view PlayerEntityLogic = "Player.EntityLogic";
inline constexpr std::string_view CameraPointEntityLogic = "Player.CameraPoint.EntityLogic";
inline constexpr std::string_view ArrowEntityLogic = "Player.Arrow.EntityLogic";
}  // namespace DataNode

/// Load priorities handed to the resource loader; a higher number loads earlier.
namespace AssetPriority {
inline constexpr int ConfigAsset = 100;
inline constexpr int DataTableAsset = 100;
inline constexpr int DictionaryAsset = 100;
inline constexpr int FontAsset = 50;
inline constexpr int MusicAsset = 20;
inline constexpr int SceneAsset = 0;
inline constexpr int SoundAsset = 30;
inline constexpr int UIFormAsset = 50;
inline constexpr int UISoundAsset = 30;
inline constexpr int SpriteAtlasAsset = 50;
inline constexpr int DisplayObjectAsset = 80;
inline constexpr int EffectAsset = 10;
inline constexpr int MaterialAsset = 30;
inline constexpr int BulletinBoardAsset = 30;
inline constexpr int DamageAsset = 100;
inline constexpr int StillLifeAsset = 90;
inline constexpr int TextAsset = 30;
inline constexpr int MiscAsset = 30;
inline constexpr int PlayerAsset = 90;
inline constexpr int EnemyAsset = 30;
inline constexpr int WeaponAsset = 30;
inline constexpr int BulletAsset = 80;
inline constexpr int LevelAsset = 80;
inline constexpr int CellAsset = 10;
}  // namespace AssetPriority

/// Ad placement names.
namespace Ads {
inline constexpr std::string_view m_RewardAdUnlockCharacter = "RewardAd_UnlockCharacter";
inline constexpr std::string_view m_RewardAdDoubleCoin = "RewardAd_DoubleCoin";
inline constexpr std::string_view m_InterstitialAdLevelEnd = "InterstitialAd_LevelEnd";
inline constexpr std::string_view m_RewardAdSkipAnswer = "RewardAd_SkipAnswer";  // no caller
}  // namespace Ads

/// Sprite names in the normal UI sprite atlas.
namespace Sprite {
inline constexpr std::string_view m_SoundOn = "SoundOn";
inline constexpr std::string_view m_SoundOff = "SoundOff";
inline constexpr std::string_view m_VibrationOn = "VibrationOn";
inline constexpr std::string_view m_VibrationOff = "VibrationOff";
}  // namespace Sprite

/// Timings in seconds.
namespace Time {
inline constexpr float FirstEnterAppInvokeSeconds = 0.5f;
/// The cover time before every change of scene.
inline constexpr float SceneOutSeconds = 0.5f;
inline constexpr float SceneEnterSeconds = 1.5f;
inline constexpr float DashSeconds = 0.7f;
}  // namespace Time

/// The origin from which the player's start and the theme decorations are placed.
struct BasePoint {
    static constexpr float m_BaseX = 0.0f;
    static constexpr float m_BaseY = 0.0f;
    static constexpr float m_BaseZ = 0.0f;
    static inline const glm::vec3 m_BasePoint{m_BaseX, m_BaseY, m_BaseZ};
};

/// Persisted setting keys of the settings store.
namespace Setting {
inline constexpr std::string_view Language = "Setting.Language";
inline constexpr std::string_view SoundGroupMuted = "Setting.{0}Muted";
inline constexpr std::string_view SoundGroupVolume = "Setting.{0}Volume";
inline constexpr std::string_view MusicMuted = "Setting.MusicMuted";
inline constexpr std::string_view MusicVolume = "Setting.MusicVolume";
inline constexpr std::string_view SoundMuted = "Setting.SoundMuted";
inline constexpr std::string_view SoundVolume = "Setting.SoundVolume";
inline constexpr std::string_view UISoundMuted = "Setting.UISoundMuted";
inline constexpr std::string_view UISoundVolume = "Setting.UISoundVolume";
inline constexpr std::string_view Vibration = "Setting.Vibration";
inline constexpr std::string_view GameLevel = "Setting.GameLevel";
inline constexpr std::string_view GameCoin = "Setting.GameCoin";
inline constexpr std::string_view UnlockedCharacter = "Setting.UnlockedCharacter";
inline constexpr std::string_view ChooseCharacter = "Setting.ChooseCharacter";
inline constexpr std::string_view BestScore = "Setting.BestScore";
/// Defined and never stored.
inline constexpr std::string_view GameLevelCompleteCountGroup = "Setting.GameLevelCompleteCountGroup";
}  // namespace Setting

/// Child transform names on character assets.
namespace AccessoryPoint {
inline constexpr std::string_view DamageTrigger = "DamageTriggerPoint";
inline constexpr std::string_view CharacterModel = "ModelPoint";
inline constexpr std::string_view Horseman = "renwu";
inline constexpr std::string_view Horse = "HorsePoint";
inline constexpr std::string_view HorseAnimancer = "HorseAnimancer";
inline constexpr std::string_view CharacterAnimancer = "CharacterAnimancer";
inline constexpr std::string_view WeaponCarryCharacter = "WeaponCarryCharacterPoint";
inline constexpr std::string_view WeaponEffect = "WeaponEffectPoint";
}  // namespace AccessoryPoint

/// The engine's layer names; the ids are the engine's layer numbers for them.
namespace Layer {
inline constexpr std::array<std::string_view, 9> Names = {
    "Default", "UI",    "Hide", "Targetable Object", "Display Object", "Control Object",
    "Click",   "Plane", "Road"};
inline constexpr int DefaultLayerId = 0;
inline constexpr int UILayerId = 5;
inline constexpr int HideLayerId = 8;
inline constexpr int TargetableObjectLayerId = 9;
inline constexpr int DisplayObjectLayerId = 10;
inline constexpr int ControlObjectLayerId = 11;
inline constexpr int ClickLayerId = 12;
inline constexpr int PlaneLayerId = 13;
inline constexpr int RoadLayerId = 14;
/// Unnamed: the enemies' bodies and sensors (set on their assets). Enemies crowd the arena and no
/// rule reads their triggers meeting one another, so this layer does not interact with itself.
inline constexpr int EnemyLayerId = 15;
/// Unnamed: the rider's solid body, which only the arena's walls (on the default layer) stop; it
/// passes through enemies, thrown or carried, and never touches the rider's own sensors.
inline constexpr int RiderBlockerLayerId = 16;
}  // namespace Layer

}  // namespace Constant
}  // namespace tervane
