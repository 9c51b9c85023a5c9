/*
 * Keeps typed settings in memory and persists them as one flat JSON object. Load() parses into a
 * separate map through a SAX handler and takes it over only after the whole document passes;
 * Save() writes a temporary file, syncs it and renames it over the real one. Setters change memory
 * only, so a change reaches the disk with the next Save(). A getter that meets a wrong type warns
 * once per key, which m_Reported remembers until the key is set or removed or the store is
 * reloaded.
 */
#include "framework/setting/SettingStore.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace framework {
namespace {

using Json = nlohmann::json;

std::string OsError(int error) {
    return std::system_category().message(error);
}

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted(1, '\'');
    quoted.append(path.string()).append(1, '\'');
    return quoted;
}

// JSON text of a string, never throwing on bytes that are not UTF-8.
std::string JsonString(std::string_view text) {
    // Indent -1 keeps the text on one line and `false` leaves non-ASCII characters as UTF-8. The
    // replace handler turns bad bytes into U+FFFD, where the default handler would throw in the
    // middle of a save.
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Shortest text that parses back to the same float; always marked as a floating-point number so
// that a reload sees a float, not an int.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // 1.0f comes out as "1", which the parser would report as an integer, so it becomes "1.0";
    // 0.1f gives "0.1" and 1e20f gives "1e+20", and both stay as they are.
    if (text.find_first_of(".eE") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Reads the settings document: one object whose values are bools, numbers or strings. Anything
// else is refused with a message, so that a damaged file is never half-loaded.
class SettingsReader final : public nlohmann::json_sax<Json> {
public:
    using Value = std::variant<bool, int, float, std::string>;

    // `values` is borrowed and filled while parsing goes on, so after a refusal it holds the
    // entries read up to that point. The caller may use it only when the parse returned true.
    explicit SettingsReader(std::map<std::string, Value, std::less<>>& values) : m_Values(values) {}

    const std::string& Error() const { return m_Error; }

    bool null() override { return Refuse("null"); }
    bool boolean(bool value) override { return Put(value); }
    // The parser calls this for integers with a minus sign and number_unsigned() for the others.
    // With a 32-bit int, -2147483648 is accepted here, and 2147483648 is refused there as one
    // above the largest int.
    bool number_integer(number_integer_t value) override {
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return Fail("the value of '" + m_Key + "' (" + std::to_string(value) + ") does not fit an int");
        }
        return Put(static_cast<int>(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<int>::max())) {
            return Fail("the value of '" + m_Key + "' (" + std::to_string(value) + ") does not fit an int");
        }
        return Put(static_cast<int>(value));
    }
    bool number_float(number_float_t, const string_t& text) override {
        // Parsed from the text itself: going through double could round differently than the float
        // that was written.
        float value = 0.0f;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Both tests matter: 1e39 is a valid double but out of range for a float, and an `end`
        // short of the text's end means that a part was not understood.
        if (error != std::errc() || end != text.data() + text.size()) {
            return Fail("the value of '" + m_Key + "' (" + text + ") does not fit a float");
        }
        return Put(value);
    }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return Refuse("binary data"); }
    bool start_object(std::size_t) override {
        // The depth goes from 0 to 1 at the outer brace and never back, so a later brace is a
        // nested object and is refused.
        if (m_Depth == 0) {
            m_Depth = 1;
            return true;
        }
        return Refuse("an object");
    }
    bool key(string_t& key) override {
        // emplace() in Put() keeps the first value for a key, so without this test a duplicate
        // would be dropped in silence.
        if (m_Values.count(key) != 0) {
            return Fail("the key '" + key + "' appears twice");
        }
        m_Key = std::move(key);
        return true;
    }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return Refuse("an array"); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        std::string what = error.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest names line and column.
        if (auto tag = what.find("] "); what.starts_with("[json.exception") && tag != std::string::npos) {
            what.erase(0, tag + 2);
        }
        return Fail("it is not valid JSON (byte " + std::to_string(position) + "): " + what);
    }

