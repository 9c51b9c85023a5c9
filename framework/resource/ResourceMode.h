#pragma once

namespace framework {

/// Where the resource loader takes its assets from. Only Package is served today: the assets are
/// loose files under the asset roots; the updatable modes are accepted so that a build can name
/// them, but no version check or download exists.
enum class ResourceMode {
    Unspecified = 0,
    Package = 1,
    Updatable = 2,
    UpdatableWhilePlaying = 3,
};

}  // namespace framework
