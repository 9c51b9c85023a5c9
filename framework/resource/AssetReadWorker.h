#pragma once

#include "framework/resource/ReadAssetResult.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace framework {

/// One background thread that reads asset files in request order.
/// `Push`, `TakeResults` and `WaitIdle` are called from the owning (main) thread; the worker only
/// touches the two queues under the mutex and the file system. The destructor stops the thread
/// after the file it is reading and joins it; queued jobs are dropped.
class AssetReadWorker {
public:
    struct Job {
        uint64_t id = 0;
        std::string assetName;
        std::vector<std::filesystem::path> candidates;
    };
    struct Result {
        uint64_t id = 0;
        ReadAssetResult read;
    };

    AssetReadWorker();
    ~AssetReadWorker();
    AssetReadWorker(const AssetReadWorker&) = delete;
    AssetReadWorker& operator=(const AssetReadWorker&) = delete;

    /// Queues a read; its result appears in a later `TakeResults()`.
    void Push(Job job);
    /// Every result finished since the last call, in completion order.
    std::vector<Result> TakeResults();
    /// Blocks until every pushed job has a result waiting in `TakeResults()`.
    void WaitIdle();

private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_JobReady;
    std::condition_variable m_Idle;
    std::deque<Job> m_Jobs;
    std::vector<Result> m_Results;
    bool m_Busy = false;
    bool m_Stopping = false;
    std::thread m_Thread;  // last: starts after the members it uses exist
};

}  // namespace framework
