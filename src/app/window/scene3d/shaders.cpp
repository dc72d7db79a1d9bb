/*
 * GLSL sources for the scene, its particles and the guide lines. Stages are linked by the names of
 * their outputs and inputs, so a varying renamed in one must be renamed in its partner. The
 * particle fragment stage reads vWorld, vColor and vUnit, a subset of what the scene's vertex
 * stage writes. Attribute locations are fixed here, and the vertex layouts set up for drawing must
 * agree with them.
 */
#include "app/window/scene3d/shaders.h"

namespace app {

// Normals go through the inverse transpose, which keeps them perpendicular under uneven scaling; a
// matrix flattened on an axis has no inverse, so the raw normal is used there. The lengths of the
// matrix columns recover the scale, and vLocal is the position in scaled units: on a shape 40
// long, z = 0.5 becomes 20. Patterns measured in vLocal therefore keep their size when a shape is
// stretched.
const char* const kSceneVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iExtra;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
out vec3 vLocal;
out vec3 vUnit;
flat out vec4 vExtra;
flat out vec3 vSize;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 linear = mat3(model);
    vNormal = abs(determinant(linear)) > 1e-12 ? transpose(inverse(linear)) * aNormal : aNormal;
    vColor = mix(iColor.rgb, aPaint.rgb, aPaint.a);
    vec3 size = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    vLocal = aPosition * size;
    vSize = size;
    vUnit = aPosition;
    vExtra = iExtra;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The text opens with a line break, so a #define put before it stays on a line of its own. PATTERN
// changes the base colour; light and fog are common to all. `shine` is declared in patterns 2 and
// 3 alone, so the highlight's #if must name the same ones. uSun must be a unit vector toward the
// sun. In pattern 1, vLocal.z / 8 repeats every 8 units and a dash fills 0.45 of that, 3.6 units.
const char* const kSceneFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
in vec3 vLocal;
in vec3 vUnit;
flat in vec4 vExtra;
flat in vec3 vSize;
uniform vec3 uCamera;
uniform vec3 uSun;
uniform vec3 uSky;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;

float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x),
               mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);
}

vec3 fogged(vec3 color) {
    float f = smoothstep(uFogStart, uFogEnd, distance(vWorld, uCamera));
    return mix(color, uSky, f);
}

void main() {
    vec2 offset = vExtra.xy;
    vec3 base = vColor;
#if PATTERN == 1
    vec2 uv = vec2(vUnit.x + 0.5, vLocal.z / 8.0) + offset;
    float across = abs(vUnit.x);
    base *= 0.88 + 0.22 * noise(vWorld.xz * 1.7 + offset * 8.0);
    base *= mix(1.0, 0.7, smoothstep(0.46, 0.5, across));
    float dash = step(abs(fract(uv.x) - 0.5), 0.018) * step(fract(uv.y), 0.45);
    float edge = step(0.40, across) * step(across, 0.43);
    base = mix(base, vec3(0.95, 0.92, 0.8), max(dash, edge));
#elif PATTERN == 2
    vec2 uv = vLocal.xz / 6.0 + offset;
    float w = sin(uv.x * 9.0 + sin(uv.y * 7.0) * 1.5) * sin(uv.y * 11.0 + uv.x * 3.0);
    base *= 0.85 + 0.25 * w;
    float shine = 0.6;
#elif PATTERN == 3
    vec2 uv = vLocal.xz / 4.0 + offset;
    float m = noise(uv * 3.0) * 0.6 + noise(uv * 9.0) * 0.4;
    base *= 0.65 + 0.6 * m;
    float shine = 0.25 * step(0.62, m);
#elif PATTERN == 4
    vec2 uv = vec2(vLocal.x + vLocal.z, vLocal.y) / 0.75 + offset;
    base = mix(vec3(0.08), base, mod(floor(uv.x) + floor(uv.y), 2.0));
#elif PATTERN == 5
    base = mix(base, vec3(0.95), step(0.5, fract((vLocal.x / 1.2) + offset.x)));
#elif PATTERN == 6
    vec2 p = vWorld.xz + offset * 10.0;
    base *= 0.84 + 0.28 * noise(p * 0.12);
#else
    // Wide plain ground gets a faint unevenness, so that distance and motion read on it.
    if (vSize.x * vSize.z > 400.0) base *= 0.9 + 0.16 * noise(vWorld.xz * 0.15);
#endif
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uSun), 0.0);
    vec3 ambient = mix(vec3(0.36, 0.34, 0.3), vec3(0.55, 0.6, 0.7), n.y * 0.5 + 0.5);
    vec3 lit = base * (ambient + vec3(1.0, 0.96, 0.88) * 0.72 * diffuse);
#if PATTERN == 2 || PATTERN == 3
    vec3 toEye = normalize(uCamera - vWorld);
    lit += shine * pow(max(dot(reflect(-uSun, n), toEye), 0.0), 40.0) * vec3(1.0);
#endif
    fragColor = vec4(fogged(lit), 1.0);
}
)";

// Particles: round soft dots (the main program has no discard, so its depth test runs early).
const char* const kParticleFragmentShader = R"(in vec3 vWorld;
in vec3 vColor;
in vec3 vUnit;
uniform vec3 uCamera;
uniform vec3 uSky;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColor;
void main() {
    vec2 q = vUnit.xy * 2.0;
    float r = dot(q, q);
    if (r > 1.0) discard;
    float f = smoothstep(uFogStart, uFogEnd, distance(vWorld, uCamera));
    fragColor = vec4(mix(vColor * (1.25 - 0.5 * r), uSky, f), 1.0);
}
)";

// Takes no model matrix, because the positions are already in world space. Its attributes are
// numbered separately from the scene's: location 1 is a colour here and a normal there.
const char* const kGuideVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Writes alpha 1 whatever the vertex colour holds, so a guide's alpha has no effect.
const char* const kGuideFragmentShader = R"(in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, 1.0);
}
)";

}  // namespace app
