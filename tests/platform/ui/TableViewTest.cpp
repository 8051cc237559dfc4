/*
 * Drives a TableView in a window and checks what it shows, where its rows lie and how it answers
 * taps, drags and editing. The source that fill() installs reads the fixture's counts, heights and
 * header height at each call, so a test changes those members and then tells the table to reload.
 * Each cell's title is its own "section.row", which lets the expect helpers compare a visible cell
 * with the row the table says it stands for. Selections and removals are only recorded, so the
 * data changes only when a test changes it. Positions assume a screen of 375 by 667 points.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QAccessible>
#include <QTest>

using namespace ui;

namespace {

// Serves as both row cell and section header, so code that walks the content must tell the two
// apart by title.
class RowCell : public View
{
public:
    RowCell() : View(theme::white), m_title(add<Label>({15, 0, 200, 20})) {}

    // Sets the title on every use, because a dequeued cell may still carry the text of the row it
    // showed before. Returning the cell lets the source callbacks dequeue and fill in one
    // expression.
    RowCell *present(const QString &title)
    {
        m_title->setText(title);
        return this;
    }
    QString title() const { return m_title->text(); }

private:
    Label *m_title;
};

// The content's cells of that kind, in use or spare.
QList<RowCell *> rowCells(const ScrollView *list)
{
    // Hidden spares stay among the content's subviews, so this counts all the cells ever made and
    // still held, section headers included. Use visibleCells() for the rows in view alone.
    QList<RowCell *> cells;
    for (View *view : list->content()->subviews())
        if (auto *cell = dynamic_cast<RowCell *>(view))
            cells.append(cell);
    return cells;
}

// Every name in the accessibility tree of what shows.
void collectNames(QAccessibleInterface *node, QStringList &names)
{
    // An invisible node ends the walk for its whole subtree, so the texts inside a hidden spare
    // cell are never collected.
    if (!node || node->state().invisible)
        return;
    if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
        names.append(name);
    for (int each = 0; each < node->childCount(); ++each)
        collectNames(node->child(each), names);
}

// The members below are the table's data model and its event log. The source's callbacks capture
// the fixture and read them live, so changing one has no effect on the layout until the table is
// told.
class TableViewTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        keyWindow().makeVisible();
        table = keyWindow().add<TableView>(screenBounds());
    }

    // Rows of "section.row", each as high as `heights` tells.
    void fill(
        QList<int> rows, std::function<double(IndexPath)> heights = [](IndexPath) { return 44.0; })
    {
        // Both are stored before setSource(), since the callbacks read them and may run as soon as
        // the source is set.
        counts = std::move(rows);
        height = std::move(heights);
        table->setSource(
            {.owner = this,
             .sections = [this] { return int(counts.size()); },
             .rows = [this](int section) { return counts.value(section); },
             .height = [this](IndexPath at) { return height(at); },
             .cell = [this](IndexPath at) { return table->dequeue<RowCell>()->present(name(at)); },
             .headerHeight = [this](int) { return headerHeight; },
             .header = [this](int section) { return header(section); },
             .select = [this](IndexPath at) { selected.append(at); },
             .canRemove = [](IndexPath at) { return at.row != 0; },
             .remove = [this](IndexPath at) { removed.append(at); }});
    }

    static QString name(IndexPath at) { return QString("%1.%2").arg(at.section).arg(at.row); }

    View *header(int section)
    {
        auto *view = table->dequeue<RowCell>()->present(QString("header %1").arg(section));
        view->setBackgroundColor(theme::background);
        return view;
    }

    // The rows in view, each with what its cell shows.
    void expectCellsShowTheirRows() const
    {
        const QList<View *> cells = table->visibleCells();
        ASSERT_FALSE(cells.isEmpty());
        for (View *cell : cells) {
            // The path comes from the table and the title from the cell, so a cell reused without
            // being filled again shows up as a mismatch. A header among the visible cells would
            // fail here too, as its title is no row name.
            const auto at = table->indexPathOf(cell);
            ASSERT_TRUE(at.has_value());
            EXPECT_TRUE(cell->isVisible());
            EXPECT_EQ(static_cast<RowCell *>(cell)->title(), name(*at));
            EXPECT_EQ(cell->frame(), table->rectForRow(*at)) << name(*at).toStdString();
        }
    }

    // Where each row should be, summed afresh.
    void expectOffsetsSummed() const
    {
        // Adds up the table header, then each section's header and rows, then the footer, straight
        // from the fixture's data. The table's own offsets are compared with this running sum, so
        // an error in one row shows in all that follow it.
        double top = table->tableHeaderView() ? table->tableHeaderView()->height() : 0;
        for (int section = 0; section < counts.size(); ++section) {
            EXPECT_EQ(table->rectForSection(section).top(), top);
            top += headerHeight;
            for (int row = 0; row < counts[section]; ++row) {
                const Rect rect = table->rectForRow({section, row});
                EXPECT_EQ(rect.top(), top) << name({section, row}).toStdString();
                EXPECT_EQ(rect.height(), height({section, row}));
                top += height({section, row});
            }
        }
        if (table->tableFooterView())
            top += table->tableFooterView()->height();
        EXPECT_EQ(table->contentSize().height(), top);
    }

    QStringList shownNames() const
    {
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(&keyWindow()), names);
        return names;
    }

    void click(QPointF inWindow)
    {
        QTest::mouseClick(keyWindow().windowHandle(), Qt::LeftButton, {}, inWindow.toPoint());
    }

    // Moves in ten equal steps with 0.016 seconds between them, so the table sees a gradual drag
    // and not a jump. From x 300 to 150 each step is 15 points to the left.
    void drag(QPointF from, QPointF to)
    {
        QWindow *window = keyWindow().windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, (from + (to - from) * step / 10).toPoint());
            advance(0.016);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, to.toPoint());
    }

    TableView *table = nullptr;
    QList<int> counts;
    std::function<double(IndexPath)> height;
    double headerHeight = 0;
    QList<IndexPath> selected;
    QList<IndexPath> removed;
};

TEST_F(TableViewTest, ReusesCellsWithoutShowingAnotherRowsData)
{
    fill({100'000});
    const qsizetype made = rowCells(table).size();
    // 667 / 44 is about 15.2, so fifteen rows fit whole and a sixteenth shows in part.
    EXPECT_EQ(table->visibleCells().size(), 16); // 667 points of 44-point rows.
    expectCellsShowTheirRows();

    // Small scrolls, far jumps, a return to the top and the very end. The last offset, 4,399,333,
    // begins inside row 99984 and ends with row 99999.
    for (const double offset : {30.0, 500.0, 44.0 * 50'000 + 7, 10.0, 44.0 * 100'000 - 667}) {
        table->setContentOffset({0, offset});
        expectCellsShowTheirRows();
    }
    // However far the table jumped, it may hold at most two cells more than after the first fill.
    // One is the natural need, when a scroll leaves a partial row at both edges.
    EXPECT_LE(rowCells(table).size(), made + 2);

    // Spares are out of the tree; the rows in view are in it with their texts.
    const QStringList names = shownNames();
    EXPECT_TRUE(names.contains("0.99999"));
    EXPECT_TRUE(names.contains("0.99985"));
    EXPECT_FALSE(names.contains("0.0"));
    EXPECT_FALSE(names.contains("0.50000"));
}

TEST_F(TableViewTest, KeepsOffsetsThroughReloadsAppendsAndRowReloads)
{
    // Heights that override the pattern, keyed by section * 1000 + row: key 1 is row {0, 1} and
    // key 1000 is row {1, 0}. Other rows are 20, 35 or 50 points high in turn.
    QMap<int, double> changed;
    headerHeight = 28;
    fill({30, 5, 40},
         [&](IndexPath at) { return changed.value(at.section * 1000 + at.row, 20.0 + at.row % 3 * 15); });
    expectOffsetsSummed();

    // Row {0, 1} grows from 35 to 90, so everything below must move down by 55 after reloading
    // that row alone.
    changed[1] = 90;
    table->reloadRow({0, 1});
    expectOffsetsSummed();
    expectCellsShowTheirRows();

    // Only the last section grows, from 40 rows to 55, so the offsets of the earlier rows must
    // stay as they were.
    counts[2] = 55;
    table->appendRows();
    expectOffsetsSummed();

    // Section 1 is now empty, so the height of 7 set for its first row must not count. The content
    // is 28 + 20 + 90 + 50 + 28 = 216 points high.
    counts = {3, 0};
    changed[1000] = 7;
    table->reloadData();
    expectOffsetsSummed();
    expectCellsShowTheirRows();

    // A row that is not there changes nothing.
    table->reloadRow({1, 0});
    table->reloadRow({5, 5});
    EXPECT_EQ(table->rectForRow({1, 0}), Rect());
    expectOffsetsSummed();
}

TEST_F(TableViewTest, PinsSectionHeadersUntilTheNextPushesThemAway)
{
    headerHeight = 30;
    fill({10, 10, 10});
    // Finds the header by title among the visible cells and gives its top in content coordinates,
    // or -1 when it is not shown. The visibility check matters because a spare keeps its old
    // title.
    const auto headerTop = [&](int section) {
        for (RowCell *view : rowCells(table))
            if (view->isVisible() && view->title() == QString("header %1").arg(section))
                return view->top();
        return -1.0;
    };
    const double second = table->rectForSection(1).top(); // 30 + 440

    table->setContentOffset({0, 100});
    EXPECT_EQ(headerTop(0), 100);
    expectCellsShowTheirRows();

    // At offset 460 the second header, at 470, leaves only 10 points of room. The first is 30
    // high, so it sits at 440 and ends exactly where the second begins.
    table->setContentOffset({0, second - 10});
    EXPECT_EQ(headerTop(0), second - 30); // Pushed up by the next one.
    EXPECT_EQ(headerTop(1), second);

    table->setContentOffset({0, second + 50});
    EXPECT_EQ(headerTop(0), -1);
    EXPECT_EQ(headerTop(1), second + 50);

    // Unpinned, the second header returns to 470 and ends at 500, above the offset of 520. The
    // third lies at 940, within the 667 points in view.
    table->setPinsHeaders(false);
    EXPECT_EQ(headerTop(1), -1); // Scrolled away with its section.
    EXPECT_EQ(headerTop(2), table->rectForSection(2).top());
}

TEST_F(TableViewTest, FollowsTheTableHeaderAndFooterAsTheyResize)
{
    fill({20});
    auto *top = table->setTableHeaderView(std::make_unique<View>(theme::green));
    // The height is set after the table has taken the view, so the table has to notice the change
    // by itself and move the rows.
    top->setHeight(100);
    auto *end = table->setTableFooterView(std::make_unique<View>(theme::red));
    end->setHeight(64);
    EXPECT_EQ(top->width(), table->width());
    expectOffsetsSummed();
    expectCellsShowTheirRows();

    top->setHeight(180);
    expectOffsetsSummed();
    expectCellsShowTheirRows();
    EXPECT_EQ(end->top(), 180 + 20 * 44);

    table->removeTableHeaderView();
    EXPECT_EQ(table->tableHeaderView(), nullptr);
    EXPECT_EQ(table->rectForRow({0, 0}).top(), 0);
    EXPECT_EQ(end->top(), 20 * 44);
}

TEST_F(TableViewTest, ScrollsRowsIntoPlace)
{
    fill({200});
    struct Case {
        IndexPath at;
        Qt::Alignment position;
        // The expected offset. Centring row 50 puts its middle, 2222, at half of 667, which gives
        // 1888.5; at the bottom its end, 2244, less 667 gives 1577. Results outside 0 to 8133 are
        // held to the nearer end.
        double offset;
    } cases[] = {
        {{0, 50}, Qt::AlignTop, 50 * 44},
        {{0, 50}, Qt::AlignVCenter, 50 * 44 + 22 - 667 / 2.0},
        {{0, 50}, Qt::AlignBottom, 51 * 44 - 667},
        {{0, 199}, Qt::AlignTop, 200 * 44 - 667}, // No further than the end.
        {{0, 1}, Qt::AlignBottom, 0},             // Nor before the start.
    };
    for (const Case &each : cases) {
        table->scrollToRow(each.at, each.position);
        EXPECT_DOUBLE_EQ(table->contentOffset().y(), each.offset) << each.at.row;
        EXPECT_NE(table->cellAt(each.at), nullptr);
    }
    // A row that does not exist must not scroll. The offset is 0 only because the last case above
    // left it there.
    table->scrollToRow({0, 500});
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), 0);
}

TEST_F(TableViewTest, SelectsTheTappedRowUnlessASubviewTakesTheTap)
{
    fill({30});
    table->setContentOffset({0, 440});
    click({200, 30}); // Row 10 begins at the top of the window.
    ASSERT_TRUE(eventually([&] { return !selected.isEmpty(); }));
    EXPECT_EQ(selected, QList<IndexPath>({IndexPath{0, 10}}));

    bool pressed = false;
    table->cellAt({0, 12})
        ->add<Button>({300, 0, 60, 44}, "赞", font(14), theme::darkText)
        ->onTap({this, [&] { pressed = true; }});
    // Row 12 is the third in view, so the point falls 20 points into it and inside the button,
    // which spans x 300 to 360. The count of one selection below is the earlier tap's.
    click({330, 2 * 44 + 20});
    ASSERT_TRUE(eventually([&] { return pressed; }));
    EXPECT_EQ(selected.size(), 1);
}

TEST_F(TableViewTest, SwipesARowAsideToDeleteIt)
{
    fill({10});
    // Row 2 spans 88 to 132, so the drag runs along its middle.
    drag({300, 2 * 44 + 22}, {150, 2 * 44 + 22});
    advance(1);
    View *cell = table->cellAt({0, 2});
    ASSERT_TRUE(eventually([&] { return cell->left() < 0; }));
    EXPECT_TRUE(shownNames().contains("删除"));
    // 30 points in from the right edge, where the moved cell has uncovered the delete button.
    click({375 - 30, 2 * 44 + 22});
    ASSERT_TRUE(eventually([&] { return !removed.isEmpty(); }));
    EXPECT_EQ(removed, QList<IndexPath>({IndexPath{0, 2}}));
    EXPECT_TRUE(selected.isEmpty());
    EXPECT_FALSE(shownNames().contains("删除"));

    // The first row may not be removed, and a swipe on it is no tap either.
    drag({300, 22}, {150, 22});
    advance(1);
    EXPECT_EQ(table->cellAt({0, 0})->left(), 0);
    EXPECT_FALSE(shownNames().contains("删除"));
}

TEST_F(TableViewTest, EditingShowsADeleteControlBesideEveryRowThatCanGo)
{
    fill({4});
    table->setEditing(true);
    advance(1);
    EXPECT_FALSE(table->deleteControlAt({0, 0})); // the first row may not be removed
    EXPECT_EQ(table->cellAt({0, 0})->left(), 0);
    for (int row = 1; row < 4; ++row) {
        ASSERT_TRUE(table->deleteControlAt({0, row}));
        EXPECT_GT(table->cellAt({0, row})->left(), 0) << row; // moved aside for the control
    }
    // The control uncovers "删除", which removes; a swipe does nothing while editing.
    click(table->deleteControlAt({0, 2})->screenFrame().center());
    advance(1);
    EXPECT_TRUE(shownNames().contains("删除"));
    click({375 - 30, 2 * 44 + 22});
    ASSERT_TRUE(eventually([&] { return !removed.isEmpty(); }));
    EXPECT_EQ(removed, QList<IndexPath>({IndexPath{0, 2}}));
    EXPECT_TRUE(selected.isEmpty());
    drag({300, 3 * 44 + 22}, {150, 3 * 44 + 22});
    advance(1);
    EXPECT_FALSE(shownNames().contains("删除"));

    table->setEditing(false);
    EXPECT_FALSE(table->deleteControlAt({0, 1}));
    EXPECT_EQ(table->cellAt({0, 1})->left(), 0);
    EXPECT_EQ(table->cellAt({0, 1})->width(), 375);
}

TEST_F(TableViewTest, AsksNothingOnceItsOwnerHasGone)
{
    int asked = 0;
    // A separate owner, so that it can be destroyed while the table and the test live on. The
    // source leaves out the section and header callbacks, and the table still asks for rows.
    auto owner = std::make_unique<View>();
    table->setSource({.owner = owner.get(),
                      .rows = [&](int) { return ++asked, 10; },
                      .height = [](IndexPath) { return 44.0; },
                      .cell = [&](IndexPath) { return table->dequeue<RowCell>(); }});
    EXPECT_GT(asked, 0);
    owner.reset();
    // Reset after the owner is gone, so only questions asked by the reload and the scroll are
    // counted.
    asked = 0;
    table->reloadData();
    table->setContentOffset({0, 100});
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(table->visibleCells().isEmpty());
}

} // namespace
