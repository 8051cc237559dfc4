// Three grey dots that light up one after another while a picture is on its way.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/View.h"

class LoadingDots : public ui::View
{
public:
    static constexpr double width = 47;
    static constexpr double height = 9;

    LoadingDots();

    void start();
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

private:
    void tick();

    QList<ui::View *> m_dots;
    Timer m_timer;
    int m_count = 0;
};
