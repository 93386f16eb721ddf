#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/FieldTraits.h"

namespace dg {

// Tyre grip as a multiple of the wheel's load against slip: a two-piece spline that rises from (0, 0) to the
// extremum, where its tangent is flat, falls to the asymptote, where it is flat again, and stays there.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip (times the load) at a slip of either sign, stiffness included.
    float Evaluate(float slip) const;
    float peak() const { return extremumValue * stiffness; }
    friend bool operator==(const WheelFrictionCurve&, const WheelFrictionCurve&) = default;
};

// The suspension spring: strength (N/m), damper (N s/m) and rest position (0 extended … 1 compressed).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
    friend bool operator==(const JointSpring&, const JointSpring&) = default;
};

template <>
struct FieldTraits<WheelFrictionCurve> {
    static constexpr const char* kName = "frictionCurve";
    static void Read(const nlohmann::json& j, WheelFrictionCurve& out, FieldReadContext&) {
        if (!j.is_object()) field_detail::Fail("expected a friction curve object, got " + j.dump());
        WheelFrictionCurve c;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const float v = field_detail::ReadFloat(*it);
            if (it.key() == "extremumSlip")
                c.extremumSlip = v;
            else if (it.key() == "extremumValue")
                c.extremumValue = v;
            else if (it.key() == "asymptoteSlip")
                c.asymptoteSlip = v;
            else if (it.key() == "asymptoteValue")
                c.asymptoteValue = v;
            else if (it.key() == "stiffness")
                c.stiffness = v;
            else
                field_detail::Fail("unknown friction curve field \"" + it.key() + "\"");
        }
        out = c;
    }
    static nlohmann::json Write(const WheelFrictionCurve& c) {
        return {{"extremumSlip", c.extremumSlip},
                {"extremumValue", c.extremumValue},
                {"asymptoteSlip", c.asymptoteSlip},
                {"asymptoteValue", c.asymptoteValue},
                {"stiffness", c.stiffness}};
    }
};

template <>
struct FieldTraits<JointSpring> {
    static constexpr const char* kName = "spring";
    static void Read(const nlohmann::json& j, JointSpring& out, FieldReadContext&) {
        if (!j.is_object()) field_detail::Fail("expected a spring object, got " + j.dump());
        JointSpring s;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const float v = field_detail::ReadFloat(*it);
            if (it.key() == "spring")
                s.spring = v;
            else if (it.key() == "damper")
                s.damper = v;
            else if (it.key() == "targetPosition")
                s.targetPosition = v;
            else
                field_detail::Fail("unknown spring field \"" + it.key() + "\"");
        }
        out = s;
    }
    static nlohmann::json Write(const JointSpring& s) {
        return {{"spring", s.spring}, {"damper", s.damper}, {"targetPosition", s.targetPosition}};
    }
};

}  // namespace dg
