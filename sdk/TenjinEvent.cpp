#include "sdk/TenjinEvent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void TenjinEvent::Start() {
    if (!HasKey()) {
        spdlog::info("Attribution: no key given, attribution is off");
        return;
    }
    Connect();
}

void TenjinEvent::Connect() {
    // Offline there is no attribution service to reach; the app open is kept with the other reports.
    m_File.Append("AppOpen", {{"attribution", "offline"}});
    m_Connected = true;
    spdlog::info("Attribution: app open recorded");
}

}  // namespace tervane
