// One frame of scrolling a long table against a short one: the cost must follow the rows in view.
#include "Bench.h"
#include "Frames.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <vector>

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

// A table of 100 rows and one of 100,000 by turns, the one on top of the other. Each scrolls through 100
// rows' worth and back at 7 points a frame, the long one in its middle.
void ScrollFrame(benchmark::State &state)
{
    bench::ensureApp();
    const Owner owner;
    std::vector<ui::TableView *> tables;
    std::vector<bench::ScrollSide> sides;
    for (const int rows : {100, 100'000}) {
        auto *table = ui::keyWindow().add<ui::TableView>(ui::screenBounds());
        table->setSeparator(theme::line);
        table->setSource(
            {.owner = &owner,
             .rows = [rows](int) { return rows; },
             .height = [](ui::IndexPath at) { return 56.0 + at.row % 4 * 8; },
             .cell = [table](ui::IndexPath at) { return table->dequeue<NoteCell>()->present(at.row); }});
        tables.push_back(table);
        sides.push_back({.list = table,
                         .shown = table,
                         .rows = rows,
                         .show = [table] { table->raise(); },
                         .span = 100,
                         .step = 7,
                         .setsPictures = false});
    }
    bench::timeAlternatingScrollFrames(state, std::move(sides));
    for (ui::TableView *table : tables)
        table->removeFromSuperview();
}

} // namespace

BENCHMARK(ScrollFrame)->Iterations(bench::framesEach * 2)->Unit(benchmark::kMicrosecond);

// A frame of the long table against one of the short, at their medians.
[[maybe_unused]] static const bool added =
    bench::addLimit({.measured = "ScrollFrame/iterations:500", .counter = "scaling", .atMost = 1.2});
