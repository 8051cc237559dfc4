#include "circle/composer/FaceScrollView.h"
#include "foundation/emoji/EmojiManage.h"
#include "platform/ui/PageDots.h"
#include "support/EnvironmentTest.h"

namespace {

using FaceKeyboardTest = EnvironmentTest;

// Points on a page 375 wide: gaps of 20.625 left of each 30-point icon, rows 45 high with 15 above the icons.
TEST(FaceGridTest, TapsMeanTheIconUnderThemOrNone)
{
    const FaceGrid grid{.pageWidth = 375};
    struct Case {
        QPointF at;
        int count;
        std::optional<int> index;
    };
    const std::vector<Case> cases{
        {{35, 30}, 35, 0},             // the first icon
        {{340, 30}, 35, 6},            // the last icon of the first row
        {{302, 30}, 35, 5},            // the right part of the sixth icon
        {{35, 10}, 35, std::nullopt},  // the gap above a row
        {{10, 30}, 35, std::nullopt},  // the gap left of an icon
        {{322, 30}, 35, std::nullopt}, // the gap left of the last icon
        {{365, 30}, 35, std::nullopt}, // right of the last icon: not the next row's first
        {{370, 75}, 35, std::nullopt},
        {{35, 210}, 35, 28},           // the fifth row
        {{35, 240}, 35, std::nullopt}, // below the five rows
        {{80, 30}, 1, std::nullopt},   // an empty slot of a short page
        {{-1, 30}, 35, std::nullopt},
    };
    for (const Case &each : cases)
        EXPECT_EQ(grid.indexAt(each.at, each.count), each.index) << each.at.x() << ", " << each.at.y();
    // Every icon's own middle means that icon.
    for (int index = 0; index < FaceGrid::perPage; ++index)
        EXPECT_EQ(grid.indexAt(grid.iconFrame(index).center(), FaceGrid::perPage), index);
}

TEST(FaceGridTest, NamesGoInPagesOf35)
{
    QStringList names;
    for (int index = 0; index < 71; ++index)
        names << QString::number(index);
    const QList<QStringList> pages = facePages(names);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].size(), 35);
    EXPECT_EQ(pages[1].first(), "35");
    EXPECT_EQ(pages[2], QStringList{"70"});
    EXPECT_TRUE(facePages({}).isEmpty());
}

TEST_F(FaceKeyboardTest, ThirtySixNamesMakeTwoPagesAndTwoDots)
{
    const QStringList names = EmojiManage::imageNames().mid(0, 36);
    ASSERT_EQ(names.size(), 36);
    FaceScrollView keyboard(names);
    keyboard.setFrame({0, 0, 375, 258});
    EXPECT_EQ(keyboard.pageCount(), 2);
    EXPECT_EQ(keyboard.pageControl()->numberOfPages(), 2);
    EXPECT_EQ(keyboard.page(1)->faceList(), QStringList{names.last()});
    EXPECT_EQ(keyboard.page(1)->left(), 375);
    EXPECT_EQ(keyboard.page(1)->subviews().size(), 1);
}

TEST_F(FaceKeyboardTest, EveryNameOfTheAppsListHasATokenAndAPicture)
{
    const QStringList names = EmojiManage::imageNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        const QString token = EmojiManage::tokenFor(name);
        EXPECT_EQ(token.size(), 5) << name.toStdString();
        EXPECT_EQ(EmojiManage::imageNameFor(token), name) << token.toStdString();
    }
}

} // namespace
