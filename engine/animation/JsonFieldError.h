#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

/// A JSON value that does not fit what the reader expects; `what()` reads
/// "field 'tracks[0].position[1].time': must be a number". Thrown by JsonObjectReader and caught by
/// the parsers that use it, which turn it into a ParseResult.
class JsonFieldError : public std::runtime_error {
public:
    JsonFieldError(std::string path, const std::string& message)
        : std::runtime_error(Describe(path, message)), m_Path(std::move(path)) {}

    /// The dotted path of the offending field ("" for the document itself).
    const std::string& Path() const { return m_Path; }

private:
    static std::string Describe(const std::string& path, const std::string& message) {
        if (path.empty()) {
            return message;
        }
        std::string text = "field '";
        text.append(path).append("': ").append(message);
        return text;
    }

    std::string m_Path;
};

}  // namespace engine
