#include "platform/ui/Animator.h"

#include <algorithm>
#include <utility>

namespace ui {

void Animator::animate(const Timing &timing, const std::function<void()> &changes, Callback<> done)
{
    std::vector<Callback<double>> steps;
    auto *outer = std::exchange(m_recorded, &steps);
    changes();
    m_recorded = outer;

    const auto stepAll = [steps = std::move(steps)](double progress) {
        for (const Callback<double> &step : steps)
            step(progress);
    };
    start(timing, {this, stepAll}, std::move(done));
}

void Animator::start(const Timing &timing, Callback<double> step, Callback<> done)
{
    m_runs.push_back(
        std::make_shared<Run>(Run{timing, Clock::uptime() + timing.delay, std::move(step), std::move(done)}));
    if (!m_frames.isActive())
        m_frames.startRepeating(0.016, {this, &Animator::showFrame});
}

bool Animator::isRunning() const
{
    return std::ranges::any_of(m_runs, [](const auto &run) { return bool(run->step); });
}

void Animator::showFrame()
{
    const double now = Clock::uptime();
    // A copy, since steps start further animations.
    for (const auto &run : std::vector(m_runs)) {
        const double elapsed = now - run->start;
        if (elapsed < 0 || !run->step)
            continue;
        if (elapsed < run->timing.seconds) {
            run->step(run->timing.progressAt(elapsed / run->timing.seconds));
        } else {
            std::exchange(run->step, {})(1);
            run->done();
        }
    }
    std::erase_if(m_runs, [](const auto &run) { return !run->step; });
    if (m_runs.empty())
        m_frames.stop();
}

} // namespace ui
