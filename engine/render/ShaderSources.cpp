/*
 * Holds the GLSL text of the mesh, sky, shadow, particle and sprite programs as constant strings,
 * a vertex and a fragment stage for each. The stages of a pair are tied by their v_ variables,
 * whose names and types must match or the program won't link, and the layout locations fix which
 * vertex attribute slots the caller fills. The mesh, shadow and particle programs share one fog
 * convention, a vec3 of start, end and an on switch, measured as distance from the eye. The sky
 * and sprite programs take no fog.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shader_sources {

// The mesh stages come without their "#version" line: the renderer compiles them with TEXTURED
// and TWO_SIDED defined or not, so that each program reads and interpolates only what it needs
// (a software rasteriser sets up every interpolated value of every triangle).
const char* const MeshVertexBody = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Uv;
// Per instance: many copies of a mesh go in one draw.
layout(location = 4) in mat4 a_Model;
layout(location = 8) in mat3 a_NormalMatrix;
layout(location = 11) in vec4 a_Tint;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform int u_Lit;
uniform vec3 u_ToLight;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 v_Front;
#ifdef TWO_SIDED
out vec4 v_Back;
#endif
#ifdef TEXTURED
out vec2 v_Uv;
#endif
out vec3 v_Eye;
void main() {
    vec4 eye = u_View * (a_Model * vec4(a_Position, 1.0));
    // Lit here rather than per pixel: the meshes are flat-shaded, so the light is the same all over a
    // face, and filling pixels is what a software rasteriser (and a phone) pays for. A face seen
    // from behind (double-sided materials) is lit as if turned towards the camera.
    vec4 color = a_Tint * a_Color;
    v_Front = color;
#ifdef TWO_SIDED
    v_Back = color;
#endif
    if (u_Lit != 0) {
        vec3 normal = normalize(a_NormalMatrix * a_Normal);
        float facing = dot(normal, u_ToLight);
        v_Front.rgb *= u_Ambient + u_LightColor * max(facing, 0.0);
#ifdef TWO_SIDED
        v_Back.rgb *= u_Ambient + u_LightColor * max(-facing, 0.0);
#endif
    }
#ifdef TEXTURED
    // Mesh uvs start at the bottom of the picture; textures are stored top row first.
    v_Uv = vec2(a_Uv.x, 1.0 - a_Uv.y);
#endif
    // The distance itself would not interpolate linearly across a large face (the ground), the eye
    // position does.
    v_Eye = eye.xyz;
    gl_Position = u_Projection * eye;
}
)";

// Picks the lit colour for the side facing the camera, applies the texture, then fog, so that fog
// covers the finished surface colour. With fog from 10 to 50, a point 30 away gives (50 - 30) / 40
// = 0.5, half surface and half fog colour; alpha is left alone. The 1e-4 floor avoids dividing by
// zero when start and end are equal. TEXTURED and TWO_SIDED must be defined the same way as in the
// vertex stage, since they decide which inputs exist.
const char* const MeshFragmentBody = R"(
precision highp float;
in vec4 v_Front;
#ifdef TWO_SIDED
in vec4 v_Back;
#endif
#ifdef TEXTURED
in vec2 v_Uv;
uniform sampler2D u_Texture;
#endif
in vec3 v_Eye;
uniform vec3 u_Fog;  // start, end, on
uniform vec3 u_FogColor;
out vec4 o_Color;
void main() {
#ifdef TWO_SIDED
    vec4 color = gl_FrontFacing ? v_Front : v_Back;
#else
    vec4 color = v_Front;
#endif
#ifdef TEXTURED
    color *= texture(u_Texture, v_Uv);
#endif
    if (u_Fog.z > 0.5) {
        float visible = clamp((u_Fog.y - length(v_Eye)) / max(u_Fog.y - u_Fog.x, 1e-4), 0.0, 1.0);
        color.rgb = mix(u_FogColor, color.rgb, visible);
    }
    o_Color = color;
}
)";

// Needs no vertex buffer: ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), a
// triangle that contains the whole -1..1 square. Depth comes out as 1, the far plane, so the depth
// test in force must let that value through for the sky to show.
const char* const SkyVertex = R"(#version 300 es
uniform mat4 u_InverseViewProjection;
out vec3 v_Direction;
void main() {
    // One triangle that covers the screen; each corner's direction is found by unprojecting it.
    vec2 corner = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vec4 farPoint = u_InverseViewProjection * vec4(corner, 1.0, 1.0);
    vec4 nearPoint = u_InverseViewProjection * vec4(corner, -1.0, 1.0);
    v_Direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The direction is normalised per pixel because interpolation doesn't keep its length. Above the
// horizon the 0.6 power moves quickly towards the top colour: up = 0.5 is already about 66% of the
// way. Below it the ground colour is reached in full at up = -1/6. The branch also keeps pow away
// from negative bases, for which its result is undefined.
const char* const SkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_Direction;
uniform vec3 u_Top;
uniform vec3 u_Horizon;
uniform vec3 u_Ground;
out vec4 o_Color;
void main() {
    float up = normalize(v_Direction).y;
    vec3 color = up >= 0.0 ? mix(u_Horizon, u_Top, pow(up, 0.6))
                           : mix(u_Horizon, u_Ground, clamp(-up * 6.0, 0.0, 1.0));
    o_Color = vec4(color, 1.0);
}
)";

// Lays the quad flat at the ground height: a disc of (10, 0, 5, 2) with corner (1, -1) lands at
// (12, 0, 3). Corners are expected in -1..1, because the fragment stage fades the disc out at
// length 1.
const char* const ShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in vec4 a_Disc;  // per shadow: centre x, ground y, centre z, radius
layout(location = 2) in float a_Opacity;
uniform mat4 u_ViewProjection;
uniform mat4 u_View;
out vec2 v_Corner;
out vec3 v_Eye;
out float v_Opacity;
void main() {
    vec3 world = vec3(a_Disc.x + a_Corner.x * a_Disc.w, a_Disc.y, a_Disc.z + a_Corner.y * a_Disc.w);
    v_Corner = a_Corner;
    v_Opacity = a_Opacity;
    v_Eye = (u_View * vec4(world, 1.0)).xyz;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";

// Full opacity up to 0.35 of the radius, half at 0.675 and none from 1 outwards, which hides the
// quad's corners. Fog lowers alpha instead of mixing in the fog colour, so a distant shadow
// vanishes rather than darkening ground that is already fogged. The result relies on alpha
// blending.
const char* const ShadowFragment = R"(#version 300 es
precision highp float;
in vec2 v_Corner;
in vec3 v_Eye;
in float v_Opacity;
uniform vec3 u_Fog;
out vec4 o_Color;
void main() {
    float r = length(v_Corner);
    float alpha = v_Opacity * (1.0 - smoothstep(0.35, 1.0, r));
    if (u_Fog.z > 0.5) {
        alpha *= clamp((u_Fog.y - length(v_Eye)) / max(u_Fog.y - u_Fog.x, 1e-4), 0.0, 1.0);
    }
    o_Color = vec4(0.0, 0.0, 0.0, alpha);
}
)";

// Corners are expected in -0.5..0.5, which makes a_Size the full edge length and gives uvs of
// 0..1. As the offset comes after u_Model, scaling that matrix moves the centres apart without
// enlarging the quads.
const char* const ParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_Center;
layout(location = 1) in vec2 a_Corner;
layout(location = 2) in float a_Size;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
out vec2 v_Uv;
out vec4 v_Color;
out float v_Distance;
void main() {
    // Billboard in eye space: the corner offset is added after the view transform.
    vec4 eye = u_View * (u_Model * vec4(a_Center, 1.0));
    eye.xy += a_Corner * a_Size;
    v_Uv = a_Corner + 0.5;
    v_Color = a_Color;
    v_Distance = length(eye.xyz);
    gl_Position = u_Projection * eye;
}
)";

// The soft dot needs no texture: alpha is full within 0.2 of the half-width, half at 0.6 and zero
// at the edge. Otherwise the texture is sampled with v flipped, since v_Uv grows upwards while
// pictures are stored top row first. Fog fades alpha, leaving the colour as it is.
const char* const ParticleFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
in vec4 v_Color;
in float v_Distance;
uniform sampler2D u_Texture;
uniform int u_SoftDot;
uniform vec3 u_Fog;
out vec4 o_Color;
void main() {
    vec4 color = v_Color;
    if (u_SoftDot != 0) {
        float r = length(v_Uv - 0.5) * 2.0;
        color.a *= 1.0 - smoothstep(0.2, 1.0, r);
    } else {
        color *= texture(u_Texture, vec2(v_Uv.x, 1.0 - v_Uv.y));
    }
    if (u_Fog.z > 0.5) {
        color.a *= clamp((u_Fog.y - v_Distance) / max(u_Fog.y - u_Fog.x, 1e-4), 0.0, 1.0);
    }
    o_Color = color;
}
)";

// On an 800 x 600 target, pixel (400, 150) becomes (0, 0.5) and pixel (0, 0) becomes (-1, 1), the
// top-left corner. Uvs pass through unflipped, so v = 0 is the picture's top row.
const char* const SpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_Target;  // picture size in pixels
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    // Pixels from the top-left, y down, to clip space.
    gl_Position = vec4(a_Position.x / u_Target.x * 2.0 - 1.0, 1.0 - a_Position.y / u_Target.y * 2.0, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texture, alpha included, so opaque white draws the picture
// unchanged.
const char* const SpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    o_Color = v_Color * texture(u_Texture, v_Uv);
}
)";

}  // namespace engine::shader_sources
