/*
 * Drives the discover tab against the sandbox backend and checks its layout, requests, cached
 * pages, reported events and the screens it leads to. A test opens the tab through the fixture,
 * waits until the find/block request is answered, then taps, swipes or pulls and reads the result
 * from the page, the request log, the event names and the router. Replies are cut or replaced, and
 * the configuration or cache filled, before the step that is meant to meet them. On the first page
 * section 0 holds the plan card, so block b of the model stands in section b + 1. Time moves
 * mainly through advance and eventually, so a check placed before them would see the state from
 * before the action.
 */
#include "discover/intro/ReadView.h"
#include "discover/tab/DiscoverNewController.h"
#include "discover/tab/DiscoverNewHeaderView.h"
#include "discover/tab/DiscoverRecplanCell.h"
#include "discover/tab/DiscoverTableViewCell.h"
#include "foundation/widgets/ADScrollView.h"
#include "foundation/widgets/lists/Refresh.h"
#include "home/channels/ChannelCell.h"
#include "home/channels/ChannelCollectionView.h"
#include "home/channels/ChannelRouter.h"
#include "home/channels/ChannelView.h"
#include "home/channels/RecBookView.h"
#include "navigation/Router.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PagedTabs.h"
#include "platform/ui/TableView.h"
#include "services/config/ConfigModel.h"
#include "services/storage/CacheManage.h"
#include "support/Touch.h"
#include "tests/discover/DiscoverScreens.h"

#include <QApplication>

using namespace discover_test;

namespace {

class DiscoverTabTest : public DiscoverTest
{
protected:
    // Returns the tab once its first request has been answered, whether with a page or with a
    // failure. Tests in which no request goes out have to call showScreen themselves, because
    // settle would wait in vain.
    DiscoverNewController *showTab()
    {
        DiscoverNewController *tab = showScreen<DiscoverNewController>();
        settle(tab);
        return tab;
    }

    // A void method of its own because ASSERT macros return without a value and so cannot stand in
    // showTab. Both conditions are needed: before the request goes out no spinner shows either,
    // and the tab would count as settled too early.
    void settle(DiscoverNewController *tab)
    {
        // Asked and answered: the page shows what the reply brought, or that it failed.
        ASSERT_TRUE(eventually([&] { return !backend().requests("find/block").isEmpty() && !busy(tab); }));
        advance(1);
    }

    static ui::TableView *table(DiscoverNewController *tab, int page) { return tab->page(page).table; }

    // The channel block of section s of the page, scrolled into view.
    static ChannelView *blockAt(DiscoverNewController *tab, int section)
    {
        // The list is that of the selected page, so a test has to turn to a page before it asks
        // for that page's blocks. The result is null when the row holds another kind of cell, as
        // section 0 does with the plan card.
        ui::TableView *list = table(tab, tab->selectIndex());
        list->scrollToRow({section, 0});
        advance(1);
        auto *cell = dynamic_cast<DiscoverTableViewCell *>(list->cellAt({section, 0}));
        return cell ? cell->channelView() : nullptr;
    }

    // The item, scrolled into view in both directions.
    static ChannelCell *itemAt(ChannelView *block, int row, int index)
    {
        // QList::value gives null for a row out of range, so a missing block and a missing row
        // both end in a null result instead of a crash.
        ChannelCollectionView *rowView = block ? block->rowViews().value(row) : nullptr;
        if (!rowView)
            return nullptr;
        // Two scrollers are involved. The outer table moves vertically, so the row's corner is
        // first mapped into the coordinates of the table's content; the row's own grid then moves
        // sideways to the item.
        auto *list = block->ancestorOrSelf<ui::TableView>();
        const QPoint top = rowView->mapTo(list->content(), QPoint());
        list->scrollRectToVisible({QPointF(top), rowView->size()});
        rowView->grid()->scrollRectToVisible(rowView->grid()->rectForItem(index));
        advance(1);
        // The item is found by its index path and not by its place in the list, since after a
        // sideways scroll the first visible cell need not be item 0.
        for (ui::View *cell : rowView->grid()->visibleCells())
            if (rowView->grid()->indexPathOf(cell)->row == index)
                return dynamic_cast<ChannelCell *>(cell);
        return nullptr;
    }

