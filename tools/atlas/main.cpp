// tervane_atlas: draws the game's UI sprite atlas from code and writes it as a PNG with its JSON
// description; it also draws the desktop icon. Every shape is a signed distance field, so edges are
// anti-aliased at any size.
//
//   tervane_atlas --out DIR      writes DIR/SpriteAtlas_NormalUI.png and .atlas.json
//   tervane_atlas --icon DIR     writes DIR/hicolor/<N>x<N>/apps/tervane.png for N = 48, 64, 128, 256

#include <SDL.h>
#include <SDL_image.h>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The top row holds eight 128-pixel icons, which fill the width exactly; the second row starts at
// y = 128.
constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 256;
constexpr const char* AtlasName = "SpriteAtlas_NormalUI";

using Sdf = std::function<float(glm::vec2)>;  // negative inside, in pixels

// Splits 0xRRGGBB into channels from 0 to 1: 0x2DBE60 gives 45/255, 190/255 and 96/255.
glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f, float(rgb & 0xFF) / 255.0f,
            alpha};
}

// Straight-alpha RGBA picture, composited with "over".
class Picture {
public:
    // Pixels start as zero, which is transparent black. The width is widened before the
    // multiplication so that the product is not computed in int.
    Picture(int width, int height)
        : m_Width(width), m_Pixels(std::size_t(width) * height) {}

    // Draws a shape into the rectangle at `origin`, which also clips it. The shape sees
    // coordinates relative to that origin, so sprites can be designed without knowing their place
    // in the atlas. The rectangle must lie inside the picture, because Blend does not check its
    // indices.
    void Fill(const Sdf& shape, glm::vec4 color, glm::vec2 origin, glm::vec2 size) {
        for (int y = int(origin.y); y < int(origin.y + size.y); ++y) {
            for (int x = int(origin.x); x < int(origin.x + size.x); ++x) {
                // Samples at the pixel centre and turns distance into coverage over a one-pixel
                // band: a distance of 0 gives 0.5, -0.5 or less gives 1, and 0.5 or more gives 0.
                const float coverage =
                    std::clamp(0.5f - shape(glm::vec2(x + 0.5f, y + 0.5f) - origin), 0.0f, 1.0f);
                if (coverage > 0.0f) {
                    Blend(x, y, glm::vec4(glm::vec3(color), color.a * coverage));
                }
            }
        }
    }

    // Row by row from the top, four bytes per pixel in the order R, G, B, A, which is the layout
    // SavePng hands to SDL.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(m_Pixels.size() * 4);
        for (const glm::vec4& p : m_Pixels) {
            for (int i = 0; i < 4; ++i) {
                bytes.push_back(std::uint8_t(std::lround(std::clamp(p[i], 0.0f, 1.0f) * 255.0f)));
            }
        }
        return bytes;
    }

private:
    void Blend(int x, int y, glm::vec4 source) {
        glm::vec4& target = m_Pixels[std::size_t(y) * m_Width + x];
        const float alpha = source.a + target.a * (1.0f - source.a);
        // A fully transparent result would make the division below 0/0.
        if (alpha <= 0.0f) {
            return;
        }
        // Colours are stored unmultiplied, so each is weighted by its alpha and the sum divided by
        // the new alpha. White at 0.5 over black at 0.18 gives alpha 0.5 + 0.18 * 0.5 = 0.59 and a
        // grey of 0.5 / 0.59, about 0.85.
        const glm::vec3 rgb =
            (glm::vec3(source) * source.a + glm::vec3(target) * target.a * (1.0f - source.a)) / alpha;
        target = glm::vec4(rgb, alpha);
    }

    int m_Width;
    std::vector<glm::vec4> m_Pixels;
};

