/*
 * Holds the GLSL text of the renderer's programs as constant strings. Vertex and fragment strings
 * pair up through their in and out names: the sprite vertex source feeds the particle and flare
 * fragments, and the fullscreen one supplies the v_uv that the blit, blur, occlusion and composite
 * fragments read. The strings carry no #version line, and the fragment ones no default float
 * precision, so both must be put in front before compiling, along with any #defines. Attribute
 * locations are a contract with the vertex arrays: mesh programs use 0 to 3 for vertex data and 4
 * to 7 for an instance matrix.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace dg::glsl {

// World position is computed once and then feeds the shadow, projector and camera transforms. With
// INSTANCED the model matrix comes from four attributes, and the normal matrix has to be derived
// per vertex because no uniform can hold one per instance; the inverse transpose keeps normals
// upright under uneven scale. u_mainST scales by xy and then shifts by zw; u_mainFlip at 1 turns a
// v of 0.25 into 0.75. v_uv2 stays untransformed because the overlay texture is laid out on the
// raw uv.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform mat4 u_shadowMatrix;
uniform vec4 u_mainST;
uniform float u_mainFlip;
#ifdef PROJECTOR
uniform mat4 u_projMatrix;
out vec4 v_proj;
#endif
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_color;
out vec4 v_shadow;
#ifdef INSTANCED
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
#endif
void main() {
#ifdef INSTANCED
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    mat3 normalMatrix = transpose(inverse(mat3(model)));
#else
    mat4 model = u_model;
    mat3 normalMatrix = u_normalMatrix;
#endif
    vec4 w = model * vec4(a_position, 1.0);
    v_world = w.xyz;
    v_normal = normalMatrix * a_normal;
    vec2 uv = a_uv * u_mainST.xy + u_mainST.zw;
    v_uv = vec2(uv.x, mix(uv.y, 1.0 - uv.y, u_mainFlip));
    v_uv2 = a_uv;
    v_color = a_color;
    v_shadow = u_shadowMatrix * w;
#ifdef PROJECTOR
    v_proj = u_projMatrix * w;
#endif
    gl_Position = u_viewProj * w;
}
)";

// SHADOWS must be defined as a number, since #if tests it; the other switches need only exist.
// Skid marks, projectors and unlit surfaces return early, and the DIFFUSE family skips highlights
// and reflections. u_sunDir points away from the sun, hence the minus signs. Positions outside the
// shadow map count as lit, and the depth bias grows from 0.0008 facing the sun to 0.0033 edge-on.
// A light whose colour w is -1.5 or less has no cone; otherwise w is the cosine at the cone's
// edge. At half its range a light keeps a quarter of its strength.
const char* const kSurfaceFragment = R"(
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_color;
in vec4 v_shadow;
#ifdef PROJECTOR
in vec4 v_proj;
uniform vec3 u_projForward;
#endif
uniform sampler2D u_mainTex;
uniform sampler2D u_overlayTex;
uniform sampler2DShadow u_shadowMap;
uniform vec4 u_color;
uniform vec4 u_overlayColor;
uniform vec3 u_emission;
uniform float u_gloss;
uniform float u_reflGloss;
uniform float u_metallic;
uniform float u_intensity;
uniform float u_alpha;
uniform vec3 u_cameraPos;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform float u_reflection;
uniform float u_shadowStrength;
uniform float u_shadowSoft;
uniform vec2 u_shadowTexel;
uniform vec4 u_lightPos[4];
uniform vec4 u_lightColor[4];
uniform vec4 u_lightDir[4];
uniform int u_lightCount;
uniform vec4 u_fog;
uniform vec3 u_fogColor;
out vec4 o_color;

vec3 Environment(vec3 d, float rough) {
    float y = d.y;
    vec3 sky = mix(u_skyHorizon, u_skyTop, pow(clamp(y, 0.0, 1.0), 0.6));
    vec3 ground = mix(u_skyHorizon, u_skyGround, clamp(-y * 4.0, 0.0, 1.0)) * 0.6;
    vec3 c = y >= 0.0 ? sky : ground;
    float s = max(dot(d, -u_sunDir), 0.0);
    float sharp = mix(900.0, 24.0, rough);
    c += u_sunColor * pow(s, sharp) * mix(6.0, 0.6, rough);
    return mix(c, (u_skyTop + u_skyHorizon + u_skyGround) * 0.33, rough * 0.5);
}

#if SHADOWS > 0
float Shadow(vec3 n) {
    vec3 p = v_shadow.xyz / v_shadow.w;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0008 + 0.0025 * (1.0 - clamp(dot(n, -u_sunDir), 0.0, 1.0));
    float z = p.z - bias;
  #if SHADOWS > 1
    vec2 t = u_shadowTexel * 1.2;
    float lit = 0.25 * (texture(u_shadowMap, vec3(p.xy + vec2(-t.x, -t.y), z)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(t.x, -t.y), z)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(-t.x, t.y), z)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(t.x, t.y), z)));
  #else
    float lit = texture(u_shadowMap, vec3(p.xy, z));
  #endif
    return mix(1.0, lit, u_shadowStrength);
}
#else
float Shadow(vec3 n) { return 1.0; }
#endif

#ifdef POINT_LIGHTS
vec3 PointLights(vec3 n, vec3 albedo) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_lightCount) break;
        vec3 toL = u_lightPos[i].xyz - v_world;
        float d = length(toL);
        float range = u_lightPos[i].w;
        vec3 l = toL / max(d, 1e-4);
        float att = clamp(1.0 - d / range, 0.0, 1.0);
        att *= att;
        float spot = 1.0;
        if (u_lightColor[i].w > -1.5) {
            float c = dot(-l, u_lightDir[i].xyz);
            spot = clamp((c - u_lightColor[i].w) / max(1.0 - u_lightColor[i].w, 1e-3) * 3.0, 0.0, 1.0);
        }
        sum += u_lightColor[i].rgb * (max(dot(n, l), 0.0) * att * spot);
    }
    return sum * albedo;
}
#else
vec3 PointLights(vec3 n, vec3 albedo) { return vec3(0.0); }
#endif

// Soft highlights: bright light rolls off instead of clipping flat.
vec3 ToneMap(vec3 c) { return c * (1.0 + c * 0.15) / (0.7 + c * 0.85); }

#ifdef FOG
vec3 Fog(vec3 c) {
    float d = length(v_world - u_cameraPos);
    float f;
    if (u_fog.x < 1.5) f = clamp((u_fog.w - d) / max(u_fog.w - u_fog.z, 1e-3), 0.0, 1.0);
    else if (u_fog.x < 2.5) f = exp(-u_fog.y * d);
    else f = exp(-(u_fog.y * d) * (u_fog.y * d));
    return mix(u_fogColor, c, f);
}
#else
vec3 Fog(vec3 c) { return c; }
#endif

void main() {
    vec4 tex = texture(u_mainTex, v_uv);
#if defined(SKIDMARK)
    o_color = vec4(Fog(u_color.rgb), v_color.a * tex.a);
    return;
#elif defined(PROJECTOR)
    vec3 pp = v_proj.xyz / v_proj.w;
    vec3 pn = normalize(v_normal);
    if (pp.x < -1.0 || pp.x > 1.0 || pp.y < -1.0 || pp.y > 1.0 || pp.z < -1.0 || pp.z > 1.0 || dot(pn, u_projForward) > 0.05) discard;
    float cover = texture(u_mainTex, vec2(pp.x * 0.5 + 0.5, 0.5 - pp.y * 0.5)).a;
    cover *= clamp((1.0 - pp.z) * 4.0, 0.0, 1.0) * u_alpha;
  #ifdef PROJECTOR_LIGHT
    o_color = vec4(u_color.rgb * cover * 1.5, 1.0);
  #else
    o_color = vec4(mix(vec3(1.0), u_color.rgb, cover), 1.0);
  #endif
    return;
#else
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(u_cameraPos - v_world);
  #if defined(UNLIT)
    vec4 c = u_color * tex;
    o_color = vec4(Fog(c.rgb), c.a);
    return;
  #else
    vec3 albedo = u_color.rgb * tex.rgb;
    #ifdef CARPAINT
    vec4 ov = texture(u_overlayTex, v_uv2) * u_overlayColor;
    albedo = mix(albedo, ov.rgb, clamp(ov.a, 0.0, 1.0));
    #endif
    float ndl = max(dot(n, -u_sunDir), 0.0);
    float sh = ndl > 0.0 ? Shadow(n) : 1.0;
    vec3 hemi = u_ambient * (0.75 + 0.25 * n.y);
    vec3 direct = u_sunColor * (ndl * sh);
    vec3 color;
    #if defined(DIFFUSE) || defined(SELFILLUM) || defined(BRAKELIGHT)
    color = albedo * (direct + hemi) + PointLights(n, albedo);
      #ifdef SELFILLUM
    color += albedo * tex.a;
      #endif
      #ifdef BRAKELIGHT
    color = color * 0.35 + u_color.rgb * tex.rgb * (u_intensity * 0.6);
      #endif
    o_color = vec4(Fog(ToneMap(color)), 1.0);
    #else
    // Gloss and metalness: a Blinn-Phong highlight and a Fresnel reflection of the sky.
    float gloss = clamp(u_gloss, 0.0, 1.0);
    float metal = clamp(u_metallic, 0.0, 1.0);
      #ifdef CARPAINT
    float reflGloss = clamp(u_reflGloss, 0.0, 1.0);
      #else
    float reflGloss = gloss;
      #endif
    vec3 h = normalize(v - u_sunDir);
    float ndh = max(dot(n, h), 0.0);
    float power = exp2(gloss * 10.0 + 1.0);
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - ndv, 5.0) * (0.25 + 0.75 * reflGloss);
    vec3 specular = f0 * (pow(ndh, power) * (power + 8.0) * 0.04) * direct;
    vec3 env = Environment(reflect(-v, n), 1.0 - reflGloss) * u_reflection * (0.35 + 0.65 * sh);
    vec3 diffuse = albedo * (1.0 - metal) * (direct + hemi) + PointLights(n, albedo * (1.0 - metal));
      #ifdef GLASS
    // A pane seen from inside (the far window through the near one) faces the dark cabin: it mirrors
    // neither the sun nor the sky, or they would glow inside the car.
    float outside = gl_FrontFacing ? 1.0 : 0.0;
    // The sun's glint on glass is small and sharp, and it sits on the pane: it shows at its own strength,
    // not dimmed by the glass's see-through alpha into a soft glow behind it.
    float glintPower = max(power, 512.0);
    vec3 glint = f0 * (pow(ndh, glintPower) * (glintPower + 8.0) * 0.04) * direct * outside;
    float a = clamp(max(max(u_color.a, fresnel.g * outside), dot(glint, vec3(0.33))), 0.0, 1.0);
    color = albedo * hemi * 0.5 + env * fresnel * outside + glint / max(a, 0.05);
    o_color = vec4(Fog(ToneMap(color)), a);
      #else
    color = diffuse * (1.0 - fresnel * 0.5) + env * fresnel + specular + u_emission;
    o_color = vec4(Fog(ToneMap(color)), 1.0);
      #endif
    #endif
  #endif
#endif
}
)";

// Reads the same locations as the surface shader, so it can draw from the same vertex arrays. What
// u_mvp must hold depends on the variant: without INSTANCED it includes the model matrix, with it
// just the view and projection, because each instance brings its own model matrix.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_mvp;
#ifdef INSTANCED
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;
void main() { gl_Position = u_mvp * mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0); }
#else
void main() { gl_Position = u_mvp * vec4(a_position, 1.0); }
#endif
)";

// The depth value comes from rasterisation, so the colour does not matter to it. The shadow pass
// draws into a framebuffer with no colour output, where this white is dropped.
const char* const kDepthFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// Needs no vertex buffer: vertices 0, 1 and 2 land on (-1,-1), (3,-1) and (-1,3), one triangle
// that covers the screen without a diagonal seam. Depth equals w, which puts the sky exactly on
// the far plane, so over a depth buffer cleared to 1 it passes a less-or-equal test but not a
// strict less.
const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the camera to the pixel's unprojected far-plane point. The sun's disc
// fades in between about 2.0 and 1.4 degrees from its centre, with a wide glow from the twelfth
// power of the cosine. A star appears where a cell's hash reaches 0.985; its centre stays within
// 0.2 to 0.8 of the cell and its radius within 0.16, so a cell border never cuts it. Fog covers 80
// percent at and below the horizon and is gone at a height of 1/6.
const char* const kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_cameraPos;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyGround;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_sunVisible;
uniform float u_stars;
uniform vec4 u_fog;
uniform vec3 u_fogColor;
out vec4 o_color;
float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - u_cameraPos);
    float y = d.y;
    vec3 c = y >= 0.0 ? mix(u_skyHorizon, u_skyTop, sqrt(y))
                      : mix(u_skyHorizon, u_skyGround, clamp(-y * 6.0, 0.0, 1.0));
    float s = max(dot(d, -u_sunDir), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    c += u_sunColor * u_sunVisible * (smoothstep(0.9994, 0.9997, s) * 6.0 + s8 * s4 * 0.25);
#ifdef STARS
    if (y > 0.0) {
        // A star is a small round point somewhere in its cell of the sky, not the whole cell.
        vec3 p = d * 180.0;
        vec3 cell = floor(p);
        float h = Hash(cell);
        vec3 centre = vec3(0.5) + (vec3(fract(h * 13.1), fract(h * 29.7), fract(h * 47.3)) - 0.5) * 0.6;
        float r = length(fract(p) - centre);
        float star = step(0.985, h) * (1.0 - smoothstep(0.05, 0.16, r)) * smoothstep(0.0, 0.25, y);
        c += vec3(star * u_stars * (0.55 + 0.45 * fract(h * 97.0)));
    }
#endif
    if (u_fog.x > 0.5) c = mix(c, u_fogColor, clamp(1.0 - y * 6.0, 0.0, 1.0) * 0.8);
    o_color = vec4(c, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. Uv and colour sit at
// locations 1 and 2, unlike in the mesh layout, so these programs need vertex arrays of their own.
// The camera distance is worked out per vertex and interpolated.
const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
out vec2 v_uv;
out vec4 v_color;
out float v_dist;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_dist = length(a_position - u_cameraPos);
    gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Fog mode 0 leaves f at 1. In the linear mode, a start of 50 and an end of 150 give f = 0.5 at
// distance 100. Additive particles fade towards black rather than the fog colour, because adding
// the fog colour would brighten the haze; they are already multiplied by alpha and need a blend
// that adds them as they are. The other branch puts out plain colour and alpha for ordinary alpha
// blending.
const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_dist;
uniform sampler2D u_mainTex;
uniform vec4 u_tint;
uniform vec4 u_fog;
uniform vec3 u_fogColor;
uniform float u_additive;
out vec4 o_color;
void main() {
    vec4 c = texture(u_mainTex, v_uv) * v_color * u_tint;
    float f = 1.0;
    if (u_fog.x > 1.5) f = exp(-u_fog.y * v_dist);
    else if (u_fog.x > 0.5) f = clamp((u_fog.w - v_dist) / max(u_fog.w - u_fog.z, 1e-3), 0.0, 1.0);
    if (u_additive > 0.5) o_color = vec4(c.rgb * c.a * f, 1.0);
    else o_color = vec4(mix(u_fogColor, c.rgb, f), c.a);
}
)";

// Both alphas are multiplied into the colour and the output alpha is fixed at 1, so the result
// suits a blend that simply adds it. No fog is applied: a flare keeps its strength at any distance
// unless the vertex colour lowers it.
const char* const kFlareFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_dist;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() {
    vec4 t = texture(u_mainTex, v_uv);
    o_color = vec4(t.rgb * t.a * v_color.rgb * v_color.a, 1.0);
}
)";

// Positions are in the units of u_screen with the origin at the bottom left: on an 800 by 600
// screen, (400, 150) becomes (0, -0.5). u_flip at 1 mirrors v for textures whose rows run the
// other way.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
uniform float u_flip;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = vec2(a_uv.x, mix(a_uv.y, 1.0 - a_uv.y, u_flip));
    v_color = a_color;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One-channel textures sent by GlUploader read as white with the coverage in alpha, so glyphs take
// the vertex colour and pictures are tinted by it, both through this one product. The colour is
// not multiplied by alpha here; the blend has to do that.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
out vec4 o_color;
void main() { o_color = texture(u_mainTex, v_uv) * v_color; }
)";

// Uses the same three-vertex triangle as the sky, with no buffer. v_uv runs from 0 to 2 over the
// triangle and so from 0 to 1 over the visible part. Depth lands in the middle of the range, so a
// depth test left on could reject pixels.
const char* const kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Alpha is forced to 1 so that whatever the source picture left in its alpha channel does not
// carry over to the destination.
const char* const kBlitFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
out vec4 o_color;
void main() { o_color = vec4(texture(u_source, v_uv).rgb, 1.0); }
)";

// Blurs along one direction, the one u_step points in, so a full blur takes two passes, one per
// axis. The side samples fall between texels, so linear filtering blends two at once and five
// reads cover nine texels; with nearest filtering the weights would be wrong. The weights add up
// to 1 (0.227 + 2 * 0.316 + 2 * 0.070), which keeps brightness unchanged.
const char* const kBlurFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_step;
out vec4 o_color;
void main() {
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270;
    c += texture(u_source, v_uv + u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv - u_step * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv + u_step * 3.2307692).rgb * 0.0702703;
    c += texture(u_source, v_uv - u_step * 3.2307692).rgb * 0.0702703;
    o_color = vec4(c, 1.0);
}
)";

// ViewZ turns stored depth into distance: with near 1 and far 100, depth 0 gives 1 and depth 1
// gives 100. Pixels beyond 98 percent of far stay white. The pixel radius shrinks with distance,
// held between 2 and 60 so that close surfaces do not scatter reads too widely. A sample counts if
// it rises clearly above the surface plane; the 0.3 threshold keeps flat or gently curved ground
// from darkening itself, and the weight falls to zero at u_worldRadius. A sum of 1 at intensity 1
// gives 0.75, and the result never drops below 0.25.
const char* const kAoFragment = R"(
in vec2 v_uv;
uniform sampler2D u_depth;
uniform vec2 u_texel;     // one pixel of the depth picture
uniform vec2 u_clip;      // near, far
uniform vec2 u_projInfo;  // 1 / projection[0][0], 1 / projection[1][1]
uniform float u_radius;   // pixels spanned by one metre at one metre away
uniform float u_worldRadius;
uniform float u_intensity;
out vec4 o_color;
float ViewZ(vec2 uv) {
    float d = texture(u_depth, uv).r * 2.0 - 1.0;
    return 2.0 * u_clip.x * u_clip.y / (u_clip.y + u_clip.x - d * (u_clip.y - u_clip.x));
}
vec3 ViewPos(vec2 uv) {
    float z = ViewZ(uv);
    vec2 ndc = uv * 2.0 - 1.0;
    return vec3(ndc.x * u_projInfo.x * z, ndc.y * u_projInfo.y * z, z);
}
void main() {
    vec3 p = ViewPos(v_uv);
    if (p.z > u_clip.y * 0.98) { o_color = vec4(1.0); return; }
    // The surface's normal from its neighbours, taking the nearer side at edges.
    vec3 pl = ViewPos(v_uv - vec2(u_texel.x * 2.0, 0.0)), pr = ViewPos(v_uv + vec2(u_texel.x * 2.0, 0.0));
    vec3 pd = ViewPos(v_uv - vec2(0.0, u_texel.y * 2.0)), pu = ViewPos(v_uv + vec2(0.0, u_texel.y * 2.0));
    vec3 dx = abs(pr.z - p.z) < abs(p.z - pl.z) ? pr - p : p - pl;
    vec3 dy = abs(pu.z - p.z) < abs(p.z - pd.z) ? pu - p : p - pd;
    vec3 n = normalize(cross(dx, dy));
    if (dot(n, p) > 0.0) n = -n;
    float r = clamp(u_radius * u_worldRadius / p.z, 2.0, 60.0);
    float occ = 0.0;
    const vec2 dirs[8] = vec2[8](vec2(1.0, 0.0), vec2(0.707, 0.707), vec2(0.0, 1.0), vec2(-0.707, 0.707),
                                 vec2(-1.0, 0.0), vec2(-0.707, -0.707), vec2(0.0, -1.0), vec2(0.707, -0.707));
    float r2 = u_worldRadius * u_worldRadius;
    for (int i = 0; i < 8; ++i) {
        float s = (i % 2 == 0) ? 0.45 : 1.0;
        vec3 q = ViewPos(v_uv + dirs[i] * u_texel * r * s);
        vec3 v = q - p;
        float d2 = dot(v, v);
        occ += max(0.0, dot(v, n) * inversesqrt(d2 + 1e-4) - 0.3) * max(0.0, 1.0 - d2 / r2);
    }
    o_color = vec4(vec3(1.0 - clamp(occ / 8.0 * u_intensity * 2.0, 0.0, 0.75)), 1.0);
}
)";

// The occlusion picture multiplies the scene, so white leaves it unchanged. With u_useAo at 0 the
// picture does not affect the result, and the same program then works as a plain copy.
const char* const kCompositeFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform sampler2D u_ao;
uniform float u_useAo;
out vec4 o_color;
void main() {
    vec3 c = texture(u_source, v_uv).rgb;
    if (u_useAo > 0.5) {
        vec3 a = texture(u_ao, v_uv).rgb;
        c *= a;
    }
    o_color = vec4(c, 1.0);
}
)";

// Writes zero to all four channels, alpha included. Drawn without blending it blacks out what it
// covers, while depth is still tested and written as the current state allows.
const char* const kOccluderFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(0.0); }
)";

}  // namespace dg::glsl
