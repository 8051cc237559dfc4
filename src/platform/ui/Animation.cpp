#include "platform/ui/Animation.h"

#include "platform/core/Environment.h"
#include "platform/ui/Animator.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A damped oscillation that has all but died away at t = 1.
double springProgress(double t, double damping, double velocity)
{
    constexpr double decay = 7;
    const double ratio = std::clamp(damping, 0.05, 0.99);
    const double frequency = decay / ratio * std::sqrt(1 - ratio * ratio);
    const double swing = std::cos(frequency * t) + (decay - velocity) / frequency * std::sin(frequency * t);
    return 1 - std::exp(-decay * t) * swing;
}

} // namespace

Timing Timing::spring(double seconds, double damping, double velocity)
{
    Timing timing(seconds, Curve::Spring);
    timing.damping = damping;
    timing.velocity = velocity;
    return timing;
}

Timing Timing::delayed(double seconds) const
{
    Timing timing = *this;
    timing.delay = seconds;
    return timing;
}

double Timing::progressAt(double fraction) const
{
    if (fraction >= 1)
        return 1;
    switch (curve) {
    case Curve::EaseInOut:
        return fraction * fraction * (3 - 2 * fraction);
    case Curve::EaseIn:
        return fraction * fraction;
    case Curve::EaseOut:
        return 1 - std::pow(1 - fraction, 3);
    case Curve::Spring:
        return springProgress(fraction, damping, velocity);
    case Curve::Linear:
        break;
    }
    return fraction;
}

void animate(const Timing &timing, const std::function<void()> &changes, Callback<> done)
{
    shared<Animator>().animate(timing, changes, std::move(done));
}

void tween(const Timing &timing, Callback<double> step, Callback<> done)
{
    shared<Animator>().start(timing, std::move(step), std::move(done));
}

bool isAnimating()
{
    return shared<Animator>().isRunning();
}

} // namespace ui