    // Counts by object name at any depth below the header, so the page views must keep the name
    // "banner".
    static int bannerCount(const DiscoverNewHeaderView *header)
    {
        return int(header->findChildren<QWidget *>("banner").size());
    }

    // Whether the screen shows a label with that text.
    static bool showsText(const ui::View *screen, const QString &text)
    {
        // Looks only below the given screen, and isVisibleTo asks whether the label would show if
        // the screen did. A label inside a hidden part of the screen does not count.
        for (const QWidget *widget : screen->findChildren<QWidget *>())
            if (const auto *label = dynamic_cast<const ui::Label *>(widget);
                label && label->text() == text && label->isVisibleTo(screen))
                return true;
        return false;
    }
};

// A plain TEST: these are static calculations, so neither a sandbox nor a signed-in reader is set
// up.
TEST(DiscoverRules, IconsStandAtEvenGapsAndThePageEventsFollowTheType)
{
    const double W = 375;
    // Icons are 45 wide with a margin of 30 on both sides, which leaves 375 - 60 - 45 = 270 for
    // four steps of 67.5: 30, 97.5, 165 and so on.
    const QList<double> five{30, 97.5, 165, 232.5, 300};
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(DiscoverNewHeaderView::iconLeft(i, 5, W), five[i]) << i;
    // The right edge of the last icon, 300 + 45, ends 30 before the screen's edge. A single icon
    // has no step to share out and stays at the left margin.
    EXPECT_DOUBLE_EQ(DiscoverNewHeaderView::iconLeft(4, 5, W) + 45, 345);
    EXPECT_DOUBLE_EQ(DiscoverNewHeaderView::iconLeft(0, 1, W), 30);
    EXPECT_DOUBLE_EQ(DiscoverNewHeaderView::bannerHeight(W), 140);
    // The header is the banner's 140 plus 85 for the icons' part.
    EXPECT_DOUBLE_EQ(DiscoverNewHeaderView::headerHeight(W), 225);

    EXPECT_EQ(DiscoverNewController::pageEvent("recommend"), "Discover_Recommend");
    EXPECT_EQ(DiscoverNewController::pageEvent("best_plan"), "Discover_Gongdu");
    EXPECT_EQ(DiscoverNewController::pageEvent("other"), "");

    const ui::StyledText line = DiscoverRecplanCell::readersLine("12345");
    EXPECT_EQ(line.text(), "12345人在读");
    // Two runs: the five digits, then the three characters after them in grey at size 11. A longer
    // number lengthens only the first run.
    ASSERT_EQ(line.runs().size(), 2);
    EXPECT_EQ(line.runs()[0].length, 5);
    EXPECT_EQ(line.runs()[0].style.color, ui::rgb(0x17C052));
    EXPECT_EQ(line.runs()[1].style.color, ui::rgb(0x999999));
    EXPECT_EQ(ui::fontSize(*line.runs()[1].style.font), 11);
}

TEST_F(DiscoverTabTest, AFreshTabShowsItsFirstPageAndTurnsByTapAndSwipe)
{
    DiscoverNewController *tab = showTab();
    ASSERT_EQ(tab->pageCount(), 2);
    // One request for two pages: the second type is not loaded until it is selected.
    EXPECT_EQ(backend().requests("find/block").size(), 1);
    EXPECT_EQ(lastRequest("find/block").field("type"), "recommend");
    EXPECT_FALSE(eventNames().contains("Discover_Recommend")) << "no page event at start";

    // The toolbar of the two default types.
    ui::TabButtons *toolbar = tab->toolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_NEAR(toolbar->button(0)->left(), 83.33, 0.01);
    EXPECT_NEAR(toolbar->button(1)->left(), 216.67, 0.01);
    EXPECT_EQ(toolbar->button(0)->title(), "推荐");
    // The toolbar takes the top 40 and the pages get the rest of the height.
    EXPECT_EQ(tab->pagedTabs()->frame(), ui::Rect(0, 40, 375, tab->height() - 40));

    // The head: three banners that turn, three icons, then the plan card and the blocks.
    const DiscoverNewHeaderView *header = tab->page(0).header;
    ASSERT_TRUE(header);
    // A lower bound, so the check still holds if the carousel keeps more page views than there are
    // banners.
    EXPECT_GE(bannerCount(header), 3);
    EXPECT_EQ(header->bannerView()->frame(), ui::Rect(0, 0, 375, 140));
    // Each banner has its picture before it slides in, also those out of sight.
    EXPECT_TRUE(eventually([&] {
        return std::ranges::all_of(header->findChildren<QWidget *>("banner"), [](const QWidget *page) {
            return dynamic_cast<const ui::ImageView *>(page)->shownImageName().isEmpty();
        });
    }));
    const int first = header->bannerView()->currentBanner();
    advance(6);
    // Compares positions and does not count turns, so a carousel that came full circle within
    // these 6 seconds would fail here as well.
    EXPECT_NE(header->bannerView()->currentBanner(), first) << "the banner turns by itself";
    ASSERT_EQ(header->iconButtons().size(), 3);
    // With three icons the 270 are shared by two steps of 135, which puts the second at 30 + 135 =
    // 165.
    EXPECT_DOUBLE_EQ(header->iconButtons()[1]->left(), 165);
    DiscoverRecplanCell *card = planCard(tab);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->card()->isVisible());
    EXPECT_EQ(card->height(), 320);
    EXPECT_EQ(card->readCountLabel()->text(), "12345人在读");
    EXPECT_EQ(card->authorLabel()->text(), "圣埃克苏佩里 著");
    EXPECT_EQ(card->joinButton()->title(), "免费加入");
    EXPECT_DOUBLE_EQ(card->card()->height() - card->joinButton()->bottom(), 34);
    EXPECT_FALSE(tab->page(0).blocks.isEmpty());
    ChannelView *block = blockAt(tab, 1);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->titleLabel()->text(), "每日精选");

    // A tap on the second type loads it; its page has no card.
    tapOn(toolbar->button(1));
    // Waits first for the request and then for the handled flag. The request is logged before its
    // reply has been worked into the page, so its type can be read earlier than the page's
    // content.
    ASSERT_TRUE(eventually([&] { return backend().requests("find/block").size() == 2; }));
    EXPECT_EQ(lastRequest("find/block").field("type"), "best_plan");
    ASSERT_TRUE(eventually([&] { return tab->page(1).handled; }));
    advance(1);
    EXPECT_EQ(tab->selectIndex(), 1);
    // One page width to the right, so the scroller has come to rest exactly on the second page.
    EXPECT_DOUBLE_EQ(tab->pagedTabs()->scroller()->contentOffset().x(), 375);
    EXPECT_TRUE(eventNames().contains("Discover_Gongdu"));
    // The card's row can still be asked for on a page without a plan; it just has next to no
    // height.
    EXPECT_LT(table(tab, 1)->rectForRow({0, 0}).height(), 1) << "no card without a plan";
    EXPECT_TRUE(tab->page(1).header->iconButtons().isEmpty());

    // A swipe back turns the tab too, and a page with blocks is not asked for again.
    const QPointF from = tab->pagedTabs()->screenFrame().center() + QPointF(-120, 0);
    QTest::mousePress(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= 10; ++step) {
        // The clock moves 16 ms before each of the ten moves, so the drag takes 0.16 seconds and
        // does not jump to its end in a single instant.
        advance(0.016);
        QTest::mouseMove(ui::keyWindow().windowHandle(), (from + QPointF(25 * step, 0)).toPoint());
    }
    QTest::mouseRelease(ui::keyWindow().windowHandle(), Qt::LeftButton, {},
                        (from + QPointF(250, 0)).toPoint());
    advance(2);
    EXPECT_EQ(tab->selectIndex(), 0);
    EXPECT_EQ(toolbar->selectedIndex(), 0);
    EXPECT_TRUE(eventNames().contains("Discover_Recommend"));
    advance(1);
    // Still the two requests from before the swipe, one for each type.
    EXPECT_EQ(backend().requests("find/block").size(), 2);
}

