#pragma once

namespace framework {

/// Outcome of one asset load or read.
enum class LoadStatus {
    Success = 0,
    /// The name is not a valid asset name (empty, absolute, "..", backslash, ...).
    InvalidName = 1,
    /// No asset root holds a file of that name.
    NotExist = 2,
    /// A file was found but could not be read in full.
    ReadError = 3,
};

/// Short English name of a status, for log lines.
constexpr const char* LoadStatusName(LoadStatus status) {
    switch (status) {
        case LoadStatus::Success:
            return "Success";
        case LoadStatus::InvalidName:
            return "InvalidName";
        case LoadStatus::NotExist:
            return "NotExist";
        case LoadStatus::ReadError:
            return "ReadError";
    }
    return "Unknown";
}

}  // namespace framework
