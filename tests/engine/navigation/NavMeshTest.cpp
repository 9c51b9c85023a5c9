#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "tests/engine/navigation/NavTestArena.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

using engine::NavArea;
using engine::NavMesh;
using engine::NavMeshBuildResult;
using engine::NavMeshBuildSettings;
using engine::NavMeshGeometry;

namespace {

// A flat square floor at y = 0 as two triangles, walkable side up.
struct Floor {
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles{0, 1, 2, 0, 2, 3};
    explicit Floor(float half)
        : vertices{{-half, 0.0f, -half}, {-half, 0.0f, half}, {half, 0.0f, half}, {half, 0.0f, -half}} {}
};

float PathLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(points[i - 1], points[i]);
    }
    return length;
}

}  // namespace

TEST(NavMeshBuild, BadInputFailsWithAMessageNamingTheProblem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Columns: what is wrong, how the bake is asked for, a phrase the message must hold.
    const struct {
        const char* what;
        std::function<NavMeshBuildResult()> build;
        const char* expected;
    } cases[] = {
        // Nothing at all to bake.
        {"empty", [] { return NavMesh::Build(std::vector<glm::vec3>{}, std::vector<int>{}); }, "empty"},
        // Empty collected geometry takes the same road.
        {"empty geometry", [] { return NavMesh::Build(NavMeshGeometry{}); }, "empty"},
        // A dangling index is named by its position in the list.
        {"index out of range",
         [] {
             Floor floor(5.0f);
             floor.triangles[4] = 9;
             return NavMesh::Build(floor.vertices, floor.triangles);
         },
         "triangles[4]"},
        // A half-written triangle.
        {"index count",
         [] {
             Floor floor(5.0f);
             floor.triangles.pop_back();
             return NavMesh::Build(floor.vertices, floor.triangles);
         },
         "multiple of 3"},
        // A corrupt vertex is named, not baked into garbage.
        {"NaN vertex",
         [nan] {
             Floor floor(5.0f);
             floor.vertices[2].y = nan;
             return NavMesh::Build(floor.vertices, floor.triangles);
         },
         "vertices[2]"},
        // Obstacles alone give nothing to stand on.
        {"only obstacles",
         [] {
             NavMeshGeometry geometry;
             geometry.AddBox({0, 1, 0}, {3, 1, 3}, NavArea::Obstacle);
             return NavMesh::Build(geometry);
         },
         "no walkable surface"},
        // A floor wound the wrong way faces down and is not walkable.
        {"floor facing down",
         [] {
             Floor floor(5.0f);
             floor.triangles = {0, 2, 1, 0, 3, 2};
             return NavMesh::Build(floor.vertices, floor.triangles);
         },
         "no walkable surface"},
        // A floor narrower than an agent vanishes when walls are kept a radius away.
        {"floor smaller than the agent",
         [] { return NavMesh::Build(Floor(0.4f).vertices, Floor(0.4f).triangles); },
         "no walkable area is left"},
        // Settings are checked by field name.
        {"zero cell size",
         [] {
             NavMeshBuildSettings settings;
             settings.CellSize = 0.0f;
             return NavMesh::Build(Floor(5.0f).vertices, Floor(5.0f).triangles, settings);
         },
         "CellSize"},
        {"vertical slope limit",
         [] {
             NavMeshBuildSettings settings;
             settings.AgentMaxSlope = 90.0f;
             return NavMesh::Build(Floor(5.0f).vertices, Floor(5.0f).triangles, settings);
         },
         "AgentMaxSlope"},
        // A level too big for one tile asks for a coarser cell rather than overflowing.
        {"too large for one tile",
         [] { return NavMesh::Build(Floor(8000.0f).vertices, Floor(8000.0f).triangles); }, "raise CellSize"},
    };
    for (const auto& c : cases) {
        const NavMeshBuildResult result = c.build();
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(result.Mesh, nullptr) << c.what;
        EXPECT_NE(result.Error.find(c.expected), std::string::npos) << c.what << ": " << result.Error;
    }
}

