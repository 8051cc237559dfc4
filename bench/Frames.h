// Frames of a screen painted as a reader sees them at pixel ratio 2, each one timed, for the cases that
// measure what a frame costs.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

namespace ui {
class TableView;
class View;
} // namespace ui

namespace bench {

// While it lives, the window that holds `shown` does not repaint itself from the event loop, so that a
// timed frame paints the screen once, into its picture: the events that come in are handled, and what
// they change waits to be painted. Its end lets the window paint what waited.
class HeldRepaints : public QObject
{
public:
    explicit HeldRepaints(QWidget &shown);
    ~HeldRepaints() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_held = false;
};

// An image for a frame of `shown` at pixel ratio 2, its pages already written.
QImage pictureFor(const ui::View &shown);

// One side of a comparison of frames: in each of its frames `change` runs, then `shown` is painted into
// an image at pixel ratio 2, and the frame is timed from the change to the end of the paint. `show`
// brings this side on screen; it runs untimed.
struct FrameSide {
    ui::View *shown = nullptr;
    std::function<void()> show = {};
    std::function<void()> change = {};
};

// The sides take turns, `block` frames each, so that whatever else the machine does at one moment weighs
// on them alike: run one after the other, their medians differed by up to a third either way. The
// counters: p50_ms and p99_ms of the last side and, of two sides or more, base_p50_ms of the first and
// scaling, the last one's median against the first's.
void timeAlternatingFrames(benchmark::State &state, std::vector<FrameSide> sides, int block);

// The frames of each side of a comparison: ten turns of 25.
constexpr int framesEach = 250;

// One side of a comparison of frames: `list`, of `rows` rows, scrolls `span` rows' worth down and back at
// `step` points a frame (in the middle of a list of more than 100 rows, else from its top), and `shown`,
// the view that holds it, is painted. `show` brings this side on screen; it runs untimed.
struct ScrollSide {
    ui::TableView *list = nullptr;
    ui::View *shown = nullptr;
    int rows = 0;
    std::function<void()> show = {};
    int span = 60;
    double step = 9;
    bool setsPictures = true; // The pictures that have come in are set before each paint.
};

// Scrolling frames of the sides by turns of 25, with the counters of `timeAlternatingFrames`.
void timeAlternatingScrollFrames(benchmark::State &state, std::vector<ScrollSide> sides);

} // namespace bench
