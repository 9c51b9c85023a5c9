#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace tervane {

/// An append-only file of JSON objects, one per line, each stamped with the wall-clock time in
/// milliseconds ("time") and its kind ("event"). Reporting never stops the game: a file that
/// cannot be written (a full disk, a data directory that is not one) is logged once per failure
/// streak and the record dropped, and the file keeps whole lines only.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : m_File(std::move(file)) {}

    /// Appends `fields` with "time" and "event" added as one line.
    void Append(const std::string& event, nlohmann::json fields);

    const std::filesystem::path& Path() const { return m_File; }

private:
    // Appends the text in one go; 0, or the errno of the failure (the file keeps no part of the text).
    int AppendText(std::string_view text) const;

    std::filesystem::path m_File;
    bool m_Failed = false;
};

}  // namespace tervane
