#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace framework {

/// Outcome of `Config::ParseConfig`; on failure `Message` names the source, line and column of every
/// bad line.
struct ConfigParseResult {
    bool Ok = false;
    std::string Message;
    /// Keys added by this parse (0 on failure).
    std::size_t Added = 0;
};

/// Typed key/value configuration read from config texts, such as the game's default config.
///
/// A config text has the layout of the game's text data tables: one entry per line, columns
/// separated by tabs, each column trimmed of double quotes. Empty lines and lines whose first column
/// starts with '#' are skipped. Every other line has at least four columns:
///   column 0: ignored (the tables keep an empty first column)
///   column 1: the key, for example Scene.Menu
///   column 2: ignored (a comment for the people editing the file)
///   column 3: the value, read later as int, float, bool or text
class Config {
public:
    /// Adds every entry of `text`. All or nothing: a line with fewer than four columns, an empty key,
    /// or a key already present (in this text or an earlier one) fails the whole text, logged, and
    /// nothing of it is added. `sourceName` names the text in messages (usually its asset path).
    ConfigParseResult ParseConfig(std::string_view text, std::string_view sourceName);

    /// True if the key was read from some config.
    bool HasConfig(std::string_view key) const;
    /// Number of keys.
    std::size_t Count() const { return m_Entries.size(); }
    /// Removes the key; false if it was absent.
    bool RemoveConfig(std::string_view key);
    /// Removes every key.
    void RemoveAllConfigs() { m_Entries.clear(); }

    // Typed reads. An absent key, or a value that does not parse as the type asked, returns
    // `defaultValue` and logs a warning naming the key.

    /// Decimal integer, optionally signed; surrounding blanks are allowed.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Decimal or exponent notation; surrounding blanks are allowed.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    /// "true", "false", "1" or "0", in any case.
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    /// The value as written.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

private:
    struct Entry {
        std::string m_Value;
        std::string m_Source;
        std::size_t m_Line = 0;
    };

    const Entry* Find(std::string_view key) const;
    void WarnUnparsable(std::string_view key, const Entry& entry, std::string_view typeName) const;

    std::map<std::string, Entry, std::less<>> m_Entries;
};

}  // namespace framework
