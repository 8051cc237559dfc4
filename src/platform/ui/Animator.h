// Runs every animation of the app from one frame timer, which stops when none is left.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/Animation.h"

#include <vector>

namespace ui {

class Animator : public Owner
{
public:
    void animate(const Timing &timing, const std::function<void()> &changes, Callback<> done);
    void start(const Timing &timing, Callback<double> step, Callback<> done);
    bool isRunning() const;

    // Inside animate()'s `changes`, where views hand over a step instead of changing at once.
    bool isRecording() const { return m_recorded != nullptr; }
    void record(Callback<double> step) { m_recorded->push_back(std::move(step)); }

private:
    struct Run {
        Timing timing;
        double start;
        Callback<double> step;
        Callback<> done;
    };

    void showFrame();

    std::vector<std::shared_ptr<Run>> m_runs;
    std::vector<Callback<double>> *m_recorded = nullptr;
    Timer m_frames;
};

} // namespace ui