private:
    bool Put(Value value) {
        if (m_Depth == 0) {
            return Fail("its top level is not an object");
        }
        m_Values.emplace(m_Key, std::move(value));
        return true;
    }
    bool Refuse(const char* what) {
        if (m_Depth == 0) {
            return Fail(std::string("its top level is ") + what + ", not an object");
        }
        return Fail("the value of '" + m_Key + "' is " + what + ", not a bool, number or string");
    }
    bool Fail(std::string message) {
        m_Error = std::move(message);
        return false;
    }

    std::map<std::string, Value, std::less<>>& m_Values;
    std::string m_Key;
    std::string m_Error;
    int m_Depth = 0;
};

// Whole-file read through the OS, so that a missing file can be told apart from an unreadable one.
// Returns 0 with the text, or the errno of the failure.
int ReadFile(const std::filesystem::path& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    char buffer[16384];
    for (;;) {
        // A read may return fewer bytes than asked for, so only a count of 0 means the end of the
        // file.
        ssize_t count = ::read(fd, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            int error = errno;
            ::close(fd);
            return error;
        }
        if (count == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return 0;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        // write() may take just a part: after 4096 of 10000 bytes, the next round offers the
        // remaining 5904. On a false return errno still holds the cause, which Save() reports.
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

const char* TypeName(std::size_t index) {
    // The order must match the alternatives of Value, since the index comes from variant::index():
    // 2 is the float.
    static constexpr const char* Names[] = {"a bool", "an int", "a float", "a string"};
    return Names[index];
}

}  // namespace

// Members are initialised in declaration order, so m_Directory has to be declared before the two
// paths built from it; `dataDirectory` is already moved from by then. No file is touched until
// Load() or Save().
SettingStore::SettingStore(std::filesystem::path dataDirectory)
    : m_Directory(std::move(dataDirectory)),
      m_FilePath(m_Directory / FileName),
      m_TempPath(m_Directory / (std::string(FileName) + ".tmp")) {}

SettingLoadResult SettingStore::Load() {
    // 1. Start from nothing: whatever happens below, the store never holds a mix of old and new.
    m_Values.clear();
    m_Reported.clear();

    // 2. A temporary file means a save was interrupted before its rename; the real file is intact.
    std::error_code removeError;
    if (std::filesystem::remove(m_TempPath, removeError)) {
        spdlog::info("removed {} left by an interrupted save", Quoted(m_TempPath));
    } else if (removeError) {
        spdlog::warn("cannot remove {} left by an interrupted save: {}", Quoted(m_TempPath),
                     removeError.message());
    }

    // 3. Read and check the whole document before taking any of it.
    std::string text;
    std::string problem;
    if (int error = ReadFile(m_FilePath, text); error == ENOENT) {
        spdlog::info("no settings file at {}: first start", Quoted(m_FilePath));
        return {true, SettingLoadStatus::FirstStart, {}};
    } else if (error != 0) {
        problem = "it cannot be read: " + OsError(error);
    } else {
        std::map<std::string, Value, std::less<>> values;
        SettingsReader reader(values);
        // An empty object `{}` is valid and loads 0 settings; an empty file is not valid JSON and
        // ends in the recovery below.
        if (Json::sax_parse(text, &reader)) {
            m_Values = std::move(values);
            spdlog::info("loaded {} settings from {}", m_Values.size(), Quoted(m_FilePath));
            return {true, SettingLoadStatus::Loaded, {}};
        }
        problem = reader.Error();
    }

    // 4. Keep the damaged file for inspection and start empty, so the next save cannot destroy it.
    std::string message = "settings file " + Quoted(m_FilePath) + " is unusable: " + problem;
    std::filesystem::path aside = MoveAside();
    message += aside.empty() ? "; it could not be moved aside; starting with empty settings"
                             : "; moved it to " + Quoted(aside) + " and started with empty settings";
    spdlog::error("{}", message);
    return {false, SettingLoadStatus::Recovered, message};
}

// Returns the new path, or an empty one when the rename failed. rename() would replace an existing
// file without notice, so a free name is looked for first: the stamp has a resolution of one
// second, and a second file in that second gets "-1", a third "-2". symlink_status() does not
// follow links, so a dangling link counts as taken.
std::filesystem::path SettingStore::MoveAside() const {
    std::filesystem::path base = m_Directory / (std::string(FileName) + ".corrupt-" + UtcStamp());
    std::filesystem::path aside = base;
    std::error_code ignored;
    for (int counter = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored));
         ++counter) {
        aside = base.string() + "-" + std::to_string(counter);
    }
    if (::rename(m_FilePath.c_str(), aside.c_str()) != 0) {
        spdlog::error("cannot rename {} to {}: {}", Quoted(m_FilePath), Quoted(aside), OsError(errno));
        return {};
    }
    return aside;
}

