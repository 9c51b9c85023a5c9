#pragma once

#include "framework/resource/AssetReadWorker.h"
#include "framework/resource/AssetRoots.h"
#include "framework/resource/LoadAssetCallbacks.h"
#include "framework/resource/ReadAssetResult.h"
#include "framework/resource/ResourceManagerSettings.h"
#include "framework/resource/ResourceMode.h"

#include <any>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

/// Loads assets by their game names from files under the asset roots.
///
/// Threading: every method is called from the main (game) thread. With
/// `ResourceManagerSettings::readOnWorkerThread` the files are read on one worker thread owned by
/// this object (joined by the destructor); otherwise they are read on the main thread at the start
/// of `Update()`. Either way every callback runs on the main thread inside `Update()`, on a later
/// `Update()` than the one during (or before) which the load was requested, and never inside
/// `LoadAsset()`. Among the loads that are ready in one `Update()`, higher priority is delivered
/// first, then earlier requests. Destroying the manager drops every undelivered load without
/// calling its callbacks.
class ResourceManager {
public:
    explicit ResourceManager(const ResourceManagerSettings& settings = {});
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    /// Appends a folder that asset names resolve into; roots are searched in the order added.
    void AddAssetRoot(const std::filesystem::path& root);
    /// The roots in search order.
    const std::vector<std::filesystem::path>& GetAssetRoots() const { return m_Roots.Get(); }

    /// The mode InitResources prepares for; default Package.
    ResourceMode GetResourceMode() const { return m_Mode; }
    void SetResourceMode(ResourceMode mode);

    /// The asset variant (a language tag such as "en-us" or "zh-cn"); default empty (none).
    /// Kept for the game to read; assets are not looked up by variant yet.
    const std::string& GetCurrentVariant() const { return m_Variant; }
    void SetCurrentVariant(std::string variant) { m_Variant = std::move(variant); }

    /// Prepares the resources of the current mode and calls `callback` inside a later `Update()`.
    /// Loose files need no preparation, so Package completes at once; the updatable modes are
    /// treated as Package with a warning, and Unspecified is refused (the callback never runs).
    void InitResources(std::function<void()> callback);

    /// True if the name is valid and a file of that name exists under a root. Touches the file
    /// system on the calling thread.
    bool HasAsset(std::string_view assetName) const;

    /// Requests an asset; exactly one of the callbacks runs inside a later `Update()`. A rejected
    /// name fails with LoadStatus::InvalidName without any file access.
    void LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                   std::any userData = {});

    /// Reads an asset at once on the calling thread, for start-up assets that must be there on the
    /// first frame.
    ReadAssetResult ReadAssetNow(const std::string& assetName) const;

    /// Loads requested and not yet delivered.
    int LoadingCount() const { return static_cast<int>(m_Requests.size()); }

    /// Delivers the loads that are ready; call once per frame on the main thread.
    void Update();

    /// Blocks until every file requested so far has been read, so that the next `Update()`
    /// delivers all loads requested before it. For tools, tests and loading screens.
    void WaitForPendingReads();

private:
    struct Request {
        uint64_t id = 0;
        std::string assetName;
        int priority = 0;
        LoadAssetCallbacks callbacks;
        std::any userData;
        std::chrono::steady_clock::time_point start;
        std::optional<ReadAssetResult> result;
    };

    // The failure for a rejected name, or nothing for a valid one.
    static std::optional<ReadAssetResult> CheckName(const std::string& assetName);
    void CollectResults();
    static void Deliver(Request& request);

    AssetRoots m_Roots;
    ResourceMode m_Mode = ResourceMode::Package;
    std::string m_Variant;
    uint64_t m_NextId = 1;
    bool m_Updating = false;
    std::map<uint64_t, Request> m_Requests;  // by id, i.e. request order
    std::vector<std::function<void()>> m_InitCallbacks;
    std::vector<AssetReadWorker::Job> m_MainThreadJobs;  // only without a worker
    std::unique_ptr<AssetReadWorker> m_Worker;           // last: joined before the rest goes
};

}  // namespace framework
