/*
 * Reads tab-separated config text into a map of string entries and converts a value to a type only
 * when a getter asks for it. ParseConfig gathers new entries in a local map and all complaints in
 * one string, and touches m_Entries only after the whole text has passed. Each entry keeps its
 * source and line, which later duplicate and conversion messages quote. The typed getters look
 * keys up through Find, which warns about an absent key, and the number and bool getters warn
 * themselves when the stored text does not convert.
 */
#include "framework/config/Config.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace framework {
namespace {

constexpr std::size_t KeyColumn = 1;
constexpr std::size_t ValueColumn = 3;

// Strips every quote at both ends, not just one pair, and leaves inner ones alone: ""a"b"" becomes
// a"b. Text made only of quotes gives an empty view.
std::string_view TrimQuotes(std::string_view text) {
    std::size_t first = text.find_first_not_of('"');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

std::string_view TrimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Tabs split even inside quotes, since quotes are trimmed only after the cut. The result has at
// least one column, and a trailing tab adds an empty last one. The views point into the caller's
// text, so they must not outlive it.
std::vector<std::string_view> SplitColumns(std::string_view line) {
    std::vector<std::string_view> columns;
    for (;;) {
        std::size_t tab = line.find('\t');
        columns.push_back(TrimQuotes(line.substr(0, tab)));
        if (tab == std::string_view::npos) {
            return columns;
        }
        line.remove_prefix(tab + 1);
    }
}

// Parses the whole of the (blank-trimmed) text as a number; a leading '+' is accepted.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    text = TrimBlanks(text);
    // std::from_chars rejects a leading '+', so it is dropped here and +5 reads as 5. A lone '+'
    // and "+-5" keep theirs and therefore fail to parse.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the end to match makes trailing characters a failure, so "12px" is not read as 12.
    // A number out of range for T fails through the error code.
    return error == std::errc() && end == text.data() + text.size();
}

bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

}  // namespace

ConfigParseResult Config::ParseConfig(std::string_view text, std::string_view sourceName) {
    const std::string source(sourceName);
    // Without this, a UTF-8 byte order mark would stick to the first column and hide a '#' there.
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }

    std::map<std::string, Entry, std::less<>> added;
    std::string errors;
    auto report = [&](std::size_t line, const std::string& what) {
        errors += (errors.empty() ? "" : "\n") + source + ": line " + std::to_string(line) + what;
    };

    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (TrimBlanks(line).empty()) {
            continue;
        }
        std::vector<std::string_view> columns = SplitColumns(line);
        // Quotes are already trimmed, so a first column written as "#note" with its quotes counts
        // as a comment too.
        if (columns[0].starts_with('#')) {
            continue;
        }
        if (columns.size() <= ValueColumn) {
            report(lineNumber, ": " + std::to_string(columns.size()) +
                                   (columns.size() == 1 ? " column" : " columns") +
                                   ", expected at least 4 separated by tabs (ignored, key, comment, value)");
            continue;
        }
        std::string_view key = columns[KeyColumn];
        if (key.empty()) {
            report(lineNumber, ", column 1 (key): the key is empty");
            continue;
        }
        if (auto earlier = added.find(key); earlier != added.end()) {
            report(lineNumber, ", column 1 (key): duplicate key '" + std::string(key) + "', first at line " +
                                   std::to_string(earlier->second.m_Line));
            continue;
        }
        if (auto earlier = m_Entries.find(key); earlier != m_Entries.end()) {
            report(lineNumber, ", column 1 (key): duplicate key '" + std::string(key) +
                                   "', already read from " + earlier->second.m_Source + " line " +
                                   std::to_string(earlier->second.m_Line));
            continue;
        }
        added.emplace(std::string(key), Entry{std::string(columns[ValueColumn]), source, lineNumber});
    }

    // One bad line is enough to drop the local map, so m_Entries keeps exactly what it held before
    // the call.
    if (!errors.empty()) {
        spdlog::error("config {} was not loaded:\n{}", source, errors);
        return {false, errors, 0};
    }
    // Counted before the merge, because merge moves the nodes out of added. The duplicate checks
    // above ensure that none stay behind.
    std::size_t count = added.size();
    m_Entries.merge(added);
    return {true, {}, count};
}

bool Config::HasConfig(std::string_view key) const {
    return m_Entries.find(key) != m_Entries.end();
}

bool Config::RemoveConfig(std::string_view key) {
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        return false;
    }
    m_Entries.erase(it);
    return true;
}

const Config::Entry* Config::Find(std::string_view key) const {
    auto it = m_Entries.find(key);
    if (it == m_Entries.end()) {
        spdlog::warn("config '{}' does not exist; using the default", key);
        return nullptr;
    }
    return &it->second;
}

void Config::WarnUnparsable(std::string_view key, const Entry& entry, std::string_view typeName) const {
    spdlog::warn(
        "config '{}' ({} line {}, column 3) has the value '{}', which is not a valid {}; using the default",
        key, entry.m_Source, entry.m_Line, entry.m_Value, typeName);
}

// Find has already warned about an absent key, so only a present but unparsable entry adds a
// warning here; a failed read logs one line, not two.
int Config::GetInt(std::string_view key, int defaultValue) const {
    const Entry* entry = Find(key);
    int value = 0;
    if (entry && ParseNumber(entry->m_Value, value)) {
        return value;
    }
    if (entry) {
        WarnUnparsable(key, *entry, "int");
    }
    return defaultValue;
}

float Config::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* entry = Find(key);
    float value = 0.0f;
    // std::from_chars accepts "inf" and "nan"; the finite check turns them into the default, with
    // a warning.
    if (entry && ParseNumber(entry->m_Value, value) && std::isfinite(value)) {
        return value;
    }
    if (entry) {
        WarnUnparsable(key, *entry, "float");
    }
    return defaultValue;
}

bool Config::GetBool(std::string_view key, bool defaultValue) const {
    const Entry* entry = Find(key);
    if (!entry) {
        return defaultValue;
    }
    std::string_view value = TrimBlanks(entry->m_Value);
    if (EqualsIgnoringCase(value, "true") || value == "1") {
        return true;
    }
    if (EqualsIgnoringCase(value, "false") || value == "0") {
        return false;
    }
    WarnUnparsable(key, *entry, "bool (true, false, 1 or 0)");
    return defaultValue;
}

std::string Config::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* entry = Find(key);
    return entry ? entry->m_Value : std::string(defaultValue);
}

}  // namespace framework
