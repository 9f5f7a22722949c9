#include "engine/actions/Easing.h"

#include <cmath>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Back-out overshoot, and the elastic period in units of the whole ease.
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

double elasticInOut(double t)
{
    // Two halves of the elastic curve: an elastic ease-in over the first
    // half of the time, its mirror image over the second.
    const double s = kElasticPeriod / 4;
    double u = t * 2 - 1;
    if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / kElasticPeriod);
    return std::pow(2.0, -10 * u) * std::sin((u - s) * 2 * kPi / kElasticPeriod) * 0.5 + 1;
}

}  // namespace

float easeValue(EaseKind kind, float t)
{
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double x = t;
    double y = x;
    switch (kind) {
        case EaseKind::SineIn:
            y = 1 - std::cos(x * kPi / 2);
            break;
        case EaseKind::SineOut:
            y = std::sin(x * kPi / 2);
            break;
        case EaseKind::SineInOut:
            y = -(std::cos(kPi * x) - 1) / 2;
            break;
        case EaseKind::BackOut: {
            double u = x - 1;
            y = u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
            break;
        }
        case EaseKind::ElasticInOut:
            y = elasticInOut(x);
            break;
    }
    return static_cast<float>(y);
}

const char* toString(EaseKind kind)
{
    switch (kind) {
        case EaseKind::SineIn:
            return "sineIn";
        case EaseKind::SineOut:
            return "sineOut";
        case EaseKind::SineInOut:
            return "sineInOut";
        case EaseKind::BackOut:
            return "backOut";
        case EaseKind::ElasticInOut:
            return "elasticInOut";
    }
    return "?";
}

}  // namespace eng
