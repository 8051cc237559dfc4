/*
 * Shows home channel blocks in a scroll view and checks how their rows are laid out, where their
 * jumps lead and which events they count. The blocks come from the sandbox's own data, turned into
 * a ChannelModel; show() hands the model to the one ChannelView, and cellFor() brings a cell into
 * view so that it can be inspected or tapped. Jumps are verified through the shared Router's last
 * opened route, events through the recorded outside calls. The view is reused between models, so a
 * test must call show() before it looks at rows.
 */
#include "sandbox/features/Channels.h"
#include "home/HomeScreens.h"
#include "home/channels/ChannelCell.h"
#include "home/channels/ChannelCollectionView.h"
#include "home/channels/ChannelRouter.h"
#include "home/channels/ChannelView.h"
#include "home/channels/RecBookView.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

#include <QJsonDocument>

namespace {

using namespace home_test;

class Channels : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        m_screen = showPlainScreen();
        m_scroll = m_screen->add<ui::ScrollView>(m_screen->bounds());
        // Starts without a size; show() gives it one, since the height depends on the model.
        m_block = m_scroll->content()->add<ChannelView>(ui::Rect());
        advance(1);
    }

    // The sandbox's blocks as the app gets them, their pictures on this sandbox.
    List blocks()
    {
        QByteArray json = QJsonDocument(sandbox::channelBlocks()).toJson();
        // The pictures' addresses carry a placeholder for the host. Replacing it in the JSON text
        // reaches every field at once, whatever its depth.
        json.replace("{host}", backend().url().toUtf8());
        return Value::fromJson(json)->list();
    }

    // The height is taken from the model, and the scroll view's content follows the block's size.
    // Without that, rows below the screen couldn't be scrolled to and tapped.
    void show(const ChannelModel &model)
    {
        m_block->setFrame({0, 0, ui::screenWidth, model.channelHeight()});
        m_block->setModel(model);
        m_scroll->setContentSize(m_block->size());
        advance(1);
    }

    // The item's cell, scrolled into view in both directions.
    ChannelCell *cellFor(int row, int index)
    {
        // Row views stand in the order of the model's rows, so an index into the rows works here
        // too. An index out of range gives null and not a crash.
        ChannelCollectionView *rowView = m_block->rowViews().value(row);
        if (!rowView)
            return nullptr;
        m_scroll->scrollRectToVisible(rowView->frame());
        rowView->grid()->scrollRectToVisible(rowView->grid()->rectForItem(index));
        advance(1);
        // The grid offers only the cells in view, which is why both scrolls and the second of
        // waiting come first. The cells are matched by index path, as their order in this list is
        // not relied on.
        for (ui::View *cell : rowView->grid()->visibleCells())
            if (rowView->grid()->indexPathOf(cell)->row == index)
                return dynamic_cast<ChannelCell *>(cell);
        return nullptr;
    }

    BaseController *m_screen = nullptr;
    ui::ScrollView *m_scroll = nullptr;
    ChannelView *m_block = nullptr;
};

