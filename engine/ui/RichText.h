#pragma once

#include "engine/ui/TextRun.h"

#include <string_view>
#include <vector>

namespace engine::ui {

/// The small rich-text language of UI texts: <b>...</b>, <color=#RRGGBB>...</color> (or #RRGGBBAA) and
/// <size=N>...</size>. Tag names may be of any case and values may be quoted; tags nest, and each
/// closing tag ends the latest open tag of its kind. A colour tag's alpha is multiplied by the base
/// colour's, so fading a text's colour fades its coloured parts too. A tag that is unknown or
/// malformed, or closes nothing, is shown as written; tags still open at the end simply run to it.
class RichText {
public:
    /// The runs of `text` in order, starting from the `base` style; neighbouring runs of equal style are
    /// merged and empty ones dropped.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base);
};

}  // namespace engine::ui