// Each row type of the sandbox's blocks draws on the discover page, and each jump type reaches its
// screen from it, by a tapped item or a "更多" button.
TEST_F(DiscoverTabTest, EveryRowTypeDrawsAndEveryJumpReachesItsScreen)
{
    DiscoverNewController *tab = showTab();
    const QList<ChannelModel> &blocks = tab->page(0).blocks;
    ASSERT_FALSE(blocks.isEmpty());

    // Gathers the row types met on the way. The comparison after the loops then fails both when
    // the sandbox lacks an expected type and when it brings one that is not listed.
    QSet<QString> rowTypes;
    for (int b = 0; b < blocks.size(); ++b) {
        ChannelView *block = blockAt(tab, b + 1);
        ASSERT_TRUE(block) << b;
        EXPECT_EQ(block->height(), blocks[b].channelHeight());
        for (int r = 0; r < blocks[b].rows.size(); ++r) {
            const QString type = blocks[b].rows[r].row_type;
            SCOPED_TRACE(type.toStdString());
            rowTypes.insert(type);
            ChannelCell *item = itemAt(block, r, 0);
            ASSERT_TRUE(item);
            EXPECT_TRUE(item->isVisibleTo(tab));
            if (type == "c-1-book") {
                EXPECT_TRUE(item->bookView()->isVisible());
            } else {
                EXPECT_TRUE(item->imageView()->isVisible());
                // The picture arrives after the cell is shown, hence the wait. A book row draws
                // its book view instead and is checked for that alone.
                EXPECT_TRUE(eventually([&] { return !item->imageView()->image().isNull(); }));
            }
        }
    }
    EXPECT_EQ(rowTypes, (QSet<QString>{"c-1", "c-2", "c-3", "c-4", "c-1-book", "c-1-topic"}));

    // The expected class for each jump type. The classes all differ, so a router still holding the
    // screen of the previous jump cannot pass for the next one.
    const QMap<QString, QString> screens{
        {"h5", "NetsController"},
        {"pack", "BookPackController"},
        {"live", "MovieController"},
        {"topic", "TopicDetailController"},
        {"more_topic", "HotTopicController"},
        {"note", "NoteDetailController"},
        {"plan_book", "BookListController"},
        {"book_pack", "BookCollectionController"},
        {"group", "GroupSessionController"},
        {"user_sort", "MineFruitsController"},
        {"book_list", "ShuDanDetailController"},
        {"wish_book", "BookDetailController"},
        {"book_rec", "TavroRecController"},
        {"plan_list", "PlanlistController"},
    };
    // QMap returns its keys sorted, so the router's types are sorted as well before the two lists
    // are compared. A jump type added to the router without a line in the table above fails here.
    EXPECT_EQ(QStringList(screens.keys()), [] {
        QStringList types = channels::jumpTypes();
        types.sort();
        return types;
    }());
    for (auto jump = screens.begin(); jump != screens.end(); ++jump) {
        SCOPED_TRACE(jump.key().toStdString());
        // Each jump starts from the tab itself; otherwise the screens would pile up and the stack
        // size checked at the end would not be 2.
        tab->navigationController()->popToRootViewController(false);
        advance(1);
        // Ends all three loops at the first match. Within a block the items are tried before its
        // "更多" button, so the button is tapped only if no item up to there has the type.
        bool tapped = false;
        for (int b = 0; b < blocks.size() && !tapped; ++b) {
            for (int r = 0; r < blocks[b].rows.size() && !tapped; ++r)
                for (int c = 0; c < blocks[b].rows[r].cols.size() && !tapped; ++c)
                    if (blocks[b].rows[r].cols[c].column_type == jump.key()) {
                        ChannelCell *item = itemAt(blockAt(tab, b + 1), r, c);
                        ASSERT_TRUE(item);
                        tapOn(item);
                        tapped = true;
                    }
            if (!tapped && blocks[b].has_more == "1" && blocks[b].more_type == jump.key()) {
                ChannelView *block = blockAt(tab, b + 1);
                // blockAt has already scrolled to the block, but this second scroll puts its top
                // at the top of the list before the button is tapped.
                table(tab, 0)->scrollToRow({b + 1, 0}, Qt::AlignTop);
                advance(1);
                tapOn(block->moreButton());
                tapped = true;
            }
        }
        ASSERT_TRUE(tapped) << "the sandbox has no jump of this type";
        advance(1);
        EXPECT_EQ(shared<Router>().lastOpenedClass(), jump.value());
        // The tab and the one screen opened from it: the tap pushed exactly one controller.
        EXPECT_EQ(tab->navigationController()->viewControllers().size(), 2);
    }
}

