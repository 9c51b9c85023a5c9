#pragma once

namespace engine {

/// What the renderer did in its last RenderFrame, for tests, benchmarks and an on-screen counter.
struct FrameStats {
    int drawCalls = 0;      ///< every glDraw* issued: sky, meshes, shadows, particle systems
    int meshesDrawn = 0;    ///< mesh renderers that passed the mask and frustum tests
    int meshesCulled = 0;   ///< in the camera's mask but outside its view
    int meshTriangles = 0;  ///< triangles of the meshes drawn, every instance counted
    int shadowsDrawn = 0;
    int particlesDrawn = 0;
};

}  // namespace engine
