#include "sdk/JsonLinesFile.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace tervane {

void JsonLinesFile::Append(const std::string& event, nlohmann::json fields) {
    if (!fields.is_object()) {
        fields = nlohmann::json::object();
    }
    fields["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    fields["event"] = event;
    // Texts that are not UTF-8 are replaced rather than thrown over: a report never stops the game.
    std::string text = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    const int error = AppendText(text);
    if (error != 0 && !m_Failed) {
        spdlog::warn("Analytics: cannot append to '{}': {}; reports are dropped until it can",
                     m_File.string(), std::system_category().message(error));
    } else if (error == 0 && m_Failed) {
        spdlog::info("Analytics: '{}' takes reports again", m_File.string());
    }
    m_Failed = error != 0;
}

int JsonLinesFile::AppendText(std::string_view text) const {
    const int fd = ::open(m_File.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return errno;
    }
    // A line written only in part (the disk filled up during the write) is cut off again, so that the
    // file stays whole lines and the next report does not run on from a torn one.
    const off_t start = ::lseek(fd, 0, SEEK_END);
    int error = 0;
    std::size_t written = 0;
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = errno;
            break;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
        written += static_cast<std::size_t>(count);
    }
    if (error != 0 && written > 0 && start >= 0 && ::ftruncate(fd, start) != 0) {
        spdlog::warn("Analytics: cannot cut a torn report off '{}'", m_File.string());
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

}  // namespace tervane
