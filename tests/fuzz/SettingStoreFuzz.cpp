// The settings store file: the input is the content of settings.json as the game finds it at
// start. A file the store accepts must survive a save and a reload unchanged.

#include "framework/setting/SettingStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& DataDirectory() {
    static const std::filesystem::path directory = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tervane-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataDirectory(), ignored);
        });
        return std::filesystem::path(pattern);
    }();
    return directory;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Empties the directory, so that files set aside by one input do not pile up over a run.
void Clear(const std::filesystem::path& directory) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tervane::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tervane::fuzz::Require;
    const std::filesystem::path& directory = DataDirectory();
    Clear(directory);
    {
        std::ofstream file(directory / framework::SettingStore::FileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    framework::SettingStore store(directory);
    const framework::SettingLoadResult loaded = store.Load();
    if (loaded.Status != framework::SettingLoadStatus::Loaded) {
        Require(!loaded.Ok && !loaded.Message.empty(), "a refused file is reported");
        Require(store.Count() == 0, "a refused file leaves the store empty");
        Require(!std::filesystem::exists(store.FilePath()), "a refused file is moved aside");
        return 0;
    }

    // What was accepted is saved and read back as the same settings.
    Require(store.Save().Ok, "the store saves what it loaded");
    const std::string saved = FileText(store.FilePath());
    framework::SettingStore reloaded(directory);
    Require(reloaded.Load().Status == framework::SettingLoadStatus::Loaded, "a saved file loads again");
    Require(reloaded.GetAllSettingNames() == store.GetAllSettingNames(), "a reload keeps every key");
    Require(reloaded.Save().Ok, "the reloaded store saves");
    Require(FileText(store.FilePath()) == saved, "a reload and save changes nothing");
    return 0;
}
