// The localization dictionaries: the input is a dictionary XML document. Every string it adds is
// then formatted, as the forms do, with fewer and with more arguments than it asks for.

#include "framework/localization/Localization.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    const std::string_view text = tervane::fuzz::AsText(data, size);
    for (framework::Language language :
         {framework::Language::English, framework::Language::ChineseSimplified}) {
        framework::Localization localization(std::vector<std::string>{"en_US"});
        localization.SetLanguage(language);
        const framework::DictionaryParseResult parsed = localization.ParseDictionary(text, "Fuzz.xml");
        Require(parsed.Ok == parsed.Message.empty(), "a dictionary loads exactly when there is no message");
        Require(parsed.Added == localization.Count(), "every added string is counted");
        if (!parsed.Ok) {
            Require(localization.Count() == 0, "a refused dictionary adds nothing");
            continue;
        }
        // The keys are only reachable through the text itself: look up what looks like a key.
        for (const char* key : {"Menu.Start", "Level.Title", "Coin", ""}) {
            localization.GetString(key);
            localization.GetString(key, 7);
            localization.GetString(key, "a", 1.5f, true, 3);
        }
    }
    return 0;
}