TEST_F(DiscoverTabTest, TheIconsAndTheCardsArrowLeadToTheirScreens)
{
    DiscoverNewController *tab = showTab();
    const QList<std::pair<int, QString>> icons{
        {0, "DiaryCheckController"}, {1, "NetsController"}, {2, "TRArticlesController"}};
    for (const auto &[index, screen] : icons) {
        tab->navigationController()->popToRootViewController(false);
        // The icons are in the header at the top of the list, so the list goes back to its start
        // before each tap.
        table(tab, 0)->setContentOffset({0, 0});
        advance(1);
        tapOn(tab->page(0).header->iconButtons()[index]);
        advance(1);
        EXPECT_EQ(shared<Router>().lastOpenedClass(), screen) << index;
    }
    // The last icon tapped was the articles one. The class name alone would not show that the
    // route has this type.
    EXPECT_EQ(shared<Router>().lastOpened<route::Articles>() != nullptr, true);
    const QStringList events = eventNames();
    EXPECT_TRUE(events.contains("Discover_Recommend_check"));
    EXPECT_TRUE(events.contains("Discover_Gongdu_all"));

    tab->navigationController()->popToRootViewController(false);
    advance(1);
    tapOn(planCard(tab)->arrowButton());
    advance(1);
    const auto *page = shared<Router>().lastOpened<route::WebPage>();
    ASSERT_TRUE(page);
    // The address carries the id of the plan on the card, 1 in the sandbox.
    EXPECT_EQ(page->url, backend().url("/share/plan?id=1"));
    EXPECT_TRUE(page->addUserID);
    EXPECT_TRUE(eventNames().contains("Discover_Recommend_dingyue"));

    // The third banner routes its note and counts from 1.
    tab->navigationController()->popToRootViewController(false);
    table(tab, 0)->setContentOffset({0, 0});
    advance(1);
    const DiscoverNewHeaderView *header = tab->page(0).header;
    // The condition moves the clock itself, a second for each try, until the carousel stands on
    // index 2, the third banner.
    ASSERT_TRUE(eventually([&] {
        advance(1);
        return header->bannerView()->currentBanner() == 2;
    }));
    advance(1.5); // the slide has ended
    // Checked again after the pause, because a carousel that had turned on meanwhile would send
    // the tap to another banner.
    ASSERT_EQ(header->bannerView()->currentBanner(), 2);
    tapOn(header->bannerView());
    advance(1);
    EXPECT_EQ(shared<Router>().lastOpenedClass(), "NoteDetailController");
    EXPECT_EQ(shared<Router>().lastOpened<route::NoteDetail>()->id, "1");
    // The event's number is the index plus one: index 2 reports banner3.
    EXPECT_TRUE(eventNames().contains("Discover_Recommend_banner3"));
}

