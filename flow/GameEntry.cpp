/*
 * Copies component pointers out of a ComponentDirectory into static fields, so that later access
 * is a plain pointer read that needs no directory at hand. Init fills the framework group and then
 * the game's group; Clear sets the same pointers back to null and restarts the entity serial ids.
 * Nothing here creates or deletes a component, so the registry only borrows the objects and their
 * lifetime is decided elsewhere.
 */
#include "flow/GameEntry.h"

#include "entity/AnimatorComponent.h"
#include "entity/DisplayComponent.h"
#include "entity/EntityExtension.h"
#include "entity/MaterialComponent.h"
#include "entity/SpriteAtlasComponent.h"
#include "entity/ThemeComponent.h"
#include "flow/BuiltinDataComponent.h"
#include "flow/CoinComponent.h"
#include "flow/GameComponent.h"
#include "flow/LevelComponent.h"
#include "flow/ScoreComponent.h"
#include "framework/component/BaseComponent.h"
#include "framework/component/ComponentDirectory.h"
#include "framework/component/ConfigComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/LocalizationComponent.h"
#include "framework/component/SceneComponent.h"
#include "framework/component/ServiceComponents.h"
#include "framework/component/SettingComponent.h"
#include "framework/component/SoundComponent.h"
#include "framework/component/UIComponent.h"
#include "player/CinemachineComponent.h"
#include "player/InputComponent.h"
#include "player/JoystickComponent.h"
#include "player/TimeScaleEffectComponent.h"
#include "player/VibrationComponent.h"
#include "sdk/AdsComponent.h"
#include "sdk/SDKComponent.h"
#include "ui/AdaptationComponent.h"
#include "ui/CharacterComponent.h"
#include "ui/SettleComponent.h"

namespace tervane {

// The directory must already hold the components when this runs, because each pointer is fetched
// once and a component added afterwards stays unseen until Init runs again.
void GameEntry::Init(const framework::ComponentDirectory& directory) {
    InitBuiltinComponents(directory);
    InitCustomComponents(directory);
}

void GameEntry::InitBuiltinComponents(const framework::ComponentDirectory& directory) {
    // Get selects by the type in the angle brackets, and its result is stored without a check. A
    // component that was not found leaves null here, and that shows only where a caller uses the
    // accessor.
    s_Base = directory.Get<framework::BaseComponent>();
    s_Config = directory.Get<framework::ConfigComponent>();
    s_DataNode = directory.Get<framework::DataNodeComponent>();
    s_DataTable = directory.Get<framework::DataTableComponent>();
    s_Debugger = directory.Get<framework::DebuggerComponent>();
    s_Download = directory.Get<framework::DownloadComponent>();
    s_Entity = directory.Get<framework::EntityComponent>();
    s_Event = directory.Get<framework::EventComponent>();
    s_FileSystem = directory.Get<framework::FileSystemComponent>();
    s_Fsm = directory.Get<framework::FsmComponent>();
    s_Localization = directory.Get<framework::LocalizationComponent>();
    s_Network = directory.Get<framework::NetworkComponent>();
    s_ObjectPool = directory.Get<framework::ObjectPoolComponent>();
    s_Procedure = directory.Get<framework::ProcedureComponent>();
    s_Resource = directory.Get<framework::ResourceComponent>();
    s_Scene = directory.Get<framework::SceneComponent>();
    s_Setting = directory.Get<framework::SettingComponent>();
    s_Sound = directory.Get<framework::SoundComponent>();
    s_UI = directory.Get<framework::UIComponent>();
    s_WebRequest = directory.Get<framework::WebRequestComponent>();
}

void GameEntry::InitCustomComponents(const framework::ComponentDirectory& directory) {
    // These lookups read from the directory and not from the pointers set by the framework group,
    // so a new line may go anywhere in this list.
    s_BuiltinData = directory.Get<BuiltinDataComponent>();
    s_Input = directory.Get<InputComponent>();
    s_Vibration = directory.Get<VibrationComponent>();
    s_Material = directory.Get<MaterialComponent>();
    s_SpriteAtlas = directory.Get<SpriteAtlasComponent>();
    s_Animator = directory.Get<AnimatorComponent>();
    s_Cinemachine = directory.Get<CinemachineComponent>();
    s_Level = directory.Get<LevelComponent>();
    s_Display = directory.Get<DisplayComponent>();
    s_Character = directory.Get<CharacterComponent>();
    s_Coin = directory.Get<CoinComponent>();
    s_Score = directory.Get<ScoreComponent>();
    s_Ads = directory.Get<AdsComponent>();
    s_SDK = directory.Get<SDKComponent>();
    s_Joystick = directory.Get<JoystickComponent>();
    s_TimeScaleEffect = directory.Get<TimeScaleEffectComponent>();
    s_Theme = directory.Get<ThemeComponent>();
    s_Settle = directory.Get<SettleComponent>();
    s_Adaptation = directory.Get<AdaptationComponent>();
    s_Game = directory.Get<GameComponent>();
}

// The components themselves are not touched, only forgotten. Code that can run after this has to
// test an accessor for null first, as the OnDestroy methods of GameComponent and LevelComponent do
// with Event.
void GameEntry::Clear() {
    // The serial ids are kept outside this class, so nulling the pointers would not affect them;
    // without this call a second run in the same process would not restart its numbering.
    EntityExtension::ResetSerialId();
    s_Base = nullptr;
    s_Config = nullptr;
    s_DataNode = nullptr;
    s_DataTable = nullptr;
    s_Debugger = nullptr;
    s_Download = nullptr;
    s_Entity = nullptr;
    s_Event = nullptr;
    s_FileSystem = nullptr;
    s_Fsm = nullptr;
    s_Localization = nullptr;
    s_Network = nullptr;
    s_ObjectPool = nullptr;
    s_Procedure = nullptr;
    s_Resource = nullptr;
    s_Scene = nullptr;
    s_Setting = nullptr;
    s_Sound = nullptr;
    s_UI = nullptr;
    s_WebRequest = nullptr;
    // The game's own group starts here. A field missing from this list would still point at an
    // object of the finished run, so each pointer that Init sets needs its line.
    s_BuiltinData = nullptr;
    s_Input = nullptr;
    s_Vibration = nullptr;
    s_Material = nullptr;
    s_SpriteAtlas = nullptr;
    s_Animator = nullptr;
    s_Cinemachine = nullptr;
    s_Level = nullptr;
    s_Display = nullptr;
    s_Character = nullptr;
    s_Coin = nullptr;
    s_Score = nullptr;
    s_Ads = nullptr;
    s_SDK = nullptr;
    s_Joystick = nullptr;
    s_TimeScaleEffect = nullptr;
    s_Theme = nullptr;
    s_Settle = nullptr;
    s_Adaptation = nullptr;
    s_Game = nullptr;
}

}  // namespace tervane
