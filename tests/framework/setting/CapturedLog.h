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

/// Sends the default logger's warnings and errors into memory while it lives, so a test can check
/// what bad input reported (and keep the console quiet).
class CapturedLog {
public:
    CapturedLog()
        : m_Previous(spdlog::default_logger()),
          m_Sink(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(MaxLines)) {
        m_Sink->set_pattern("%l: %v");
        auto logger = std::make_shared<spdlog::logger>("captured", m_Sink);
        logger->set_level(spdlog::level::warn);
        spdlog::set_default_logger(logger);
    }
    ~CapturedLog() { spdlog::set_default_logger(m_Previous); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    /// Lines logged so far, oldest first, as "level: message".
    std::vector<std::string> Lines() const { return m_Sink->last_formatted(); }
    std::size_t Count() const { return Lines().size(); }
    /// Number of lines containing the text.
    std::size_t CountContaining(std::string_view text) const {
        const auto lines = Lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    bool Contains(std::string_view text) const { return CountContaining(text) > 0; }

private:
    static constexpr std::size_t MaxLines = 256;

    std::shared_ptr<spdlog::logger> m_Previous;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> m_Sink;
};

}  // namespace tervane::test
