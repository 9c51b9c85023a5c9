// The default config: the input is a config text (tab-separated key and value lines).

#include "framework/config/Config.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    framework::Config config;
    const framework::ConfigParseResult parsed =
        config.ParseConfig(tervane::fuzz::AsText(data, size), "Fuzz.txt");
    Require(parsed.Ok == parsed.Message.empty(), "a config loads exactly when there is no message");
    Require(parsed.Ok || config.Count() == 0, "a refused config adds nothing");
    Require(parsed.Added == config.Count(), "every added key is counted");
    // The keys the game reads, through every typed read.
    for (const char* key : {"Scene.Menu", "Scene.Main"}) {
        config.GetInt(key, 0);
        config.GetFloat(key, 0.0f);
        config.GetBool(key, false);
        config.GetString(key, "");
    }
    return 0;
}
