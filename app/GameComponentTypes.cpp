/*
 * Teaches the component registry how to build the game's prefab components from their JSON
 * settings. Each registration pairs a type name with a reader that checks the field names, fills
 * the component and reports problems to the prefab's context. Nearly all readers return true even
 * after reporting a bad field, so the remaining fields are still read. Readers for character
 * animation go through one helper that loads clips on demand and shares them through a cache. The
 * input, the UI test and the feedback sink are captured at registration and handed to components
 * when those are built later.
 */
#include "app/GameComponentTypes.h"

#include "enemy/EnemyFeed.h"
#include "enemy/EnemyPhysicsBody.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/ClipAsset.h"
#include "engine/animation/ClipEntrySettings.h"
#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackPlayerSettings.h"
#include "entity/CharacterAnimancer.h"
#include "entity/EntityOutput.h"
#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"
#include "player/CameraRigLogin.h"
#include "player/CharacterFeed.h"
#include "player/JoystickControl.h"
#include "player/JoystickLogin.h"
#include "player/PhysicsRiderBody.h"
#include "player/PlayerCamera.h"
#include "player/PlayerEvent.h"
#include "player/TransformRiderBody.h"
#include "ui/UIFormTypes.h"
#include "ui/form/ConstantForm.h"
#include "ui/form/GameMainForm.h"
#include "ui/form/MenuMainForm.h"
#include "ui/form/SceneChangeForm.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tervane {
namespace {
// The position in this list is the enum value: the reader casts the matching index straight to
// EntityOutputType. Reordering or inserting a name without the same change in the enum would give
// prefabs the wrong type. The error message in the EntityOutput reader repeats these names by hand
// and has to change with them.
constexpr std::array<std::string_view, 5> OutputTypeNames = {"Null", "Player", "Enemy", "ChopDamage",
                                                             "PredictPosTrigger"};

// Clips by asset name, each read once: every rider and enemy shown names the same few, and a level
// shows hundreds of them.
using ClipCache = std::map<std::string, std::shared_ptr<const engine::AnimationClip>, std::less<>>;

// A clip entry of a driver: its settings, and the clip asset they name read at once.
void ReadClipEntry(const nlohmann::json& settings, const char* field, engine::ClipEntry& entry,
                   engine::PrefabReadContext& context, ClipCache& cache) {
    // An absent field is no error: the entry keeps whatever the component was constructed with.
    if (!settings.contains(field)) {
        return;
    }
    auto parsed = engine::ClipEntrySettings::FromJson(settings.at(field), field);
    if (!parsed) {
        context.AddError(field, parsed.error);
        return;
    }
    const engine::ClipEntrySettings& entrySettings = *parsed.value;
    // Empty settings make an entry with a null clip. This is settled before the path is built, so
    // such an entry needs neither the cache nor the resource loader.
    if (entrySettings.IsEmpty()) {
        entry = engine::ClipEntry::FromSettings(entrySettings, nullptr);
        return;
    }
    // The settings hold only the bare clip name: "Run" becomes the clip folder followed by
    // "Run.clip.json". This full name is also the cache key.
    std::string assetName(CharacterAnimancer::ClipAssetFolder);
    assetName.append(entrySettings.clip).append(".clip.json");
    // Only the parsed clip is shared. The settings come from the field being read, so two entries
    // can name the same clip and still differ in how they play it.
    if (const auto cached = cache.find(assetName); cached != cache.end()) {
        entry = engine::ClipEntry::FromSettings(entrySettings, cached->second);
        return;
    }
    // Looked up at read time, because the types are registered before GameEntry is initialised.
    // Clips found in the cache no longer need the loader.
    auto* resources = GameEntry::Resource();
    if (resources == nullptr) {
        context.AddError(field, "no resource loader to read the clip from");
        return;
    }
    // The read blocks until the bytes are there, so the entry is complete when the reader returns.
    auto bytes = resources->ReadAssetNow(assetName);
    if (bytes.status != framework::LoadStatus::Success) {
        std::string message("clip '");
        message.append(assetName).append("' can not be read: ").append(bytes.error);
        context.AddError(field, message);
        return;
    }
    // A clip that can not be read or parsed is not cached, so the next entry naming it tries again
    // and reports the error under its own field.
    auto clip = engine::ClipAsset::Parse(bytes.bytes, entrySettings.clip);
    if (!clip) {
        context.AddError(field, clip.error);
        return;
    }
    // Cached only after a successful parse, so a cache hit needs no further check. The cache and
    // the entry get the same parsed clip.
    cache.emplace(assetName, *clip.value);
    entry = engine::ClipEntry::FromSettings(entrySettings, *clip.value);
}

// Registers a component that has no settings of its own. The empty list of known fields makes
// every field in its JSON an unknown one, which exposes a misspelt or misplaced setting.
template <class TComponent>
void RegisterPlain(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<TComponent>(
        name, [](TComponent&, const nlohmann::json& settings, engine::PrefabReadContext& context) {
            engine::JsonFields::CheckKnownFields(settings, {}, context);
            return true;
        });
}

}  // namespace