TEST(NavMeshBuild, PlainTrianglesBakeAWalkableFloor) {
    const Floor floor(5.0f);
    const NavMeshBuildResult result = NavMesh::Build(floor.vertices, floor.triangles);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_TRUE(result.Error.empty());
    EXPECT_TRUE(result.Mesh->IsOnMesh({0.0f, 0.0f, 0.0f}));
    // The border is pulled in by the agent radius.
    EXPECT_FALSE(result.Mesh->IsOnMesh({4.8f, 0.0f, 0.0f}));
}

TEST(NavMeshGeometry, AddMeshRejectsBadIndicesAndPlacesTheRest) {
    const Floor floor(5.0f);
    NavMeshGeometry geometry;
    const auto error = geometry.AddMesh(floor.vertices, {0, 1, 7}, glm::mat4(1.0f), NavArea::Walkable);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("triangles[2]"), std::string::npos) << *error;
    EXPECT_TRUE(geometry.IsEmpty());

    // Raised 5 units and turned a quarter round: the floor is baked where the transform put it.
    const glm::mat4 transform = glm::rotate(glm::translate(glm::mat4(1.0f), {20.0f, 5.0f, 0.0f}),
                                            glm::half_pi<float>(), glm::vec3(0, 1, 0));
    EXPECT_FALSE(geometry.AddMesh(floor.vertices, floor.triangles, transform, NavArea::Walkable).has_value());
    const NavMeshBuildResult result = NavMesh::Build(geometry);
    ASSERT_TRUE(result) << result.Error;
    EXPECT_TRUE(result.Mesh->IsOnMesh({20.0f, 5.0f, 3.0f}));
    EXPECT_FALSE(result.Mesh->IsOnMesh({0.0f, 0.0f, 0.0f}));
}

class ArenaMesh : public testing::Test {
protected:
    std::unique_ptr<NavMesh> m_Mesh = navtest::BuildArena();
};

TEST_F(ArenaMesh, ObstacleCutsAHoleAndIsNotStoodOn) {
    // Columns: point, whether it is on the mesh.
    const struct {
        glm::vec3 point;
        bool onMesh;
    } cases[] = {
        {{8.0f, 0.0f, 8.0f}, true},    // open floor
        {{19.0f, 0.0f, 0.0f}, true},   // near the arena edge, a radius and a bit in
        {{19.6f, 0.0f, 0.0f}, false},  // within a radius of the edge
        {{0.0f, 0.0f, 0.0f}, false},   // under the box
        {{2.2f, 0.0f, 0.0f}, false},   // beside the box, closer than the agent radius
        {{3.2f, 0.0f, 0.0f}, true},    // beside the box, clear of it
        {{0.0f, 2.0f, 0.0f}, false},   // on top of the box: an obstacle is never walkable
        {{8.0f, 3.0f, 8.0f}, false},   // floating above open floor
        {{25.0f, 0.0f, 0.0f}, false},  // outside the arena
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_Mesh->IsOnMesh(c.point), c.onMesh)
            << "(" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
    }
}

TEST_F(ArenaMesh, PathGoesAroundTheObstacleWithoutCrossingIt) {
    const glm::vec3 from(-10.0f, 0.0f, 0.0f);
    const glm::vec3 to(10.0f, 0.0f, 0.0f);
    const engine::NavPath path = m_Mesh->FindPath(from, to);
    ASSERT_GE(path.Points.size(), 3u) << "a straight line would cross the box";
    EXPECT_FALSE(path.Partial);
    EXPECT_LT(navtest::HorizontalDistance(path.Points.front(), from), 0.01f);
    EXPECT_LT(navtest::HorizontalDistance(path.Points.back(), to), 0.01f);
    EXPECT_NEAR(path.Points.back().y, 0.0f, navtest::HeightTolerance);
    for (std::size_t i = 1; i < path.Points.size(); ++i) {
        EXPECT_GT(navtest::SegmentDistanceToBox(path.Points[i - 1], path.Points[i]), 0.2f) << "segment " << i;
    }
    // Around the box, but not the long way round the arena.
    const float length = PathLength(path.Points);
    EXPECT_GT(length, 20.0f);
    EXPECT_LT(length, 24.0f);
}