SettingSaveResult SettingStore::Save() const {
    // 1. The data directory may not exist yet on a first start.
    std::error_code directoryError;
    std::filesystem::create_directories(m_Directory, directoryError);
    if (directoryError) {
        return Fail("cannot create the settings directory " + Quoted(m_Directory) + ": " +
                    directoryError.message());
    }

    // 2. Write the whole content to a temporary file and push it to the disk.
    const std::string text = Serialize();
    int fd = ::open(m_TempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Fail("cannot save settings to " + Quoted(m_FilePath) + " (writing " + Quoted(m_TempPath) +
                    "): " + OsError(errno));
    }
    // The sync comes before the rename: otherwise a power loss could leave the real name pointing
    // to content that never reached the disk. `error` is saved before close() and unlink(), which
    // may change errno.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(m_TempPath.c_str());
        return Fail("cannot save settings to " + Quoted(m_FilePath) + " (writing " + Quoted(m_TempPath) +
                    "): " + OsError(error));
    }
    // Some file systems report a write error only at close, so the old file is not replaced until
    // this succeeds.
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(m_TempPath.c_str());
        return Fail("cannot save settings to " + Quoted(m_FilePath) + " (writing " + Quoted(m_TempPath) +
                    "): " + OsError(error));
    }

    // 3. The rename is the atomic step: before it the old file is whole, after it the new one is.
    if (::rename(m_TempPath.c_str(), m_FilePath.c_str()) != 0) {
        int error = errno;
        ::unlink(m_TempPath.c_str());
        return Fail("cannot replace " + Quoted(m_FilePath) + ": " + OsError(error));
    }

    // 4. Make the rename itself durable. The new content is already in place, so a failure here is
    // only worth a warning (some file systems cannot sync a directory at all).
    int directoryFd = ::open(m_Directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd < 0 || (::fsync(directoryFd) != 0 && errno != EINVAL)) {
        spdlog::warn("cannot sync the settings directory {}: {}", Quoted(m_Directory), OsError(errno));
    }
    if (directoryFd >= 0) {
        ::close(directoryFd);
    }
    return {true, {}};
}

SettingSaveResult SettingStore::Fail(const std::string& message) const {
    spdlog::error("{}; the settings stay in memory", message);
    return {false, message};
}

// Floats go through FloatText() instead of the library's own number output. The separator gains
// its comma only after the first entry, so there is no trailing comma, which the parser would
// refuse. An empty store gives `{}` and a line break.
std::string SettingStore::Serialize() const {
    std::string text = "{";
    const char* separator = "\n";
    for (const auto& [key, value] : m_Values) {
        text += separator;
        text += "    " + JsonString(key) + ": ";
        std::visit(
            [&text](const auto& stored) {
                using T = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<T, bool>) {
                    text += stored ? "true" : "false";
                } else if constexpr (std::is_same_v<T, int>) {
                    text += std::to_string(stored);
                } else if constexpr (std::is_same_v<T, float>) {
                    text += FloatText(stored);
                } else {
                    text += JsonString(stored);
                }
            },
            value);
        separator = ",\n";
    }
    text += m_Values.empty() ? "}\n" : "\n}\n";
    return text;
}

bool SettingStore::HasSetting(std::string_view key) const {
    return m_Values.find(key) != m_Values.end();
}

