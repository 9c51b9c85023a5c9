#pragma once

#include "flow/procedure/ProcedureBase.h"
#include "framework/event/EventManager.h"

#include <array>
#include <map>
#include <string>

namespace framework {
class GameEventArgs;
}

namespace tervane {

/// Loads the default config, the data tables and the default dictionary, and waits for all of
/// them; then moves on to the change of scene to the menu. A failed load keeps the game here
/// (its message names the file, line and field).
class ProcedurePreload final : public ProcedureBase {
public:
    /// The data tables, in load order.
    static constexpr std::array<const char*, 11> DataTableNames = {
        "Entity", "Music", "Scene", "Sound", "UIForm", "UISound", "Weapon", "Character", "Color", "Material", "Level"};

    bool UseNativeDialog() const override { return true; }

    /// Asset names still loading (false) or loaded (true).
    const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& procedureOwner, bool isShutdown) override;

private:
    void PreloadResources();
    void LoadConfig(const std::string& configName);
    void LoadDataTable(const std::string& dataTableName);
    void LoadDictionary(const std::string& dictionaryName);
    void OnLoadSuccess(const framework::GameEventArgs& args);
    void OnLoadFailure(const framework::GameEventArgs& args);
    void Subscribe(int eventId, bool success);

    std::map<std::string, bool> m_LoadedFlag;
    std::vector<std::pair<int, framework::SubscriptionId>> m_Subscriptions;
};

}  // namespace tervane
