#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldTraits.h"

namespace dg {

// What a surface is for the wheels: plain road, rough ground that drags the car, or sand.
enum class GroundKind { Road = 0, OffRoad = 1, Sand = 2 };

// Surface properties of a collider. Friction and bounciness reach the rigid-body contacts; the ground kind
// and its strength are read by the wheels.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    GroundKind ground = GroundKind::Road;
    // How rough off-road ground is (0 on road); the vehicle reports the strongest contact.
    float offroadStrength = 0.0f;
    // Grip multiplier the ground gives to tyres.
    float tyreGrip = 1.0f;
};

// {"dynamicFriction":0.6,"staticFriction":0.6,"bounciness":0,"ground":"OffRoad","offroadStrength":1,"tyreGrip":1}
template <>
struct FieldTraits<PhysicMaterial> {
    static constexpr const char* kName = "physicMaterial";
    static void Read(const nlohmann::json& j, PhysicMaterial& out, FieldReadContext&) {
        if (!j.is_object()) field_detail::Fail("expected a physic material object, got " + j.dump());
        PhysicMaterial m;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "dynamicFriction")
                m.dynamicFriction = field_detail::ReadFloat(*it);
            else if (key == "staticFriction")
                m.staticFriction = field_detail::ReadFloat(*it);
            else if (key == "bounciness")
                m.bounciness = field_detail::ReadFloat(*it);
            else if (key == "offroadStrength")
                m.offroadStrength = field_detail::ReadFloat(*it);
            else if (key == "tyreGrip")
                m.tyreGrip = field_detail::ReadFloat(*it);
            else if (key == "ground") {
                const std::string g = it->is_string() ? it->get<std::string>() : "";
                if (g == "Road")
                    m.ground = GroundKind::Road;
                else if (g == "OffRoad")
                    m.ground = GroundKind::OffRoad;
                else if (g == "Sand")
                    m.ground = GroundKind::Sand;
                else
                    field_detail::Fail("unknown ground kind " + it->dump() + " (Road, OffRoad, Sand)");
            } else {
                field_detail::Fail("unknown physic material field \"" + key + "\"");
            }
        }
        out = m;
    }
    static nlohmann::json Write(const PhysicMaterial& m) {
        static constexpr const char* kGround[] = {"Road", "OffRoad", "Sand"};
        return {{"dynamicFriction", m.dynamicFriction}, {"staticFriction", m.staticFriction},
                {"bounciness", m.bounciness},           {"ground", kGround[static_cast<int>(m.ground)]},
                {"offroadStrength", m.offroadStrength}, {"tyreGrip", m.tyreGrip}};
    }
};

}  // namespace dg
