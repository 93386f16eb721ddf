/*
 * Pairs the values of five enums with their text through DG_NAMED_ENUM_FIELD. RenderTypes.cpp
 * includes this ahead of its Reflect functions, which bind fields of these enum types.
 */
#pragma once

// How the renderer's enums are written in data files: by name.
#include "engine/core/EnumField.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

// These stand outside namespace dg, so the enum names are written in full. A new enumerator needs
// its own pair here, and changing a text changes what data files have to say.
DG_NAMED_ENUM_FIELD(dg::CameraClearFlags, {dg::CameraClearFlags::Skybox, "Skybox"},
                    {dg::CameraClearFlags::SolidColor, "SolidColor"}, {dg::CameraClearFlags::Depth, "Depth"},
                    {dg::CameraClearFlags::Nothing, "Nothing"})
DG_NAMED_ENUM_FIELD(dg::LightType, {dg::LightType::Directional, "Directional"},
                    {dg::LightType::Point, "Point"}, {dg::LightType::Spot, "Spot"})
DG_NAMED_ENUM_FIELD(dg::LightShadows, {dg::LightShadows::None, "None"}, {dg::LightShadows::Hard, "Hard"},
                    {dg::LightShadows::Soft, "Soft"})
DG_NAMED_ENUM_FIELD(dg::ShadowCasting, {dg::ShadowCasting::Off, "Off"}, {dg::ShadowCasting::On, "On"},
                    {dg::ShadowCasting::ShadowsOnly, "ShadowsOnly"})
DG_NAMED_ENUM_FIELD(dg::ParticlePreset, {dg::ParticlePreset::Custom, "Custom"},
                    {dg::ParticlePreset::Smoke, "Smoke"}, {dg::ParticlePreset::Sand, "Sand"},
                    {dg::ParticlePreset::Sparks, "Sparks"})
