#include "me/offline/MyOfflineController.h"
#include "me/offline/SelectedPackCell.h"
#include "navigation/Router.h"
#include "platform/ui/TableView.h"
#include "support/AppTest.h"
#include "support/EnvironmentTest.h"

#include <QTest>

namespace {

class OfflineRules : public EnvironmentTest
{
};

TEST_F(OfflineRules, KindTagsAndTheRingOfAPackThatIsStillComing)
{
    const std::pair<const char *, const char *> tags[] = {{"1", "早读"}, {"2", "晚读"}, {"4", "美文"},
                                                          {"5", "名篇"}, {"6", "有料"}, {"7", "有趣"},
                                                          {"3", "3"},    {"", ""}};
    for (const auto &[type, tag] : tags)
        EXPECT_EQ(SelectedPackCell::kindTag(type), tag) << type;
    EXPECT_EQ(SelectedPackCell::ringAngle(0, 0), -90); // no row yet
    EXPECT_EQ(SelectedPackCell::ringAngle(50, 100), 90);
    EXPECT_EQ(SelectedPackCell::ringAngle(100, 100), 270);
    EXPECT_EQ(SelectedPackCell::ringAngle(150, 100), 270);
}

class OfflineTest : public AppTest
{
};

// A whole book downloaded from its collection is listed as kept; the empty picture follows the tab in
// front, and only one ever shows.
TEST_F(OfflineTest, ADownloadedBookIsKeptAndTheEmptyPictureFollowsTheTab)
{
    run("login");
    run("open BookCollectionController pb201");
    run("wait 离线下载");
    run("tap #downloadAll");
    run("back");
    run("tap #dock_mine_normal");
    run("tap 我的离线");
    auto *screen = shown<MyOfflineController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screen->loadBags();
            return screen->bags().downBookList.isEmpty() && screen->bags().bookList.size() == 1;
        },
        20'000));
    EXPECT_FALSE(screen->showsEmptyImage());
    EXPECT_TRUE(run("texts").contains("已经下载"));
    EXPECT_FALSE(run("texts").contains("正在下载"));

    run("tap 推荐");
    EXPECT_TRUE(screen->showsEmptyImage());
    run("tap 共读");
    EXPECT_FALSE(screen->showsEmptyImage());
    run("tap 推荐");
    run("tap 共读");
    EXPECT_FALSE(screen->showsEmptyImage());

    run("tap 论语");
    const auto *opened = shared<Router>().lastOpened<route::BookCollection>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, "pb201");
    EXPECT_TRUE(opened->isOffline);
    EXPECT_FALSE(opened->isDown);
}

} // namespace
