#pragma once

// GLSL ES 3.00 sources of the renderer's programs, compiled once when the renderer starts.
namespace engine::shader_sources {

/// Meshes, instanced: lit (one directional light plus ambient) or unlit, linear fog. Both stages
/// come without their "#version" line: put that first, then "#define TEXTURED" for materials with a
/// texture and "#define TWO_SIDED" for double-sided ones.
extern const char* const MeshVertexBody;
extern const char* const MeshFragmentBody;

/// The sky gradient, on a triangle that covers the screen.
extern const char* const SkyVertex;
extern const char* const SkyFragment;

/// Blob shadows, instanced: a soft dark disc on a ground quad.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;

/// Particles: camera-facing quads.
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;

/// 2D quads in screen pixels.
extern const char* const SpriteVertex;
extern const char* const SpriteFragment;

}  // namespace engine::shader_sources
