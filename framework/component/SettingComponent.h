#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/setting/SettingStore.h"

namespace framework {

/// The settings store as a service: typed values by key in one JSON file, saved explicitly and
/// atomically. Loaded when the component is created; a damaged file is set aside and the game
/// starts from defaults.
class SettingComponent final : public GameFrameworkComponent, public SettingStore {
public:
    explicit SettingComponent(std::filesystem::path dataDirectory) : SettingStore(std::move(dataDirectory)) {}
};

}  // namespace framework
