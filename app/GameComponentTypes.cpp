#include "app/GameComponentTypes.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabReadContext.h"
#include "entity/EntityOutput.h"
#include "ui/form/ConstantForm.h"
#include "ui/form/GameMainForm.h"
#include "ui/form/MenuMainForm.h"
#include "ui/form/PlainForm.h"
#include "ui/form/SceneChangeForm.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace tervane {
namespace {
constexpr std::array<std::string_view, 5> OutputTypeNames = {"Null", "Player", "Enemy", "ChopDamage",
                                                             "PredictPosTrigger"};

template <class TForm>
void RegisterForm(engine::ComponentRegistry& registry, const char* name) {
    registry.Register<TForm>(name,
                             [](TForm&, const nlohmann::json& settings, engine::PrefabReadContext& context) {
                                 engine::JsonFields::CheckKnownFields(settings, {}, context);
                                 return true;
                             });
}
}  // namespace

void RegisterGameComponentTypes(engine::ComponentRegistry& registry) {
    registry.Register<EntityOutput>("EntityOutput", [](EntityOutput& output, const nlohmann::json& settings,
                                                       engine::PrefabReadContext& context) {
        engine::JsonFields::CheckKnownFields(settings, {"owner", "outputType", "id"}, context);
        const std::string type = engine::JsonFields::ReadString(settings, "outputType", "Null", context);
        bool known = false;
        for (size_t i = 0; i < OutputTypeNames.size(); ++i) {
            if (type == OutputTypeNames[i]) {
                output.SetOutputType(static_cast<EntityOutputType>(i));
                known = true;
            }
        }
        if (!known) {
            std::string message(1, '\'');
            message.append(type).append("' is not one of Null, Player, Enemy, ChopDamage, PredictPosTrigger");
            context.AddError("outputType", message);
        }
        output.SetId(engine::JsonFields::ReadInt(settings, "id", 0, context));
        engine::JsonFields::ReadReference(settings, "owner", context,
                                          [&output](engine::Transform& owner) { output.SetOwner(&owner); });
        return true;
    });
    RegisterForm<ConstantForm>(registry, "ConstantForm");
    RegisterForm<MenuMainForm>(registry, "MenuMainForm");
    RegisterForm<GameMainForm>(registry, "GameMainForm");
    RegisterForm<SceneChangeForm>(registry, "SceneChangeForm");
    // TODO(screens): these get their own logic with the settlement, pause and coin screens.
    for (const char* name : {"SettingForm", "GameSettleForm", "GameFailedForm", "GameExitForm",
                             "TutorialsForm", "EffectCoinForm"}) {
        RegisterForm<PlainForm>(registry, name);
    }
}

}  // namespace tervane
