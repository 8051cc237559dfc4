/*
 * Checks how a grid places, recycles and reports its items on the real key window. The fixture
 * builds a grid whose cells show their own index as text, so a test can tell from a cell alone
 * which item it stands for. Expected rectangles are worked out by hand for a window 375 wide and
 * 667 high, then compared with what the grid computes and with the frames its cells really have. A
 * click passes through the window and comes back as an index in a list the fixture holds.
 */
#include "platform/ui/GridView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QTest>

using namespace ui;

namespace {

class ItemCell : public Label
{
public:
    ItemCell() { setBackgroundColor(theme::white); }
};

// The content can hold other views than cells, such as a header, so the cast picks out the cells.
qsizetype countCells(const ScrollView *list)
{
    qsizetype count = 0;
    for (View *view : list->content()->subviews())
        count += dynamic_cast<ItemCell *>(view) ? 1 : 0;
    return count;
}

class GridViewTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        keyWindow().makeVisible();
    }

    GridView *makeGrid(const GridLayout &layout, int items, const Rect &frame = screenBounds())
    {
        auto *grid = keyWindow().add<GridView>(frame, layout);
        grid->setSource({.owner = this,
                         .items = [items] { return items; },
                         .cell =
                             [grid](int index) {
                                 auto *cell = grid->dequeue<ItemCell>();
                                 // Set on a reused cell as well, which would otherwise still show
                                 // the index it had before.
                                 cell->setText(QString::number(index));
                                 return cell;
                             },
                         .select = [this](int index) { selected.append(index); }});
        return grid;
    }

    QList<int> selected;
};

TEST_F(GridViewTest, SharesASpareRoomOutWithinEachLine)
{
    struct Case {
        GridLayout layout;
        int index;
        Rect rect;
        QSizeF contentSize;
    } cases[] = {
        // Three of 100 fit in 355 with 10 between; the other 55 goes to the two gaps.
        {{{100, 80}, 12, 10, {10, 20, 10, 30}}, 4, {137.5, 112, 100, 80}, {375, 20 + 4 * 80 + 3 * 12 + 30}},
        {{{100, 80}, 12, 10, {10, 20, 10, 30}}, 0, {10, 20, 100, 80}, {375, 406}},
        // One wider than the room stands at the start.
        {{{400, 50}, 0, 10, {}}, 1, {0, 50, 400, 50}, {375, 500}},
        // Sideways, lines run down: 667 holds 6 of 100 with 10 between.
        {{{120, 100}, 5, 10, {}, Axis::Horizontal}, 7, {125, 113.4, 120, 100}, {120 * 2 + 5, 667}},
    };
    for (const Case &each : cases) {
        GridView *grid = makeGrid(each.layout, 10);
        const Rect rect = grid->rectForItem(each.index);
        EXPECT_NEAR(rect.left(), each.rect.left(), 1e-9) << each.index;
        EXPECT_NEAR(rect.top(), each.rect.top(), 1e-9) << each.index;
        EXPECT_EQ(rect.size(), each.rect.size());
        EXPECT_EQ(grid->contentSize(), each.contentSize);
        grid->removeFromSuperview();
    }
}

TEST_F(GridViewTest, RecyclesItemsAndTapsThem)
{
    GridView *grid = makeGrid({{100, 100}, 10, 10, {10, 10, 10, 10}}, 3000);
    const qsizetype made = countCells(grid);
    for (const double offset : {55.0, 110.0 * 400, 110.0 * 999 + 10 - 667}) {
        grid->setContentOffset({0, offset});
        for (View *cell : grid->visibleCells()) {
            const auto at = grid->indexPathOf(cell);
            ASSERT_TRUE(at);
            EXPECT_EQ(static_cast<ItemCell *>(cell)->text(), QString::number(at->row));
            EXPECT_EQ(cell->frame(), grid->rectForItem(at->row));
        }
    }
    // At rest 6 lines show; at offset 55 a seventh comes in while the first still shows, hence one
    // more line of three.
    EXPECT_LE(countCells(grid), made + 3);
    EXPECT_EQ(grid->rectForItem(3000), Rect());

    grid->setContentOffset({0, 110.0 * 400});
    QTest::mouseClick(keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(200, 50));
    ASSERT_TRUE(eventually([&] { return !selected.isEmpty(); }));
    EXPECT_EQ(selected, QList<int>{400 * 3 + 1});
}

TEST_F(GridViewTest, LaysItsItemsBetweenAHeaderAndAFooterThatItFollows)
{
    GridView *grid = makeGrid({{100, 100}, 10, 10, {10, 5, 10, 5}}, 6);
    auto *header = grid->setGridHeaderView(std::make_unique<View>());
    header->setHeight(80);
    auto *footer = grid->setGridFooterView(std::make_unique<View>());
    footer->setHeight(40);
    EXPECT_EQ(header->frame(), Rect(0, 0, 375, 80));
    EXPECT_EQ(grid->rectForItem(0).top(), 80 + 5);
    const double items = 2 * 100 + 10;
    EXPECT_EQ(grid->contentSize().height(), 80 + 5 + items + 5 + 40);
    EXPECT_EQ(footer->frame(), Rect(0, 80 + 5 + items + 5, 375, 40));

    header->setHeight(120); // the items and the footer move down with it
    EXPECT_EQ(grid->rectForItem(3).top(), 120 + 5 + 110);
    EXPECT_EQ(footer->top(), 120 + 5 + items + 5);
    // The cells already on screen must have moved too, not just the computed rectangles.
    for (View *cell : grid->visibleCells())
        EXPECT_EQ(cell->frame(), grid->rectForItem(grid->indexPathOf(cell)->row));

    grid->removeGridHeaderView();
    EXPECT_FALSE(grid->gridHeaderView());
    EXPECT_EQ(grid->rectForItem(0).top(), 5);
}

} // namespace
