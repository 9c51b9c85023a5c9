#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

/// What reading a data file or a JSON value gave: a value, or a message naming where it went wrong
/// (asset, field path) and why. Never both.
template <class T>
struct ParseResult {
    std::optional<T> value;  ///< set on success
    std::string error;       ///< set on failure

    static ParseResult Success(T parsed) { return ParseResult{std::move(parsed), {}}; }
    static ParseResult Failure(std::string message) { return ParseResult{std::nullopt, std::move(message)}; }

    /// True when a value was read.
    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }
};

}  // namespace engine
