/*
 * Maps field paths to lines and turns each error into one text that is both logged and kept. Lines
 * have to be noted before the errors that need them, because Error looks the line up at once.
 */
#include "engine/ui/UiJsonReport.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace engine::ui {

UiJsonReport::UiJsonReport(std::string assetName) : m_AssetName(std::move(assetName)) {}

void UiJsonReport::SetLine(const std::string& path, int line) {
    m_Lines.insert_or_assign(path, line);
}

int UiJsonReport::GetLine(std::string_view path) const {
    // If only "root.children" has a line, "root.children[2].size" is cut to "root.children[2]",
    // then to "root.children", and found. Each cut shortens the path, so the loop ends.
    for (;;) {
        if (const auto found = m_Lines.find(path); found != m_Lines.end()) {
            return found->second;
        }
        if (path.empty()) {
            return 0;
        }
        // Drop the last ".field" or "[index]" and try the enclosing value.
        const std::size_t cut = path.find_last_of(".[");
        path = cut == std::string_view::npos ? std::string_view() : path.substr(0, cut);
    }
}

void UiJsonReport::Error(std::string_view path, std::string_view message) {
    std::string text = m_AssetName;
    if (const int line = GetLine(path); line > 0) {
        text.append(":").append(std::to_string(line));
    }
    text.append(": ");
    if (!path.empty()) {
        text.append(path).append(": ");
    }
    text.append(message);
    spdlog::error("{}", text);
    m_Errors.push_back(std::move(text));
}

}  // namespace engine::ui
