#pragma once

#include <memory>

namespace engine {

/// Root of every engine, framework and game object that others may refer to across frames.
/// It is neither copyable nor movable: its identity is its address, and weak handles
/// (`Handle<T>`) resolve to null once it is destroyed.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Liveness token shared with handles; holds this object's address until destruction.
    struct Control {
        Object* object = nullptr;
    };
    const std::shared_ptr<Control>& GetControl() const { return m_Control; }

private:
    std::shared_ptr<Control> m_Control;
};

/// A non-owning reference that resolves to null when the object it names is destroyed.
/// Use it for references kept across frames to things that can disappear.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_Control(object ? object->GetControl() : nullptr) {}

    /// The object, or null if none was set or it has been destroyed.
    T* Get() const {
        if (!m_Control || !m_Control->object) {
            return nullptr;
        }
        return static_cast<T*>(m_Control->object);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { m_Control.reset(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    std::shared_ptr<Object::Control> m_Control;
};

}  // namespace engine
