// One frame of scrolling a long table against a short one: the cost must follow the rows in view.
#include "Bench.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QPainter>

namespace {

class NoteCell : public ui::View
{
public:
    NoteCell()
        : View(theme::white),
          m_title(add<ui::Label>({15, 10, 300, 20}, QString(), ui::font(15), theme::darkText)),
          m_detail(add<ui::Label>({15, 34, 300, 16}, QString(), ui::font(12), theme::lightText))
    {}

    NoteCell *present(int row)
    {
        m_title->setText(QString("第 %1 条笔记").arg(row));
        m_detail->setText(QString("读完了第 %1 章，想起小时候的夏天").arg(row % 40 + 1));
        return this;
    }

private:
    ui::Label *m_title;
    ui::Label *m_detail;
};

void ScrollFrame(benchmark::State &state)
{
    bench::ensureApp();
    const int rows = int(state.range(0));
    auto *table = ui::keyWindow().add<ui::TableView>(ui::screenBounds());
    const Owner owner;
    table->setSeparator(theme::line);
    table->setSource(
        {.owner = &owner,
         .rows = [rows](int) { return rows; },
         .height = [](ui::IndexPath at) { return 56.0 + at.row % 4 * 8; },
         .cell = [table](ui::IndexPath at) { return table->dequeue<NoteCell>()->present(at.row); }});

    constexpr double ratio = 2;
    QImage frame((table->size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    // Scrolls through 100 rows' worth and back, at 7 points a frame, so both tables do the same; the long
    // one in its middle.
    const int first = rows > 100 ? rows / 2 : 0;
    const double base = table->rectForRow({0, first}).top();
    const double span = table->rectForRow({0, first + 99}).bottom() - base - table->height();
    double offset = 0;
    double step = 7;
    for (auto _ : state) {
        offset += step;
        if (offset > span || offset < 0) {
            step = -step;
            offset += 2 * step;
        }
        table->setContentOffset({0, base + offset});
        QPainter painter(&frame);
        table->render(&painter);
    }
    table->removeFromSuperview();
}

} // namespace

BENCHMARK(ScrollFrame)->Arg(100)->Arg(100'000)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] static const bool added =
    bench::addRatio({.measured = "ScrollFrame/100000", .baseline = "ScrollFrame/100", .target = 1.2});
