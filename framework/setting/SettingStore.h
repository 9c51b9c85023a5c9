#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace framework {

/// How a load of the settings file ended.
enum class SettingLoadStatus {
    Loaded,      ///< the file was read; the store holds its values
    FirstStart,  ///< no file yet; the store is empty
    Recovered,   ///< the file was unreadable or corrupt, was moved aside, and the store is empty
};

/// Outcome of `SettingStore::Load`; on a recovery `Message` names the file and what was wrong.
struct SettingLoadResult {
    /// False only when a damaged file had to be moved aside.
    bool Ok = true;
    SettingLoadStatus Status = SettingLoadStatus::FirstStart;
    std::string Message;
};

/// Outcome of `SettingStore::Save`; on failure `Message` names the path and the OS error.
struct SettingSaveResult {
    bool Ok = false;
    std::string Message;
};

/// The persisted key/value settings of the player: bools, ints, floats and texts in one JSON file
/// ("settings.json") inside a data directory. Values live in memory; nothing touches the disk
/// until `Load` or `Save` is called, and a save replaces the file atomically. Game thread only.
class SettingStore {
public:
    /// Name of the file inside the data directory.
    static constexpr std::string_view FileName = "settings.json";

    /// A store for `dataDirectory`/settings.json; the directory is created on the first save.
    explicit SettingStore(std::filesystem::path dataDirectory);

    /// Full path of the settings file.
    const std::filesystem::path& FilePath() const { return m_FilePath; }

    /// Replaces the values in memory with the file's. A missing file is a first start; a file that
    /// cannot be read or holds anything but a JSON object of scalars is renamed aside to
    /// "settings.json.corrupt-<UTC time>" and the store starts empty. A leftover temporary file from
    /// an interrupted save is removed. Never throws.
    SettingLoadResult Load();

    /// Writes every value to the file: a temporary file beside it, flushed to disk, then renamed
    /// over it, so the file always holds either the old or the new content. On failure the old file
    /// and the values in memory are kept and the error is logged.
    SettingSaveResult Save() const;

    /// True if a value of any type is stored under the key.
    bool HasSetting(std::string_view key) const;
    /// Removes the key; false if it was absent.
    bool RemoveSetting(std::string_view key);
    /// Removes every key (in memory; the file changes on the next save).
    void RemoveAllSettings();
    /// Number of stored keys.
    std::size_t Count() const { return m_Values.size(); }
    /// Every stored key, in sorted order.
    std::vector<std::string> GetAllSettingNames() const;

    // Typed access. A getter returns `defaultValue` when the key is absent, or when the stored value
    // has another type (logged once per key). Setters replace any value and type under the key.

    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    /// Also reads an int value (a hand-edited "1" for 1.0).
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// NaN and infinities cannot be written to JSON: they are refused with a warning.
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    /// Stores the object as its JSON text in a string value (a list [1,2] is stored as "[1,2]").
    void SetObject(std::string_view key, const nlohmann::json& value);
    /// Parses the JSON text stored under the key; nullopt if absent, not a string, or not JSON (logged).
    std::optional<nlohmann::json> GetObject(std::string_view key) const;

private:
    using Value = std::variant<bool, int, float, std::string>;

    template <class T>
    const T* Find(std::string_view key, std::string_view typeName) const;
    void Store(std::string_view key, Value value);
    void LogOnce(std::string_view key, const std::string& message) const;
    std::string Serialize() const;
    SettingSaveResult Fail(const std::string& message) const;
    std::filesystem::path MoveAside() const;

    std::filesystem::path m_Directory;
    std::filesystem::path m_FilePath;
    std::filesystem::path m_TempPath;
    std::map<std::string, Value, std::less<>> m_Values;
    // Keys whose misuse was already reported, so a getter called every frame logs once.
    mutable std::set<std::string, std::less<>> m_Reported;
};

}  // namespace framework
