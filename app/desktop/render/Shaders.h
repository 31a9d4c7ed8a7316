#pragma once

// The renderer's shaders. Desktop GL 3.3 core runs them; they keep to what GLSL ES 3.00 also
// accepts, so the phone build can take them with only the version line changed.

namespace desktop::shaders {

// Meshes: Lambert and a little specular from the sun and the local lights, over a hemisphere
// ambient, plus the material's glow. The material's colour is multiplied by the vertex colour
// (white for meshes without one).
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec4 v_color;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_worldPosition = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
precision highp float;
const int kMaxLights = 8;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_eye;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColor;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform int u_lightCount;
uniform vec3 u_lightPosition[kMaxLights];
uniform vec3 u_lightDirection[kMaxLights];
uniform vec3 u_lightColor[kMaxLights];
// Range, cosine of the outer half angle, cosine of the inner one.
uniform vec3 u_lightShape[kMaxLights];
in vec3 v_worldPosition;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;

vec3 Shade(vec3 normal, vec3 toLight, vec3 toEye, vec3 color) {
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(normal, normalize(toLight + toEye)), 0.0), 32.0) : 0.0;
    return color * (diffuse + 0.15 * specular);
}

void main() {
    float normalLength = length(v_normal);
    vec3 normal = normalLength > 1e-5 ? v_normal / normalLength : vec3(0.0, 1.0, 0.0);
    vec3 toEye = normalize(u_eye - v_worldPosition);
    vec3 light = mix(u_groundAmbient, u_skyAmbient, 0.5 + 0.5 * normal.y);
    light += Shade(normal, -u_sunDirection, toEye, u_sunColor);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 offset = u_lightPosition[i] - v_worldPosition;
        float distance = length(offset);
        vec3 toLight = offset / max(distance, 1e-4);
        float reach = clamp(1.0 - distance / u_lightShape[i].x, 0.0, 1.0);
        float strength = reach * reach;
        if (u_lightShape[i].y > -1.0) {
            float along = dot(-toLight, u_lightDirection[i]);
            strength *= smoothstep(u_lightShape[i].y, u_lightShape[i].z, along);
        }
        light += strength * Shade(normal, toLight, toEye, u_lightColor[i]);
    }
    vec4 base = u_color * v_color;
    o_color = vec4(base.rgb * light + u_emission, base.a);
}
)";

// Lines, particles, shadow blobs and light cones: vertex colours, faded towards a quad's rim.
inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_radial;
layout(location = 3) in float a_edge;
uniform mat4 u_viewProjection;
out vec4 v_color;
out vec2 v_radial;
out float v_edge;
void main() {
    v_color = a_color;
    v_radial = a_radial;
    v_edge = a_edge;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kEffectFragment = R"(#version 330 core
precision mediump float;
in vec4 v_color;
in vec2 v_radial;
in float v_edge;
out vec4 o_color;
void main() {
    float rim = length(v_radial);
    float fade = 1.0;
    if (rim >= 1.0) {
        fade = 0.0;
    } else if (v_edge < 1.0) {
        fade = 1.0 - smoothstep(v_edge, 1.0, rim);
    }
    o_color = vec4(v_color.rgb, v_color.a * fade);
}
)";

}  // namespace desktop::shaders