// Each row type draws its items as its type says, with the pictures that the sandbox draws.
TEST_F(Channels, EachRowTypeDrawsItsItems)
{
    // The first block has a title and holds all six row types listed below.
    const ChannelModel model = ChannelModel::from(blocks().value(0));
    show(model);
    EXPECT_EQ(m_block->titleLabel()->text(), "每日精选");
    EXPECT_TRUE(m_block->moreButton()->isVisible());
    // The title's icon stands on light grey only until it has come.
    EXPECT_EQ(m_block->iconView()->backgroundColor(), ui::rgb(0xE6E6E6));
    EXPECT_TRUE(eventually([&] { return m_block->iconView()->backgroundColor().alpha() == 0; }));

    struct Case {
        QString type;
        QSizeF cellSize; // At a width of 375.
        double gap;      // From one item to the next.
        bool picture;
        bool caption;
        bool book;
        double corners;
    };
    // Listed in the order of the block's rows, because the expected top of each row is the sum of
    // the heights before it. The second number of a height is what the cell adds below its
    // picture: 97 + 55 makes a c-2 cell 152 high.
    const Case cases[] = {
        {"c-1", {355, 133 + 15}, 10, true, false, false, 0},
        {"c-2", {172, 97 + 55}, 10, true, true, false, 0},
        {"c-3", {113, 113 + 55}, 8, true, true, false, 0},
        {"c-4", {68, 95 + 52}, 33, true, true, false, 0},
        {"c-1-book", {355, 140}, 10, false, false, true, 0},
        {"c-1-topic", {295, 110 + 15}, 10, true, false, false, 5},
    };
    // With a title the rows start at 48; the block without one, further down, starts them at 10.
    double top = 48;
    for (const Case &each : cases) {
        SCOPED_TRACE(each.type.toStdString());
        const auto at =
            std::ranges::find_if(model.rows, [&](const RowModel &row) { return row.row_type == each.type; });
        ASSERT_NE(at, model.rows.end());
        const int row = int(at - model.rows.begin());
        ChannelCollectionView *rowView = m_block->rowViews().value(row);
        ASSERT_TRUE(rowView);
        EXPECT_EQ(rowView->frame(), ui::Rect(0, top, 375, at->rowHeight()));
        top += at->rowHeight();
        if (each.type == "c-1") {
            EXPECT_EQ(at->rowHeight(), 148);
        }

        ChannelCell *first = cellFor(row, 0);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->size(), each.cellSize);
        EXPECT_EQ(rowView->grid()->rectForItem(0).left(), 10);
        // Measured from the right edge of the first item to the left edge of the second, so it is
        // the bare gap: in c-3, items of 113 with 8 between them.
        EXPECT_DOUBLE_EQ(rowView->grid()->rectForItem(1).left() - rowView->grid()->rectForItem(0).right(),
                         each.gap);

        EXPECT_EQ(first->imageView()->isVisible(), each.picture);
        EXPECT_EQ(first->caption()->isVisible(), each.caption);
        EXPECT_EQ(first->bookView()->isVisible(), each.book);
        EXPECT_EQ(first->separator()->isVisible(), each.book);
        if (each.picture) {
            // The picture has the item's height, not the cell's; a caption or padding takes the
            // rest.
            EXPECT_EQ(first->imageView()->height(), at->itemSize().height());
            EXPECT_EQ(first->imageView()->cornerRadius(), each.corners);
            ASSERT_TRUE(eventually([&] { return !first->imageView()->image().isNull(); }))
                << "the picture never came";
        }
        if (each.caption) {
            EXPECT_EQ(first->caption()->text(), at->cols[0].title);
        }
        if (each.book) {
            EXPECT_EQ(first->bookView()->titleLabel()->text(), "额尔古纳河右岸");
            EXPECT_EQ(first->bookView()->authorLabel()->text(), "迟子建 著");
            // A hairline at 125 in a cell of 140, which leaves 15 below it.
            EXPECT_EQ(first->separator()->frame(), ui::Rect(0, 125, 355, 0.5));
        }
    }
    // The running sum must end at the block's full height, so a row with a height but no case
    // above would be noticed.
    EXPECT_EQ(top, model.channelHeight());

    // Refilled with a block of one unknown row and no title: the rows start at 10, the unknown one takes
    // no room, and the other row views hide.
    ChannelModel other = ChannelModel::from(blocks().value(2));
    other.rows.prepend(RowModel::from(Dict{{"row_type", "c-9"}, {"cols", List{Dict{{"title", "x"}}}}}));
    // An empty has_more hides the button, and the picture address below is one that never
    // delivers, so the icon's grey has to stay.
    other.has_more = "";
    other.img = backend().url("/pictures/nothing/1.png");
    show(other);
    EXPECT_FALSE(m_block->moreButton()->isVisible());
    advance(1);
    EXPECT_EQ(m_block->iconView()->backgroundColor(), ui::rgb(0xE6E6E6)) << "an icon that never comes";
    // 122 in all: 10 above the rows, 0 for the unknown row and 112 for the known one.
    EXPECT_EQ(other.channelHeight(), 10 + 97 + 15);
    // The row views made for the larger block are kept. Index 0 now has the unknown row, 1 the
    // known one, and those from 2 on are hidden.
    EXPECT_EQ(m_block->rowViews().size(), model.rows.size());
    EXPECT_EQ(m_block->rowViews()[0]->height(), 0);
    EXPECT_EQ(m_block->rowViews()[1]->frame(), ui::Rect(0, 10, 375, 112));
    for (int i = 2; i < m_block->rowViews().size(); ++i)
        EXPECT_FALSE(m_block->rowViews()[i]->isVisible()) << i;
}

