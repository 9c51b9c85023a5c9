/*
 * Splits marked-up text into styled runs in one left-to-right scan. Parse collects plain
 * characters in a pending buffer and hands each tag candidate to TagStack, which keeps one stack
 * for colours, one for sizes and a depth count for bold. When a tag is accepted, the buffered text
 * is flushed under the style that held before it, and the scan jumps past the tag. A rejected tag
 * leaves the stacks untouched, so its characters end up in the buffer as ordinary text.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/HexColor.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace engine::ui {

namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // std::tolower is undefined for negative values other than EOF, which bytes of UTF-8 text
        // can be where char is signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string_view Unquote(std::string_view value) {
    // The length check keeps a lone quote from matching itself as both opening and closing mark.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, size);
    // A leftover such as the "px" of "12px" makes stop differ from end. The negated comparison
    // also rejects NaN, which a test for size <= 0 would let through.
    if (error != std::errc() || stop != end || !(size > 0.0f)) {
        return std::nullopt;
    }
    return size;
}

// The open tags, innermost last.
class TagStack {
public:
    explicit TagStack(const TextStyle& base) : m_Base(base) {}

    TextStyle Current() const {
        TextStyle style = m_Base;
        if (!m_Colors.empty()) {
            // Only the innermost colour counts, so nested alphas do not compound: a tag alpha of
            // 0.8 over a base alpha of 0.5 gives 0.4.
            style.color = m_Colors.back();
            style.color.a *= m_Base.color.a;
        }
        if (!m_Sizes.empty()) {
            style.size = m_Sizes.back();
        }
        style.bold = m_Base.bold || m_BoldDepth > 0;
        return style;
    }

    // Applies the tag between '<' and '>'; false if it is not one of ours, so it shows as text.
    bool Apply(std::string_view tag) {
        const std::string name = Lowercase(tag.substr(0, tag.find('=')));
        const bool hasValue = tag.find('=') != std::string_view::npos;
        const std::string_view value = hasValue ? Unquote(tag.substr(tag.find('=') + 1)) : std::string_view();
        if (name == "b" && !hasValue) {
            ++m_BoldDepth;
            return true;
        }
        if (name == "/b" && !hasValue && m_BoldDepth > 0) {
            --m_BoldDepth;
            return true;
        }
        if (name == "color" && hasValue) {
            if (const auto color = HexColor::Parse(value)) {
                m_Colors.push_back(*color);
                return true;
            }
            return false;
        }
        if (name == "/color" && !hasValue && !m_Colors.empty()) {
            m_Colors.pop_back();
            return true;
        }
        if (name == "size" && hasValue) {
            if (const auto size = ParseSize(value)) {
                m_Sizes.push_back(*size);
                return true;
            }
            return false;
        }
        if (name == "/size" && !hasValue && !m_Sizes.empty()) {
            m_Sizes.pop_back();
            return true;
        }
        return false;
    }

private:
    TextStyle m_Base;
    std::vector<glm::vec4> m_Colors;
    std::vector<float> m_Sizes;
    int m_BoldDepth = 0;
};

void Append(std::vector<TextRun>& runs, std::string& pending, const TextStyle& style) {
    if (pending.empty()) {
        return;
    }
    // A tag pair with nothing inside leaves the style unchanged, so the text before and after it
    // joins into one run.
    if (!runs.empty() && runs.back().style == style) {
        runs.back().text += pending;
    } else {
        runs.push_back({pending, style});
    }
    pending.clear();
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    TagStack tags(base);
    std::string pending;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                const TextStyle before = tags.Current();
                if (tags.Apply(text.substr(i + 1, close - i - 1))) {
                    Append(runs, pending, before);
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag only the '<' itself is taken as text. In "a < b" followed by a real
        // tag, the first '<' pairs with that tag's '>' and fails, yet the scan still reaches the
        // real tag.
        pending.push_back(text[i]);
        ++i;
    }
    Append(runs, pending, tags.Current());
    return runs;
}

}  // namespace engine::ui
