#pragma once

#include "engine/scene/Behaviour.h"
#include "sdk/JsonLinesFile.h"

#include <filesystem>
#include <string>

namespace tervane {

/// The install-attribution start: on its first frame, with a key, it connects (offline: records
/// an app-open event in the analytics file); without a key it does nothing. The key is a secret of
/// the build: it is never logged, shown or written anywhere, the app-open record included.
class TenjinEvent final : public engine::Behaviour {
public:
    /// `key` may be empty (attribution off); `analyticsFile` receives the app-open record.
    TenjinEvent(std::string key, std::filesystem::path analyticsFile)
        : key(std::move(key)), m_File(std::move(analyticsFile)) {}

    /// True when a key was given.
    bool HasKey() const { return !key.empty(); }
    /// True once the app open has been reported.
    bool IsConnected() const { return m_Connected; }

protected:
    void Start() override;

private:
    void Connect();

    std::string key;
    JsonLinesFile m_File;
    bool m_Connected = false;
};

}  // namespace tervane
