/*
 * Requests the startup assets on entry and leaves once each one has reported success. Each Load
 * method enters its asset name in m_LoadedFlag as false, the success events turn the entries true,
 * and OnUpdate polls the map every frame. Requests carry this procedure as user data, which is how
 * the handlers tell their own loads from others. OnLeave drops the subscriptions that OnEnter
 * made.
 */
#include "flow/procedure/ProcedurePreload.h"

#include "entity/AssetUtility.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureChangeScene.h"
#include "framework/component/ConfigComponent.h"
#include "framework/component/DataTableComponent.h"
#include "framework/component/LoadEvents.h"
#include "framework/component/LocalizationComponent.h"
#include "framework/component/ServiceComponents.h"

#include <spdlog/spdlog.h>

namespace tervane {
namespace {
// Returns the arguments as TArgs when the event ids match, otherwise null. The static_cast does no
// check of its own, so it relies on each id belonging to a single argument type.
template <class TArgs>
const TArgs* As(const framework::GameEventArgs& args) {
    return args.Id() == TArgs::EventId() ? static_cast<const TArgs*>(&args) : nullptr;
}
}  // namespace

void ProcedurePreload::OnEnter(ProcedureOwner& procedureOwner) {
    ProcedureBase::OnEnter(procedureOwner);
    spdlog::info("Procedure: preload");
    // Subscribing comes before PreloadResources, so no result can arrive without a handler; its
    // flag would then stay false and hold the game here.
    Subscribe(framework::LoadConfigSuccessEventArgs::EventId(), true);
    Subscribe(framework::LoadConfigFailureEventArgs::EventId(), false);
    Subscribe(framework::LoadDataTableSuccessEventArgs::EventId(), true);
    Subscribe(framework::LoadDataTableFailureEventArgs::EventId(), false);
    Subscribe(framework::LoadDictionarySuccessEventArgs::EventId(), true);
    Subscribe(framework::LoadDictionaryFailureEventArgs::EventId(), false);
    // Must come before PreloadResources, which fills the map; clearing afterwards would lose the
    // pending entries and let OnUpdate move on too early.
    m_LoadedFlag.clear();
    PreloadResources();
}

void ProcedurePreload::OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(procedureOwner, elapseSeconds, realElapseSeconds);
    // An empty map would pass this loop at once. OnEnter prevents that by entering one config,
    // eleven tables and one dictionary, so 13 flags must turn true when the asset names are
    // distinct.
    for (const auto& [assetName, loaded] : m_LoadedFlag) {
        if (!loaded) {
            return;
        }
    }
    // The scene id comes from the config, so it can be read only after the loop has seen the
    // config asset's flag true.
    procedureOwner.SetData("NextSceneId", framework::Variable::Int32(GameEntry::Config()->GetInt("Scene.Menu")));
    ChangeState<ProcedureChangeScene>(procedureOwner);
}

void ProcedurePreload::OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) {
    // The handlers capture this procedure, so they are removed with the event id and subscription
    // id that Subscribe stored as a pair.
    for (const auto& [eventId, subscription] : m_Subscriptions) {
        GameEntry::Event()->Unsubscribe(eventId, subscription);
    }
    m_Subscriptions.clear();
    ProcedureBase::OnLeave(procedureOwner, isShutdown);
}

void ProcedurePreload::PreloadResources() {
    LoadConfig("DefaultConfig");
    for (const char* name : DataTableNames) {
        LoadDataTable(name);
    }
    LoadDictionary("Default");
}

void ProcedurePreload::LoadConfig(const std::string& configName) {
    const std::string assetName = AssetUtility::GetConfigAsset(configName, false);
    // The false entry goes in before the request; the other order could overwrite a success
    // reported during the call.
    m_LoadedFlag[assetName] = false;
    GameEntry::Config()->ReadData(assetName, Constant::AssetPriority::ConfigAsset, framework::UserData::Ref(this));
}

void ProcedurePreload::LoadDataTable(const std::string& dataTableName) {
    const std::string assetName = AssetUtility::GetDataTableAsset(dataTableName, false);
    m_LoadedFlag[assetName] = false;
    GameEntry::DataTable()->LoadDataTable(dataTableName, assetName, Constant::AssetPriority::DataTableAsset,
                                          framework::UserData::Ref(this));
}

void ProcedurePreload::LoadDictionary(const std::string& dictionaryName) {
    // The current language is part of the dictionary's asset path, so it has to be settled before
    // this procedure is entered.
    const std::string language(framework::LanguageToName(GameEntry::Localization()->Language()));
    const std::string assetName = AssetUtility::GetDictionaryAsset(language, dictionaryName, false);
    m_LoadedFlag[assetName] = false;
    GameEntry::Localization()->ReadData(assetName, Constant::AssetPriority::DictionaryAsset, framework::UserData::Ref(this));
}

// Routes one event to OnLoadSuccess or OnLoadFailure. The success flag is captured by value
// because the handler runs long after this call has returned.
void ProcedurePreload::Subscribe(int eventId, bool success) {
    auto subscription = GameEntry::Event()->Subscribe(
        eventId, [this, success](const void*, const framework::GameEventArgs& args) {
            success ? OnLoadSuccess(args) : OnLoadFailure(args);
        });
    m_Subscriptions.emplace_back(eventId, subscription);
}

void ProcedurePreload::OnLoadSuccess(const framework::GameEventArgs& args) {
    auto mark = [this](const std::string& assetName, const framework::UserData& userData) {
        // Other code may load through the same services and raise the same events; a result
        // without this procedure as user data is ignored. The cast makes the comparison use the
        // engine::Object base pointer.
        if (userData.Get() != static_cast<engine::Object*>(this)) {
            return;
        }
        // The event must carry the same asset name as the request. A different name would add a
        // new true entry and leave the requested one false.
        m_LoadedFlag[assetName] = true;
        spdlog::info("Loaded '{}'", assetName);
    };
    if (const auto* config = As<framework::LoadConfigSuccessEventArgs>(args)) {
        mark(config->AssetName, config->UserData);
    } else if (const auto* table = As<framework::LoadDataTableSuccessEventArgs>(args)) {
        mark(table->AssetName, table->UserData);
    } else if (const auto* dictionary = As<framework::LoadDictionarySuccessEventArgs>(args)) {
        mark(dictionary->AssetName, dictionary->UserData);
    }
}

// Only logs, and leaves m_LoadedFlag alone: the entry stays false, so OnUpdate keeps returning
// early.
void ProcedurePreload::OnLoadFailure(const framework::GameEventArgs& args) {
    auto report = [this](const std::string& assetName, const std::string& message,
                         const framework::UserData& userData) {
        if (userData.Get() != static_cast<engine::Object*>(this)) {
            return;
        }
        // The preload waits for ever on a failed load; the message tells the designer why.
        spdlog::error("Can not load '{}': {}", assetName, message);
    };
    if (const auto* config = As<framework::LoadConfigFailureEventArgs>(args)) {
        report(config->AssetName, config->ErrorMessage, config->UserData);
    } else if (const auto* table = As<framework::LoadDataTableFailureEventArgs>(args)) {
        report(table->AssetName, table->ErrorMessage, table->UserData);
    } else if (const auto* dictionary = As<framework::LoadDictionaryFailureEventArgs>(args)) {
        report(dictionary->AssetName, dictionary->ErrorMessage, dictionary->UserData);
    }
}

}  // namespace tervane
