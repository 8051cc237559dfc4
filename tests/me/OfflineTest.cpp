#include "home/plans/BookwCell.h"
#include "home/rows/ProgressLayer.h"
#include "me/offline/MyOfflineController.h"
#include "me/offline/SelectedPackCell.h"
#include "media/player/AudioPlayer.h"
#include "navigation/Router.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/AppTest.h"
#include "support/EnvironmentTest.h"
#include "support/Touch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
protected:
    // Logs in, downloads the first book whole from its collection and opens "我的离线" by taps.
    MyOfflineController *downloadTheBookAndOpenOffline()
    {
        run("login");
        run("open BookCollectionController pb201");
        run("wait 离线下载");
        run("tap #downloadAll");
        run("back");
        run("tap #dock_mine_normal");
        run("tap 我的离线");
        return shown<MyOfflineController>();
    }
};

// A whole book downloaded from its collection is listed as kept; the empty picture follows the tab in
// front, and only one ever shows.
TEST_F(OfflineTest, ADownloadedBookIsKeptAndTheEmptyPictureFollowsTheTab)
{
    auto *screen = downloadTheBookAndOpenOffline();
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

// Served slowly, a book's download can be watched: its ring keeps each pack that has come while the list
// is shown afresh, and a cancel midway takes the book's files and queue, and nothing of anything else.
TEST_F(OfflineTest, ASlowBookShowsItsRingAndACancelMidwayTakesOnlyItsFiles)
{
    const QString other = mediaFiles::path(MediaCopy::Audio, mediaFiles::singlePacks, "other.mp3");
    QDir().mkpath(QFileInfo(other).path());
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::WriteOnly) && otherFile.write("x") == 1);
    otherFile.close();

    // Some two seconds a pack.
    run("sandbox throttle /media/* 240000");
    auto *screen = downloadTheBookAndOpenOffline();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->bags().downBookList.size(), 1);
    const auto row = [&] { return dynamic_cast<BookwCell *>(screen->bagTableView()->cellAt({0, 0})); };
    const auto degrees = [&] { return row() && row()->ring() ? row()->ring()->progress() : -1000.0; };
    EXPECT_EQ(degrees(), -90);

    // Two of the book's packs have come and the list has been shown afresh each time; the third is coming.
    // The book has six packs out before today's morning lesson comes out, seven until its evening one and
    // eight from then on.
    const int packs = stored("SELECT COUNT(*) FROM packs WHERE pb_id = 'pb201' AND pub_time <= "
                             "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')")
                          .toInt();
    ASSERT_GE(packs, 6);
    const double twoOfAll = 2 * 360.0 / packs - 90;
    const QString third = mediaFiles::path(MediaCopy::Audio, "pb201", "lunyu-2m.mp3");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::abs(degrees() - twoOfAll) < 0.01 && QFileInfo(third).size() > 0; }, 15'000))
        << degrees();
    EXPECT_LT(QFileInfo(third).size(), 480'697);
    EXPECT_TRUE(QFile::exists(mediaFiles::path(MediaCopy::Audio, "pb201", "lunyu-1m.mp3")));

    tapOn(row()->actionButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->bags().downBookList.isEmpty(); }, 5'000));
    EXPECT_TRUE(screen->bags().bookList.isEmpty());
    EXPECT_TRUE(screen->showsEmptyImage());
    EXPECT_TRUE(AudioPlayer::shareInstance().taskArr.isEmpty());
    EXPECT_FALSE(QDir(mediaFiles::folder(MediaCopy::Audio, "pb201")).exists());
    EXPECT_TRUE(QFile::exists(other));
}

