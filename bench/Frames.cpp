#include "Frames.h"

#include "Bench.h"

#include "platform/ui/TableView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <vector>

namespace bench {

void timeFrames(benchmark::State &state, ui::View &shown, const std::function<void()> &change)
{
    constexpr double ratio = 2;
    QImage frame((shown.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        change();
        QPainter painter(&frame);
        shown.render(&painter);
        painter.end();
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    reportPercentiles(state, std::move(ms));
}

void timeScrollFrames(benchmark::State &state, ui::TableView &list, int rows, ui::View &shown)
{
    const int first = rows > 100 ? rows / 2 : 0;
    const double base = list.rectForRow({0, first}).top();
    const double span = list.rectForRow({0, first + 59}).bottom() - base - list.height();
    double offset = 0;
    double step = 9;
    timeFrames(state, shown, [&] {
        offset += step;
        if (offset > span || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        list.setContentOffset({0, base + offset});
        QCoreApplication::processEvents(); // Pictures that have come in are set.
    });
}

} // namespace bench
