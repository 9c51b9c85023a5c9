#pragma once

#include <string_view>

namespace tervane {

/// Logs once, at info level, the first frame on which the main menu takes presses: the menu form is
/// open and no scene cover lies over it (the cover swallows every press until it lifts). Scripts and
/// benchmarks time a start by this line.
class MenuReadyWatch {
public:
    /// The start of the line logged.
    static constexpr std::string_view Marker = "Main menu interactive";

    /// Looks at the open forms; call once per frame, after the procedures have run.
    void Update();
    /// True once the line was logged.
    bool HasFired() const { return m_Fired; }

private:
    bool m_Fired = false;
    int m_Frames = 0;
};

}  // namespace tervane
