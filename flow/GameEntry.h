/*
 * Gives game code static access to the components without passing pointers around or including
 * their headers here. Each component has a private static pointer and a public accessor that
 * returns it unchanged, while filling and emptying are private and open to one friend class. The
 * accessors are valid to call at any time, but they return null before the registry is filled and
 * again after it is cleared. Adding a component takes five edits: a forward declaration, a pointer
 * and an accessor here, plus a line in the matching Init method and one in Clear.
 */
#pragma once

namespace framework {
// Forward declarations are enough because this header only stores and returns pointers. A source
// file that calls a method on a component must include that component's own header, and a change
// to a component's header does not rebuild every user of this one.
class BaseComponent;
class ConfigComponent;
class DataNodeComponent;
class DataTableComponent;
class DebuggerComponent;
class DownloadComponent;
class EntityComponent;
class EventComponent;
class FileSystemComponent;
class FsmComponent;
class LocalizationComponent;
class NetworkComponent;
class ObjectPoolComponent;
class ProcedureComponent;
class ResourceComponent;
class SceneComponent;
class SettingComponent;
class SoundComponent;
class UIComponent;
class WebRequestComponent;
// Not a registry entry: it is declared here because the Init methods take it by const reference.
class ComponentDirectory;
}  // namespace framework

namespace tervane {

// The game's components live in namespace tervane, so they are declared apart from the
// framework's; declaring one in the wrong namespace would name a different, undefined class.
class BuiltinDataComponent;
class InputComponent;
class VibrationComponent;
class MaterialComponent;
class SpriteAtlasComponent;
class AnimatorComponent;
class CinemachineComponent;
class LevelComponent;
class DisplayComponent;
class CharacterComponent;
class CoinComponent;
class ScoreComponent;
class AdsComponent;
class SDKComponent;
class JoystickComponent;
class TimeScaleEffectComponent;
class ThemeComponent;
class SettleComponent;
class AdaptationComponent;
class GameComponent;

/// The one registry through which game code reaches the framework's services and the game's
/// own components. Filled once at start-up, read only afterwards; every accessor returns the
/// same object for the whole run (or null if that component was not found).
class GameEntry {
public:
    // Framework components, in declaration order.
    static framework::BaseComponent* Base() { return s_Base; }
    // Like its neighbours, this returns the stored pointer with no lookup and no null check, so it
    // is cheap enough to call at each use instead of keeping a copy that would outlast Clear.
    static framework::ConfigComponent* Config() { return s_Config; }
    static framework::DataNodeComponent* DataNode() { return s_DataNode; }
    static framework::DataTableComponent* DataTable() { return s_DataTable; }
    static framework::DebuggerComponent* Debugger() { return s_Debugger; }
    static framework::DownloadComponent* Download() { return s_Download; }
    // GameComponent dereferences this result directly when it shows the player and the camps, so
    // those calls need a filled registry.
    static framework::EntityComponent* Entity() { return s_Entity; }
    // Used both to subscribe and to unsubscribe. Teardown code tests it for null, since the
    // registry may already be empty by then.
    static framework::EventComponent* Event() { return s_Event; }
    static framework::FileSystemComponent* FileSystem() { return s_FileSystem; }
    static framework::FsmComponent* Fsm() { return s_Fsm; }
    static framework::LocalizationComponent* Localization() { return s_Localization; }
    static framework::NetworkComponent* Network() { return s_Network; }
    static framework::ObjectPoolComponent* ObjectPool() { return s_ObjectPool; }
    static framework::ProcedureComponent* Procedure() { return s_Procedure; }
    static framework::ResourceComponent* Resource() { return s_Resource; }
    static framework::SceneComponent* Scene() { return s_Scene; }
    // LevelComponent writes the saved level number through this one.
    static framework::SettingComponent* Setting() { return s_Setting; }
    static framework::SoundComponent* Sound() { return s_Sound; }
    static framework::UIComponent* UI() { return s_UI; }
    static framework::WebRequestComponent* WebRequest() { return s_WebRequest; }

