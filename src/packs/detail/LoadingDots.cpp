/*
 * Three dots, 19 apart, take turns being lit: start ticks once by hand, then a timer ticks every
 * 0.3 seconds.
 */
#include "packs/detail/LoadingDots.h"

namespace {

const QColor idle(212, 212, 212);
const QColor lit(178, 178, 178);

} // namespace

LoadingDots::LoadingDots()
{
    setTouches(Touches::Ignores);
    for (int i = 0; i < 3; ++i) {
        auto *dot = add<ui::View>({i * 19.0, 0, 9, 9}, idle);
        dot->setCornerRadius(4.5);
        m_dots.append(dot);
    }
}

void LoadingDots::start()
{
    tick();
    m_timer.startRepeating(0.3, {this, [this] { tick(); }});
}

void LoadingDots::stop()
{
    m_timer.stop();
}

void LoadingDots::tick()
{
    // A count of 4 gives 4 % 3 = 1, the middle dot.
    for (int i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setBackgroundColor(i == m_count % 3 ? lit : idle);
    ++m_count;
}
