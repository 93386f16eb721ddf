/*
 * Turns a pair of shader sources into a linked program whose uniform locations are known. Build
 * puts a common header and the caller's defines before both sources, has Compile make each shader,
 * links them, then stores the locations and gives the samplers their texture units. When a step
 * fails, the GL objects made so far are deleted, the message goes into error and false comes back.
 * A GL context must be current for all of it.
 */
#include "engine/render/gl/GlProgram.h"

#include <vector>

namespace dg {
namespace {

GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so that log.data() is a terminated string even when the driver
        // reports no log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlProgram::Build(const char* vertex, const char* fragment, const std::string& defines,
                      std::string& error) {
    // GLSL ES wants the #version line before everything else, so the defines can only follow it.
    const std::string head = "#version 300 es\nprecision highp float;\nprecision highp int;\n" + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    // Overwrites id without freeing an earlier program, so a program already built needs Destroy
    // first.
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(id, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        glDeleteProgram(id);
        id = 0;
        return false;
    }
    // GL answers -1 for a name the linked program does not use, which is what the checks on the
    // samplers below rely on.
    auto u = [this](const char* name) { return glGetUniformLocation(id, name); };
    model = u("u_model");
    viewProj = u("u_viewProj");
    normalMatrix = u("u_normalMatrix");
    shadowMatrix = u("u_shadowMatrix");
    mainST = u("u_mainST");
    mainFlip = u("u_mainFlip");
    projMatrix = u("u_projMatrix");
    projForward = u("u_projForward");
    mainTex = u("u_mainTex");
    overlayTex = u("u_overlayTex");
    shadowMap = u("u_shadowMap");
    color = u("u_color");
    overlayColor = u("u_overlayColor");
    emission = u("u_emission");
    gloss = u("u_gloss");
    reflGloss = u("u_reflGloss");
    metallic = u("u_metallic");
    intensity = u("u_intensity");
    alpha = u("u_alpha");
    cameraPos = u("u_cameraPos");
    sunDir = u("u_sunDir");
    sunColor = u("u_sunColor");
    ambient = u("u_ambient");
    skyTop = u("u_skyTop");
    skyHorizon = u("u_skyHorizon");
    skyGround = u("u_skyGround");
    reflection = u("u_reflection");
    shadowStrength = u("u_shadowStrength");
    shadowSoft = u("u_shadowSoft");
    shadowTexel = u("u_shadowTexel");
    lightPos = u("u_lightPos");
    lightColor = u("u_lightColor");
    lightDir = u("u_lightDir");
    lightCount = u("u_lightCount");
    fog = u("u_fog");
    fogColor = u("u_fogColor");
    mvp = u("u_mvp");
    invViewProj = u("u_invViewProj");
    sunVisible = u("u_sunVisible");
    stars = u("u_stars");
    tint = u("u_tint");
    additive = u("u_additive");
    screen = u("u_screen");
    flip = u("u_flip");
    source = u("u_source");
    step = u("u_step");
    depth = u("u_depth");
    texel = u("u_texel");
    clip = u("u_clip");
    radius = u("u_radius");
    worldRadius = u("u_worldRadius");
    ao = u("u_ao");
    useAo = u("u_useAo");
    projInfo = u("u_projInfo");
    // Texture units are fixed per sampler name.
    glUseProgram(id);
    // Samplers that share a unit, such as u_overlayTex, u_depth and u_ao on unit 1, cannot hold
    // different textures in one draw.
    if (mainTex >= 0) glUniform1i(mainTex, 0);
    if (overlayTex >= 0) glUniform1i(overlayTex, 1);
    if (shadowMap >= 0) glUniform1i(shadowMap, 2);
    if (source >= 0) glUniform1i(source, 0);
    if (depth >= 0) glUniform1i(depth, 1);
    if (ao >= 0) glUniform1i(ao, 1);
    // Leaves no program in use, so a caller that was drawing has to select its program again after
    // a Build.
    glUseProgram(0);
    return true;
}

// Clearing id makes a second call do nothing; the uniform locations keep their old values.
void GlProgram::Destroy() {
    if (id) glDeleteProgram(id);
    id = 0;
}

}  // namespace dg
