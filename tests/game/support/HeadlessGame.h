#pragma once

#include "app/GameStartup.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "player/Player.h"
#include "tests/support/TempDirectory.h"
#include "ui/UIExtension.h"
#include "ui/form/MenuMainForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tervane::test {

/// A headless run of the whole game in a fresh data directory, stepped at a fixed 1/60 s.
class HeadlessGame {
public:
    struct Options {
        std::vector<std::string> preferredLocales = {"en_US"};
        std::string initialSettings;  ///< settings.json content to start from; empty: a first start
        std::string languageOverride;
        std::uint64_t seed = 1;
        /// Asset roots searched before the game's own (to shadow an asset with a broken copy).
        std::vector<std::filesystem::path> extraAssetRoots;
        /// How the offline test ads behave (as `--ads`; a normal run's default).
        TestAdsSettings ads;
    };

    explicit HeadlessGame(const Options& options) {
        if (!options.initialSettings.empty()) {
            std::ofstream(m_DataDirectory.Path() / "settings.json") << options.initialSettings;
        }
        StartupOptions startup;
        startup.headless = true;
        startup.dataDirectory = m_DataDirectory.Path();
        startup.assetRoots = options.extraAssetRoots;
        for (const auto& root : DefaultAssetRoots()) {
            startup.assetRoots.push_back(root);
        }
        startup.seed = options.seed;
        startup.languageOverride = options.languageOverride;
        startup.preferredLocales = options.preferredLocales;
        startup.readAssetsOnWorkerThread = false;
        startup.ads = options.ads;
        m_Game = std::make_unique<GameStartup>(startup);
    }

    void Step(int frames = 1, float delta = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            m_Game->Step(delta);
        }
    }

    /// Runs to the menu over the level, presses its start and waits half a second: the rider, or
    /// null (with a test failure) when no menu came up.
    Player* StartLevel() {
        for (int i = 0;
             i < 900 && dynamic_cast<ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()) == nullptr;
             ++i) {
            Step();
        }
        Step(30);
        auto* menu = UIExtension::GetUIForm<MenuMainForm>(UIFormId::MenuMainForm);
        if (menu == nullptr) {
            ADD_FAILURE() << "the level shows no menu form";
            return nullptr;
        }
        menu->OnStartButtonClick();
        Step(30);
        return GameEntry::DataNode()->GetData(Constant::DataNode::PlayerEntityLogic).GetObject<Player>();
    }

    GameStartup& Game() { return *m_Game; }
    const std::filesystem::path& DataDirectory() const { return m_DataDirectory.Path(); }
    /// Ends the run (the store stays in the data directory).
    void Stop() { m_Game.reset(); }

private:
    TempDirectory m_DataDirectory;
    std::unique_ptr<GameStartup> m_Game;
};

}  // namespace tervane::test
