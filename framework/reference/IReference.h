#pragma once

namespace framework {

/// An object that a ReferencePool hands out and takes back for reuse.
class IReference {
public:
    virtual ~IReference() = default;

    /// Resets the object to its just-created state; called by the pool on release.
    virtual void Clear() = 0;
};

}  // namespace framework
