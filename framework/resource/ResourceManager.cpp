/*
 * Tracks each load from request to callback. LoadAsset() stores a request under a rising id and
 * hands a job to the worker, or to m_MainThreadJobs when there is none; Update() matches results
 * to requests by that id, removes the finished ones and calls back. Nothing here locks: the
 * request map and the callbacks stay on the calling thread, and the worker sees just the copied
 * name and paths in its job. ReadAssetNow() and HasAsset() bypass the queue and go straight to the
 * file system.
 */
#include "framework/resource/ResourceManager.h"

#include "framework/resource/AssetFileReader.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace framework {

ResourceManager::ResourceManager(const ResourceManagerSettings& settings) {
    if (settings.readOnWorkerThread) {
        m_Worker = std::make_unique<AssetReadWorker>();
    }
}

ResourceManager::~ResourceManager() = default;

void ResourceManager::AddAssetRoot(const std::filesystem::path& root) {
    m_Roots.Add(root);
}

void ResourceManager::SetResourceMode(ResourceMode mode) {
    m_Mode = mode;
}

void ResourceManager::InitResources(std::function<void()> callback) {
    switch (m_Mode) {
        case ResourceMode::Unspecified:
            spdlog::error(
                "InitResources: the resource mode is Unspecified; set it before initialising resources");
            return;
        case ResourceMode::Package:
            break;
        case ResourceMode::Updatable:
        case ResourceMode::UpdatableWhilePlaying:
            spdlog::warn(
                "InitResources: updatable resource modes are not supported; using the packaged files");
            break;
    }
    // An empty callback is queued as well; Update() tests for that before the call.
    m_InitCallbacks.push_back(std::move(callback));
}

// Turns the text from AssetRoots::CheckName(), where empty means valid, into a ready-made failure,
// so LoadAsset() and ReadAssetNow() report a bad name alike. `path` stays empty because no file
// was tried.
std::optional<ReadAssetResult> ResourceManager::CheckName(const std::string& assetName) {
    const std::string why = AssetRoots::CheckName(assetName);
    if (why.empty()) {
        return std::nullopt;
    }
    ReadAssetResult rejected;
    rejected.status = LoadStatus::InvalidName;
    rejected.error = "asset '" + assetName + "' rejected: " + why;
    return rejected;
}

bool ResourceManager::HasAsset(std::string_view assetName) const {
    if (!AssetRoots::CheckName(assetName).empty()) {
        return false;
    }
    return AssetFileReader::Exists(m_Roots.Candidates(assetName));
}

void ResourceManager::LoadAsset(const std::string& assetName, int priority, LoadAssetCallbacks callbacks,
                                std::any userData) {
    Request request;
    request.id = m_NextId++;
    request.assetName = assetName;
    request.priority = priority;
    request.callbacks = std::move(callbacks);
    request.userData = std::move(userData);
    request.start = std::chrono::steady_clock::now();

    // A rejected request already has its result and gets no job, so the next Update() finds it
    // ready; the failure callback still does not run inside this call.
    if (std::optional<ReadAssetResult> rejected = CheckName(assetName)) {
        request.result = std::move(rejected);
    } else {
        // The paths are worked out now, so a root added later does not affect this load.
        AssetReadWorker::Job job{request.id, assetName, m_Roots.Candidates(assetName)};
        if (m_Worker) {
            m_Worker->Push(std::move(job));
        } else {
            m_MainThreadJobs.push_back(std::move(job));
        }
    }
    // The worker may finish before this insert, but its result stays in its own queue until
    // CollectResults() runs on this thread, so the id is found then.
    m_Requests.emplace(request.id, std::move(request));
}

ReadAssetResult ResourceManager::ReadAssetNow(const std::string& assetName) const {
    if (std::optional<ReadAssetResult> rejected = CheckName(assetName)) {
        return *std::move(rejected);
    }
    return AssetFileReader::Read(assetName, m_Roots.Candidates(assetName));
}

void ResourceManager::WaitForPendingReads() {
    // Without a worker there is nothing to wait for: the next Update() reads the queued jobs
    // itself.
    if (m_Worker) {
        m_Worker->WaitIdle();
    }
}

void ResourceManager::CollectResults() {
    std::vector<AssetReadWorker::Result> results;
    if (m_Worker) {
        results = m_Worker->TakeResults();
    } else {
        std::vector<AssetReadWorker::Job> jobs;
        jobs.swap(m_MainThreadJobs);
        for (auto& job : jobs) {
            results.push_back({job.id, AssetFileReader::Read(job.assetName, job.candidates)});
        }
    }
    for (auto& result : results) {
        auto it = m_Requests.find(result.id);
        if (it != m_Requests.end()) {
            it->second.result = std::move(result.read);
        }
    }
}

void ResourceManager::Deliver(Request& request) {
    const float seconds =
        std::chrono::duration<float>(std::chrono::steady_clock::now() - request.start).count();
    // Requires a result; Update() passes only requests that have one.
    ReadAssetResult& result = *request.result;
    if (result.Ok()) {
        if (request.callbacks.success) {
            request.callbacks.success(request.assetName, std::move(result.bytes), seconds, request.userData);
        } else {
            spdlog::warn("asset '{}' loaded but the request has no success callback", request.assetName);
        }
        return;
    }
    if (request.callbacks.failure) {
        request.callbacks.failure(request.assetName, result.status, result.error, request.userData);
    } else {
        spdlog::error("{} ({})", result.error, LoadStatusName(result.status));
    }
}

// 1. Take the resource initialisations requested so far.
// 2. Attach the finished reads to their requests and take the requests whose read is done,
//    highest priority first.
// 3. Run the callbacks. Everything they request was not taken above, so it waits for the next
//    Update(), and they may request new loads freely.
void ResourceManager::Update() {
    // A nested call could deliver loads requested by the running callback within the same outer
    // Update().
    if (m_Updating) {
        spdlog::error("ResourceManager::Update called from inside one of its callbacks; ignored");
        return;
    }
    // Cleared on every way out, a throwing callback included.
    struct UpdatingScope {
        bool& flag;
        explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
        ~UpdatingScope() { flag = false; }
    } scope(m_Updating);

    std::vector<std::function<void()>> inits;
    // Swapped out so that a callback calling InitResources() appends to the member, not to the
    // vector being walked.
    inits.swap(m_InitCallbacks);

    CollectResults();
    // Ids 1, 2, 3 with priorities 1, 5, 5 are delivered as 2, 3, 1.
    std::vector<Request> ready;
    for (auto it = m_Requests.begin(); it != m_Requests.end();) {
        if (it->second.result) {
            ready.push_back(std::move(it->second));
            it = m_Requests.erase(it);
        } else {
            ++it;
        }
    }
    // `ready` is in request order, so a stable sort keeps it among equal priorities.
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Request& a, const Request& b) { return a.priority > b.priority; });

    for (auto& init : inits) {
        if (init) {
            init();
        }
    }
    for (auto& request : ready) {
        Deliver(request);
    }
}

}  // namespace framework
