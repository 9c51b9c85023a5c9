/*
 * Lends out objects and takes them back, with a separate collection for each exact type. Acquire
 * reuses an object through TakeFree or registers a new one through Adopt, and Release clears it
 * and moves it from m_InUse to m_Free. m_Owned alone holds ownership; the other two containers
 * store plain pointers to the same objects.
 */
#include "framework/reference/ReferencePool.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace framework {

IReference* ReferencePool::TakeFree(Collection& collection) {
    if (collection.m_Free.empty()) {
        return nullptr;
    }
    // The object released last is reused first. It needs no clearing here because Release did
    // that.
    IReference* reused = collection.m_Free.back();
    collection.m_Free.pop_back();
    collection.m_InUse.insert(reused);
    ++collection.m_AcquireCount;
    return reused;
}

void ReferencePool::Adopt(Collection& collection, std::unique_ptr<IReference> created) {
    // The plain pointer is recorded before the move, which leaves created null.
    collection.m_InUse.insert(created.get());
    collection.m_Owned.push_back(std::move(created));
    ++collection.m_AcquireCount;
}

void ReferencePool::Release(IReference* reference) {
    if (!reference) {
        spdlog::warn("ReferencePool: release of a null reference ignored");
        return;
    }
    // Objects are filed under their exact type, which is the type they were created as.
    const std::type_index type(typeid(*reference));
    auto found = m_Collections.find(type);
    if (found == m_Collections.end()) {
        spdlog::error("ReferencePool: release of a {} this pool never created ignored", type.name());
        return;
    }
    Collection& collection = found->second;
    // Erasing doubles as the test that the object is lent out. The linear search of the free list
    // below runs only for a rejected release, to choose the message.
    if (collection.m_InUse.erase(reference) == 0) {
        const bool waiting = std::find(collection.m_Free.begin(), collection.m_Free.end(), reference) !=
                             collection.m_Free.end();
        if (waiting) {
            spdlog::error("ReferencePool: {} released twice; second release ignored", type.name());
        } else {
            spdlog::error("ReferencePool: release of a {} this pool never created ignored", type.name());
        }
        return;
    }
    // At this point the object is in neither m_InUse nor m_Free, so a Clear that acquires another
    // object of the same type cannot be handed this one.
    reference->Clear();
    collection.m_Free.push_back(reference);
    ++collection.m_ReleaseCount;
}

ReferencePoolInfo ReferencePool::GetInfo(std::type_index type) const {
    ReferencePoolInfo info;
    // find adds no collection for an unknown type, so asking for its counters leaves the pool
    // unchanged.
    auto found = m_Collections.find(type);
    if (found == m_Collections.end()) {
        return info;
    }
    const Collection& collection = found->second;
    info.UnusedCount = collection.m_Free.size();
    info.UsingCount = collection.m_InUse.size();
    info.AcquireCount = collection.m_AcquireCount;
    info.ReleaseCount = collection.m_ReleaseCount;
    info.CreatedCount = collection.m_Owned.size();
    return info;
}

}  // namespace framework