// Shapes, in the sprite's own pixels.
Sdf Circle(glm::vec2 centre, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - centre) - radius; };
}
// A rectangle with rounded corners. The half size is first shrunk by the radius and the radius is
// taken off the distance at the end, so the outline still touches min and max. For (2, 2) to (94,
// 88) with radius 28, the point (94, 45) has q = (28, -15) and a distance of 28 - 28 = 0. The
// radius must not exceed half the shorter side.
Sdf Box(glm::vec2 min, glm::vec2 max, float radius) {
    return [=](glm::vec2 p) {
        const glm::vec2 centre = (min + max) * 0.5f;
        const glm::vec2 half = (max - min) * 0.5f - glm::vec2(radius);
        const glm::vec2 q = glm::abs(p - centre) - half;
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}
// A line with round ends that reach width / 2 beyond a and b. The projection onto the line is
// clamped to the two ends. The points must differ, because the squared length is a divisor.
Sdf Segment(glm::vec2 a, glm::vec2 b, float width) {
    return [=](glm::vec2 p) {
        const glm::vec2 pa = p - a;
        const glm::vec2 ba = b - a;
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - width * 0.5f;
    };
}
// Takes the distance to the nearest edge and makes it negative inside. The points are joined in
// order and the last connects back to the first; neighbouring points must differ, because each
// edge's squared length is a divisor.
Sdf Polygon(std::vector<glm::vec2> points) {
    return [points](glm::vec2 p) {
        float distance = 1e9f;
        bool inside = false;
        // j trails i by one and starts at the last point, so the closing edge is visited first.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[j];
            const glm::vec2 b = points[i];
            const glm::vec2 e = b - a;
            const glm::vec2 w = p - a;
            const glm::vec2 d = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            distance = std::min(distance, glm::length(d));
            // Counts the edges crossed by a ray towards +x; an odd count means inside. Comparing
            // both ends with the same strict test counts a shared corner once and skips horizontal
            // edges, which would divide by zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
                inside = !inside;
            }
        }
        return inside ? -distance : distance;
    };
}
Sdf Union(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
// A shape drawn in a `design`-pixel square, scaled to fill a `size`-pixel one.
Sdf Scaled(Sdf shape, float design, float size) {
    // Dividing p by k maps an output pixel into the design, and multiplying the result by k brings
    // the distance back to output pixels. Without the second step the soft edge would change width
    // with the scale: at 64 from 256, k is 0.25 and 4 design units are one pixel.
    const float k = size / design;
    return [=](glm::vec2 p) { return shape(p / k) * k; };
}
// Negating b's distance swaps its inside and outside, so the maximum keeps the part of a that lies
// outside b.
Sdf Subtract(Sdf a, Sdf b) {
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
// The radius runs to the middle of the band: radius 40 and width 6 cover 37 to 43.
Sdf Ring(glm::vec2 centre, float radius, float width) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; };
}
// An arc of a ring between two angles (radians, 0 = +x, counter-clockwise on screen is negative y).
Sdf Arc(glm::vec2 centre, float radius, float width, float from, float to) {
    return [=](glm::vec2 p) {
        const glm::vec2 d = p - centre;
        // Screen y grows downwards, so it is negated to make angles run counter-clockwise. atan2
        // returns values from -pi to pi, so `from` and `to` must lie in that range with from <=
        // to; an arc cannot cross the -x axis.
        float angle = std::atan2(-d.y, d.x);
        if (angle >= from && angle <= to) {
            return std::abs(glm::length(d) - radius) - width * 0.5f;
        }
        // Outside the angle span the nearer end point decides, which gives the arc round ends like
        // those of Segment.
        const glm::vec2 a = centre + radius * glm::vec2(std::cos(from), -std::sin(from));
        const glm::vec2 b = centre + radius * glm::vec2(std::cos(to), -std::sin(to));
        return std::min(glm::length(p - a), glm::length(p - b)) - width * 0.5f;
    };
}
// Ten points, 36 degrees apart, alternate between the outer and inner radius. The first is at -90
// degrees, which is straight up on screen.
std::vector<glm::vec2> Star(glm::vec2 centre, float outer, float inner) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = -glm::half_pi<float>() + float(i) * glm::pi<float>() / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back(centre + r * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return points;
}