// Each jump type, from a tapped item or a "更多" button, pushes its route with the parameter.
TEST_F(Channels, EachJumpTypeReachesItsRoute)
{
    using Check = std::function<QString(const Router &)>;
    struct Case {
        QString type;
        QString className;
        // Routes without a parameter return an empty string here, and the expected value is
        // emptied to match.
        Check argument; // What the route was given.
    };
    const Case cases[] = {
        {"h5", "NetsController",
         [](const Router &r) {
             const auto *web = r.lastOpened<route::WebPage>();
             // A missing web route, an added user id or another type gives "?", which can't equal
             // the expected address, so the case fails with a readable difference.
             return web && !web->addUserID && web->type == route::WebPage::Type::Pushed ? web->url : "?";
         }},
        {"pack", "BookPackController", [](const Router &r) { return r.lastOpened<route::BookPack>()->id; }},
        {"live", "MovieController", [](const Router &r) { return r.lastOpened<route::LiveRoom>()->id; }},
        {"topic", "TopicDetailController",
         [](const Router &r) { return r.lastOpened<route::TopicDetail>()->topic; }},
        {"more_topic", "HotTopicController", [](const Router &) { return QString(); }},
        {"note", "NoteDetailController",
         [](const Router &r) { return r.lastOpened<route::NoteDetail>()->id; }},
        {"plan_book", "BookListController",
         [](const Router &r) { return r.lastOpened<route::PastBooks>()->id; }},
        {"book_pack", "BookCollectionController",
         [](const Router &r) { return r.lastOpened<route::BookCollection>()->id; }},
        {"group", "GroupSessionController",
         [](const Router &r) { return r.lastOpened<route::GroupSession>()->id; }},
        {"user_sort", "MineFruitsController", [](const Router &) { return QString(); }},
        {"book_list", "ShuDanDetailController",
         [](const Router &r) { return r.lastOpened<route::ShuDanDetail>()->id; }},
        {"wish_book", "BookDetailController",
         [](const Router &r) { return r.lastOpened<route::BookDetail>()->id; }},
        {"book_rec", "TavroRecController", [](const Router &) { return QString(); }},
        {"plan_list", "PlanlistController", [](const Router &) { return QString(); }},
    };
    QStringList covered;
    for (const Case &each : cases)
        covered << each.type;
    // Compares the order as well as the content. A jump type added to the app fails here until it
    // has a case.
    EXPECT_EQ(covered, channels::jumpTypes());

    const List all = blocks();
    for (const Case &each : cases) {
        SCOPED_TRACE(each.type.toStdString());
        // The first item of the sandbox's blocks with this type, else a block whose "更多" leads there.
        std::optional<std::tuple<int, int, int>> item;
        std::optional<int> more;
        // Ends at the first item found. A block's "更多" is remembered on the way but used only if
        // no item has the type.
        for (int b = 0; b < all.size() && !item; ++b) {
            const ChannelModel model = ChannelModel::from(all[b]);
            for (int r = 0; r < model.rows.size() && !item; ++r)
                for (int c = 0; c < model.rows[r].cols.size() && !item; ++c)
                    if (model.rows[r].cols[c].column_type == each.type)
                        item = {b, r, c};
            if (!more && model.has_more == "1" && model.more_type == each.type)
                more = b;
        }
        ASSERT_TRUE(item || more) << "the sandbox has no jump of this type";

        // Back to the root without animation, so that the jump below makes a stack of exactly two.
        m_screen->navigationController()->popToRootViewController(false);
        advance(1);
        QString expected;
        if (item) {
            const auto [b, r, c] = *item;
            const ChannelModel model = ChannelModel::from(all[b]);
            show(model);
            expected = model.rows[r].cols[c].col_data;
            ChannelCell *cell = cellFor(r, c);
            ASSERT_TRUE(cell);
            tapOn(cell);
        } else {
            const ChannelModel model = ChannelModel::from(all[*more]);
            show(model);
            expected = model.more_data;
            // An earlier case may have scrolled down to a row, and the button sits at the top of
            // the block.
            m_scroll->setContentOffset({0, 0});
            advance(1);
            tapOn(m_block->moreButton());
        }
        advance(1);
        EXPECT_EQ(shared<Router>().lastOpenedClass(), each.className);
        EXPECT_EQ(m_screen->navigationController()->viewControllers().size(), 2);
        // The topic's route gets the name between two hash marks: "x" in the data arrives as
        // "#x#".
        if (each.type == "topic")
            expected = "#" + expected + "#";
        // These routes take no parameter, so whatever the data holds is dropped.
        if (each.type == "more_topic" || each.type == "user_sort" || each.type == "book_rec" ||
            each.type == "plan_list")
            expected.clear();
        EXPECT_EQ(each.argument(shared<Router>()), expected);
    }
}

