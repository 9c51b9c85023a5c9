#pragma once

#include "engine/render/MeshData.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine {

/// The generated shapes. Each fits a box of its size centred on the origin, except Plane (on y = 0,
/// facing +Y) and Quad (on z = 0, facing -Z, towards a default camera).
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad };

/// A generated mesh as an asset describes it.
struct PrimitiveSettings {
    PrimitiveShape shape = PrimitiveShape::Box;
    glm::vec3 size{1.0f};  ///< bounding box in world units (Plane uses x and z, Quad x and y)
    int segments = 12;     ///< sides of round shapes, 3..64
    int subdivisions = 1;  ///< Sphere: times the icosahedron is split, 0..4 (20 * 4^n faces)
};

/// Generates the flat-shaded low-poly meshes the game's props are built from: every face has its own
/// vertices and the face's normal, which gives the faceted look. Sizes below zero are taken as their
/// magnitude; segment and subdivision counts are clamped to their ranges.
class Primitives {
public:
    Primitives() = delete;

    /// The mesh for `settings`.
    static MeshData Build(const PrimitiveSettings& settings);

    static MeshData Box(const glm::vec3& size);
    /// An ellipsoid (a sphere for equal sizes) from a subdivided icosahedron.
    static MeshData Sphere(const glm::vec3& size, int subdivisions);
    /// Axis along Y, with flat caps.
    static MeshData Cylinder(const glm::vec3& size, int segments);
    /// Axis along Y; the radius is half the smaller of size.x and size.z, the height (at least the
    /// diameter) is size.y, and the rest of x or z stretches it.
    static MeshData Capsule(const glm::vec3& size, int segments);
    /// Base at -size.y / 2, tip at +size.y / 2.
    static MeshData Cone(const glm::vec3& size, int segments);
    static MeshData Plane(const glm::vec3& size);
    static MeshData Quad(const glm::vec3& size);

    /// A string that is equal for two settings exactly when they build the same mesh.
    static std::string CacheKey(const PrimitiveSettings& settings);

    /// Whether the mesh of `settings` is the unit-size mesh `unit` stretched by `scale` (positions
    /// and, through the inverse transpose, face normals), so that props of every size share one mesh.
    /// False for capsules (their caps stay round) and for sizes with a zero side.
    static bool UnitForm(const PrimitiveSettings& settings, PrimitiveSettings& unit, glm::vec3& scale);

    /// "Box", "Sphere", ... and back; false for unknown names (matching is exact).
    static const char* ShapeName(PrimitiveShape shape);
    static bool ParseShape(std::string_view name, PrimitiveShape& out);
};

}  // namespace engine