// A named rectangle of the atlas, with its origin at the top left in atlas pixels. A border of all
// zeros means the sprite has no slicing and is left out of the JSON.
struct Sprite {
    std::string name;
    glm::vec2 origin;
    glm::vec2 size;
    glm::vec4 border{0.0f};  // left, bottom, right, top
};

const glm::vec4 White = Hex(0xFFFFFF);
const glm::vec4 Shade = Hex(0x000000, 0.18f);

// A round badge with a soft shadow under it: the base of the icon buttons.
void Badge(Picture& picture, const Sprite& s, glm::vec4 color) {
    const glm::vec2 c = s.size * 0.5f;
    // The shadow goes first because later fills cover earlier ones. In a 128-pixel sprite it
    // reaches y = 64 + 5 + 56 = 125, so it is not clipped.
    picture.Fill(Circle(c + glm::vec2(0, 5), 56), Shade, s.origin, s.size);
    picture.Fill(Circle(c, 56), color, s.origin, s.size);
}

void Speaker(Picture& picture, const Sprite& s) {
    picture.Fill(Union(Box({30, 50}, {50, 78}, 3), Polygon({{44, 50}, {66, 32}, {66, 96}, {44, 78}})), White,
                 s.origin, s.size);
}

void Phone(Picture& picture, const Sprite& s) {
    picture.Fill(Subtract(Box({46, 28}, {82, 100}, 8), Box({52, 38}, {76, 86}, 2)), White, s.origin, s.size);
    picture.Fill(Circle({64, 93}, 3), White, s.origin, s.size);
}

