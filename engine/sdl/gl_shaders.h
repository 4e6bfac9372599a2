/*
 * Holds the GLSL sources for four passes, each a vertex and fragment pair handed over as plain
 * string constants. Within a pair the out and in variables must agree in name, type and flat
 * qualifier, or the program won't link. The layout locations are a contract with the vertex
 * arrays, and the uniform names one with the code that sets them. Passes also differ in the
 * colours they emit: meshes write colour not multiplied by alpha, while particles and UI write
 * premultiplied colour, so one blend function does not suit them all.
 */
#pragma once
// GLSL 3.30 sources of the renderer's passes.

namespace ob::gl_shaders {

// Instanced primitives. Per vertex: position, normal, capsule end sign. Per
// instance: model matrix (4 columns), colour, params (x: shine).
//
// A software rasteriser does triangle set-up and shading on the CPU, so the
// pixel stage is kept small: everything that depends on the view is taken once
// per instance (the direction to the camera from its centre, the highlight's
// half vector) and passed flat; only the normal and the fog depth are
// interpolated.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCapSign;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uToLight;
uniform vec3 uCameraForward;
uniform int uCapsule;
out vec3 vNormal;
out float vDepth;
flat out vec4 vColor;
flat out vec4 vHalfShine;
flat out vec3 vView;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 scale = max(vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz)), vec3(1e-6));
    vec3 local = aPosition;
    vec3 normal;
    if (uCapsule != 0) {
        // Rebuild the capsule so its ends stay round however it is stretched.
        float endY = 0.5 * scale.x / scale.y;
        float middle = max(0.0, 1.0 - endY);
        local = vec3(aNormal.x * 0.5, aNormal.y * endY + aCapSign * middle, aNormal.z * 0.5);
        normal = mat3(model) * (aNormal / scale);
    } else {
        normal = mat3(model) * (aNormal / (scale * scale));
    }
    vec4 world = model * vec4(local, 1.0);
    vec3 view = normalize(uCamera - iModel3.xyz);
    vNormal = normal;
    vDepth = dot(world.xyz - uCamera, uCameraForward);
    vColor = iColor;
    vHalfShine = vec4(normalize(uToLight + view), iParams.x);
    vView = view;
    gl_Position = uViewProjection * world;
}
)";

// Back faces flip the normal so that both sides of a surface are lit. Ambient is full for a normal
// pointing straight up and 0.64 for one pointing down, before the rim adds up to 0.22. The five
// squarings give 2^5 = 32, so a cosine of 0.98 leaves a highlight of about 0.52. Fog grows
// linearly: with start 20 and end 60, uFog.y is 0.025 and a depth of 30 gives 0.25; uFog.z = 0
// turns it off. Alpha passes through without scaling the colour.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in float vDepth;
flat in vec4 vColor;
flat in vec4 vHalfShine;
flat in vec3 vView;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, uToLight), 0.0);
    // Sky light from above, a little less from below; a soft rim off the edges.
    float edge = 1.0 - clamp(dot(n, vView), 0.0, 1.0);
    vec3 light = uAmbient * (0.82 + 0.18 * n.y + 0.22 * edge * edge * edge) + uLightColor * diffuse;
    // A tight highlight: the cosine to the 32nd power by squaring.
    float h = max(dot(n, vHalfShine.xyz), 0.0);
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    h *= h;
    vec3 colour = vColor.rgb * light + uLightColor * (0.5 * vHalfShine.w * h);
    float fog = uFog.z * clamp((vDepth - uFog.x) * uFog.y, 0.0, 1.0);
    fragColor = vec4(mix(colour, uFogColor, fog), vColor.a);
}
)";

