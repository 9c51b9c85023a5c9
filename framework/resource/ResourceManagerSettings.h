#pragma once

namespace framework {

/// How the resource loader is built.
struct ResourceManagerSettings {
    /// Read files on one worker thread (true) or on the main thread at the start of `Update()`
    /// (false: no thread at all, for tools and platforms without threads). Either way results are
    /// delivered inside `Update()` on a later frame than the request.
    bool readOnWorkerThread = true;
};

}  // namespace framework
