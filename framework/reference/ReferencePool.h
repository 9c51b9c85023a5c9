#pragma once

#include "framework/reference/IReference.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace framework {

/// Counters of one type of pooled object, for diagnostics and tests.
struct ReferencePoolInfo {
    /// Objects waiting in the free list.
    std::size_t UnusedCount = 0;
    /// Objects handed out and not yet released.
    std::size_t UsingCount = 0;
    /// Total successful Acquire calls.
    std::size_t AcquireCount = 0;
    /// Total successful Release calls.
    std::size_t ReleaseCount = 0;
    /// Objects ever created by the pool (UnusedCount + UsingCount).
    std::size_t CreatedCount = 0;
};

/// Hands out reusable objects (event args and the like) so that frequent short-lived messages
/// do not allocate. The pool owns every object it ever created: callers borrow them with Acquire
/// and give them back with Release; everything dies with the pool, so nothing borrowed may be
/// used after the pool is destroyed. One instance, owned by the framework root.
class ReferencePool {
public:
    ReferencePool() = default;
    ReferencePool(const ReferencePool&) = delete;
    ReferencePool& operator=(const ReferencePool&) = delete;

    /// A released T if one is waiting (already cleared), otherwise a new default-constructed T.
    template <class T>
    T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "pooled types derive from IReference");
        static_assert(std::is_default_constructible_v<T>, "pooled types are default-constructible");
        Collection& collection = m_Collections[std::type_index(typeid(T))];
        if (IReference* reused = TakeFree(collection)) {
            return static_cast<T*>(reused);
        }
        auto created = std::make_unique<T>();
        T* result = created.get();
        Adopt(collection, std::move(created));
        return result;
    }

    /// Clears the object and puts it back in the free list. Null, an object this pool did not
    /// create, or one already released is logged and ignored.
    void Release(IReference* reference);

    /// Counters of the objects whose exact type is T (all zero if the pool never made one).
    template <class T>
    ReferencePoolInfo GetInfo() const {
        return GetInfo(std::type_index(typeid(T)));
    }
    /// Counters of the objects of exactly that type.
    ReferencePoolInfo GetInfo(std::type_index type) const;

private:
    struct Collection {
        std::vector<std::unique_ptr<IReference>> m_Owned;
        std::vector<IReference*> m_Free;
        std::unordered_set<IReference*> m_InUse;
        std::size_t m_AcquireCount = 0;
        std::size_t m_ReleaseCount = 0;
    };

    static IReference* TakeFree(Collection& collection);
    static void Adopt(Collection& collection, std::unique_ptr<IReference> created);

    std::unordered_map<std::type_index, Collection> m_Collections;
};

}  // namespace framework