TEST_F(Channels, OnlyExactTypesFromAScreenWithAStackLeadAnywhere)
{
    show(ChannelModel::from(blocks().value(0)));
    // Another case, a space on either side, an empty text, a row type and a near miss must all be
    // refused: the type is compared as it stands.
    for (const char *type : {"Pack", " pack", "pack ", "", "c-1", "books"})
        EXPECT_FALSE(channels::jump(type, "7", m_block)) << type;
    EXPECT_TRUE(channels::jump("pack", "", m_block)); // the parameter is not looked at
    EXPECT_TRUE(channels::jump("topic", "#已有#", m_block));
    // The marks are put on without looking for existing ones, hence two on each side.
    EXPECT_EQ(shared<Router>().lastOpened<route::TopicDetail>()->topic, "##已有##");

    // This view was never added to a screen, so there is no navigation stack to push on. A null
    // view is answered in the same way.
    const auto loose = std::make_unique<ChannelView>();
    EXPECT_FALSE(channels::jump("pack", "7", loose.get()));
    EXPECT_FALSE(channels::jump("pack", "7", nullptr));
}

// Topic, four-cover and book rows count a tap on an item by its place from 1; "更多" counts each such row.
TEST_F(Channels, ItemAndMoreTapsCountTheirEvents)
{
    const ChannelModel model = ChannelModel::from(blocks().value(0));
    show(model);
    // Gives the block's events as "name:label" in the order they were recorded. Other analytics
    // are left out by the prefix, as opening a page may record its own.
    const auto events = [] {
        QStringList seen;
        for (const Value &event : OutsideCalls::of("analytics", "event"))
            if (event["name"].text().startsWith("channel_"))
                seen << event["name"].text() + ":" + event["label"].text();
        return seen;
    };
    const auto rowOf = [&](const QString &type) {
        return int(
            std::ranges::find_if(model.rows, [&](const RowModel &row) { return row.row_type == type; }) -
            model.rows.begin());
    };
    // Index 2 in the c-4 row is counted as place 3 and index 0 in the topic row as place 1. The
    // c-2 row still opens its page but adds no event.
    for (const auto &[type, index] : {std::pair{"c-4", 2}, {"c-2", 0}, {"c-1-topic", 0}}) {
        tapOn(cellFor(rowOf(type), index));
        advance(1);
        EXPECT_EQ(m_screen->navigationController()->viewControllers().size(), 2) << type;
        m_screen->navigationController()->popToRootViewController(false);
        advance(1);
    }
    // Called directly, without a tap. The book row and the topic row add an event each, with an
    // empty label and in row order; the c-4 row, though in the block, adds none here.
    m_block->moreHandler();
    EXPECT_EQ(events(), (QStringList{"channel_c_4:3", "channel_c_1_topic:1",
                                     "channel_c_1_book_more:", "channel_c_1_topic_more:"}));

    ChannelModel twoTopics;
    twoTopics.rows = {RowModel::from(Dict{{"row_type", "c-1-topic"}}),
                      RowModel::from(Dict{{"row_type", "c-1"}}),
                      RowModel::from(Dict{{"row_type", "c-1-topic"}})};
    // Two topic rows give the same event twice, as repeats are not merged, and the c-1 row between
    // them gives none.
    EXPECT_EQ(ChannelView::moreEvents(twoTopics),
              (QStringList{"channel_c_1_topic_more", "channel_c_1_topic_more"}));
}

} // namespace