TEST_F(DiscoverTabTest, ACachedPageShowsAtOnceAndStaysWhenTheRequestFails)
{
    // Stored before the tab exists, with 7 readers where the server says 12345, so the number on
    // the card tells which of the two a page came from.
    CacheManage::cacheDiscoverResponse(
        Dict{{"tavro_plan", Dict{{"plan", Dict{{"show_join_num", "7"}}}, {"book_data", Dict{}}}},
             {"blocks", List{}}},
        "recommend");
    backend().cut("find/block");
    DiscoverNewController *tab = showTab();
    // With the request cut, only the cached response can have set this flag.
    ASSERT_TRUE(tab->page(0).handled);
    EXPECT_EQ(planCard(tab)->readCountLabel()->text(), "7人在读");
    advance(2);
    EXPECT_EQ(planCard(tab)->readCountLabel()->text(), "7人在读") << "the cached page stays";
    EXPECT_FALSE(showsText(tab, "发现页没有加载出来，下拉重试"));

    // A pull asks again, and the fresh page replaces the cached one and is stored.
    backend().restore("find/block");
    // The connection is restored before the pull, so the new request meets a working server.
    headerBeginRefresh(table(tab, 0));
    ASSERT_TRUE(eventually([&] { return planCard(tab)->readCountLabel()->text() == "12345人在读"; }));
    // The stored entry has changed from 7 to 12345, so the next start would show the fresh page at
    // once.
    EXPECT_EQ(CacheManage::discoverResponse()["recommend"]["tavro_plan"]["plan"]["show_join_num"].text(),
              "12345");
}

