/*
 * Times the painting of views into an off-screen image while their windows' own repaints are held
 * back. The scrolling variant turns each list into a pair of functions, one that places it and one
 * that moves it a step, and hands them to the general loop, which takes the sides in turn and
 * reports medians and percentiles.
 */
#include "Frames.h"

#include "Bench.h"

#include "platform/ui/TableView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace bench {

HeldRepaints::HeldRepaints(QWidget &shown) : m_window(shown.window())
{
    m_window->installEventFilter(this);
}

HeldRepaints::~HeldRepaints()
{
    if (!m_window)
        return;
    // The filter goes first, or it would swallow the request sent below.
    m_window->removeEventFilter(this);
    // Qt asks for no second repaint while the one it asked for has not come: it is given now.
    if (m_held) {
        QEvent repaint(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(m_window, &repaint);
    }
}

bool HeldRepaints::eventFilter(QObject *watched, QEvent *event)
{
    // Only the repaint request is stopped; input, timers and layout still reach the window.
    if (watched != m_window || event->type() != QEvent::UpdateRequest)
        return false;
    m_held = true;
    return true;
}

QImage pictureFor(const ui::View &shown)
{
    constexpr double ratio = 2;
    QImage picture((shown.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // A new image's pages are the system's to find at their first write, which is no part of a frame.
    picture.fill(Qt::transparent);
    return picture;
}

void timeAlternatingFrames(benchmark::State &state, std::vector<FrameSide> sides, int block)
{
    QImage frame;
    QElapsedTimer clock;
    std::vector<std::vector<double>> ms(sides.size());
    // Sides may share a window: the filter installed last then takes the request, and if it is
    // destroyed first, the next one holds what it sends on.
    std::vector<std::unique_ptr<HeldRepaints>> held;
    held.reserve(sides.size());
    for (const FrameSide &side : sides)
        held.push_back(std::make_unique<HeldRepaints>(*side.shown));
    int count = 0;
    for (auto _ : state) {
        // With two sides and a block of 25, frames 0 to 24 go to side 0, 25 to 49 to side 1, and
        // 50 to side 0 again.
        const size_t index = size_t(count / block) % sides.size();
        FrameSide &side = sides[index];
        if (count++ % block == 0) {
            state.PauseTiming();
            if (side.show)
                side.show();
            frame = pictureFor(*side.shown);
            state.ResumeTiming();
        }
        clock.start();
        side.change();
        QPainter painter(&frame);
        side.shown->render(&painter);
        painter.end();
        ms[index].push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    // Two sides at a block of 25 therefore need at least 50 iterations.
    for (const std::vector<double> &each : ms)
        if (each.size() < size_t(block)) {
            state.SkipWithError("a side had fewer frames than one turn");
            return;
        }
    if (sides.size() > 1) {
        const double base = median(ms.front());
        state.counters["base_p50_ms"] = base;
        state.counters["scaling"] = base > 0 ? median(ms.back()) / base : 0;
    }
    reportPercentiles(state, ms.back());
}

void timeAlternatingScrollFrames(benchmark::State &state, std::vector<ScrollSide> sides)
{
    struct Place {
        double base = 0;
        double span = 0;
        double offset = 0;
        double step = 0;
    };
    // Held by the sides' functions, which the frames call while this lives.
    std::vector<Place> places(sides.size());
    std::vector<FrameSide> frames;
    for (size_t index = 0; index < sides.size(); ++index) {
        ScrollSide &side = sides[index];
        Place &place = places[index];
        const auto show = [&side, &place] {
            if (side.show)
                side.show();
            const int first = side.rows > 100 ? side.rows / 2 : 0;
            place.base = side.list->rectForRow({0, first}).top();
            // The largest offset: there the last row of the span ends at the list's bottom edge.
            place.span =
                side.list->rectForRow({0, first + side.span - 1}).bottom() - place.base - side.list->height();
            // Set on the first turn only, so a later turn goes on in the direction and from the
            // offset where the last one stopped.
            if (place.step == 0)
                place.step = side.step;
            side.list->setContentOffset({0, place.base + place.offset});
            QCoreApplication::processEvents();
        };
        const auto scroll = [&side, &place] {
            place.offset += place.step;
            if (place.offset > place.span || place.offset < 0) {
                place.step = -place.step;
                // With a span of 100 and a step of 9, 99 goes to 108, which turns back to 90.
                place.offset += 2 * place.step;
            }
            side.list->setContentOffset({0, place.base + place.offset});
            if (side.setsPictures)
                QCoreApplication::processEvents();
        };
        frames.push_back({.shown = side.shown, .show = show, .change = scroll});
    }
    timeAlternatingFrames(state, std::move(frames), 25);
}

} // namespace bench
