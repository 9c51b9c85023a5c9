/*
 * Turns an ordered list of candidate paths into one read result. Read() and Exists() both stop at
 * the first path that exists, whatever it is, so a folder in an early root hides a file in a later
 * one. Problems come back as a status and a text and are not logged here; an empty string from the
 * local read helper means success.
 */
#include "framework/resource/AssetFileReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace framework {

namespace {

// An empty path still adds its two quotes, so `joined` is empty only before the first entry and
// the separator test holds.
std::string JoinPaths(const std::vector<std::filesystem::path>& paths) {
    std::string joined;
    for (const auto& path : paths) {
        if (!joined.empty()) {
            joined += ", ";
        }
        joined.append(1, '\'').append(path.string()).append(1, '\'');
    }
    return joined;
}

// Fills `out` with the file's content, or returns why it could not.
std::string ReadWholeFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::strerror(errno);
    }
    file.seekg(0, std::ios::end);
    // At the end of a binary stream the position is the byte count; tellg() gives -1 once the
    // stream has failed.
    const std::streamoff size = file.tellg();
    if (size < 0) {
        return "cannot tell the file size";
    }
    file.seekg(0, std::ios::beg);
    out.resize(static_cast<size_t>(size));
    // A zero-byte file skips the read and counts as success with empty bytes. A short read sets
    // the fail state, and gcount() then tells how many bytes came.
    if (size > 0 && !file.read(out.data(), size)) {
        return "read " + std::to_string(file.gcount()) + " of " + std::to_string(size) + " bytes";
    }
    return {};
}

}  // namespace

ReadAssetResult AssetFileReader::Read(const std::string& assetName,
                                      const std::vector<std::filesystem::path>& candidates) {
    ReadAssetResult result;
    if (candidates.empty()) {
        result.status = LoadStatus::NotExist;
        result.error = "asset '" + assetName + "' not found: no asset root has been added";
        return result;
    }
    for (const auto& path : candidates) {
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (!std::filesystem::exists(status)) {
            continue;
        }
        result.path = path;
        if (!std::filesystem::is_regular_file(status)) {
            // A folder of that name is a layout mistake, not a reason to look further: a later
            // root could otherwise silently supply an older copy.
            result.status = LoadStatus::ReadError;
            result.error = "asset '" + assetName + "': '" + path.string() + "' is not a regular file";
            return result;
        }
        std::string why = ReadWholeFile(path, result.bytes);
        if (!why.empty()) {
            // The buffer was already sized for the whole file, so a failed read would leave
            // partial content behind the error.
            result.bytes.clear();
            result.status = LoadStatus::ReadError;
            result.error = "asset '" + assetName + "': cannot read '" + path.string() + "': " + why;
            return result;
        }
        result.status = LoadStatus::Success;
        return result;
    }
    result.status = LoadStatus::NotExist;
    // back() is valid because an empty list returned above.
    result.path = candidates.back();
    result.error = "asset '" + assetName + "' not found; tried " + JoinPaths(candidates);
    return result;
}

bool AssetFileReader::Exists(const std::vector<std::filesystem::path>& candidates) {
    // The first path that exists decides, as in Read().
    for (const auto& path : candidates) {
        std::error_code ec;
        const auto status = std::filesystem::status(path, ec);
        if (std::filesystem::exists(status)) {
            return std::filesystem::is_regular_file(status);
        }
    }
    return false;
}

}  // namespace framework
