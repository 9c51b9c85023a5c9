/*
 * Turns an atlas description into checked sprite data, then pairs that data with its uploaded
 * picture. Parse stops early where nothing further can be read, such as broken JSON or a wrong
 * format, but otherwise carries on to collect several problems in one pass; a Report gathers them
 * and decides at the end whether a result is returned. Create takes the parsed data, decodes the
 * PNG and refuses it if its size disagrees, because the uvs were computed from the described size.
 * Find then looks sprites up by name.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/asset/JsonNesting.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <initializer_list>

namespace engine {
namespace {

// Collects the errors of one parse, both logged and appended to the caller's list. It holds a view
// of the asset name and a reference to the list, so both must outlive it.
class Report {
public:
    Report(std::string_view assetName, std::vector<std::string>& errors)
        : m_Asset(assetName), m_Errors(errors) {}

    // Builds "asset: path: message"; an empty path is left out, for problems with the document as
    // a whole.
    void Error(std::string_view path, std::string_view message) {
        std::string text(m_Asset);
        text.append(": ");
        if (!path.empty()) {
            text.append(path).append(": ");
        }
        text.append(message);
        spdlog::error("{}", text);
        m_Errors.push_back(std::move(text));
    }
    // Compares against the starting size, so errors the caller's list already held don't fail this
    // parse.
    bool Ok() const { return m_Errors.size() == m_Start; }

private:
    std::string_view m_Asset;
    std::vector<std::string>& m_Errors;
    // Must stay declared after m_Errors: members are initialised in declaration order, and this
    // one reads the list's size.
    std::size_t m_Start = m_Errors.size();
};

// An empty parent adds no dot: "" and "size" give "size", while "sprites" and "Coin" give
// "sprites.Coin".
std::string Join(std::string_view a, std::string_view b) {
    std::string path(a);
    if (!path.empty()) {
        path.append(".");
    }
    path.append(b);
    return path;
}

// Reports every unknown key rather than stopping at the first; the caller goes on reading, and the
// errors make Parse fail at its end.
void RejectUnknown(const nlohmann::json& object, std::initializer_list<std::string_view> known,
                   std::string_view path, Report& report) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view name : known) {
            found = found || key == name;
        }
        if (!found) {
            report.Error(Join(path, key), "unknown field");
        }
    }
}

// An array of `count` numbers, or nothing (reported).
std::optional<std::vector<float>> ReadNumbers(const nlohmann::json& object, std::string_view field,
                                              std::size_t count, std::string_view path, Report& report) {
    // A missing field counts as an error here, so callers must check for optional fields
    // themselves before calling, as Parse does for "border".
    const auto found = object.find(field);
    const std::string fieldPath = Join(path, field);
    if (found == object.end()) {
        report.Error(fieldPath, "missing");
        return std::nullopt;
    }
    if (!found->is_array() || found->size() != count) {
        report.Error(fieldPath, "expected an array of " + std::to_string(count) + " numbers");
        return std::nullopt;
    }
    std::vector<float> values;
    for (const auto& value : *found) {
        if (!value.is_number()) {
            report.Error(fieldPath, "expected an array of " + std::to_string(count) + " numbers");
            return std::nullopt;
        }
        values.push_back(value.get<float>());
    }
    return values;
}

}  // namespace

std::optional<SpriteAtlasData> SpriteAtlasData::Parse(std::string_view json, std::string_view assetName,
                                                      std::vector<std::string>& errors) {
    Report report(assetName, errors);
    // Runs on the raw text before the parser sees it; a non-empty result is the error message.
    if (std::string nesting = JsonNesting::Check(json); !nesting.empty()) {
        report.Error("", nesting);
        return std::nullopt;
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers too large for a double ("1E400").
        report.Error("", std::string("not valid JSON (").append(error.what()).append(")"));
        return std::nullopt;
    }
    if (!document.is_object()) {
        report.Error("", "expected an object");
        return std::nullopt;
    }
    RejectUnknown(document, {"format", "version", "image", "size", "sprites"}, "", report);
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() || format->get<std::string>() != "tervane-atlas") {
        report.Error("format", "expected \"tervane-atlas\"");
        return std::nullopt;
    }
    // The contains test has to come first: on a non-const object, operator[] would insert a null
    // for a missing key. The same order is used for "image" below.
    if (!document.contains("version") || document["version"] != 1) {
        report.Error("version", "only version 1 is supported");
        return std::nullopt;
    }
    SpriteAtlasData data;
    // A bad image or size is reported without returning, so that the sprites are still checked in
    // the same pass.
    if (!document.contains("image") || !document["image"].is_string() ||
        document["image"].get<std::string>().empty()) {
        report.Error("image", "expected the picture's file name");
    } else {
        data.image = document["image"].get<std::string>();
    }
    if (auto size = ReadNumbers(document, "size", 2, "", report)) {
        // Fractions are cut off by the conversion, so 1024.5 becomes 1024, and 0.5 becomes 0 and
        // is refused as not positive.
        data.size = glm::ivec2(int((*size)[0]), int((*size)[1]));
        if (data.size.x <= 0 || data.size.y <= 0) {
            report.Error("size", "must be positive");
        }
    }
    const auto sprites = document.find("sprites");
    if (sprites == document.end() || !sprites->is_object()) {
        report.Error("sprites", "expected an object of sprites by name");
        return std::nullopt;
    }
    // A faulty sprite is skipped with continue, so the ones after it still get their own errors.
    for (const auto& [name, entry] : sprites->items()) {
        const std::string path = Join("sprites", name);
        if (!entry.is_object()) {
            report.Error(path, "expected an object");
            continue;
        }
        RejectUnknown(entry, {"rect", "border"}, path, report);
        AtlasSprite sprite;
        const auto rect = ReadNumbers(entry, "rect", 4, path, report);
        if (!rect) {
            continue;
        }
        sprite.pixels = {(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
        // If the size could not be read it is still 0 x 0, and then no rect counts as inside the
        // picture.
        if (sprite.pixels.IsEmpty() || sprite.pixels.x < 0 || sprite.pixels.y < 0 ||
            sprite.pixels.Right() > float(data.size.x) || sprite.pixels.Bottom() > float(data.size.y)) {
            report.Error(Join(path, "rect"), "must be a non-empty rect inside the picture");
            continue;
        }
        if (entry.contains("border")) {
            if (auto border = ReadNumbers(entry, "border", 4, path, report)) {
                sprite.border = {(*border)[0], (*border)[1], (*border)[2], (*border)[3]};
                // Borders run left, bottom, right, top, so x + z is the horizontal pair and y + w
                // the vertical one. On a rect 32 wide, left 20 and right 16 make 36 and are
                // refused, while 16 and 16 just fit. Zero is accepted.
                const bool negative =
                    sprite.border.x < 0 || sprite.border.y < 0 || sprite.border.z < 0 || sprite.border.w < 0;
                if (negative || sprite.border.x + sprite.border.z > sprite.pixels.width ||
                    sprite.border.y + sprite.border.w > sprite.pixels.height) {
                    report.Error(Join(path, "border"), "borders must be positive and fit inside the rect");
                }
            }
        }
        if (data.size.x > 0 && data.size.y > 0) {
            const float w = float(data.size.x);
            const float h = float(data.size.y);
            // Pixel units become fractions of the picture: on a 1024 x 1024 picture, the rect
            // [256, 512, 128, 64] gives uv 0.25, 0.5, 0.125, 0.0625. Both count from the top-left,
            // so v is not flipped.
            sprite.uv = {sprite.pixels.x / w, sprite.pixels.y / h, sprite.pixels.width / w,
                         sprite.pixels.height / h};
        }
        data.sprites.emplace(name, sprite);
    }
    // Errors that didn't return at once, such as unknown fields or bad borders, take effect here;
    // partly valid data is not handed out.
    if (!report.Ok()) {
        return std::nullopt;
    }
    return data;
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Create(SpriteAtlasData data, std::span<const std::uint8_t> png,
                                                 std::string& error) {
    auto texture = Texture::FromPng(png, TextureFilter::Linear, error);
    if (!texture) {
        return nullptr;
    }
    // Checked before data is moved into the atlas, since the message still needs its name and
    // size. On a mismatch the texture is released on return.
    if (texture->GetWidth() != data.size.x || texture->GetHeight() != data.size.y) {
        error = "the picture '";
        error.append(data.image)
            .append("' is ")
            .append(std::to_string(texture->GetWidth()))
            .append(" x ")
            .append(std::to_string(texture->GetHeight()))
            .append(" but the atlas says ")
            .append(std::to_string(data.size.x))
            .append(" x ")
            .append(std::to_string(data.size.y));
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<SpriteAtlas> atlas(new SpriteAtlas());
    atlas->m_Data = std::move(data);
    atlas->m_Texture = std::move(texture);
    return atlas;
}

// The map's transparent comparator allows a lookup by string_view without building a string. The
// pointer refers into the atlas's own map, so it must not be used after the atlas is destroyed.
const AtlasSprite* SpriteAtlas::Find(std::string_view name) const {
    const auto found = m_Data.sprites.find(name);
    return found == m_Data.sprites.end() ? nullptr : &found->second;
}

}  // namespace engine
