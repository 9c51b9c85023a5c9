/*
 * Bakes world-space triangles into a single Detour tile and answers nearest-point, ray, path and
 * on-mesh questions about it. Both Build overloads end in the one taking NavMeshGeometry, which
 * checks its input, then runs the Recast stages in a fixed order, later ones reading what earlier
 * ones produced. A NavMesh is handed out only once its mesh and query are both open. Queries first
 * snap their input to a polygon with findNearestPoly and treat reference 0 as a miss. They share
 * m_Query, whose node pool findPath rewrites, so two threads must not run FindPath on one NavMesh
 * at once.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshGeometry.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <glm/geometric.hpp>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {

// Floats and Build pass the address of one vertex and let the library read on from there: 10
// vertices are read as 30 consecutive floats. Padding in vec3 would shift every coordinate after
// the first vertex.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "vertices are handed to Recast as packed floats");

// Size of the node pool a path search works in. A search that uses it up ends at the best node
// found so far, which FindPath reports as a partial path.
constexpr int MaxQueryNodes = 2048;
// Longest polygon corridor FindPath can hold. A longer one is cut off at its far end, so its last
// polygon is not the goal's and the path counts as partial.
constexpr int MaxPathPolygons = 256;
constexpr int MaxPathPoints = 256;
// Recast stores polygon vertices as 16-bit cell coordinates, so one tile cannot be wider than this.
constexpr int MaxGridCells = 0xfffe;
constexpr unsigned short WalkFlag = 1;

// Collects Recast's error messages so that a failed stage can say why.
class BuildContext : public rcContext {
public:
    // The base class forwards messages to doLog only while logging is enabled, so it must be given
    // true. Timers are off because nothing here reads them.
    BuildContext() : rcContext(true) { enableTimer(false); }
    const std::string& GetErrors() const { return m_Errors; }

protected:
    // Keeps errors only and joins several with "; ", in the order they were logged, so one bake
    // stage can report more than one cause.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR) {
            return;
        }
        if (!m_Errors.empty()) {
            m_Errors += "; ";
        }
        m_Errors.append(message, static_cast<std::size_t>(length));
    }

private:
    std::string m_Errors;
};

using HeightfieldPtr = std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)>;
using CompactHeightfieldPtr = std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)>;
using ContourSetPtr = std::unique_ptr<rcContourSet, decltype(&rcFreeContourSet)>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, decltype(&rcFreePolyMesh)>;
using PolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, decltype(&rcFreePolyMeshDetail)>;

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The pointer aims into the argument itself, so it is valid only as long as that vector lives.
const float* Floats(const glm::vec3& v) {
    return &v.x;
}

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Leaves out height: from (0, 5, 0) to (3, 9, 4) the result is 5.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// Returns the message for the first rule broken, or an empty string when all hold. It must run
// before Build derives its cell counts, since those divide by CellSize and CellHeight.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    struct Rule {
        const char* field;
        float value;
        bool ok;
        const char* requirement;
    };
    const Rule rules[] = {
        {"AgentRadius", s.AgentRadius, s.AgentRadius >= 0.0f, "must be 0 or more"},
        {"AgentHeight", s.AgentHeight, s.AgentHeight > 0.0f, "must be above 0"},
        {"AgentMaxClimb", s.AgentMaxClimb, s.AgentMaxClimb >= 0.0f, "must be 0 or more"},
        {"AgentMaxSlope", s.AgentMaxSlope, s.AgentMaxSlope >= 0.0f && s.AgentMaxSlope < 90.0f,
         "must be from 0 up to below 90 degrees"},
        {"CellSize", s.CellSize, s.CellSize > 0.0f, "must be above 0"},
        {"CellHeight", s.CellHeight, s.CellHeight > 0.0f, "must be above 0"},
        {"MaxEdgeLength", s.MaxEdgeLength, s.MaxEdgeLength >= 0.0f, "must be 0 or more"},
        {"MaxSimplificationError", s.MaxSimplificationError, s.MaxSimplificationError >= 0.0f,
         "must be 0 or more"},
        {"DetailSampleDistance", s.DetailSampleDistance, s.DetailSampleDistance >= 0.0f, "must be 0 or more"},
        {"DetailSampleMaxError", s.DetailSampleMaxError, s.DetailSampleMaxError >= 0.0f, "must be 0 or more"},
    };
    // The table has to be walked before the checks below it, which divide by cell sizes that are
    // known to be above 0 only from here on. The isfinite test also catches infinity, which passes
    // a plain "0 or more" comparison.
    for (const Rule& rule : rules) {
        // Written so that NaN fails too.
        if (!rule.ok || !std::isfinite(rule.value)) {
            return std::string(rule.field) + " = " + std::to_string(rule.value) + " " + rule.requirement;
        }
    }
    if (s.MinRegionSize < 0 || s.MergeRegionSize < 0) {
        return "MinRegionSize and MergeRegionSize must be 0 or more";
    }
    // Uses the same rounding as walkableHeight in Build. With a CellHeight of 0.1, a height of
    // 0.25 rounds up to 3 cells and passes, while 0.15 gives 2 and is refused.
    if (static_cast<int>(std::ceil(s.AgentHeight / s.CellHeight)) < 3) {
        return "AgentHeight = " + std::to_string(s.AgentHeight) + " must span at least 3 CellHeight";
    }
    if (std::ceil(s.AgentRadius / s.CellSize) >= 255.0f) {
        return "AgentRadius = " + std::to_string(s.AgentRadius) + " is 255 CellSize or more";
    }
    return {};
}

// Guards the raw pointers Build hands to Recast, which reads vertices by index without checking
// them. Finite positions are tested here because NavMeshGeometry does not test them when shapes
// are added.
std::string CheckGeometry(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles) {
    if (vertices.empty() || triangles.empty()) {
        return "geometry is empty: no triangles to bake";
    }
    if (triangles.size() % 3 != 0) {
        return "triangles: " + std::to_string(triangles.size()) + " indices is not a multiple of 3";
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!IsFinite(vertices[i])) {
            return "vertices[" + std::to_string(i) + "] is not a finite position";
        }
    }
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
            return "triangles[" + std::to_string(i) + "]: index " + std::to_string(triangles[i]) +
                   " is out of range for " + std::to_string(vertices.size()) + " vertices";
        }
    }
    return {};
}

// The null mesh is what makes the result convert to false.
NavMeshBuildResult Fail(std::string message) {
    return NavMeshBuildResult{nullptr, std::move(message)};
}

// Appends whatever Recast logged up to this point; when it logged nothing, the stage name alone
// has to explain the failure.
std::string StageError(const char* stage, const BuildContext& context) {
    std::string message = std::string("navigation bake failed while ") + stage;
    if (!context.GetErrors().empty()) {
        message += ": " + context.GetErrors();
    }
    return message;
}

}  // namespace

// Detour objects come from Detour's own allocator, so they must go back through its free functions
// and not through delete.
void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// m_Query is declared after m_Mesh and is therefore destroyed first, while the mesh it points to
// still exists. Keep that member order.
NavMesh::~NavMesh() = default;

NavMeshBuildResult NavMesh::Build(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles,
                                  const NavMeshBuildSettings& settings) {
    NavMeshGeometry geometry;
    // The identity matrix leaves vertices where they are. AddMesh refuses bad indices, but accepts
    // an empty list, which CheckGeometry then turns down in the other overload.
    if (auto error = geometry.AddMesh(vertices, triangles, glm::mat4(1.0f), NavArea::Walkable)) {
        return Fail(std::move(*error));
    }
    return Build(geometry, settings);
}

// Bakes a single tile:
//  1. check settings and geometry;
//  2. rasterise the triangles into a voxel heightfield, walkable by slope unless they are obstacles;
//  3. drop spans that are ledges or too low to stand in;
//  4. compact the open space and erode it by the agent radius, which is what opens holes around obstacles;
//  5. split it into regions, trace their contours, and turn them into polygons and a detail mesh;
//  6. hand the polygons to Detour and open a query on the result.
NavMeshBuildResult NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    const std::vector<glm::vec3>& vertices = geometry.GetVertices();
    const std::vector<int>& triangles = geometry.GetTriangles();
    if (std::string error = CheckSettings(settings); !error.empty()) {
        return Fail(std::move(error));
    }
    if (std::string error = CheckGeometry(vertices, triangles); !error.empty()) {
        return Fail(std::move(error));
    }

    BuildContext context;
    // front() needs at least one vertex, which CheckGeometry has just made sure of.
    const float* vertexData = Floats(vertices.front());
    const int vertexCount = static_cast<int>(vertices.size());
    const int triangleCount = static_cast<int>(triangles.size() / 3);

    rcConfig config{};
    config.cs = settings.CellSize;
    config.ch = settings.CellHeight;
    config.walkableSlopeAngle = settings.AgentMaxSlope;
    // World units become whole cells, rounded to the cautious side: height and radius up, climb
    // down. With the default settings a height of 2.0 gives 20 cells, a climb of 0.4 gives 4, and
    // a radius of 0.5 over cells of 0.2 is 2.5, so 3.
    config.walkableHeight = static_cast<int>(std::ceil(settings.AgentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.AgentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.AgentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(settings.MaxEdgeLength / config.cs);
    config.maxSimplificationError = settings.MaxSimplificationError;
    // The settings give the side of a square, Recast wants its area in cells: 8 becomes 64 and the
    // merge size 20 becomes 400.
    config.minRegionArea = settings.MinRegionSize * settings.MinRegionSize;
    config.mergeRegionArea = settings.MergeRegionSize * settings.MergeRegionSize;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Sample spacing is in cells and is turned into world units here, so 6 cells of 0.2 become
    // 1.2. Below 0.9 it becomes 0, which switches interior height sampling off.
    config.detailSampleDist =
        settings.DetailSampleDistance < 0.9f ? 0.0f : config.cs * settings.DetailSampleDistance;
    config.detailSampleMaxError = config.ch * settings.DetailSampleMaxError;
    rcCalcBounds(vertexData, vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    if (config.width > MaxGridCells || config.height > MaxGridCells) {
        return Fail("geometry spans " + std::to_string(config.width) + " x " + std::to_string(config.height) +
                    " cells, more than one tile holds; raise CellSize");
    }
    // rcCalcGridSize rounds to the nearest cell, so an extent under half a CellSize, such as a
    // lone vertical wall along an axis, ends up as 0 cells.
    if (config.width < 1 || config.height < 1) {
        return Fail("geometry has no horizontal extent: nothing to walk on");
    }

    // Starts out as all null because rcMarkWalkableTriangles only writes the entries that pass the
    // slope test and leaves the rest untouched.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertexData, vertexCount, triangles.data(),
                            triangleCount, areas.data());
    const std::vector<NavArea>& triangleAreas = geometry.GetAreas();
    bool anyWalkable = false;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        // Has to follow the slope test, which marks the flat top of an obstacle as walkable. The
        // triangle is still rasterised below, so it keeps taking up space above the floor. Areas
        // and triangles share one index, since AddTriangle stores one area per triangle.
        if (triangleAreas[i] == NavArea::Obstacle) {
            areas[i] = RC_NULL_AREA;
        }
        anyWalkable = anyWalkable || areas[i] != RC_NULL_AREA;
    }
    if (!anyWalkable) {
        return Fail("no walkable surface: every triangle is an obstacle or steeper than AgentMaxSlope");
    }

    HeightfieldPtr heightfield(rcAllocHeightfield(), &rcFreeHeightField);
    if (!heightfield || !rcCreateHeightfield(&context, *heightfield, config.width, config.height, config.bmin,
                                             config.bmax, config.cs, config.ch)) {
        return Fail(StageError("creating the heightfield", context));
    }
    if (!rcRasterizeTriangles(&context, vertexData, vertexCount, triangles.data(), areas.data(),
                              triangleCount, *heightfield, config.walkableClimb)) {
        return Fail(StageError("rasterising triangles", context));
    }
    // Goes first of the three filters because it can make spans walkable again, which would undo
    // what the other two removed. It restores a null span whose top is at most walkableClimb above
    // a walkable one, and that includes spans of low obstacles: with the defaults, anything up to
    // 4 cells high can be stepped onto.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *heightfield);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *heightfield);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *heightfield);

    CompactHeightfieldPtr compact(rcAllocCompactHeightfield(), &rcFreeCompactHeightfield);
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb,
                                               *heightfield, *compact)) {
        return Fail(StageError("compacting the heightfield", context));
    }
    // The compact field holds its own copy of the open space, so the voxel spans can be released
    // before later stages allocate more.
    heightfield.reset();
    if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
        return Fail(StageError("eroding by AgentRadius", context));
    }
    // Must come after the erosion, so that distances are measured from the shrunken border, and
    // before rcBuildRegions, which grows its regions from these distances. The border size of 0
    // passed there suits a lone tile with no neighbours to join.
    if (!rcBuildDistanceField(&context, *compact)) {
        return Fail(StageError("building the distance field", context));
    }
    if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return Fail(StageError("building regions", context));
    }

    ContourSetPtr contours(rcAllocContourSet(), &rcFreeContourSet);
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return Fail(StageError("tracing contours", context));
    }
    PolyMeshPtr polyMesh(rcAllocPolyMesh(), &rcFreePolyMesh);
    if (!polyMesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polyMesh)) {
        return Fail(StageError("building polygons", context));
    }
    // Recast does not treat an empty result as an error. A corridor 0.8 wide, for example,
    // vanishes when 0.5 is taken off both sides.
    if (polyMesh->npolys == 0) {
        return Fail(
            "no walkable area is left once walls are kept AgentRadius away; check the floor is larger "
            "than the agent and not covered by obstacles");
    }
    // Detour refuses a tile with this many vertices, as its polygons index them with 16 bits.
    // Testing here allows a message that names the settings to change.
    if (polyMesh->nverts >= 0xffff) {
        return Fail("the mesh has " + std::to_string(polyMesh->nverts) +
                    " vertices, more than one tile holds; raise CellSize or MaxSimplificationError");
    }
    PolyMeshDetailPtr detailMesh(rcAllocPolyMeshDetail(), &rcFreePolyMeshDetail);
    if (!detailMesh || !rcBuildPolyMeshDetail(&context, *polyMesh, *compact, config.detailSampleDist,
                                              config.detailSampleMaxError, *detailMesh)) {
        return Fail(StageError("building the detail mesh", context));
    }
    // The compact field had to last until now because the detail mesh samples floor heights from
    // it.
    compact.reset();
    contours.reset();

    // Must be done before packing, which copies the flags into the tile. A polygon left at 0 would
    // exist in the mesh but be skipped by every query here.
    for (int i = 0; i < polyMesh->npolys; ++i) {
        // Detour's default filter only passes polygons with some flag set.
        polyMesh->flags[i] = polyMesh->areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = polyMesh->verts;
    params.vertCount = polyMesh->nverts;
    params.polys = polyMesh->polys;
    params.polyAreas = polyMesh->areas;
    params.polyFlags = polyMesh->flags;
    params.polyCount = polyMesh->npolys;
    params.nvp = polyMesh->nvp;
    params.detailMeshes = detailMesh->meshes;
    params.detailVerts = detailMesh->verts;
    params.detailVertsCount = detailMesh->nverts;
    params.detailTris = detailMesh->tris;
    params.detailTriCount = detailMesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in config.
    params.walkableHeight = settings.AgentHeight;
    params.walkableRadius = settings.AgentRadius;
    params.walkableClimb = settings.AgentMaxClimb;
    std::memcpy(params.bmin, polyMesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polyMesh->bmax, sizeof(params.bmax));
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    // dtCreateNavMeshData copies everything into one buffer of its own, so the Recast meshes may
    // be freed afterwards. Until init succeeds, that buffer belongs to this function and each
    // failing path must release it.
    unsigned char* tileData = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
        return Fail("navigation bake failed while packing the Detour tile");
    }
    // Uses new directly because the constructor is private and std::make_unique could not reach
    // it.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_Mesh.reset(dtAllocNavMesh());
    if (!mesh->m_Mesh) {
        dtFree(tileData);
        return Fail("navigation bake failed: out of memory for the Detour mesh");
    }
    // On success the mesh owns the tile data and frees it with itself.
    if (dtStatusFailed(mesh->m_Mesh->init(tileData, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tileData);
        return Fail("navigation bake failed while opening the Detour mesh");
    }
    mesh->m_Query.reset(dtAllocNavMeshQuery());
    if (!mesh->m_Query || dtStatusFailed(mesh->m_Query->init(mesh->m_Mesh.get(), MaxQueryNodes))) {
        return Fail("navigation bake failed while opening a query on the mesh");
    }
    // Queries read QueryHalfExtents and the cell sizes from this copy, so they keep matching the
    // bake even if the caller's settings change later.
    mesh->m_Settings = settings;
    mesh->m_PolygonCount = polyMesh->npolys;
    return NavMeshBuildResult{std::move(mesh), {}};
}

std::optional<glm::vec3> NavMesh::FindNearestPoint(const glm::vec3& position,
                                                   const glm::vec3& halfExtents) const {
    if (!IsFinite(position) || !IsFinite(halfExtents)) {
        return std::nullopt;
    }
    const dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon in the box still counts as success for Detour, so the reference has to be
    // tested as well; nearest holds nothing usable in that case.
    if (dtStatusFailed(
            m_Query->findNearestPoly(Floats(position), Floats(halfExtents), &filter, &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    return ToVec(nearest);
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& position, float maxDistance) const {
    // The negated comparison turns away NaN along with negative distances. Infinity gets past it,
    // but FindNearestPoint then rejects the box as not finite.
    if (!(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const std::optional<glm::vec3> nearest = FindNearestPoint(position, glm::vec3(maxDistance));
    // The search box is a cube and reaches farther at its corners than maxDistance. With a
    // distance of 1, a point offset by (0.9, 0, 0.9) lies inside the box but is about 1.27 away,
    // so it is dropped.
    if (!nearest || glm::distance(*nearest, position) > maxDistance) {
        return std::nullopt;
    }
    return nearest;
}

NavMeshRaycastHit NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to) const {
    NavMeshRaycastHit result;
    result.Position = from;
    const dtQueryFilter filter;
    dtPolyRef startRef = 0;
    float start[3];
    // When the start cannot be placed on the mesh, the result is blocked at the unsnapped `from`,
    // with zero normal and distance. A failure of the ray itself further down reports the snapped
    // start instead.
    if (!IsFinite(from) || !IsFinite(to) ||
        dtStatusFailed(m_Query->findNearestPoly(Floats(from), Floats(m_Settings.QueryHalfExtents), &filter,
                                                &startRef, start)) ||
        startRef == 0) {
        result.Blocked = true;
        return result;
    }
    const glm::vec3 startPoint = ToVec(start);
    result.Position = startPoint;

    dtPolyRef visited[MaxPathPolygons];
    dtRaycastHit hit{};
    hit.path = visited;
    hit.maxPath = MaxPathPolygons;
    if (dtStatusFailed(m_Query->raycast(startRef, start, Floats(to), &filter, 0, &hit)) ||
        hit.pathCount == 0) {
        result.Blocked = true;
        return result;
    }
    // Detour sets t to FLT_MAX when the ray reaches its end; otherwise t is the fraction of the
    // way covered. From x = 0 toward x = 10, a t of 0.4 stops at x = 4.
    const bool blocked = hit.t != FLT_MAX;
    glm::vec3 stop = blocked ? startPoint + (to - startPoint) * hit.t : to;
    // The ray is walked in the horizontal plane; give the stop the height of the surface it reached.
    float surface[3];
    // Only the height is taken over, so x and z stay exactly on the line. If the lookup fails, the
    // height interpolated between the two ends remains.
    if (dtStatusSucceed(
            m_Query->closestPointOnPoly(visited[hit.pathCount - 1], Floats(stop), surface, nullptr))) {
        stop.y = surface[1];
    }
    result.Blocked = blocked;
    result.Position = stop;
    result.Normal = blocked ? ToVec(hit.hitNormal) : glm::vec3(0.0f);
    result.Distance = HorizontalDistance(startPoint, stop);
    return result;
}

NavPath NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    if (!IsFinite(from) || !IsFinite(to)) {
        return path;
    }
    const dtQueryFilter filter;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float start[3];
    float end[3];
    const float* extents = Floats(m_Settings.QueryHalfExtents);
    // Both ends must land on a polygon; otherwise the path comes back empty with Partial still
    // false, which tells "no path" apart from "path to a closer point".
    if (dtStatusFailed(m_Query->findNearestPoly(Floats(from), extents, &filter, &startRef, start)) ||
        startRef == 0 ||
        dtStatusFailed(m_Query->findNearestPoly(Floats(to), extents, &filter, &endRef, end)) || endRef == 0) {
        return path;
    }
    dtPolyRef polygons[MaxPathPolygons];
    int polygonCount = 0;
    const dtStatus status =
        m_Query->findPath(startRef, endRef, start, end, &filter, polygons, &polygonCount, MaxPathPolygons);
    if (dtStatusFailed(status) || polygonCount == 0) {
        return path;
    }
    // The flag covers goals the search could not reach. Comparing the last polygon also covers a
    // corridor cut short by the buffer, for which Detour does not set that flag.
    path.Partial = (status & DT_PARTIAL_RESULT) != 0 || polygons[polygonCount - 1] != endRef;
    if (path.Partial) {
        // The goal lies beyond the corridor; aim at the corridor's closest point to it instead.
        float closest[3];
        if (dtStatusSucceed(m_Query->closestPointOnPoly(polygons[polygonCount - 1], end, closest, nullptr))) {
            std::memcpy(end, closest, sizeof(end));
        }
    }
    float points[MaxPathPoints * 3];
    int pointCount = 0;
    // Pulls the polygon corridor tight into corner points. The two null arguments decline the
    // per-corner flags and polygon references.
    if (dtStatusFailed(m_Query->findStraightPath(start, end, polygons, polygonCount, points, nullptr, nullptr,
                                                 &pointCount, MaxPathPoints))) {
        // A fresh path is returned so that a Partial flag set above does not leak out with no
        // points.
        return NavPath{};
    }
    path.Points.reserve(static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i) {
        path.Points.push_back(ToVec(points + 3 * i));
    }
    return path;
}

bool NavMesh::IsOnMesh(const glm::vec3& position, float maxVerticalDistance) const {
    if (!IsFinite(position) || !(maxVerticalDistance >= 0.0f)) {
        return false;
    }
    const dtQueryFilter filter;
    // The box is slightly taller than the tolerance, and the exact limit is applied at the end.
    // With the default 0.5 and a CellHeight of 0.1 it reaches 0.6 up and down, so a point 0.55
    // above the floor is found and then refused.
    const glm::vec3 extents(m_Settings.CellSize, maxVerticalDistance + m_Settings.CellHeight,
                            m_Settings.CellSize);
    dtPolyRef ref = 0;
    float nearest[3];
    bool overPolygon = false;
    if (dtStatusFailed(m_Query->findNearestPoly(Floats(position), Floats(extents), &filter, &ref, nearest,
                                                &overPolygon)) ||
        ref == 0) {
        return false;
    }
    // A point on a polygon's very edge (where agents walk along walls) may be reported as just outside it.
    const bool over = overPolygon || HorizontalDistance(position, ToVec(nearest)) <= 1e-3f;
    return over && std::abs(nearest[1] - position.y) <= maxVerticalDistance;
}

}  // namespace engine
