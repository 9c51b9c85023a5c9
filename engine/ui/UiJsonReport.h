#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// Where a layout's values came from (the line of each field path) and what was wrong with them.
/// Field paths read like "root.children[2].image.fillAmount"; the document itself is "".
class UiJsonReport {
public:
    /// Reports for the named asset.
    explicit UiJsonReport(std::string assetName);

    const std::string& GetAssetName() const { return m_AssetName; }

    /// Notes the line (1-based) where the value at `path` starts; a field written twice keeps the later line.
    void SetLine(const std::string& path, int line);

    /// The line of `path`, or of its nearest enclosing path that has one; 0 when unknown.
    int GetLine(std::string_view path) const;

    /// Records "asset:line: path: message" (the line and path left out when unknown or empty) and logs it.
    void Error(std::string_view path, std::string_view message);

    /// The errors so far, in the order found.
    const std::vector<std::string>& GetErrors() const { return m_Errors; }

private:
    std::string m_AssetName;
    std::map<std::string, int, std::less<>> m_Lines;
    std::vector<std::string> m_Errors;
};

}  // namespace engine::ui