bool SettingStore::RemoveSetting(std::string_view key) {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return false;
    }
    m_Values.erase(it);
    if (auto reported = m_Reported.find(key); reported != m_Reported.end()) {
        m_Reported.erase(reported);
    }
    return true;
}

void SettingStore::RemoveAllSettings() {
    m_Values.clear();
    m_Reported.clear();
}

// The names are copies in key order, so the caller may remove settings while walking the list.
std::vector<std::string> SettingStore::GetAllSettingNames() const {
    std::vector<std::string> names;
    names.reserve(m_Values.size());
    for (const auto& entry : m_Values) {
        names.push_back(entry.first);
    }
    return names;
}

// Returns null for a missing key without a warning and for a wrong type with one; `typeName`
// serves just the message. The pointer leads into m_Values and holds only until that entry is
// changed or removed, so the getters copy the value at once.
template <class T>
const T* SettingStore::Find(std::string_view key, std::string_view typeName) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return nullptr;
    }
    if (const T* value = std::get_if<T>(&it->second)) {
        return value;
    }
    LogOnce(key, "setting '" + std::string(key) + "' holds " + TypeName(it->second.index()) + ", not " +
                     std::string(typeName) + "; using the default");
    return nullptr;
}

void SettingStore::LogOnce(std::string_view key, const std::string& message) const {
    if (m_Reported.insert(std::string(key)).second) {
        spdlog::warn("{}", message);
    }
}

void SettingStore::Store(std::string_view key, Value value) {
    // Replaces the type as well as the value: after SetInt() on a key that held a string,
    // GetString() gives its default.
    m_Values.insert_or_assign(std::string(key), std::move(value));
    // A new value deserves a fresh report if it is misused too.
    if (auto reported = m_Reported.find(key); reported != m_Reported.end()) {
        m_Reported.erase(reported);
    }
}

bool SettingStore::GetBool(std::string_view key, bool defaultValue) const {
    const bool* value = Find<bool>(key, "a bool");
    return value ? *value : defaultValue;
}

void SettingStore::SetBool(std::string_view key, bool value) {
    Store(key, value);
}

int SettingStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key, "an int");
    return value ? *value : defaultValue;
}

void SettingStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

float SettingStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) {
        // A number written in the file without a fraction loads as an int, so it is widened here:
        // 1 reads as 1.0f. Large ints may round: 16777217 reads as 16777216. The reverse does not
        // hold: GetInt() on a float gives the default.
        if (const int* whole = std::get_if<int>(&it->second)) {
            return static_cast<float>(*whole);
        }
    }
    const float* value = Find<float>(key, "a float");
    return value ? *value : defaultValue;
}

void SettingStore::SetFloat(std::string_view key, float value) {
    // JSON has no notation for NaN or infinity, so such a value would make the file unusable at
    // the next Load(). The old value, if there is one, stays.
    if (!std::isfinite(value)) {
        spdlog::warn("setting '{}' refused the value {}: only finite floats can be saved", key, value);
        return;
    }
    Store(key, value);
}

std::string SettingStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key, "a string");
    return value ? *value : std::string(defaultValue);
}

void SettingStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

void SettingStore::SetObject(std::string_view key, const nlohmann::json& value) {
    // Goes in as a string, since SettingsReader refuses nested objects and arrays: {"a":1} is
    // saved as "{\"a\":1}". GetString() on the key returns the JSON text.
    Store(key, value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<nlohmann::json> SettingStore::GetObject(std::string_view key) const {
    const std::string* text = Find<std::string>(key, "a string of JSON text");
    if (!text) {
        return std::nullopt;
    }
    // With exceptions off, bad text yields a discarded value instead of a throw. The text `null`
    // is valid JSON and gives a filled optional holding a JSON null, unlike a missing key.
    Json value = Json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        LogOnce(key, "setting '" + std::string(key) + "' does not hold valid JSON text: '" + *text + "'");
        return std::nullopt;
    }
    return value;
}

}  // namespace framework
