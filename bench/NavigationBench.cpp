#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// The 40 x 40 arena with a 4 x 4 box in the middle.
std::unique_ptr<engine::NavMesh> BuildArena() {
    engine::NavMeshGeometry geometry;
    geometry.AddBox({0.0f, -0.1f, 0.0f}, {20.0f, 0.1f, 20.0f}, engine::NavArea::Walkable);
    geometry.AddBox({0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 2.0f}, engine::NavArea::Obstacle);
    return std::move(engine::NavMesh::Build(geometry).Mesh);
}

// One crowd step with N agents spread over the arena, each walking to the mirror of its start and back,
// so that they keep crossing paths around the box. Re-sending destinations every few seconds is part of
// the cost measured, as it is in the game.
void CrowdUpdate(benchmark::State& state) {
    const std::unique_ptr<engine::NavMesh> mesh = BuildArena();
    if (!mesh) {
        state.SkipWithError("arena did not bake");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    engine::NavCrowd crowd(*mesh, count);
    std::vector<engine::NavAgentId> agents;
    std::vector<glm::vec3> starts;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    const float spacing = 34.0f / static_cast<float>(side);
    for (int i = 0; i < count; ++i) {
        const glm::vec3 start(-17.0f + spacing * (0.5f + static_cast<float>(i % side)), 0.0f,
                              -17.0f + spacing * (0.5f + static_cast<float>(i / side)));
        starts.push_back(start);
        agents.push_back(crowd.AddAgent({}, start));
        crowd.SetDestination(agents.back(), -start);
    }
    constexpr float Step = 1.0f / 60.0f;
    constexpr int LegSteps = 600;
    int step = 0;
    bool outbound = true;
    for (auto _ : state) {
        crowd.Update(Step);
        if (++step == LegSteps) {
            step = 0;
            outbound = !outbound;
            for (int i = 0; i < count; ++i) {
                crowd.SetDestination(agents[i], outbound ? -starts[i] : starts[i]);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(CrowdUpdate)->Arg(5)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
