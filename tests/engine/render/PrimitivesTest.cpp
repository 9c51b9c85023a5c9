/*
 * Builds meshes of the primitive shapes and checks their geometry directly, without drawing. One
 * table of shapes feeds the tests of winding, closedness and size; the tests after them cover
 * facing, degenerate sizes, cache keys and unit meshes. The last two matter for sharing: a key
 * decides which settings may use one mesh, and a unit form lets a stretched mesh stand in for one
 * built at full size, so an error in either would show the wrong shape.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace {

using engine::PrimitiveSettings;
using engine::PrimitiveShape;

// Positions rounded to a grid, so that the copies a flat-shaded mesh keeps of one corner compare equal.
using Key = std::tuple<long, long, long>;
// The grid step is 0.0001, so 0.5 and 0.50001 both become 5000. Rounding to whole numbers also
// makes 0 and -0 equal and gives the map an exact order, which raw floats with small errors would
// not.
Key KeyOf(const glm::vec3& p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Rows with `closed` set must be convex and have the origin inside, because the test for faces
// turned inwards relies on it.
struct Case {
    const char* what;
    PrimitiveSettings settings;
    bool closed;  // a solid: every edge is shared by exactly two faces, and they face outwards
};

// what | shape, size, segments, subdivisions | closed
const Case Cases[] = {
    {"box", {PrimitiveShape::Box, {1, 2, 3}, 12, 1}, true},
    {"icosahedron", {PrimitiveShape::Sphere, {1, 1, 1}, 12, 0}, true},
    {"split sphere", {PrimitiveShape::Sphere, {1, 1, 1}, 12, 2}, true},
    {"ellipsoid", {PrimitiveShape::Sphere, {2, 1, 0.5f}, 12, 1}, true},
    {"triangular prism", {PrimitiveShape::Cylinder, {1, 2, 1}, 3, 1}, true},
    {"cylinder", {PrimitiveShape::Cylinder, {1, 2, 1}, 12, 1}, true},
    {"capsule", {PrimitiveShape::Capsule, {1, 2, 1}, 12, 1}, true},
    {"capsule with no straight part", {PrimitiveShape::Capsule, {1, 1, 1}, 8, 1}, true},
    {"stretched capsule", {PrimitiveShape::Capsule, {2, 3, 1}, 12, 1}, true},
    {"cone", {PrimitiveShape::Cone, {1, 1, 1}, 12, 1}, true},
    {"segments below the minimum", {PrimitiveShape::Cone, {1, 1, 1}, 1, 1}, true},
    {"plane", {PrimitiveShape::Plane, {10, 0, 4}, 12, 1}, false},
    {"quad", {PrimitiveShape::Quad, {2, 1, 0}, 12, 1}, false},
};

TEST(Primitives, AreValidWithUnitNormalsAndConsistentWinding) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const engine::MeshData mesh = engine::Primitives::Build(c.settings);
        std::string error;
        // Validation has to pass before the loop below, which uses the indices to read positions
        // and normals without checking them.
        ASSERT_TRUE(mesh.Validate(error)) << error;
        ASSERT_GT(mesh.GetTriangleCount(), 0);
        EXPECT_EQ(mesh.uvs.size(), mesh.positions.size());

        std::map<std::pair<Key, Key>, int> edges;  // directed edge -> times seen
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const glm::vec3& a = mesh.positions[mesh.indices[t]];
            const glm::vec3& b = mesh.positions[mesh.indices[t + 1]];
            const glm::vec3& c3 = mesh.positions[mesh.indices[t + 2]];
            // The cross product is left at its full length, twice the triangle's area, since only
            // its direction against the normals counts. A triangle of zero area would give a zero
            // vector and fail the check for being greater than 0.
            const glm::vec3 face = glm::cross(b - a, c3 - a);
            for (int k = 0; k < 3; ++k) {
                const glm::vec3& normal = mesh.normals[mesh.indices[t + static_cast<std::size_t>(k)]];
                EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f) << "triangle " << t / 3;
                EXPECT_GT(glm::dot(face, normal), 0.0f)
                    << "triangle " << t / 3 << " is wound against its normal";
            }
            if (c.closed) {
                // In a convex solid around the origin, the line from the origin to a face's middle
                // points outwards, so a normal that agrees with it points outwards too.
                EXPECT_GT(glm::dot(mesh.normals[mesh.indices[t]], (a + b + c3) / 3.0f), 0.0f)
                    << "triangle " << t / 3 << " faces inwards";
            }
            // Each edge is stored with its direction. Two neighbours wound alike walk their common
            // edge in opposite directions, one from A to B and the other from B to A.
            ++edges[{KeyOf(a), KeyOf(b)}];
            ++edges[{KeyOf(b), KeyOf(c3)}];
            ++edges[{KeyOf(c3), KeyOf(a)}];
        }
        // This waits until all triangles are in, because the partner of an edge may belong to the
        // last of them.
        if (c.closed) {
            // Consistent winding across neighbours: each edge is walked once each way.
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1) << "an edge walked twice the same way";
                // The opposite direction missing means that no neighbour closes the solid here.
                // Together with the count of 1, this gives exactly two faces per edge.
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << "an open edge";
            }
        }
    }
}

TEST(Primitives, FitTheirSize) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        const engine::Bounds bounds = engine::Primitives::Build(c.settings).GetBounds();
        glm::vec3 expected = c.settings.size;
        if (c.settings.shape == PrimitiveShape::Plane) {
            expected.y = 0.0f;
        }
        if (c.settings.shape == PrimitiveShape::Quad) {
            expected.z = 0.0f;
        }
        // The allowance of a quarter comes from the triangular prism: a triangle in a circle of
        // diameter 1, with a corner on the axis, spans only 0.75 along that axis, and its middle
        // lies 0.125 off the circle's centre. Finer polygons come closer to the full size.
        const float roundness = c.settings.shape == PrimitiveShape::Box ||
                                        c.settings.shape == PrimitiveShape::Plane ||
                                        c.settings.shape == PrimitiveShape::Quad
                                    ? 1e-5f
                                    : 0.25f;  // polygons stay inside their round outline
        for (int axis = 0; axis < 3; ++axis) {
            // The upper limit has no such allowance: whatever the segment count, a shape must not
            // stick out of the size asked for.
            EXPECT_LE(bounds.max[axis] - bounds.min[axis], expected[axis] + 1e-5f) << "axis " << axis;
            EXPECT_GE(bounds.max[axis] - bounds.min[axis], expected[axis] * (1.0f - roundness))
                << "axis " << axis;
            EXPECT_NEAR(bounds.Center()[axis], 0.0f, roundness * expected[axis] + 1e-5f) << "axis " << axis;
        }
    }
}

TEST(Primitives, FaceWhereTheCameraExpects) {
    EXPECT_EQ(engine::Primitives::Plane({1, 0, 1}).normals.front(), glm::vec3(0, 1, 0))
        << "a plane is ground";
    EXPECT_EQ(engine::Primitives::Quad({1, 1, 0}).normals.front(), glm::vec3(0, 0, -1))
        << "a quad faces a default camera, which looks along +Z";
}

TEST(Primitives, DropTrianglesOfZeroArea) {
    // A zero size gives nothing to draw rather than normals of not-a-number.
    EXPECT_EQ(engine::Primitives::Box(glm::vec3(0.0f)).GetTriangleCount(), 0);
    // The height of 0 flattens the sides to nothing and they are dropped; what remains is two caps
    // with one triangle for each of the 8 segments.
    EXPECT_EQ(engine::Primitives::Cylinder({1, 0, 1}, 8).GetTriangleCount(), 2 * 8)
        << "a flat cylinder keeps only its caps";
}

TEST(Primitives, ShareACacheKeyExactlyWhenTheMeshIsTheSame) {
    // A key that leaves out a setting would hand one shape's mesh to another, and a key that
    // includes a setting without effect would build the same mesh twice. The rows test both
    // directions.
    struct KeyCase {
        PrimitiveSettings a, b;
        bool same;
    };
    // two settings | same key
    const KeyCase cases[] = {
        {{PrimitiveShape::Box, {1, 1, 1}, 12, 1},
         {PrimitiveShape::Box, {1, 1, 1}, 5, 3},
         true},  // a box has no segments
        {{PrimitiveShape::Box, {1, 1, 1}}, {PrimitiveShape::Box, {1, 1, 1.001f}}, false},
        {{PrimitiveShape::Box, {1, 1, 1}}, {PrimitiveShape::Sphere, {1, 1, 1}}, false},
        {{PrimitiveShape::Cone, {1, 1, 1}, 12}, {PrimitiveShape::Cone, {1, 1, 1}, 16}, false},
        {{PrimitiveShape::Cone, {1, 1, 1}, 1},
         {PrimitiveShape::Cone, {1, 1, 1}, 3},
         true},                                                                       // both clamp to 3
        {{PrimitiveShape::Box, {-1, 1, 1}}, {PrimitiveShape::Box, {1, 1, 1}}, true},  // sizes are magnitudes
    };
    for (const KeyCase& c : cases) {
        // The row with sizes 1 and 1.001 means that a key must not round sizes to two decimals,
        // where both would read 1.00.
        const std::string a = engine::Primitives::CacheKey(c.a);
        const std::string b = engine::Primitives::CacheKey(c.b);
        EXPECT_EQ(a == b, c.same) << a << " vs " << b;
    }
}

TEST(Primitives, AStretchedUnitMeshIsTheMeshOfTheFullSize) {
    struct StretchCase {
        PrimitiveSettings settings;
        bool shared;
    };
    // settings | built from the unit mesh
    const StretchCase cases[] = {
        {{PrimitiveShape::Box, {2, 0.5f, 3}}, true},
        {{PrimitiveShape::Sphere, {1, 2, 0.5f}, 12, 1}, true},  // an ellipsoid's facets stay flat
        {{PrimitiveShape::Cylinder, {7, 0.04f, 6}, 14}, true},  // a flat disc of unequal radii
        {{PrimitiveShape::Cone, {0.3f, 2, 0.3f}, 8}, true},
        {{PrimitiveShape::Plane, {52, 0, 60}}, true},   // a plane's height plays no part
        {{PrimitiveShape::Quad, {2, 3, 0}}, true},      // nor a quad's depth
        {{PrimitiveShape::Box, {-2, 1, 1}}, true},      // sizes are magnitudes
        {{PrimitiveShape::Capsule, {1, 3, 1}}, false},  // its caps would turn oval
        {{PrimitiveShape::Box, {1, 0, 1}}, false},      // no stretch undoes a zero side
    };
    for (const StretchCase& c : cases) {
        const std::string name = engine::Primitives::CacheKey(c.settings);
        PrimitiveSettings unit;
        glm::vec3 scale(0.0f);
        // `UnitForm` fills in `unit` and `scale` when it returns true. After false neither is used
        // here, as such a shape has to be built at its own size.
        ASSERT_EQ(engine::Primitives::UnitForm(c.settings, unit, scale), c.shared) << name;
        if (!c.shared) {
            continue;
        }
        const engine::MeshData full = engine::Primitives::Build(c.settings);
        const engine::MeshData stretched = engine::Primitives::Build(unit);
        // Vertices are compared index by index, so both builds must produce them in the same
        // order, and the counts must match before the loop reads both.
        ASSERT_EQ(stretched.positions.size(), full.positions.size()) << name;
        for (std::size_t i = 0; i < full.positions.size(); ++i) {
            const glm::vec3 position = stretched.positions[i] * scale;
            // What the renderer's normal matrix (the inverse transpose of the stretch) makes of it.
            const glm::vec3 normal = glm::normalize(stretched.normals[i] / scale);
            // Multiplying the unit position by the scale must give the full-size position: for the
            // box of size (2, 0.5, 3), the unit corner (0.5, 0.5, 0.5) becomes (1, 0.25, 1.5).
            EXPECT_LT(glm::length(position - full.positions[i]), 1e-4f) << name << " vertex " << i;
            // A dot product of 0.9999 allows about 0.8 degrees. For the plane and the quad, the
            // scale along their normal must not be 0 even though their size there is: (0, 1, 0)
            // divided by a y of 0 has no usable direction, and this check would fail.
            EXPECT_GT(glm::dot(normal, full.normals[i]), 0.9999f) << name << " vertex " << i;
        }
    }
}

}  // namespace