TEST_F(DiscoverTabTest, WithoutCacheAFailedPageSaysSoAndAPullReloadsIt)
{
    backend().cut("find/block");
    DiscoverNewController *tab = showTab();
    advance(1);
    const auto failureShown = [&] { return showsText(tab, "发现页没有加载出来，下拉重试"); };
    ASSERT_TRUE(eventually(failureShown));
    // A failed request leaves the flag unset, and nothing is stored that a later start could take
    // for a page.
    EXPECT_FALSE(tab->page(0).handled);
    EXPECT_TRUE(CacheManage::discoverResponse()["recommend"].isNull());

    backend().restore("find/block");
    headerBeginRefresh(table(tab, 0));
    ASSERT_TRUE(eventually([&] { return tab->page(0).handled; }));
    advance(1);
    // The same check as before the reload, now the other way round: the message has to go once the
    // page has content.
    EXPECT_FALSE(failureShown());
    EXPECT_FALSE(tab->page(0).blocks.isEmpty());
}

TEST_F(DiscoverTabTest, AnEmptyTypeListWaitsAndOneTypeHasNoToolbar)
{
    ConfigModel::shareInstance().insertNewConfigWithDictionary(Dict{{"find_config", List{}}});
    // Not showTab, which waits for a request; with no type to ask for, none is sent.
    DiscoverNewController *tab = showScreen<DiscoverNewController>();
    advance(1.2);
    EXPECT_EQ(tab->pageCount(), 0);
    EXPECT_FALSE(tab->pagedTabs());
    EXPECT_TRUE(backend().requests("find/block").isEmpty());

    ConfigModel::shareInstance().insertNewConfigWithDictionary(
        Dict{{"find_config", List{Dict{{"type", "best_plan"}, {"title", "共读"}}}}});
    // The test does not touch the tab after the new configuration. The tab has to pick up the type
    // by itself within this time.
    advance(0.6);
    ASSERT_EQ(tab->pageCount(), 1);
    EXPECT_FALSE(tab->toolbar());
    // Without a toolbar the pages start at 0 and take the full height, not 40 less.
    EXPECT_EQ(tab->pagedTabs()->frame(), ui::Rect(0, 0, 375, tab->height()));
    EXPECT_DOUBLE_EQ(tab->pagedTabs()->scroller()->contentSize().width(), 375) << "one page cannot turn";
    ASSERT_TRUE(eventually([&] { return tab->page(0).handled; }));
    EXPECT_EQ(lastRequest("find/block").field("type"), "best_plan");
}

TEST_F(DiscoverTabTest, EveryResponseBuildsANewHeaderAndAPageWithoutBlocksAsksEachTime)
{
    DiscoverNewController *tab = showTab();
    // Kept only to compare addresses. The old header may be gone after the refresh, so it must not
    // be read through this pointer.
    const DiscoverNewHeaderView *first = tab->page(0).header;
    headerBeginRefresh(table(tab, 0));
    ASSERT_TRUE(eventually([&] { return backend().requests("find/block").size() == 2; }));
    ASSERT_TRUE(eventually([&] { return tab->page(0).header != first; }));

    // A successful reply with an empty banner list and no blocks, so the second page counts as
    // handled and yet has nothing to keep.
    answerWith("find/block", Dict{{"code", "1"}, {"data", Dict{{"banner", List{}}}}});
    tapOn(tab->toolbar()->button(1));
    ASSERT_TRUE(eventually([&] { return tab->page(1).handled; }));
    tapOn(tab->toolbar()->button(0));
    advance(1);
    tapOn(tab->toolbar()->button(1));
    // The four requests are the start, the pull and two selections of the second page. The
    // selection of the first page in between adds none, as it has blocks.
    ASSERT_TRUE(eventually([&] { return backend().requests("find/block").size() == 4; }))
        << "a page without blocks is asked for on every selection";
    advance(1);
    EXPECT_EQ(backend().requests("find/block").size(), 4) << "the page with blocks was not asked again";
    EXPECT_FALSE(tab->page(1).header->bannerView() == nullptr) << "an empty list shows the placeholder";
}

} // namespace
