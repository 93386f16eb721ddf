#include "engine/physics/WheelFrictionCurve.h"

#include <cmath>

namespace dg {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (extremumSlip <= 0.0f) {
        value = asymptoteValue;
    } else if (s <= extremumSlip) {
        // Rises with slope 2·value/slip at the origin and arrives flat at the extremum.
        const float t = s / extremumSlip;
        value = extremumValue * (2.0f * t - t * t);
    } else if (s < asymptoteSlip) {
        const float u = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * (3.0f * u * u - 2.0f * u * u * u);
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

}  // namespace dg
