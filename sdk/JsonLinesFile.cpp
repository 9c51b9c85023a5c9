#include "sdk/JsonLinesFile.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>

namespace tervane {

void JsonLinesFile::Append(const std::string& event, nlohmann::json fields) {
    if (!fields.is_object()) {
        fields = nlohmann::json::object();
    }
    fields["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    fields["event"] = event;
    std::ofstream out(m_File, std::ios::app);
    out << fields.dump() << '\n';
    out.flush();
    if (!out && !m_Failed) {
        m_Failed = true;
        spdlog::warn("Analytics: cannot append to '{}'", m_File.string());
    }
}

}  // namespace tervane