// Paints the sprites and returns their rectangles for the JSON. The rectangles must not overlap,
// since Fill clips only to the rectangle it is given and would blend one sprite over another.
std::vector<Sprite> Draw(Picture& picture) {
    std::vector<Sprite> sprites;
    auto add = [&](std::string name, glm::vec2 origin, glm::vec2 size, glm::vec4 border = glm::vec4(0.0f)) {
        sprites.push_back({std::move(name), origin, size, border});
        // The lambda returns a copy, so `s` stays valid when the vector grows.
        return sprites.back();
    };
    const glm::vec2 icon(128, 128);

    Sprite s = add("SoundOn", {0, 0}, icon);
    Badge(picture, s, Hex(0x2DBE60));
    Speaker(picture, s);
    // Both arcs share a centre at the mouth of the speaker and span about 52 degrees either side
    // of +x, so they open to the right.
    picture.Fill(Union(Arc({66, 64}, 16, 7, -0.9f, 0.9f), Arc({66, 64}, 30, 7, -0.9f, 0.9f)), White, s.origin,
                 s.size);

    s = add("SoundOff", {128, 0}, icon);
    Badge(picture, s, Hex(0x9AA3AE));
    Speaker(picture, s);
    picture.Fill(Union(Segment({76, 50}, {100, 78}, 8), Segment({100, 50}, {76, 78}, 8)), Hex(0xFF4D4D),
                 s.origin, s.size);

    s = add("VibrationOn", {256, 0}, icon);
    Badge(picture, s, Hex(0x3D8BFF));
    Phone(picture, s);
    for (float x : {34.0f, 94.0f}) {
        picture.Fill(Segment({x, 48}, {x, 80}, 6), White, s.origin, s.size);
    }

    s = add("VibrationOff", {384, 0}, icon);
    Badge(picture, s, Hex(0x9AA3AE));
    Phone(picture, s);
    picture.Fill(Segment({34, 30}, {94, 98}, 8), Hex(0xFF4D4D), s.origin, s.size);

    s = add("Gear", {512, 0}, icon);
    {
        const glm::vec2 c(64, 64);
        Sdf gear = Circle(c, 34);
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * glm::pi<float>() / 4.0f;
            const glm::vec2 dir(std::cos(a), std::sin(a));
            // Teeth start at radius 30, inside the disc of 34, so they join it. Their round inner
            // ends reach in to 30 - 9 = 21, clear of the hole of radius 14.
            gear = Union(gear, Segment(c + dir * 30.0f, c + dir * 46.0f, 18));
        }
        gear = Subtract(gear, Circle(c, 14));
        // Sampling the shape 4 pixels higher moves its picture 4 pixels down, which makes the
        // shadow.
        picture.Fill([gear](glm::vec2 p) { return gear(p - glm::vec2(0, 4)); }, Shade, s.origin, s.size);
        picture.Fill(gear, White, s.origin, s.size);
    }

    s = add("Coin", {640, 0}, icon);
    // The dark disc sits 6 pixels lower than the bright one, so a crescent of it shows below as
    // the coin's edge.
    picture.Fill(Circle({64, 68}, 54), Hex(0xC9790E), s.origin, s.size);
    picture.Fill(Circle({64, 62}, 54), Hex(0xFFC83D), s.origin, s.size);
    picture.Fill(Ring({64, 62}, 40, 6), Hex(0xE59A1C), s.origin, s.size);
    picture.Fill(Polygon(Star({64, 64}, 26, 11)), Hex(0xFFF1B0), s.origin, s.size);

    s = add("Lock", {768, 0}, icon);
    // Angles 0 to pi are the upper half on screen. The arc ends at x = 64 - 24 and 64 + 24, where
    // the two legs carry on down to y = 62; the body, drawn later, covers their lower ends.
    picture.Fill(Arc({64, 54}, 24, 12, 0.0f, glm::pi<float>()), Hex(0xB8C2CC), s.origin, s.size);
    picture.Fill(Segment({40, 54}, {40, 62}, 12), Hex(0xB8C2CC), s.origin, s.size);
    picture.Fill(Segment({88, 54}, {88, 62}, 12), Hex(0xB8C2CC), s.origin, s.size);
    picture.Fill(Box({24, 60}, {104, 118}, 12), Hex(0xFFB020), s.origin, s.size);
    picture.Fill(Union(Circle({64, 84}, 9), Segment({64, 84}, {64, 102}, 8)), Hex(0x7A4B00), s.origin,
                 s.size);

    s = add("Star", {896, 0}, icon);
    picture.Fill(
        [](glm::vec2 p) {
            return Polygon(Star({64, 66}, 58, 24))(p - glm::vec2(0, 4));
        },
        Shade, s.origin, s.size);
    picture.Fill(Polygon(Star({64, 66}, 58, 24)), Hex(0xFFD23D), s.origin, s.size);

    s = add("ArrowLeft", {0, 128}, icon);
    Badge(picture, s, Hex(0x3D8BFF));
    picture.Fill(Union(Segment({74, 36}, {46, 64}, 14), Segment({46, 64}, {74, 92}, 14)), White, s.origin,
                 s.size);

    s = add("ArrowRight", {128, 128}, icon);
    Badge(picture, s, Hex(0x3D8BFF));
    picture.Fill(Union(Segment({54, 36}, {82, 64}, 14), Segment({82, 64}, {54, 92}, 14)), White, s.origin,
                 s.size);

    s = add("AdBadge", {256, 128}, icon);
    picture.Fill(Box({8, 30}, {120, 104}, 18), Hex(0xC2410C), s.origin, s.size);
    picture.Fill(Box({8, 24}, {120, 98}, 18), Hex(0xFF7A1A), s.origin, s.size);
    picture.Fill(Polygon({{20, 42}, {44, 61}, {20, 80}}), White, s.origin, s.size);
    // "AD" in strokes.
    picture.Fill(Union(Union(Segment({56, 82}, {68, 40}, 7), Segment({68, 40}, {80, 82}, 7)),
                       Segment({61, 68}, {75, 68}, 6)),
                 White, s.origin, s.size);
    // The arc from -90 to 90 degrees is the right half of a circle and forms the bowl of the D
    // against the stem.
    picture.Fill(Union(Segment({90, 40}, {90, 82}, 7),
                       Arc({92, 61}, 19, 7, -glm::half_pi<float>(), glm::half_pi<float>())),
                 White, s.origin, s.size);

    // Sliceable pieces: white so that layouts tint them; the borders are the rounded corners.
    s = add("Button", {384, 128}, {96, 96}, {32, 32, 32, 32});
    picture.Fill(Box({2, 8}, {94, 94}, 28), Hex(0x000000, 0.28f), s.origin, s.size);
    picture.Fill(Box({2, 2}, {94, 88}, 28), White, s.origin, s.size);

    // Both outlines finish curving 30 pixels from the edge (2 + 28 and 6 + 24), within the border
    // of 32, so the middle strips stay straight when stretched.
    s = add("Panel", {512, 128}, {96, 96}, {32, 32, 32, 32});
    picture.Fill(Box({2, 2}, {94, 94}, 28), Hex(0xDDE3EA), s.origin, s.size);
    picture.Fill(Box({6, 6}, {90, 90}, 24), White, s.origin, s.size);

    // Top and bottom borders of 16 use up the whole height of 32, so only the 32-pixel middle of
    // the width is left to stretch.
    s = add("ProgressBack", {640, 128}, {64, 32}, {16, 16, 16, 16});
    picture.Fill(Box({0, 0}, {64, 32}, 16), Hex(0x1B2430, 0.55f), s.origin, s.size);

    s = add("ProgressFill", {720, 128}, {64, 32}, {16, 16, 16, 16});
    picture.Fill(Box({2, 2}, {62, 30}, 14), White, s.origin, s.size);

    s = add("White", {800, 128}, {8, 8});
    // The box overruns the 8x8 rectangle by 4 pixels on each side, so every pixel of it is fully
    // opaque.
    picture.Fill(Box({-4, -4}, {12, 12}, 0), White, s.origin, s.size);
    return sprites;
}