// Copies of `input` and `feedbackSink` stay in the readers as plain pointers and are used whenever
// a prefab is built, not just during this call. Both objects must therefore live as long as
// prefabs can be built and the components made from them are in use.
void RegisterGameComponentTypes(engine::ComponentRegistry& registry, const engine::InputState* input,
                                std::function<bool(glm::vec2)> pointerOverUi,
                                engine::IFeedbackSink* feedbackSink) {
    registry.Register<EntityOutput>("EntityOutput", [](EntityOutput& output, const nlohmann::json& settings,
                                                       engine::PrefabReadContext& context) {
        engine::JsonFields::CheckKnownFields(settings, {"owner", "outputType", "id"}, context);
        // "Enemy" matches index 2 and is set as the enum value 2; a missing field reads as "Null",
        // index 0.
        const std::string type = engine::JsonFields::ReadString(settings, "outputType", "Null", context);
        bool known = false;
        for (size_t i = 0; i < OutputTypeNames.size(); ++i) {
            if (type == OutputTypeNames[i]) {
                output.SetOutputType(static_cast<EntityOutputType>(i));
                known = true;
            }
        }
        // An unknown name leaves the output type as constructed. The id and owner are still read,
        // so one pass can report their errors too.
        if (!known) {
            std::string message(1, '\'');
            message.append(type).append("' is not one of Null, Player, Enemy, ChopDamage, PredictPosTrigger");
            context.AddError("outputType", message);
        }
        output.SetId(engine::JsonFields::ReadInt(settings, "id", 0, context));
        // The owner arrives through a callback that captures `output` by reference, and is stored
        // as a pointer to the Transform.
        engine::JsonFields::ReadReference(settings, "owner", context,
                                          [&output](engine::Transform& owner) { output.SetOwner(&owner); });
        return true;
    });
    // The cache is created once, at registration, and held by a shared pointer, so copies of this
    // reader use the same one. Clips stay in it as long as the reader exists, with no eviction.
    registry.Register<CharacterAnimancer>(
        "CharacterAnimancer",
        [clips = std::make_shared<ClipCache>()](CharacterAnimancer& driver, const nlohmann::json& settings,
                                                engine::PrefabReadContext& context) {
            // A new clip needs its name here and a ReadClipEntry call below; with only the call,
            // its field would be checked as unknown.
            engine::JsonFields::CheckKnownFields(
                settings, {"idle", "run", "dash", "attack", "beHit", "bePick", "deathOnGround", "throwOff"},
                context);
            ReadClipEntry(settings, "idle", driver.idle, context, *clips);
            ReadClipEntry(settings, "run", driver.run, context, *clips);
            ReadClipEntry(settings, "dash", driver.dash, context, *clips);
            ReadClipEntry(settings, "attack", driver.attack, context, *clips);
            ReadClipEntry(settings, "beHit", driver.beHit, context, *clips);
            ReadClipEntry(settings, "bePick", driver.bePick, context, *clips);
            ReadClipEntry(settings, "deathOnGround", driver.deathOnGround, context, *clips);
            ReadClipEntry(settings, "throwOff", driver.throwOff, context, *clips);
            return true;
        });
    registry.Register<CharacterFeed>("CharacterFeed", [](CharacterFeed& feed, const nlohmann::json& settings,
                                                         engine::PrefabReadContext& context) {
        engine::JsonFields::CheckKnownFields(settings, {"run", "dash", "parry", "attack", "beHit", "closeUp"},
                                             context);
        // The current value is the fallback, so a field left out keeps the name the component was
        // constructed with.
        feed.run = engine::JsonFields::ReadString(settings, "run", feed.run, context);
        feed.dash = engine::JsonFields::ReadString(settings, "dash", feed.dash, context);
        feed.parry = engine::JsonFields::ReadString(settings, "parry", feed.parry, context);
        feed.attack = engine::JsonFields::ReadString(settings, "attack", feed.attack, context);
        feed.beHit = engine::JsonFields::ReadString(settings, "beHit", feed.beHit, context);
        feed.closeUp = engine::JsonFields::ReadString(settings, "closeUp", feed.closeUp, context);
        return true;
    });
    // The sequences that a character's feed plays: {"sequences": {"Run": {"steps": [...]}, ...}}.
    registry.Register<engine::FeedbackPlayer>(
        "FeedbackPlayer", [feedbackSink](engine::FeedbackPlayer& player, const nlohmann::json& settings,
                                         engine::PrefabReadContext& context) {
            engine::JsonFields::CheckKnownFields(settings, {"sequences"}, context);
            // Set before the early return below, so a player without sequences has its sink as
            // well.
            player.SetSink(feedbackSink);
            if (!settings.contains("sequences")) {
                return true;
            }
            // Broken sequences are the one case in these readers that returns false; nothing is
            // applied to the player then.
            auto sequences = engine::FeedbackPlayerSettings::FromJson(settings.at("sequences"), "sequences");
            if (!sequences) {
                context.AddError(sequences.error);
                return false;
            }
            player.Apply(*sequences.value);
            return true;
        });
    // The scene's camera rig: {"mainCamera": {"ref": "MainCamera"}}, the virtual cameras its children.
    registry.Register<CameraRigLogin>("CameraRigLogin", [](CameraRigLogin& rig,
                                                           const nlohmann::json& settings,
                                                           engine::PrefabReadContext& context) {
        engine::JsonFields::CheckKnownFields(settings, {"mainCamera"}, context);
        engine::JsonFields::ReadReference(settings, "mainCamera", context,
                                          [&rig](engine::Transform& camera) { rig.SetMainCamera(&camera); });
        return true;
    });
    RegisterPlain<PlayerEvent>(registry, "PlayerEvent");
    RegisterPlain<PlayerCamera>(registry, "PlayerCamera");
    RegisterPlain<JoystickLogin>(registry, "JoystickLogin");
    // Takes no settings either, but RegisterPlain does not fit: the control needs the captured
    // input and the UI test handed to it.
    registry.Register<JoystickControl>(
        "JoystickControl", [input, pointerOverUi](JoystickControl& control, const nlohmann::json& settings,
                                                  engine::PrefabReadContext& context) {
            engine::JsonFields::CheckKnownFields(settings, {}, context);
            control.SetInput(input);
            control.SetPointerOverUi(pointerOverUi);
            return true;
        });
    RegisterPlain<TransformRiderBody>(registry, "TransformRiderBody");
    // The models' clip players: the drivers above find them on a model once it attaches.
    RegisterPlain<engine::AnimationPlayer>(registry, "AnimationPlayer");
    RegisterPlain<PhysicsRiderBody>(registry, "PhysicsRiderBody");
    RegisterPlain<EnemyPhysicsBody>(registry, "EnemyPhysicsBody");
    RegisterPlain<EnemyFeed>(registry, "EnemyFeed");
    // The form logics, the touch button and the layout bindings.
    RegisterUIComponentTypes(registry);
}

}  // namespace tervane