    // The game's own components, in declaration order.
    static BuiltinDataComponent* BuiltinData() { return s_BuiltinData; }
    static InputComponent* Input() { return s_Input; }
    static VibrationComponent* Vibration() { return s_Vibration; }
    static MaterialComponent* Material() { return s_Material; }
    static SpriteAtlasComponent* SpriteAtlas() { return s_SpriteAtlas; }
    static AnimatorComponent* Animator() { return s_Animator; }
    static CinemachineComponent* Cinemachine() { return s_Cinemachine; }
    static LevelComponent* Level() { return s_Level; }
    static DisplayComponent* Display() { return s_Display; }
    static CharacterComponent* Character() { return s_Character; }
    static CoinComponent* Coin() { return s_Coin; }
    static ScoreComponent* Score() { return s_Score; }
    static AdsComponent* Ads() { return s_Ads; }
    static SDKComponent* SDK() { return s_SDK; }
    static JoystickComponent* Joystick() { return s_Joystick; }
    static TimeScaleEffectComponent* TimeScaleEffect() { return s_TimeScaleEffect; }
    static ThemeComponent* Theme() { return s_Theme; }
    static SettleComponent* Settle() { return s_Settle; }
    static AdaptationComponent* Adaptation() { return s_Adaptation; }
    static GameComponent* Game() { return s_Game; }

private:
    // Init and Clear are private, so outside this class GameStartup alone can change the registry;
    // other code can read the pointers but not replace them.
    friend class GameStartup;

    /// Fills the registry from the directory: framework group first, then the game's.
    static void Init(const framework::ComponentDirectory& directory);
    /// Empties the registry when the program's objects are torn down (tests start many runs).
    static void Clear();
    // Sets the pointers of the framework group and leaves the game's group as it was.
    static void InitBuiltinComponents(const framework::ComponentDirectory& directory);
    // Sets the pointers of the game's group; Init calls it second, when the framework pointers are
    // already in place.
    static void InitCustomComponents(const framework::ComponentDirectory& directory);

    // Static inline members are defined right here, so no source file needs a separate definition
    // and the whole program shares one copy. The null initialiser is a constant, so an accessor
    // called during another static object's construction gets null and not an indeterminate value.
    static inline framework::BaseComponent* s_Base = nullptr;
    static inline framework::ConfigComponent* s_Config = nullptr;
    static inline framework::DataNodeComponent* s_DataNode = nullptr;
    static inline framework::DataTableComponent* s_DataTable = nullptr;
    static inline framework::DebuggerComponent* s_Debugger = nullptr;
    static inline framework::DownloadComponent* s_Download = nullptr;
    static inline framework::EntityComponent* s_Entity = nullptr;
    static inline framework::EventComponent* s_Event = nullptr;
    static inline framework::FileSystemComponent* s_FileSystem = nullptr;
    static inline framework::FsmComponent* s_Fsm = nullptr;
    static inline framework::LocalizationComponent* s_Localization = nullptr;
    static inline framework::NetworkComponent* s_Network = nullptr;
    static inline framework::ObjectPoolComponent* s_ObjectPool = nullptr;
    static inline framework::ProcedureComponent* s_Procedure = nullptr;
    static inline framework::ResourceComponent* s_Resource = nullptr;
    static inline framework::SceneComponent* s_Scene = nullptr;
    static inline framework::SettingComponent* s_Setting = nullptr;
    static inline framework::SoundComponent* s_Sound = nullptr;
    static inline framework::UIComponent* s_UI = nullptr;
    static inline framework::WebRequestComponent* s_WebRequest = nullptr;

    // The game's group, in the same order as its accessors, which makes a missing entry easier to
    // spot when the lists are compared.
    static inline BuiltinDataComponent* s_BuiltinData = nullptr;
    static inline InputComponent* s_Input = nullptr;
    static inline VibrationComponent* s_Vibration = nullptr;
    static inline MaterialComponent* s_Material = nullptr;
    static inline SpriteAtlasComponent* s_SpriteAtlas = nullptr;
    static inline AnimatorComponent* s_Animator = nullptr;
    static inline CinemachineComponent* s_Cinemachine = nullptr;
    static inline LevelComponent* s_Level = nullptr;
    static inline DisplayComponent* s_Display = nullptr;
    static inline CharacterComponent* s_Character = nullptr;
    static inline CoinComponent* s_Coin = nullptr;
    static inline ScoreComponent* s_Score = nullptr;
    static inline AdsComponent* s_Ads = nullptr;
    static inline SDKComponent* s_SDK = nullptr;
    static inline JoystickComponent* s_Joystick = nullptr;
    static inline TimeScaleEffectComponent* s_TimeScaleEffect = nullptr;
    static inline ThemeComponent* s_Theme = nullptr;
    static inline SettleComponent* s_Settle = nullptr;
    static inline AdaptationComponent* s_Adaptation = nullptr;
    static inline GameComponent* s_Game = nullptr;
};

}  // namespace tervane