TEST_F(ArenaMesh, PathToAPointOffTheMeshIsEmpty) {
    EXPECT_TRUE(m_Mesh->FindPath({-10.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}).Points.empty());
    EXPECT_TRUE(m_Mesh->FindPath({-100.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}).Points.empty());
}

TEST(NavMeshQueries, PathToAnotherIslandIsPartialAndStopsAtTheNearestEdge) {
    NavMeshGeometry geometry;
    geometry.AddBox({-6.0f, -0.1f, 0.0f}, {4.0f, 0.1f, 4.0f}, NavArea::Walkable);
    geometry.AddBox({6.0f, -0.1f, 0.0f}, {4.0f, 0.1f, 4.0f}, NavArea::Walkable);
    const NavMeshBuildResult result = NavMesh::Build(geometry);
    ASSERT_TRUE(result) << result.Error;
    const engine::NavPath path = result.Mesh->FindPath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f});
    ASSERT_FALSE(path.Points.empty());
    EXPECT_TRUE(path.Partial);
    EXPECT_NEAR(path.Points.back().x, -2.5f, 0.3f);
}

TEST_F(ArenaMesh, SamplePositionHonoursItsReach) {
    // From the middle of the box the nearest floor is the rim, 2.5 away.
    EXPECT_FALSE(m_Mesh->SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f).has_value());
    const auto rim = m_Mesh->SamplePosition({0.0f, 0.0f, 0.0f}, 3.0f);
    ASSERT_TRUE(rim.has_value());
    EXPECT_NEAR(navtest::DistanceToBox(*rim), 0.5f, 0.25f);
    EXPECT_LE(glm::distance(*rim, glm::vec3(0.0f)), 3.0f);
    EXPECT_FALSE(m_Mesh->SamplePosition({8.0f, 0.0f, 8.0f}, -1.0f).has_value());

    const auto nearest = m_Mesh->FindNearestPoint({8.0f, 1.0f, 8.0f}, {1.0f, 2.0f, 1.0f});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_NEAR(nearest->y, 0.0f, navtest::HeightTolerance);
    EXPECT_FALSE(m_Mesh->FindNearestPoint({8.0f, 10.0f, 8.0f}, {1.0f, 2.0f, 1.0f}).has_value());
}

TEST_F(ArenaMesh, RaycastStopsAtTheObstacleRimOnly) {
    const engine::NavMeshRaycastHit blocked = m_Mesh->Raycast({-10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(blocked.Blocked);
    EXPECT_NEAR(blocked.Position.x, -2.5f, 0.3f);
    EXPECT_NEAR(blocked.Distance, 7.5f, 0.3f);
    EXPECT_LT(blocked.Normal.x, -0.9f);

    const engine::NavMeshRaycastHit clear = m_Mesh->Raycast({-10.0f, 0.0f, 8.0f}, {10.0f, 0.0f, 8.0f});
    EXPECT_FALSE(clear.Blocked);
    EXPECT_LT(navtest::HorizontalDistance(clear.Position, {10.0f, 0.0f, 8.0f}), 0.01f);
    EXPECT_NEAR(clear.Position.y, 0.0f, navtest::HeightTolerance);
    EXPECT_NEAR(clear.Distance, 20.0f, 0.05f);

    const engine::NavMeshRaycastHit offMesh = m_Mesh->Raycast({100.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(offMesh.Blocked);
    EXPECT_EQ(offMesh.Distance, 0.0f);
}
