/*
 * Hands a dictionary asset to the shared text reader, which gets the inherited dictionary parser
 * as a callback and the two event types for the outcome.
 */
#include "framework/component/LocalizationComponent.h"

#include "framework/component/AssetTextReader.h"
#include "framework/component/LoadEvents.h"

namespace framework {

void LocalizationComponent::ReadData(const std::string& assetName, int priority, UserData userData) {
    AssetTextReader::Read<LoadDictionarySuccessEventArgs, LoadDictionaryFailureEventArgs>(
        m_Resources, m_Events, this, assetName, priority, std::move(userData),
        [this](const std::string& name, const std::string& text) {
            DictionaryParseResult result = ParseDictionary(text, name);
            // An empty string reports success; otherwise the text is the error.
            return result.Ok ? std::string() : result.Message;
        });
}

}  // namespace framework
