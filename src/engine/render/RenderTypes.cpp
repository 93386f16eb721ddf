/*
 * Describes the render components to the engine's type system. Each Reflect function builds a
 * TypeBuilder under the type's name and chains on the members to expose, tying a text name to a
 * member pointer; some also expose methods as operations. RegisterRenderTypes runs them all and
 * then registers the render loaders, so it is the one call needed from outside. The names are
 * plain strings: renaming a C++ member leaves them as they are, while editing a string changes the
 * name the member is known by.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderFields.h"
#include "engine/resources/AssetField.h"
// Field traits above must be seen before the types below are reflected.
#include "engine/render/ImageEffect.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLoader.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkidTrail.h"

namespace dg {

// The camera's targetTexture is not among these fields, so it has to be set from code. clearFlags
// relies on the names given in RenderFields.h.
void Camera::Reflect() {
    TypeBuilder<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
}

void BlurEffect::Reflect() {
    TypeBuilder<BlurEffect>("BlurEffect")
        .Field("blurSize", &BlurEffect::blurSize)
        .Field("iterations", &BlurEffect::iterations);
}

void AmbientOcclusionEffect::Reflect() {
    TypeBuilder<AmbientOcclusionEffect>("AmbientOcclusionEffect")
        .Field("intensity", &AmbientOcclusionEffect::intensity)
        .Field("radius", &AmbientOcclusionEffect::radius);
}

void MotionBlurEffect::Reflect() {
    TypeBuilder<MotionBlurEffect>("MotionBlurEffect").Field("blurAmount", &MotionBlurEffect::blurAmount);
}

// The member type is bound under two names, so both reach the same value. The enum members type
// and shadows use the names from RenderFields.h.
void Light::Reflect() {
    TypeBuilder<Light>("Light")
        .Field("type", &Light::type)
        // "type" names the component in a file: files write the kind of light as "lightType".
        .Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("cullingMask", &Light::cullingMask);
}

// The private ownMaterial_ stays out, as it only records whether material() has already made its
// copy. Writing materials through this field does not reset that flag, unlike SetSharedMaterial.
void MeshRenderer::Reflect() {
    TypeBuilder<MeshRenderer>("MeshRenderer")
        .Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows)
        .Field("farMesh", &MeshRenderer::farMesh)
        .Field("farDistance", &MeshRenderer::farDistance);
}

void LensFlare::Reflect() {
    TypeBuilder<LensFlare>("LensFlare")
        .Field("brightness", &LensFlare::brightness)
        .Field("color", &LensFlare::color)
        .Field("fadeSpeed", &LensFlare::fadeSpeed)
        .Field("directional", &LensFlare::directional)
        .Field("size", &LensFlare::size)
        .Field("spread", &LensFlare::spread)
        .Field("texture", &LensFlare::texture);
}

// Values are stored as given; projectionMatrix applies its limits when it reads them, so a field
// may hold a number outside the range in use.
void Projector::Reflect() {
    TypeBuilder<Projector>("Projector")
        .Field("material", &Projector::material)
        .Field("nearClipPlane", &Projector::nearClipPlane)
        .Field("farClipPlane", &Projector::farClipPlane)
        .Field("fieldOfView", &Projector::fieldOfView)
        .Field("aspectRatio", &Projector::aspectRatio)
        .Field("orthographic", &Projector::orthographic)
        .Field("orthographicSize", &Projector::orthographicSize)
        .Field("ignoreLayers", &Projector::ignoreLayers);
}

// All the public fields are exposed, but with a preset other than Custom, Awake replaces the look
// fields that ApplyPreset sets. Fields such as emissionRate, maxParticles and shapeRadius are
// untouched by presets and keep their values. Writing preset here sets only the member: after
// waking, additive() follows it at once, while the look fields change only through ApplyPreset.
void ParticleSystem::Reflect() {
    TypeBuilder<ParticleSystem>("ParticleSystem")
        .Field("preset", &ParticleSystem::preset)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("enableEmission", &ParticleSystem::enableEmission)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("emissionRatePerMetre", &ParticleSystem::emissionRatePerMetre)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSizeMultiplier", &ParticleSystem::endSizeMultiplier)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("inheritVelocity", &ParticleSystem::inheritVelocity)
        .Field("stretch", &ParticleSystem::stretch)
        .Field("material", &ParticleSystem::material)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear)
        .Operation("Emit", &ParticleSystem::Emit);
}

// Only Clear is offered as an operation, beside the settings.
void SkidTrail::Reflect() {
    TypeBuilder<SkidTrail>("SkidTrail")
        .Field("maxMarks", &SkidTrail::maxMarks)
        .Field("markWidth", &SkidTrail::markWidth)
        .Field("groundOffset", &SkidTrail::groundOffset)
        .Field("minDistance", &SkidTrail::minDistance)
        .Field("material", &SkidTrail::material)
        .Operation("Clear", &SkidTrail::Clear);
}

// A component's Reflect does nothing until it is called, so a new render component needs a line
// here as well as its own function above.
void RegisterRenderTypes() {
    Camera::Reflect();
    BlurEffect::Reflect();
    AmbientOcclusionEffect::Reflect();
    MotionBlurEffect::Reflect();
    Light::Reflect();
    MeshRenderer::Reflect();
    LensFlare::Reflect();
    Projector::Reflect();
    ParticleSystem::Reflect();
    SkidTrail::Reflect();
    RegisterRenderLoaders();
}

}  // namespace dg
