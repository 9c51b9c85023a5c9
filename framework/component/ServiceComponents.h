#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/datanode/DataNodeManager.h"
#include "framework/event/EventManager.h"
#include "framework/fsm/FsmManager.h"
#include "framework/procedure/ProcedureManager.h"
#include "framework/reference/ReferencePool.h"
#include "framework/resource/ResourceManager.h"

namespace framework {

// The framework's services live on the entry object as components, so that the game finds them
// in the component directory by type. Each service component is its manager.

/// The event pool; event args come from the framework's reference pool.
class EventComponent final : public GameFrameworkComponent, public EventManager {
public:
    explicit EventComponent(ReferencePool& pool) : EventManager(pool), m_Pool(pool) {}
    using EventManager::Update;
    /// Borrows an args object for `Fire`; the pool takes it back after delivery.
    template <class T>
    T* Acquire() {
        return m_Pool.Acquire<T>();
    }
    ReferencePool& GetReferencePool() { return m_Pool; }

private:
    ReferencePool& m_Pool;
};

/// The data-node tree.
class DataNodeComponent final : public GameFrameworkComponent, public DataNodeManager {};

/// The state-machine manager.
class FsmComponent final : public GameFrameworkComponent, public FsmManager {
public:
    using FsmManager::Update;
};

/// The procedure machine.
class ProcedureComponent final : public GameFrameworkComponent, public ProcedureManager {
public:
    using ProcedureManager::Update;
};

/// The resource loader.
class ResourceComponent final : public GameFrameworkComponent, public ResourceManager {
public:
    explicit ResourceComponent(const ResourceManagerSettings& settings) : ResourceManager(settings) {}
    using ResourceManager::Update;
};

// Registered because the framework has them; nothing in the game uses them.
class DebuggerComponent final : public GameFrameworkComponent {};
class DownloadComponent final : public GameFrameworkComponent {};
class FileSystemComponent final : public GameFrameworkComponent {};
class NetworkComponent final : public GameFrameworkComponent {};
class ObjectPoolComponent final : public GameFrameworkComponent {};
class WebRequestComponent final : public GameFrameworkComponent {};

}  // namespace framework
