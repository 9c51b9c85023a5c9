/*
 * Lists every sound the tool makes and turns an entry into finished samples. A row ties a file's
 * place and name to its kind, seed and render function. RenderMastered runs that function and then
 * Master, while ExpectationOf derives the format to check from the kind alone, so the kind steers
 * both and has to match what the render function delivers.
 */
#include "tools/sfx/SoundCatalog.h"

#include "tools/sfx/GameEffects.h"
#include "tools/sfx/Mastering.h"
#include "tools/sfx/MusicLoops.h"
#include "tools/sfx/UiEffects.h"

#include <array>
#include <string>

namespace sfx {

namespace {

constexpr std::string_view Sounds = "Sounds";
constexpr std::string_view UiSounds = "UI/UISounds";
constexpr std::string_view Music = "Music";

// Rows without a last value keep the default fade of 0.015 s. The size must follow the rows: a
// spare slot would hold a null Render, which RenderMastered would call.
constexpr std::array<SoundEntry, 17> Catalog = {{
    {Sounds, "HoofRun", SoundKind::LoopEffect, 0x5EED0001, RenderHoofRun},
    {Sounds, "DashWhoosh", SoundKind::Effect, 0x5EED0002, RenderDashWhoosh},
    {Sounds, "LanceHit", SoundKind::Effect, 0x5EED0003, RenderLanceHit, 0.05},
    {Sounds, "EnemyPick", SoundKind::Effect, 0x5EED0004, RenderEnemyPick},
    {Sounds, "ThrowOff", SoundKind::Effect, 0x5EED0005, RenderThrowOff, 0.08},
    {Sounds, "EnemyLand", SoundKind::Effect, 0x5EED0006, RenderEnemyLand},
    {Sounds, "CoinGain", SoundKind::Effect, 0x5EED0007, RenderCoinGain, 0.06},
    {Sounds, "CoinFly", SoundKind::Effect, 0x5EED0008, RenderCoinFly},
    {Sounds, "LevelSuccess", SoundKind::Effect, 0x5EED0009, RenderLevelSuccess, 0.15},
    {Sounds, "LevelFailed", SoundKind::Effect, 0x5EED000A, RenderLevelFailed, 0.12},
    {Sounds, "Unlock", SoundKind::Effect, 0x5EED000B, RenderUnlock, 0.2},
    {UiSounds, "ButtonClick", SoundKind::Effect, 0x5EED0101, RenderButtonClick, 0.01},
    {UiSounds, "Toggle", SoundKind::Effect, 0x5EED0102, RenderToggle},
    {UiSounds, "PanelOpen", SoundKind::Effect, 0x5EED0103, RenderPanelOpen},
    {UiSounds, "PanelClose", SoundKind::Effect, 0x5EED0104, RenderPanelClose},
    {Music, "MenuLoop", SoundKind::MusicLoop, 0x5EED0201, RenderMenuLoop},
    {Music, "LevelLoop", SoundKind::MusicLoop, 0x5EED0202, RenderLevelLoop},
}};

}  // namespace

std::span<const SoundEntry> AllSounds() {
    // The table has static storage, so the span stays valid for the whole run.
    return Catalog;
}

std::filesystem::path RelativePath(const SoundEntry& entry) {
    std::string file(entry.Name);
    file.append(".wav");
    return std::filesystem::path(entry.Folder) / file;
}

SoundExpectation ExpectationOf(const SoundEntry& entry) {
    SoundExpectation expected;
    switch (entry.Kind) {
        case SoundKind::Effect:
            // One-shots keep the defaults of SoundExpectation.
            break;
        case SoundKind::LoopEffect:
            expected.Loop = true;
            break;
        case SoundKind::MusicLoop:
            expected.Channels = 2;
            expected.Loop = true;
            expected.MinSeconds = 8.0;
            expected.MaxSeconds = 16.0;
            break;
    }
    return expected;
}

AudioBuffer RenderMastered(const SoundEntry& entry) {
    // A fresh generator per call makes the result independent of which sounds were rendered
    // before.
    Random random(entry.Seed);
    AudioBuffer buffer = entry.Render(random);
    MasteringSettings settings;
    // Covers both loop kinds. The fade length set below then has no effect, as Master fades only
    // one-shots.
    settings.Loop = entry.Kind != SoundKind::Effect;
    settings.FadeOutSeconds = entry.FadeOutSeconds;
    Master(buffer, settings);
    return buffer;
}

}  // namespace sfx
