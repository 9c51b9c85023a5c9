/*
 * Builds flat-shaded meshes for simple shapes out of separate triangles. Flat shapes and boxes go
 * through AddFace, which knows its winding from the normal; round shapes go through
 * AddOutwardTriangle, which finds the winding from the origin and so needs a convex shape centred
 * there. Both end in AddTriangle, the one place where vertices and indices are written. Cylinders,
 * capsules and cones are described as stacks of rings that StitchRings joins, while the sphere
 * splits an icosahedron. CacheKey and UnitForm work from the settings alone, without building a
 * mesh, and must follow the same clamping and size rules as the builders.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {

namespace {

// ParseShape searches this list, so a shape left out of it can't be found by name.
constexpr std::array<PrimitiveShape, 7> AllShapes = {
    PrimitiveShape::Box,  PrimitiveShape::Sphere, PrimitiveShape::Cylinder, PrimitiveShape::Capsule,
    PrimitiveShape::Cone, PrimitiveShape::Plane,  PrimitiveShape::Quad};

// Appends one triangle with its own vertices and face normal, keeping the winding rule of MeshData.
void AddTriangle(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 const glm::vec2& uvA, const glm::vec2& uvB, const glm::vec2& uvC) {
    // The cross product gives both the face normal and, by its length, twice the triangle's area,
    // which is what the degenerate test measures.
    const glm::vec3 cross = glm::cross(b - a, c - a);
    const float length = glm::length(cross);
    if (length < 1e-12f) {
        return;  // degenerate: a pole of a ring shape or a zero size
    }
    // Taken before the insert, so it is the index of the first new vertex: a mesh holding 6
    // vertices gets indices 6, 7 and 8.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 normal = cross / length;
    mesh.positions.insert(mesh.positions.end(), {a, b, c});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal});
    mesh.uvs.insert(mesh.uvs.end(), {uvA, uvB, uvC});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

// For convex shapes around the origin: orders the corners so that the face looks away from the centre.
void AddOutwardTriangle(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                        const glm::vec2& uvA, const glm::vec2& uvB, const glm::vec2& uvC) {
    // The sum of the corners is three times the centroid, and only its sign against the normal
    // matters. A negative dot product means the face looks inwards, so b and c swap places,
    // together with their texture coordinates.
    if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0.0f) {
        AddTriangle(mesh, a, c, b, uvA, uvC, uvB);
    } else {
        AddTriangle(mesh, a, b, c, uvA, uvB, uvC);
    }
}

// A face seen from outside with `up` pointing up the picture: corners bottom-left, top-left,
// top-right, bottom-right, which is clockwise on screen.
void AddFace(MeshData& mesh, const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& up,
             const glm::vec2& halfSize) {
    // The normal and up must be unit length and perpendicular, or the face would change size. For
    // normal (0, 0, -1) and up (0, 1, 0) this points along +X, so halfSize.x is always the half
    // extent across the picture, whichever world axis that is.
    const glm::vec3 right = glm::cross(normal, up) * halfSize.x;
    const glm::vec3 upward = up * halfSize.y;
    const glm::vec3 bottomLeft = centre - right - upward;
    const glm::vec3 topLeft = centre - right + upward;
    const glm::vec3 topRight = centre + right + upward;
    const glm::vec3 bottomRight = centre + right - upward;
    AddTriangle(mesh, bottomLeft, topLeft, topRight, {0, 0}, {0, 1}, {1, 1});
    AddTriangle(mesh, bottomLeft, topRight, bottomRight, {0, 0}, {1, 1}, {1, 0});
}

// Joins rings of points stacked along Y (a single point for a pole) into a closed convex surface.
void StitchRings(MeshData& mesh, const std::vector<std::vector<glm::vec3>>& rings, int segments) {
    // Needs at least two rings, since the row count divides the v coordinate below. Each ring
    // holds either one point or exactly `segments` points.
    const float rows = static_cast<float>(rings.size() - 1);
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        const auto& upper = rings[r];
        const auto& lower = rings[r + 1];
        for (int s = 0; s < segments; ++s) {
            // The last side joins back to point 0, which closes the surface.
            const int next = (s + 1) % segments;
            const auto at = [](const std::vector<glm::vec3>& ring, int i) {
                // A pole answers every index with its one point, so one of the two triangles of
                // each side collapses there and AddTriangle drops it.
                return ring.size() == 1 ? ring[0] : ring[static_cast<std::size_t>(i)];
            };
            const float u0 = static_cast<float>(s) / static_cast<float>(segments);
            // Uses s + 1 rather than the wrapped index, so the last side ends at u = 1 instead of
            // running back to 0. With 12 segments it spans 11/12 to 1.
            const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            // v falls from 1 at the top ring to 0 at the bottom one; the four rings of a cylinder
            // get 1, 2/3, 1/3 and 0.
            const float v0 = 1.0f - static_cast<float>(r) / rows;
            const float v1 = 1.0f - static_cast<float>(r + 1) / rows;
            AddOutwardTriangle(mesh, at(upper, s), at(upper, next), at(lower, next), {u0, v0}, {u1, v0},
                               {u1, v1});
            AddOutwardTriangle(mesh, at(upper, s), at(lower, next), at(lower, s), {u0, v0}, {u1, v1},
                               {u0, v1});
        }
    }
}

std::vector<glm::vec3> Ring(float y, float radiusX, float radiusZ, int segments) {
    std::vector<glm::vec3> ring;
    ring.reserve(static_cast<std::size_t>(segments));
    for (int s = 0; s < segments; ++s) {
        // Starts at +Z and turns towards +X: four segments give +Z, +X, -Z, -X. Rings with the
        // same count therefore line up point for point, which StitchRings relies on.
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        ring.emplace_back(std::sin(angle) * radiusX, y, std::cos(angle) * radiusZ);
    }
    return ring;
}

// Three sides are the fewest that enclose a volume. CacheKey uses the same clamp, so it must stay
// shared with the builders.
int ClampSegments(int segments) {
    return std::clamp(segments, 3, 64);
}

}  // namespace

MeshData Primitives::Build(const PrimitiveSettings& settings) {
    const glm::vec3 size = glm::abs(settings.size);
    switch (settings.shape) {
        case PrimitiveShape::Box:
            return Box(size);
        case PrimitiveShape::Sphere:
            return Sphere(size, settings.subdivisions);
        case PrimitiveShape::Cylinder:
            return Cylinder(size, settings.segments);
        case PrimitiveShape::Capsule:
            return Capsule(size, settings.segments);
        case PrimitiveShape::Cone:
            return Cone(size, settings.segments);
        case PrimitiveShape::Plane:
            return Plane(size);
        case PrimitiveShape::Quad:
            return Quad(size);
    }
    // Reached only by a value outside the enum, which is built as a box; ShapeName falls back the
    // same way.
    return Box(size);
}

MeshData Primitives::Box(const glm::vec3& size) {
    MeshData mesh;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 up(0, 1, 0);
    AddFace(mesh, {0, 0, -half.z}, {0, 0, -1}, up, {half.x, half.y});
    AddFace(mesh, {0, 0, half.z}, {0, 0, 1}, up, {half.x, half.y});
    // Seen from the side, the picture's width runs along Z, so half.z comes first.
    AddFace(mesh, {-half.x, 0, 0}, {-1, 0, 0}, up, {half.z, half.y});
    AddFace(mesh, {half.x, 0, 0}, {1, 0, 0}, up, {half.z, half.y});
    // World up is parallel to the normal here and would give a zero cross product, so Z serves as
    // the picture's up.
    AddFace(mesh, {0, half.y, 0}, {0, 1, 0}, {0, 0, 1}, {half.x, half.z});
    AddFace(mesh, {0, -half.y, 0}, {0, -1, 0}, {0, 0, -1}, {half.x, half.z});
    return mesh;
}

MeshData Primitives::Sphere(const glm::vec3& size, int subdivisions) {
    // Icosahedron: 12 corners on three golden rectangles, 20 faces.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> corners = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                      {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                      {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    using Face = std::array<glm::vec3, 3>;
    std::vector<Face> faces;
    const int triangles[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                  {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                  {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                  {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& tri : triangles) {
        // Corners are moved onto the unit sphere first; the requested size is applied only after
        // all splitting.
        faces.push_back({glm::normalize(corners[static_cast<std::size_t>(tri[0])]),
                         glm::normalize(corners[static_cast<std::size_t>(tri[1])]),
                         glm::normalize(corners[static_cast<std::size_t>(tri[2])])});
    }
    for (int level = 0; level < std::clamp(subdivisions, 0, 4); ++level) {
        std::vector<Face> split;
        split.reserve(faces.size() * 4);
        for (const Face& f : faces) {
            // Normalizing the sum of two corners gives the edge's midpoint pushed out to the unit
            // sphere, so no halving is needed.
            const glm::vec3 ab = glm::normalize(f[0] + f[1]);
            const glm::vec3 bc = glm::normalize(f[1] + f[2]);
            const glm::vec3 ca = glm::normalize(f[2] + f[0]);
            // Three corner triangles and the middle one replace each face: 20 faces become 80
            // after one level and 5120 after four.
            split.push_back({f[0], ab, ca});
            split.push_back({ab, f[1], bc});
            split.push_back({ca, bc, f[2]});
            split.push_back({ab, bc, ca});
        }
        faces = std::move(split);
    }
    MeshData mesh;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // Takes the unit-sphere point, before stretching, so the mapping doesn't depend on the size.
    // The direction +Z maps to (0.5, 0.5) and the top to v = 1. The clamp keeps rounding just past
    // 1 from making asin return NaN.
    const auto uvOf = [](const glm::vec3& p) {
        return glm::vec2(0.5f + std::atan2(p.x, p.z) / glm::two_pi<float>(),
                         0.5f + std::asin(std::clamp(p.y, -1.0f, 1.0f)) / glm::pi<float>());
    };
    for (const Face& f : faces) {
        AddOutwardTriangle(mesh, f[0] * half, f[1] * half, f[2] * half, uvOf(f[0]), uvOf(f[1]), uvOf(f[2]));
    }
    return mesh;
}

MeshData Primitives::Cylinder(const glm::vec3& size, int segments) {
    segments = ClampSegments(segments);
    const glm::vec3 half = glm::abs(size) * 0.5f;
    MeshData mesh;
    // The poles at the centres of the caps turn each cap into a fan of triangles. Rim points
    // aren't shared between faces, so the edge stays sharp.
    StitchRings(mesh,
                {{glm::vec3(0, half.y, 0)},
                 Ring(half.y, half.x, half.z, segments),
                 Ring(-half.y, half.x, half.z, segments),
                 {glm::vec3(0, -half.y, 0)}},
                segments);
    return mesh;
}

MeshData Primitives::Capsule(const glm::vec3& size, int segments) {
    segments = ClampSegments(segments);
    const glm::vec3 full = glm::abs(size);
    const float radius = std::min(full.x, full.z) * 0.5f;
    // Half the length of the straight part. Size (1, 2, 1) gives radius 0.5 and straight 0.5; a
    // height below the diameter gives 0, and the mesh comes out taller than asked.
    const float straight = std::max(full.y - 2.0f * radius, 0.0f) * 0.5f;
    // Stretch the round part to the box when x and z differ.
    const float stretchX = radius > 0.0f ? full.x * 0.5f / radius : 0.0f;
    // A zero radius would divide by zero; a stretch of 0 collapses the rings onto the axis
    // instead.
    const float stretchZ = radius > 0.0f ? full.z * 0.5f / radius : 0.0f;
    // Rings per half, at least two so that the ends still look round; 12 segments give 3.
    const int bands = std::max(2, segments / 4);
    std::vector<std::vector<glm::vec3>> rings;
    rings.push_back({glm::vec3(0, straight + radius, 0)});
    for (int b = 1; b <= bands; ++b) {
        // Runs from near the pole down to the equator, leaving out the pole itself, which was
        // added above: three bands give 60, 30 and 0 degrees.
        const float angle =
            glm::half_pi<float>() * (1.0f - static_cast<float>(b) / static_cast<float>(bands));
        const float ringRadius = std::cos(angle) * radius;
        rings.push_back(Ring(straight + std::sin(angle) * radius, ringRadius * stretchX,
                             ringRadius * stretchZ, segments));
    }
    // Mirrors the upper half from the equator down, at 0, 30 and 60 degrees for three bands. The
    // two equator rings enclose the straight part; when its length is 0 they coincide and their
    // triangles are dropped as degenerate.
    for (int b = 0; b < bands; ++b) {
        const float angle = glm::half_pi<float>() * static_cast<float>(b) / static_cast<float>(bands);
        const float ringRadius = std::cos(angle) * radius;
        rings.push_back(Ring(-straight - std::sin(angle) * radius, ringRadius * stretchX,
                             ringRadius * stretchZ, segments));
    }
    rings.push_back({glm::vec3(0, -straight - radius, 0)});
    MeshData mesh;
    StitchRings(mesh, rings, segments);
    return mesh;
}

MeshData Primitives::Cone(const glm::vec3& size, int segments) {
    segments = ClampSegments(segments);
    const glm::vec3 half = glm::abs(size) * 0.5f;
    MeshData mesh;
    // With a single ring, the tip makes the slanted sides and the second pole closes the base.
    StitchRings(
        mesh,
        {{glm::vec3(0, half.y, 0)}, Ring(-half.y, half.x, half.z, segments), {glm::vec3(0, -half.y, 0)}},
        segments);
    return mesh;
}

MeshData Primitives::Plane(const glm::vec3& size) {
    MeshData mesh;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    AddFace(mesh, glm::vec3(0.0f), {0, 1, 0}, {0, 0, 1}, {half.x, half.z});
    return mesh;
}

MeshData Primitives::Quad(const glm::vec3& size) {
    MeshData mesh;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    AddFace(mesh, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, {half.x, half.y});
    return mesh;
}

std::string Primitives::CacheKey(const PrimitiveSettings& settings) {
    const glm::vec3 size = glm::abs(settings.size);
    // Holds the clamped count the builder would use, so 100 and 64 segments share a key. Shapes
    // without such a count keep 0, and their unused settings don't split the cache; a default box
    // gives "Box:1,1,1:0".
    int detail = 0;
    if (settings.shape == PrimitiveShape::Sphere) {
        detail = std::clamp(settings.subdivisions, 0, 4);
    } else if (settings.shape == PrimitiveShape::Cylinder || settings.shape == PrimitiveShape::Capsule ||
               settings.shape == PrimitiveShape::Cone) {
        detail = ClampSegments(settings.segments);
    }
    char key[128];
    std::snprintf(key, sizeof key, "%s:%.6g,%.6g,%.6g:%d", ShapeName(settings.shape),
                  static_cast<double>(size.x), static_cast<double>(size.y), static_cast<double>(size.z),
                  detail);
    return key;
}

bool Primitives::UnitForm(const PrimitiveSettings& settings, PrimitiveSettings& unit, glm::vec3& scale) {
    glm::vec3 size = glm::abs(settings.size);
    // The flat shapes ignore their third side: it must not make the stretch singular.
    if (settings.shape == PrimitiveShape::Plane) {
        size.y = 1.0f;
    } else if (settings.shape == PrimitiveShape::Quad) {
        size.z = 1.0f;
    }
    // Sides under 0.001 are refused because the normals need the inverse of the scale, which grows
    // without bound near zero. On false, `unit` and `scale` are left untouched.
    if (settings.shape == PrimitiveShape::Capsule || std::min({size.x, size.y, size.z}) < 1e-3f) {
        return false;
    }
    // Keeps the shape and detail counts and replaces only the size: a plane of (4, 0, 2) becomes a
    // unit plane with scale (4, 1, 2).
    unit = settings;
    unit.size = glm::vec3(1.0f);
    scale = size;
    return true;
}

const char* Primitives::ShapeName(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return "Box";
        case PrimitiveShape::Sphere:
            return "Sphere";
        case PrimitiveShape::Cylinder:
            return "Cylinder";
        case PrimitiveShape::Capsule:
            return "Capsule";
        case PrimitiveShape::Cone:
            return "Cone";
        case PrimitiveShape::Plane:
            return "Plane";
        case PrimitiveShape::Quad:
            return "Quad";
    }
    return "Box";
}

bool Primitives::ParseShape(std::string_view name, PrimitiveShape& out) {
    // Compares against ShapeName, so both directions share one set of names; `out` is unchanged
    // when nothing matches.
    for (PrimitiveShape shape : AllShapes) {
        if (name == ShapeName(shape)) {
            out = shape;
            return true;
        }
    }
    return false;
}

}  // namespace engine