// Creates the parent folders and writes the picture as a PNG. The width and height must be those
// the picture was made with. Failure is reported on stderr and as false.
bool SavePng(const Picture& picture, int width, int height, const std::filesystem::path& png) {
    std::vector<std::uint8_t> bytes = picture.Bytes();
    std::filesystem::create_directories(png.parent_path());
    // The surface points into `bytes` without copying, so the vector must outlive it. RGBA32 names
    // the byte order in memory, whatever the machine's endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr || IMG_SavePNG(surface, png.string().c_str()) != 0) {
        std::fprintf(stderr, "tervane_atlas: cannot write %s: %s\n", png.string().c_str(), SDL_GetError());
        // SDL_FreeSurface accepts null, so one path serves both a failed creation and a failed
        // save.
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_FreeSurface(surface);
    return true;
}

// The desktop icon, designed on a 256-pixel square: a rounded tile of the bright sky over a green
// hill, the sun, and the rider's lance with its pennant across it.
void DrawIcon(Picture& picture, float size) {
    constexpr float Design = 256.0f;
    const glm::vec2 origin(0.0f);
    const glm::vec2 area(size);
    // Routes every shape through Scaled, so all coordinates below are in the 256-pixel design at
    // each output size.
    auto fill = [&](const Sdf& shape, glm::vec4 color) {
        picture.Fill(Scaled(shape, Design, size), color, origin, area);
    };

    const Sdf tile = Box({8, 8}, {248, 248}, 52);
    fill([tile](glm::vec2 p) { return tile(p - glm::vec2(0, 4)); }, Shade);
    fill(tile, Hex(0x70D6FF));
    fill(Intersect(tile, Circle({128, 150}, 130)), Hex(0x9FE6FF));
    fill(Circle({178, 80}, 30), Hex(0xFFE07A));
    // A circle centred far below the tile shows only its top, from y = 420 - 230 = 190, as a hill;
    // intersecting with the tile keeps it inside the rounded corners.
    fill(Intersect(tile, Circle({70, 420}, 230)), Hex(0x6FBF4A));
    fill(Intersect(tile, Circle({230, 440}, 230)), Hex(0x58A83B));

    // The lance, butt low left, tip high right, with a shadow under it.
    const glm::vec2 butt(44, 214);
    const glm::vec2 tip(212, 46);
    fill([=](glm::vec2 p) { return Segment(butt, tip, 16)(p - glm::vec2(0, 6)); }, Shade);
    fill(Segment(butt, tip, 16), Hex(0xC98B4A));
    // The offsets (18, -18) and (34, -34) follow the lance's own diagonal, so this wider band lies
    // along it.
    fill(Segment(butt + glm::vec2(18, -18), butt + glm::vec2(34, -34), 24), Hex(0x7A4B00));
    fill(Polygon({tip + glm::vec2(-26, 8), tip + glm::vec2(14, -14), tip + glm::vec2(-8, 26)}),
         Hex(0xDDE3EA));
    // The pennant flies back from just below the tip.
    const glm::vec2 root = tip + glm::vec2(-40, 40);
    // The first edge runs back along the lance from (172, 86) to (150, 108); the other two points
    // trail off to the left.
    fill(Polygon({root, root + glm::vec2(-22, 22), root + glm::vec2(-70, -2), root + glm::vec2(-44, -6)}),
         Hex(0xFF4D4D));
}

