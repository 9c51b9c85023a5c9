#pragma once

#include "framework/core/UserData.h"

#include <functional>
#include <string>

namespace framework {

class EventComponent;
class ResourceManager;

/// Reads a text asset through the resource loader for a service that parses it, and reports the
/// outcome as that service's success or failure event (with the request's user data). A parse
/// error is a failure whose message names the asset, line and field.
class AssetTextReader {
public:
    /// Parses the text; returns an empty string on success, otherwise the error message.
    using Parse = std::function<std::string(const std::string& assetName, const std::string& text)>;

    template <class TSuccessArgs, class TFailureArgs>
    static void Read(ResourceManager& resources, EventComponent& events, const void* sender,
                     const std::string& assetName, int priority, UserData userData, Parse parse);
};

}  // namespace framework

#include "framework/component/ServiceComponents.h"

namespace framework {

template <class TSuccessArgs, class TFailureArgs>
void AssetTextReader::Read(ResourceManager& resources, EventComponent& events, const void* sender,
                           const std::string& assetName, int priority, UserData userData, Parse parse) {
    auto fail = [&events, sender](const std::string& name, const std::string& message, const UserData& data) {
        auto* args = events.Acquire<TFailureArgs>();
        args->AssetName = name;
        args->ErrorMessage = message;
        args->UserData = data;
        events.Fire(sender, args);
    };
    LoadAssetCallbacks callbacks;
    callbacks.success = [&events, sender, parse, fail](const std::string& name, std::string bytes, float duration,
                                                       const std::any& any) {
        const auto* data = std::any_cast<UserData>(&any);
        const UserData userData = data ? *data : UserData{};
        std::string error = parse(name, bytes);
        if (!error.empty()) {
            fail(name, error, userData);
            return;
        }
        auto* args = events.Acquire<TSuccessArgs>();
        args->AssetName = name;
        args->Duration = duration;
        args->UserData = userData;
        events.Fire(sender, args);
    };
    callbacks.failure = [fail](const std::string& name, LoadStatus, const std::string& message, const std::any& any) {
        const auto* data = std::any_cast<UserData>(&any);
        fail(name, message, data ? *data : UserData{});
    };
    resources.LoadAsset(assetName, priority, std::move(callbacks), std::any(std::move(userData)));
}

}  // namespace framework
