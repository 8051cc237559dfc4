// Eased and spring animation, driven by the app's clock.
#pragma once

#include "platform/core/Callback.h"

namespace ui {

// How progress follows time; a number alone is an eased animation of that many seconds.
struct Timing {
    enum class Curve { EaseInOut, EaseIn, EaseOut, Linear, Spring };

    Timing(double seconds, Curve curve = Curve::EaseInOut) : seconds(seconds), curve(curve) {}
    static Timing spring(double seconds, double damping, double velocity = 0);
    Timing delayed(double seconds) const;

    // 0 at the start and 1 at the end; a spring overshoots between them.
    double progressAt(double fraction) const;

    double seconds;
    Curve curve;
    double delay = 0;
    double damping = 1;
    double velocity = 0;
};

// Runs `changes` at once. The frames, backgrounds, alphas, scales and rotations that it sets get their
// new values at once too, and the screen catches up over the timing. Setting one of them again takes it
// out of the animation; `done` is told at the end all the same.
//
//     animate(0.25, [&] { m_card->setAlpha(0); }, {this, [this] { removeFromSuperview(); }});
void animate(const Timing &timing, const std::function<void()> &changes, Callback<> done = {});

// For anything else: tells `step` the progress on each frame, ending with 1, for as long as its owner lasts.
void tween(const Timing &timing, Callback<double> step, Callback<> done = {});

// Whether any of these is under way. Endless motion, such as a spinner's, runs on a Timer instead.
bool isAnimating();

} // namespace ui
