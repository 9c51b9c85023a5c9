#pragma once

#include <spdlog/logger.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tervane::test {

/// Routes the default logger into memory for the lifetime of the object, so a test can check
/// that bad input was reported (and keep the console quiet).
class LogCapture {
public:
    LogCapture()
        : m_Previous(spdlog::default_logger()),
          m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(MaxLines)) {
        m_Sink->set_pattern("%l: %v");
        auto logger = std::make_shared<spdlog::logger>("capture", m_Sink);
        logger->set_level(spdlog::level::warn);
        spdlog::set_default_logger(logger);
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Warnings and errors logged so far, oldest first, as "level: message".
    std::vector<std::string> Lines() const { return m_Sink->last_formatted(); }
    std::size_t Count() const { return Lines().size(); }
    /// True if some logged line contains the text.
    bool Contains(std::string_view text) const {
        const auto lines = Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

private:
    static constexpr std::size_t MaxLines = 256;

    std::shared_ptr<spdlog::logger> m_Previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
};

}  // namespace tervane::test
