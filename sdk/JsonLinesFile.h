#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace tervane {

/// An append-only file of JSON objects, one per line, each stamped with the wall-clock time in
/// milliseconds ("time") and its kind ("event"). Reporting never stops the game: a file that
/// cannot be written is logged once and the record dropped.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : m_File(std::move(file)) {}

    /// Appends `fields` with "time" and "event" added as one line.
    void Append(const std::string& event, nlohmann::json fields);

    const std::filesystem::path& Path() const { return m_File; }

private:
    std::filesystem::path m_File;
    bool m_Failed = false;
};

}  // namespace tervane