// What an app ended midway leaves of a recommended pack, which is kept before its download starts: a copy
// that never came whole, or none. Neither is listed as kept, where the page would show it as downloaded;
// both are still to come, and a whole one is kept.
TEST_F(OfflineTest, ARecommendedPackWithoutItsWholeCopyIsNotListedAsKept)
{
    const auto writeFile = [](const QString &title, qint64 size) {
        const QString path = mediaFiles::path(MediaCopy::Audio, mediaFiles::singlePacks, title);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size;
    };
    ASSERT_TRUE(writeFile("whole.mp3", 4096) && writeFile("part.mp3", 1024));
    DBManager &database = DBManager::shareInstance();
    database.insertAudioForSqlite(
        {.audioTitle = "whole.mp3", .totalLength = 4096, .isDown = true, .type = MediaCopy::Audio});
    database.insertAudioForSqlite(
        {.audioTitle = "part.mp3", .totalLength = 4096, .isDown = false, .type = MediaCopy::Audio});
    for (const auto &[id, title] : {std::pair{"601", "whole.mp3"}, {"602", "part.mp3"}, {"603", "none.mp3"}})
        CacheManage::cacheSelectedPackWithDictionary(
            Dict{{"data", Dict{{"id", id},
                               {"title", title},
                               {"time_type", "4"},
                               {"media", QString("http://127.0.0.1/media/") + title}}}});

    run("login");
    run("open MyOfflineController");
    run("tap 推荐");
    auto *screen = shown<MyOfflineController>();
    ASSERT_TRUE(screen);
    const auto idsOf = [](const List &packs) {
        QStringList ids;
        for (const Value &pack : packs)
            ids << pack["data"]["id"].text();
        ids.sort();
        return ids;
    };
    EXPECT_EQ(idsOf(screen->selected().bookList), QStringList{"601"});
    EXPECT_EQ(idsOf(screen->selected().downBookList), (QStringList{"602", "603"}));
    EXPECT_TRUE(run("texts").contains("正在下载"));
}

// Deleting a downloaded recommended pack asks first, then removes its file and its entry, and only those;
// a pack whose address ends in no file name removes no file at all.
TEST_F(OfflineTest, DeletingARecommendedPackRemovesItsFileAndNothingElse)
{
    const auto writeFile = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(1024 * 1536, 'x')) == 1024 * 1536;
    };
    const QString gone = mediaFiles::path(MediaCopy::Audio, mediaFiles::singlePacks, "gone.mp3");
    const QString kept = mediaFiles::path(MediaCopy::Audio, mediaFiles::singlePacks, "kept.mp3");
    const QString beside = mediaFiles::folder(MediaCopy::Audio, mediaFiles::singlePacks) + "/../outside.mp3";
    ASSERT_TRUE(writeFile(gone) && writeFile(kept) && writeFile(beside));
    CacheManage::cacheSelectedPackWithDictionary(
        Dict{{"data", Dict{{"id", "501"},
                           {"title", "春夜喜雨"},
                           {"time_type", "4"},
                           {"media", "http://127.0.0.1/media/gone.mp3"}}}});
    CacheManage::cacheSelectedPackWithDictionary(
        Dict{{"data", Dict{{"id", "502"},
                           {"title", "秋夕"},
                           {"time_type", "3"},
                           {"media", "http://127.0.0.1/media/kept.mp3"}}}});
    CacheManage::cacheSelectedPackWithDictionary(Dict{
        {"data",
         Dict{
             {"id", "503"}, {"title", "夜泊"}, {"time_type", "5"}, {"media", "http://127.0.0.1/media/.."}}}});

    run("login");
    run("open MyOfflineController");
    run("tap 推荐");
    auto *screen = shown<MyOfflineController>();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->selected().bookList.size(), 3);
    const auto cellOf = [&](const QString &title) -> SelectedPackCell * {
        for (int row = 0; row < 3; ++row)
            if (auto *cell = dynamic_cast<SelectedPackCell *>(screen->selectTableView()->cellAt({1, row}));
                cell && cell->accessibleName() == title)
                return cell;
        return nullptr;
    };
    ASSERT_TRUE(cellOf("春夜喜雨"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cellOf("春夜喜雨")->sizeLab()->text() == "1.50M"; }, 10'000));
    EXPECT_EQ(SelectedPackCell::kindTag("3"), "3");

    tapOn(cellOf("春夜喜雨")->cancelBtn());
    run("wait 删除下载");
    run("tap 删除");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->selected().bookList.size() == 2; }, 10'000));
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_TRUE(QFile::exists(kept));

    ASSERT_TRUE(cellOf("夜泊"));
    tapOn(cellOf("夜泊")->cancelBtn());
    run("wait 删除下载");
    run("tap 删除");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->selected().bookList.size() == 1; }, 10'000));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(QFile::exists(beside));
    EXPECT_TRUE(QDir(mediaFiles::folder(MediaCopy::Audio, mediaFiles::singlePacks)).exists());
}

} // namespace
