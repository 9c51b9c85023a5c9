#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class PrefabDocument;

/// The outcome of PrefabDocument::Parse: a document, or every error found (each naming the asset and
/// the field path), never both.
struct PrefabParseResult {
    std::shared_ptr<const PrefabDocument> document;
    std::vector<std::string> errors;

    /// True when there is a document.
    bool Ok() const { return document != nullptr; }

    /// The errors, one per line.
    std::string ErrorText() const {
        std::string text;
        for (const std::string& error : errors) {
            if (!text.empty()) {
                text += '\n';
            }
            text += error;
        }
        return text;
    }
};

}  // namespace engine