// Blob shadows: a quad per shadow lying on the ground. Per instance: position and
// radius, strength.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPlace;
layout(location = 2) in float iStrength;
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uFog;
out vec2 vCorner;
out float vStrength;
void main() {
    vec3 world = iPlace.xyz + vec3(aCorner.x * iPlace.w, 0.012, aCorner.y * iPlace.w);
    float fog = uFog.z * clamp((length(uCamera - world) - uFog.x) * uFog.y, 0.0, 1.0);
    vCorner = aCorner;
    vStrength = clamp(iStrength, 0.0, 1.0) * (1.0 - fog);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vCorner is measured in shadow radii, so r = 1 lies at the radius given by the instance and
// everything beyond is fully transparent, which rounds off the quad. Strength is whole up to r =
// 0.25 and half at r = 0.625. Fog has already reduced vStrength in the vertex stage, so distant
// shadows fade out instead of taking the fog colour. Because the colour is black, the output is
// the same whether read as straight or premultiplied alpha.
inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
in float vStrength;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    float a = vStrength * (1.0 - smoothstep(0.25, 1.0, r));
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Particle sprites facing the camera. Per instance: position and size, colour,
// streak direction and shape, additive flag.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPlace;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec4 iStretch;
layout(location = 4) in float iAdditive;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColor;
flat out int vShape;
flat out float vAdditive;
void main() {
    vec3 right = uRight;
    vec3 up = uUp;
    vec2 corner = aCorner;
    vec2 d = vec2(dot(iStretch.xyz, uRight), dot(iStretch.xyz, uUp));
    float streak = length(d);
    if (streak > 1e-3) {
        // Turn the quad along the streak and lengthen it.
        d /= streak;
        right = uRight * d.x + uUp * d.y;
        up = uUp * d.x - uRight * d.y;
        corner.x *= max(1.0, streak);
    }
    vec3 world = iPlace.xyz + (right * corner.x + up * corner.y) * iPlace.w;
    vUv = aCorner;
    vColor = iColor;
    vShape = int(iStretch.w + 0.5);
    vAdditive = iAdditive;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// vUv holds the corner before streaking, so a lengthened quad stretches its shape along with it.
// At r = 0.5 a dot has alpha 0.25 and a spark about 0.44; the ring spans r from 0.66 to 0.94.
// Shape numbers above 3 fall through to the twinkle. The last line relies on blending with ONE,
// ONE_MINUS_SRC_ALPHA: for a = 0.5 a normal sprite outputs alpha 0.5 and hides half the
// background, while an additive one outputs 0 and keeps it all.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vShape;
flat in float vAdditive;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a;
    if (vShape == 0) {          // dot
        a = pow(max(1.0 - r, 0.0), 2.0);
    } else if (vShape == 1) {   // spark
        a = pow(max(1.0 - r, 0.0), 1.2);
    } else if (vShape == 2) {   // ring
        a = 1.0 - smoothstep(0.0, 0.14, abs(r - 0.8));
    } else if (vShape == 3) {   // puff
        a = 0.85 * (1.0 - smoothstep(0.25, 1.0, r));
    } else {                    // twinkle: a core and a cross
        vec2 q = abs(vUv);
        float cross = max(exp(-q.x * 10.0) * (1.0 - q.y), exp(-q.y * 10.0) * (1.0 - q.x));
        a = clamp(max(cross, pow(max(1.0 - r * 1.8, 0.0), 2.0)), 0.0, 1.0);
    }
    a *= vColor.a;
    // Premultiplied: additive sprites add light and cover nothing.
    fragColor = vec4(vColor.rgb * a, a * (1.0 - vAdditive));
}
)";

// The UI: triangles in window pixels with premultiplied colours.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTexture;
uniform vec2 uWindow;
out vec2 vUv;
out vec4 vColor;
flat out int vTexture;
void main() {
    vUv = aUv;
    vColor = aColor;
    vTexture = int(aTexture + 0.5);
    gl_Position = vec4(aPosition.x / uWindow.x * 2.0 - 1.0, 1.0 - aPosition.y / uWindow.y * 2.0, 0.0, 1.0);
}
)";

// The selector picks the texture per triangle, so flat colour, sprites and text can share one draw
// call; uOwn is a single binding, so changing to another own texture needs a new draw. Text reads
// one channel as coverage and scales all four components, which is right only for premultiplied
// colours: (0.5, 0, 0, 0.5) at coverage 0.5 becomes (0.25, 0, 0, 0.25). Sprite and own textures
// must hold premultiplied texels for the same reason.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
flat in int vTexture;
uniform sampler2D uSprites;
uniform sampler2D uText;
uniform sampler2D uOwn;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vTexture == 1) c *= texture(uSprites, vUv);
    else if (vTexture == 2) c *= texture(uText, vUv).r;
    else if (vTexture == 3) c *= texture(uOwn, vUv);
    fragColor = c;
}
)";

}  // namespace ob::gl_shaders
