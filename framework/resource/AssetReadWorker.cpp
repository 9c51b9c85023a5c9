/*
 * Moves jobs from one queue to another through a single thread that reads a file in between. One
 * mutex guards both queues and the two flags; the file read itself runs with the mutex released,
 * so pushing jobs and taking results do not wait for the disk.
 */
#include "framework/resource/AssetReadWorker.h"

#include "framework/resource/AssetFileReader.h"

namespace framework {

AssetReadWorker::AssetReadWorker() : m_Thread([this] { Run(); }) {}

AssetReadWorker::~AssetReadWorker() {
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex so that Run() cannot miss the wake-up between its test and its wait.
        m_Stopping = true;
        m_Jobs.clear();
    }
    m_JobReady.notify_all();
    m_Thread.join();
}

void AssetReadWorker::Push(Job job) {
    {
        std::lock_guard lock(m_Mutex);
        m_Jobs.push_back(std::move(job));
    }
    m_JobReady.notify_one();
}

std::vector<AssetReadWorker::Result> AssetReadWorker::TakeResults() {
    std::lock_guard lock(m_Mutex);
    std::vector<Result> results;
    results.swap(m_Results);
    return results;
}

void AssetReadWorker::WaitIdle() {
    std::unique_lock lock(m_Mutex);
    // m_Busy covers the job that has left m_Jobs but has no result yet.
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Busy; });
}

void AssetReadWorker::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_JobReady.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
        if (m_Stopping) {
            return;
        }
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        m_Busy = true;
        lock.unlock();

        Result result{job.id, AssetFileReader::Read(job.assetName, job.candidates)};

        lock.lock();
        m_Results.push_back(std::move(result));
        m_Busy = false;
        if (m_Jobs.empty()) {
            m_Idle.notify_all();
        }
    }
}

}  // namespace framework
