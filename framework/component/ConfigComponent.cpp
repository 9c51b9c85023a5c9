/*
 * Hands the asset read to AssetTextReader and supplies the parse step, which fills this
 * component's config values and decides between the success and failure event.
 */
#include "framework/component/ConfigComponent.h"

#include "framework/component/AssetTextReader.h"
#include "framework/component/LoadEvents.h"

namespace framework {

void ConfigComponent::ReadData(const std::string& assetName, int priority, UserData userData) {
    AssetTextReader::Read<LoadConfigSuccessEventArgs, LoadConfigFailureEventArgs>(
        m_Resources, m_Events, this, assetName, priority, std::move(userData),
        [this](const std::string& name, const std::string& text) {
            // An empty string means success to the reader, so a failed parse needs a non-empty
            // Message to be reported as a failure.
            ConfigParseResult result = ParseConfig(text, name);
            return result.Ok ? std::string() : result.Message;
        });
}

}  // namespace framework