bool WriteIcons(const std::filesystem::path& folder) {
    // Each size is drawn anew rather than shrunk from a large picture, which keeps edges about one
    // pixel soft. The first failure stops the loop and leaves the icons already written.
    for (const int size : {48, 64, 128, 256}) {
        Picture picture(size, size);
        DrawIcon(picture, float(size));
        const std::string side = std::to_string(size);
        const std::filesystem::path png = folder / "hicolor" / (side + "x" + side) / "apps" / "tervane.png";
        if (!SavePng(picture, size, size, png)) {
            return false;
        }
        std::printf("wrote %s\n", png.string().c_str());
    }
    return true;
}

// Draws the atlas, saves the PNG, then describes it in JSON. The PNG must come first: SavePng
// creates the folder that the JSON is written to, and its failure ends the run before a
// description is written.
bool Write(const std::filesystem::path& folder) {
    Picture picture(AtlasWidth, AtlasHeight);
    const std::vector<Sprite> sprites = Draw(picture);
    const std::filesystem::path png = folder / (std::string(AtlasName) + ".png");
    if (!SavePng(picture, AtlasWidth, AtlasHeight, png)) {
        return false;
    }

    // ordered_json keeps insertion order, so sprites are listed in the order Draw adds them.
    nlohmann::ordered_json description;
    description["format"] = "tervane-atlas";
    description["version"] = 1;
    description["image"] = png.filename().string();
    description["size"] = {AtlasWidth, AtlasHeight};
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const Sprite& sprite : sprites) {
        nlohmann::ordered_json entry;
        entry["rect"] = {sprite.origin.x, sprite.origin.y, sprite.size.x, sprite.size.y};
        if (sprite.border != glm::vec4(0.0f)) {
            entry["border"] = {sprite.border.x, sprite.border.y, sprite.border.z, sprite.border.w};
        }
        entries[sprite.name] = entry;
    }
    description["sprites"] = entries;
    const std::filesystem::path json = folder / (std::string(AtlasName) + ".atlas.json");
    std::ofstream(json) << description.dump(2) << "\n";
    std::printf("wrote %s and %s (%zu sprites)\n", png.string().c_str(), json.string().c_str(),
                sprites.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // An argument count other than 3 leaves the mode empty and falls through to the usage text, so
    // argv[2] is read only when it exists. The exit code is 0 on success, 1 on a failed write and
    // 2 on wrong usage.
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "--out") {
        return Write(argv[2]) ? 0 : 1;
    }
    if (mode == "--icon") {
        return WriteIcons(argv[2]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: tervane_atlas --out DIR | --icon DIR\n");
    return 2;
}
