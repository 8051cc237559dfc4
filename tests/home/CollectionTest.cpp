/*
 * Drives the book collection screen, its progress ring and the rows of related lists against a
 * sandbox server, with small rule tests ahead of the screen tests. A download-all first gathers
 * each pack's record from pack/info, then queues the audio files, and each finished file moves the
 * ring until the run is done. The screen, the rows and the tests meet in shared state: the audio
 * player's playlist and task queue, the cache, the files on disk and the finish notification.
 * Tests that need to see a step in between stall a server path before the tap and release it
 * afterwards.
 */
#include "foundation/Notifications.h"
#include "home/collections/BookCollectionController.h"
#include "home/collections/CollectionHeaderView.h"
#include "home/collections/CollectionRoutes.h"
#include "home/plans/BookwCell.h"
#include "home/plans/ReadCell.h"
#include "home/rows/BookCollectionCell.h"
#include "home/rows/ProgressLayer.h"
#include "media/MediaRoutes.h"
#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"
#include "media/screens/PlayingAudioController.h"
#include "navigation/PlaceholderController.h"
#include "navigation/RootNavigationController.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/HttpClient.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace {

using State = DownloadAll::State;

TEST(CollectionRules, RingCountsEachPackOnceAndNamesFiles)
{
    // The angle is -90 plus the finished share of 360: one of three gives -90 + 120 = 30, one of
    // two gives 90. An empty total stays at the start instead of dividing by zero, and five of
    // three stops at the full turn, 270.
    const std::tuple<int, int, double> rings[] = {{0, 3, -90}, {1, 3, 30},  {2, 3, 150}, {3, 3, 270},
                                                  {1, 2, 90},  {0, 0, -90}, {5, 3, 270}};
    for (const auto &[done, total, degrees] : rings)
        EXPECT_EQ(ringDegrees(done, total), degrees) << done << "/" << total;

    DownloadCount count;
    // Five entries make three packs, since the empty id is dropped and the second "2" is not
    // counted again.
    count.begin({"1", "2", "", "2", "3"});
    EXPECT_EQ(count.total(), 3);
    EXPECT_EQ(count.degrees(), -90);
    // take() is true only the first time a counted id arrives. The repeated "2" and the unknown
    // "9" change nothing, so the ring stands at one of three, 30 degrees.
    EXPECT_TRUE(count.take("2"));
    EXPECT_FALSE(count.take("2"));
    EXPECT_FALSE(count.take("9"));
    EXPECT_EQ(count.degrees(), 30);
    EXPECT_TRUE(count.take("1") && count.take("3"));
    EXPECT_TRUE(count.isDone());

    // The name is what follows the last slash; text without a slash is its own name.
    EXPECT_EQ(playedFileName("http://h/media/a-1.mp3"), "a-1.mp3");
    EXPECT_EQ(playedFileName("plain"), "plain");
    auto silent = std::make_shared<BookBagModel>();
    auto spoken = std::make_shared<BookBagModel>();
    spoken->media = "http://h/x.mp3";
    // The result is a plain pointer into the list's packs, not an owner. Here the two shared
    // pointers above keep the packs alive after the temporary list is gone.
    EXPECT_EQ(firstAudioPack({silent, spoken}), spoken.get());
    EXPECT_EQ(firstAudioPack({silent}), nullptr);
}

class RingDrawing : public EnvironmentTest
{
};

// Green where the arc runs, nothing elsewhere: clockwise from the top.
TEST_F(RingDrawing, AnUnsetRingIsAQuarterAndAFullOneCloses)
{
    // The snapshot can have more pixels than the ring has units, so a point is scaled before its
    // pixel is read. A green value above 150 counts as drawn.
    const auto greenAt = [](ProgressLayer &ring, QPointF point) {
        const QImage image = ring.snapshot();
        const double scale = image.width() / ring.width();
        return image.pixelColor((point * scale).toPoint()).green() > 150;
    };
    ProgressLayer ring(39);
    EXPECT_EQ(ring.layer_width(), 39);
    EXPECT_EQ(ring.progress(), 0);
    // The points lie on the stroke of a ring 39 wide with its centre at 19.5. The four sides are
    // 18.2 away from the centre, and the diagonal ones are 13 off in both directions, about 18.4
    // away.
    const QPointF top(19.5, 1.3), right(37.7, 19.5), bottom(19.5, 37.7), left(1.3, 19.5);
    const QPointF topRight(32.5, 6.5), topLeft(6.5, 6.5);
    // Progress is the angle at which the arc ends, and the arc starts at -90, the top. The initial
    // 0 points to the right, so a quarter is drawn although nothing was set.
    EXPECT_TRUE(greenAt(ring, topRight));
    EXPECT_FALSE(greenAt(ring, bottom));
    EXPECT_FALSE(greenAt(ring, topLeft));
    ring.setProgress(90);
    EXPECT_TRUE(greenAt(ring, bottom));
    EXPECT_FALSE(greenAt(ring, left));
    // 270 is a whole turn on from -90, so the ring closes. Going back to -90 afterwards must leave
    // no arc, which also shows that a longer arc is cleared away.
    ring.setProgress(270);
    EXPECT_TRUE(greenAt(ring, left) && greenAt(ring, top) && greenAt(ring, right));
    ring.setProgress(-90);
    EXPECT_FALSE(greenAt(ring, topRight));
}

class Rows : public EnvironmentTest
{
};

TEST_F(Rows, ShowsTheSunOrMoonOfItsCheckInBesideTheDayAndTitle)
{
    // The first value picks sun or moon and the second picks light or dark, where an empty
    // check-in counts as dark. An unknown or empty time type shows no image at all.
    const std::tuple<QString, QString, QString> badges[] = {
        {"1", "1", "common_day_light"},
        {"1", "0", "common_day_dark"},
        {"2", "1", "common_night_light"},
        {"2", "", "common_night_dark"},
        {"3", "1", ""},
        {"", "1", ""},
    };
    // One row goes through all the cases, as a reused list row would. The case with type "3"
    // therefore also checks that the moon left by the case before it is taken away.
    BookCollectionCell row;
    for (const auto &[timeType, isQian, image] : badges) {
        auto pack =
            std::make_shared<BookBagModel>(BookBagModel::from(Dict{{"time_type", timeType},
                                                                   {"is_qian", isQian},
                                                                   {"title", "学而"},
                                                                   {"pub_time", "2024-05-03 06:00:00"}}));
        row.setBookBagModel(pack);
        EXPECT_EQ(row.dayButton()->shownImageName(), image) << timeType.toStdString() << isQian.toStdString();
    }
    // The weekday is worked out from the publication time, 3 May 2024 being a Friday, and the date
    // label drops both the year and the time of day.
    EXPECT_EQ(row.weekLabel()->text(), "周五");
    EXPECT_EQ(row.titleLabel()->text(), "学而");
    EXPECT_EQ(row.dateLabel()->text(), "05-03");
    EXPECT_EQ(row.height(), BookCollectionCell::rowHeight);
    EXPECT_LE(row.titleLabel()->right(), row.dateLabel()->left());
}

// Long texts stop short of the period label, and of the action button once the row shows a download.
TEST_F(Rows, ABookRowsTextsLeaveRoomForItsPeriodAndButton)
{
    ReadHistoryModel book;
    book.qi = "第2期";
    // Twenty characters of title and twenty-four of author, meant to be too long for the row, so
    // that the labels' limits decide where they end.
    book.book_title = QString("唐诗三百首").repeated(4);
    book.author = QString("蘅塘退士").repeated(6);
    BookwCell row;
    row.setModel(book);
    EXPECT_LE(row.titleLabel()->right(), row.periodLabel()->left());
    for (const BookwCell::Type type : {BookwCell::Type::Downloading, BookwCell::Type::Downloaded}) {
        row.setType(type);
        EXPECT_LE(row.authorLabel()->right(), row.actionButton()->left()) << int(type);
    }
    // Going back to the plain type has to bring back the plain layout, not just hide the button,
    // so the title is measured against the period label again.
    row.setType(BookwCell::Type::Plain);
    EXPECT_LE(row.titleLabel()->right(), row.periodLabel()->left());
    EXPECT_EQ(row.textLabel()->text(), "") << "no dates, no date line";
    // The date line is only filled when both dates are there at the next setModel(). That call
    // returns the row, which lets the label be read in the same expression.
    book.start_time = "12月1日";
    book.end_time = "12月31日";
    EXPECT_EQ(row.setModel(book)->textLabel()->text(), "共读时间：12月1日至12月31日");
}

// The screen against the sandbox, in a stack of its own; downloads to this profile.
class CollectionTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        // Base set-up, login and routes come before the root controller, so that a screen opened
        // later finds a reader and its routes. The observer comes last and is tied to this
        // fixture.
        SandboxTest::SetUp();
        shared<MediaEngine>().audioSettings() = {.audioOutput = "null"};
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addCollectionRoutes(shared<Router>());
        reportRunningDownloads();
        ui::keyWindow().setRootViewController(std::make_unique<RootNavigationController>(
            std::make_unique<PlaceholderController>(route::Read::screen)));
        ui::keyWindow().makeVisible();
        // Finish posts that carry user info name a pack and are left out. Only bare posts are
        // counted, which is how the cancel tests tell one post for the whole book from one for
        // each pack.
        NotificationCenter::observe(notice::TaskFinishNotification, {this, [this](const Notification &told) {
                                                                         if (told.userInfo.isNull())
                                                                             ++m_plainFinishes;
                                                                     }});
    }

    static ui::NavigationController *stack()
    {
        // Null if the root is not a navigation controller. The tests use the result directly, so
        // they rely on the root installed in SetUp.
        return dynamic_cast<ui::NavigationController *>(ui::keyWindow().rootViewController());
    }

    // Opens the route and waits for its list.
    BookCollectionController *open(const route::BookCollection &route, bool waits = true)
    {
        // Screens are opened from the stack's root controller, even when an earlier collection is
        // still on the stack.
        auto *screen = dynamic_cast<BookCollectionController *>(
            shared<Router>().open(route, stack()->rootViewController()));
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer. A failed cast is therefore reported here and null is handed back to the caller.
        EXPECT_NE(screen, nullptr);
        advance(1);
        if (screen && waits) {
            EXPECT_TRUE(eventually([&] { return shared<HttpClient>().isIdle(); }));
        }
        advance(1);
        return screen;
    }

    Value packs(const QString &pbId, int limit = 100)
    {
        // The expected list comes straight from the server's database: packs already published by
        // local time, oldest first. The text comparison works because this date format sorts in
        // time order.
        return query(
            "SELECT id, media FROM packs WHERE pb_id = ? AND pub_time <= strftime('%Y-%m-%d %H:%M:%S', "
            "'now', 'localtime') ORDER BY pub_time LIMIT ?",
            {pbId, limit});
    }

    // The sandbox's collection cut to its first packs.
    void keepFirstPacks(int count)
    {
        // The change applies to the server's replies, not to its database. A test that cuts the
        // list must therefore give packs() the same limit. The count is captured by value because
        // the server keeps the function after this method returns.
        backend().transform("book/pack", [count](QJsonObject reply) {
            QJsonArray kept;
            const QJsonArray all = reply["data"].toArray();
            for (int i = 0; i < count && i < all.size(); ++i)
                kept.append(all[i]);
            reply["data"] = kept;
            return reply;
        });
    }

    // The server path and the local path below are built from the same file name, so one media
    // value leads to both ends of a download.
    static QString pathOf(const Value &media) { return "/media/" + mediaFiles::title(media.text()); }

    static QString fileOf(const QString &pbId, const Value &media)
    {
        return mediaFiles::path(MediaCopy::Audio, pbId, mediaFiles::title(media.text()));
    }

    static bool isWhole(const QString &path)
    {
        // The database flag alone is not enough: the file on disk must also have the recorded
        // length, and that length must be above zero. A partial file, an empty one or one deleted
        // behind the database's back is not whole.
        const auto row = DBManager::shareInstance().selectAudioWithTitle(QFileInfo(path).fileName());
        return row && row->isDown && QFileInfo(path).size() == row->totalLength && row->totalLength > 0;
    }

    // A reference to the player's live audio queue, keyed by pack id. It is shared by all books,
    // so its size includes downloads that another collection started.
    static auto &queue() { return AudioPlayer::shareInstance().taskArr; }

    static double ringOf(BookCollectionController *screen)
    {
        ProgressLayer *ring = screen->headerView()->ring();
        // Without a ring the result is NaN, which equals nothing. A comparison with an angle then
        // simply fails, instead of crashing on a null pointer or matching a real angle by chance.
        return ring ? ring->progress() : std::numeric_limits<double>::quiet_NaN();
    }

    // After the message of an earlier tap has gone.
    static void tapDownload(BookCollectionController *screen)
    {
        advance(1.5);
        tapOn(screen->headerView()->downloadButton());
    }

    // Every pack of the book saved by a download-all, and the screen closed.
    void saveWhole(const QString &pbId)
    {
        BookCollectionController *screen = open({.id = pbId});
        tapDownload(screen);
        // A failed ASSERT leaves only this helper, not the test that called it. Callers open the
        // collection again afterwards, so what they see comes from the cache and the disk, not
        // from this screen's memory.
        ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Done; }));
        stack()->popToRootViewController(false);
        advance(1);
    }

    // Bare finish posts heard since SetUp, or since a test last set it to zero.
    int m_plainFinishes = 0;
};

TEST_F(CollectionTest, ShowsTheBookAndItsPacksWithTheirCheckIns)
{
    const Value shown = packs("pb201");
    const QString checked = shown[1]["id"].text();
    // Old check-ins of this reader go first, then one is written for today, so exactly one pack
    // can be marked. It has to happen before the screen asks for its list.
    backend().execute("DELETE FROM pack_checkins WHERE reader = '1'");
    backend().execute("INSERT INTO pack_checkins VALUES (?, '1', date('now', 'localtime'))", {checked});

    BookCollectionController *screen = open({.id = "pb201", .planId = "11"});
    ASSERT_TRUE(screen);
    EXPECT_EQ(lastRequest("book/pack").field("pb_id"), "pb201");
    EXPECT_EQ(lastRequest("book/pack").field("plan_id"), "11");
    EXPECT_FALSE(lastRequest("book/pack").fields.contains("type"));
    EXPECT_EQ(screen->title(), "领读合辑");
    CollectionHeaderView *header = screen->headerView();
    EXPECT_EQ(header->height(), CollectionHeaderView::withButtons);
    EXPECT_EQ(header->titleLabel()->text(), "论语");
    EXPECT_EQ(header->authorLabel()->text(), "孔子弟子 著");
    EXPECT_EQ(header->periodLabel()->text(), "第3期");
    EXPECT_TRUE(header->dateLabel()->text().startsWith("共读时间："))
        << header->dateLabel()->text().toStdString();
    EXPECT_TRUE(header->playButton()->isEnabled() && header->downloadButton()->isEnabled());
    EXPECT_FALSE(header->downloadButton()->isSelected());
    EXPECT_EQ(screen->planId(), "11");

    // The size is asserted before the list is walked, because later lines index into it.
    ASSERT_EQ(screen->dataSource().size(), shown.list().size());
    for (const auto &pack : screen->dataSource())
        EXPECT_EQ(pack->is_qian, pack->bookBag_id == checked ? "1" : "0") << pack->bookBag_id.toStdString();
    // Section 0, row 1 is the pack at index 1 of the query, the one that was checked in. The row
    // itself must carry that pack, not just the data source.
    auto *row = dynamic_cast<ReadCell *>(screen->table()->cellAt({0, 1}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->bagModel()->bookBag_id, checked);

    // The player had no list: the shown packs with audio become it, and nothing plays.
    AudioPlayer &player = AudioPlayer::shareInstance();
    EXPECT_EQ(player.packs.size(), shown.list().size());
    EXPECT_EQ(player.bagID, shown[0]["id"].text());
    EXPECT_FALSE(player.playStatu());
    // A second collection leaves it alone.
    open({.id = "pb202"});
    EXPECT_EQ(player.bagID, shown[0]["id"].text());

    // A row opens its pack; a check-in there marks the row.
    screen = open({.id = "pb201"});
    // Index 2 was unmarked until now, since only the pack at index 1 had a check-in.
    screen->openPack(2);
    const auto *opened = shared<Router>().lastOpened<route::BookPack>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, screen->dataSource()[2]->bookBag_id);
    EXPECT_EQ(opened->title, "论语百日共读");
    EXPECT_FALSE(opened->isTryRead);
    // The test calls the route's callback in place of the pack's page. The screen's own model must
    // change at once, without a new request.
    opened->onCheckIn();
    EXPECT_EQ(screen->dataSource()[2]->is_qian, "1");
}

TEST_F(CollectionTest, TheModesChooseTheirHeadAndList)
{
    // A trial reading sends its own type to the server, has the lower head with no buttons (both
    // pointers are null), and hands the trial flag on to each pack it opens.
    BookCollectionController *trial = open({.id = "pb203", .isTryRead = true});
    EXPECT_EQ(lastRequest("book/pack").field("type"), "shidu");
    EXPECT_EQ(trial->headerView()->height(), CollectionHeaderView::withoutButtons);
    EXPECT_FALSE(trial->headerView()->playButton() || trial->headerView()->downloadButton());
    EXPECT_FALSE(trial->dataSource().isEmpty());
    trial->openPack(0);
    ASSERT_TRUE(shared<Router>().lastOpened<route::BookPack>());
    EXPECT_TRUE(shared<Router>().lastOpened<route::BookPack>()->isTryRead);

    // Offline and downloading without a cache ask the server.
    backend().forgetRequests();
    BookCollectionController *uncached = open({.id = "pb203", .isOffline = true});
    EXPECT_EQ(backend().requests("book/pack").size(), 1);
    EXPECT_EQ(uncached->dataSource().size(), packs("pb203").list().size());

    // With the collection cached: offline lists the saved packs, downloading those still queued.
    const Value all = packs("pb203");
    std::optional<Value> collection;
    // The reply is fetched directly and put in the cache by hand, so the cached collection exists
    // without a download-all having run.
    NetWorkTools::postRequest("book/pack", {{"pb_id", "pb203"}},
                              {this, [&](const Value &r) { collection = r; }});
    ASSERT_TRUE(eventually([&] { return collection.has_value(); }));
    CacheManage::cacheBagListWithDictionary(*collection);
    // Records are stored for the first and third pack only. The gap at index 1 makes a wrong
    // filter visible: offline, the second entry must be the third pack.
    for (int i : {0, 2})
        CacheManage::cacheBookbagWithDictionary(
            Dict{{"code", "1"},
                 {"data", Dict{{"id", all[i]["id"]}, {"pb_id", "pb203"}, {"media", all[i]["media"]}}}});
    // Stalled before it is requested, so the file cannot arrive early and the pack is still queued
    // when the downloading mode is opened.
    backend().stall(pathOf(all[2]["media"]));
    BookBagModel queued =
        BookBagModel::from(Dict{{"id", all[2]["id"]}, {"media", backend().url(pathOf(all[2]["media"]))}});
    queued.pb_id = "pb203";
    ASSERT_TRUE(requestDownload(queued, MediaCopy::Audio, nullptr));
    backend().forgetRequests();

    BookCollectionController *offline = open({.id = "pb203", .isOffline = true});
    EXPECT_TRUE(backend().requests("book/pack").isEmpty());
    ASSERT_EQ(offline->dataSource().size(), 2);
    EXPECT_EQ(offline->dataSource()[1]->bookBag_id, all[2]["id"].text());
    EXPECT_TRUE(offline->headerView()->downloadButton());
    // Only the list is filtered. The response behind it keeps the whole collection, including the
    // packs that are not saved.
    EXPECT_EQ(offline->response()["data"].list().size(), all.list().size());

    BookCollectionController *downloading = open({.id = "pb203", .isDown = true});
    EXPECT_EQ(downloading->headerView()->height(), CollectionHeaderView::withoutButtons);
    EXPECT_FALSE(downloading->headerView()->downloadButton());
    // Two packs have records, but only one has a running download, and only that one belongs in
    // this mode.
    ASSERT_EQ(downloading->dataSource().size(), 1);
    EXPECT_EQ(downloading->dataSource()[0]->bookBag_id, all[2]["id"].text());
    backend().release();
}

TEST_F(CollectionTest, PlayAllSetsTheWholeListAndPlaysTheFirstAudio)
{
    AudioPlayer &player = AudioPlayer::shareInstance();
    // A playlist that is not empty keeps the screen from filling it on opening, as only a player
    // without a list is filled then. The packs found after the tap must therefore come from play
    // all.
    player.packs = {std::make_shared<BookBagModel>()};
    BookCollectionController *screen = open({.id = "pb202", .planId = "12"});
    const Value shown = packs("pb202");
    tapOn(screen->headerView()->playButton());
    ASSERT_EQ(shared<Router>().lastOpenedClass(), "PlayingAudioController");
    EXPECT_TRUE(shared<Router>().lastOpened<route::PlayingAudio>()->isPush);
    // Every pack with a sound, which from the evening on leaves out today's video lesson.
    const auto withSound = std::ranges::count_if(
        shown.list(), [](const Value &pack) { return !pack["media"].text().isEmpty(); });
    ASSERT_EQ(player.packs.size(), withSound);
    for (const auto &pack : player.packs)
        EXPECT_EQ(pack->pb_id, "pb202");
    // The tap opens the player screen at once, but playback starts only after further work, so the
    // test waits before it reads the address and the pack id.
    ASSERT_TRUE(eventually([&] { return player.playStatu(); }));
    EXPECT_EQ(player.urlStr(), backend().url(pathOf(shown[0]["media"])));
    EXPECT_EQ(player.bagID, shown[0]["id"].text());
    EXPECT_EQ(lastRequest("pack/info").field("plan_id"), "12");
    EXPECT_TRUE(UserDefaults::get("playingTitle").text().endsWith("：" + screen->dataSource()[0]->title));
    EXPECT_TRUE(screen->isSpinning());
    // The player is shared and outlives the screen, so it is stopped before the screen is popped.
    player.stopPlay();
    stack()->popToRootViewController(false);
    advance(1);
}

// Three packs, each download held until the test lets it go: the ring moves a third each time.
TEST_F(CollectionTest, DownloadAllByTapsGathersQueuesAndMovesTheRing)
{
    keepFirstPacks(3);
    const Value three = packs("pb203", 3);
    // The files and the records are stalled before the tap. That lets the test see first the
    // gathering, then the downloading with nothing finished, and then one file at a time.
    for (const Value &pack : three.list())
        backend().stall(pathOf(pack["media"]));
    backend().stall("pack/info");
    BookCollectionController *screen = open({.id = "pb203"});
    tapDownload(screen);
    EXPECT_EQ(screen->download().state(), State::Gathering);
    EXPECT_EQ(screen->headerView()->downloadButton()->shownImageName(), "discover_cancel");
    ASSERT_TRUE(screen->headerView()->ring());
    // While records are gathered the ring stands at 0, the quarter arc. It drops to -90, empty,
    // once the downloads begin and none of three is in.
    EXPECT_EQ(ringOf(screen), 0);
    EXPECT_FALSE(CacheManage::getBookDataForPbid("pb203").isNull());
    // One request waits, not three, because the records are fetched one after another. Releasing
    // the path lets the rest follow, which makes three requests in all.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    backend().release("pack/info");

    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Downloading; }));
    EXPECT_EQ(backend().requests("pack/info").size(), 3);
    EXPECT_EQ(queue().size(), 3);
    EXPECT_EQ(ringOf(screen), -90);
    for (const Value &pack : three.list())
        EXPECT_EQ(CacheManage::getBookbagForBagid(pack["id"].text())["data"]["id"].text(), pack["id"].text());

    // One third and two thirds of the turn: -90 + 120 = 30, then 150. The third file does not show
    // 270, because the ring is removed when the run is done.
    const double after[] = {30, 150};
    for (int i = 0; i < 2; ++i) {
        backend().release(pathOf(three[i]["media"]));
        ASSERT_TRUE(eventually([&] { return ringOf(screen) == after[i]; })) << i;
    }
    EXPECT_EQ(screen->headerView()->downloadButton()->title(), "离线下载");
    backend().release(pathOf(three[2]["media"]));
    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Done; }));
    EXPECT_FALSE(screen->headerView()->ring());
    EXPECT_TRUE(screen->headerView()->downloadButton()->isSelected());
    EXPECT_EQ(screen->headerView()->downloadButton()->title(), "离线完成");
    for (const Value &pack : three.list())
        EXPECT_TRUE(isWhole(fileOf("pb203", pack["media"]))) << pack["media"].text().toStdString();

    // Done takes no taps, and a new visit opens done.
    tapDownload(screen);
    EXPECT_EQ(screen->download().state(), State::Done);
    EXPECT_TRUE(open({.id = "pb203"})->headerView()->downloadButton()->isSelected());
}

TEST_F(CollectionTest, CancelDropsOnlyThisCollectionsQueuedPacksAndPostsOnce)
{
    // Another book's download is under way.
    const Value other = packs("pb201", 1);
    backend().stall(pathOf(other[0]["media"]));
    BookBagModel elsewhere =
        BookBagModel::from(Dict{{"id", other[0]["id"]}, {"media", backend().url(pathOf(other[0]["media"]))}});
    elsewhere.pb_id = "pb201";
    ASSERT_TRUE(requestDownload(elsewhere, MediaCopy::Audio, nullptr));

    keepFirstPacks(2);
    const Value two = packs("pb203", 2);
    BookCollectionController *screen = open({.id = "pb203"});
    tapDownload(screen);
    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Downloading; }));
    // Two packs of this collection and the one from the other book share the queue.
    ASSERT_EQ(queue().size(), 3);
    // The second tap on the same button cancels. The queue must lose only this collection's packs,
    // so the other book's task is the one key left, and it must still be running.
    tapDownload(screen);
    EXPECT_EQ(screen->download().state(), State::Idle);
    EXPECT_FALSE(screen->headerView()->ring());
    EXPECT_EQ(screen->headerView()->downloadButton()->shownImageName(), "discover_download");
    EXPECT_EQ(queue().keys(), QStringList{other[0]["id"].text()});
    EXPECT_TRUE(queue().first()->isDownloading());
    for (const Value &pack : two.list()) {
        // Cancelling also removes the records that the gathering had stored and any part of a
        // file, so the packs do not appear as saved afterwards.
        EXPECT_TRUE(CacheManage::getBookbagForBagid(pack["id"].text()).isNull());
        EXPECT_FALSE(QFileInfo::exists(fileOf("pb203", pack["media"])));
    }
    EXPECT_EQ(m_plainFinishes, 1);
    // Letting the held file go shows that the other book's download was not only left in the queue
    // but can still finish whole.
    backend().release();
    ASSERT_TRUE(eventually([&] { return queue().isEmpty(); }));
    EXPECT_TRUE(isWhole(fileOf("pb201", other[0]["media"])));
}

// The faults of the first form of this screen, each with the sound behaviour.
TEST_F(CollectionTest, DoneOnlyWithEveryAudioWholeAndACancelledGatheringQueuesNothing)
{
    keepFirstPacks(2);
    const Value two = packs("pb203", 2);
    // Records cached but no audio: not done.
    for (const Value &pack : two.list())
        CacheManage::cacheBookbagWithDictionary(Dict{
            {"code", "1"}, {"data", Dict{{"id", pack["id"]}, {"pb_id", "pb203"}, {"media", pack["media"]}}}});
    BookCollectionController *screen = open({.id = "pb203"});
    EXPECT_FALSE(screen->headerView()->downloadButton()->isSelected());

    // A cancel while the records are gathered abandons the run.
    for (const Value &pack : two.list())
        CacheManage::deleteBagForBagid(pack["id"].text());
    backend().stall("pack/info");
    tapDownload(screen);
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));
    tapDownload(screen);
    EXPECT_EQ(screen->download().state(), State::Idle);
    EXPECT_EQ(m_plainFinishes, 1);
    // The held reply arrives after the cancel. It must neither queue a file nor ask for the next
    // record, so there is still one request and the state stays idle.
    backend().release("pack/info");
    ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
    advance(1);
    EXPECT_TRUE(queue().isEmpty());
    EXPECT_EQ(backend().requests("pack/info").size(), 1);
    EXPECT_EQ(screen->download().state(), State::Idle);
}

TEST_F(CollectionTest, NothingLeftToFetchIsDoneAtOnceAndADownloadQueuedElsewhereCounts)
{
    keepFirstPacks(2);
    const Value two = packs("pb203", 2);
    saveWhole("pb203");
    // All audio whole: done again at once, without a request for a file.
    BookCollectionController *screen = open({.id = "pb203"});
    EXPECT_TRUE(screen->headerView()->downloadButton()->isSelected());
    // Only the file goes; its record and its database row stay. The new visit must look at the
    // disk to find that the book is no longer complete.
    QFile::remove(fileOf("pb203", two[1]["media"]));
    screen = open({.id = "pb203"});
    EXPECT_FALSE(screen->headerView()->downloadButton()->isSelected());

    // The missing file was queued by somebody else before the tap; its end still finishes the ring.
    backend().stall(pathOf(two[1]["media"]));
    BookBagModel pack =
        BookBagModel::from(Dict{{"id", two[1]["id"]}, {"media", backend().url(pathOf(two[1]["media"]))}});
    pack.pb_id = "pb203";
    // Queued without the screen taking part. The tap that follows must count this running download
    // instead of waiting for one of its own.
    ASSERT_TRUE(requestDownload(pack, MediaCopy::Audio, nullptr));
    tapDownload(screen);
    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Downloading; }));
    // The first pack is already whole and is not counted, so the ring has one pack to wait for,
    // not two.
    EXPECT_EQ(screen->download().count().total(), 1);
    backend().release();
    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Done; }));
    EXPECT_TRUE(screen->headerView()->downloadButton()->isSelected());
}

TEST_F(CollectionTest, FailuresReturnToIdleAndErrorRepliesAreNotKept)
{
    keepFirstPacks(2);
    const Value two = packs("pb203", 2);
    struct Case {
        const char *what;
        std::function<void(sandbox::Server &)> harm;
    };
    // One way to fail for each stage: a refused record, a broken connection while records are
    // gathered, and a file the server does not have. The refused reply still carries data with id
    // "1", so storing it without looking at its code would leave a record behind.
    const Case cases[] = {
        {"an error reply for a record",
         [](sandbox::Server &server) {
             server.answer("pack/info", R"({"code":"0","msg":"没有","data":{"id":"1"}})");
         }},
        {"no reply for a record", [](sandbox::Server &server) { server.cut("pack/info"); }},
        {"a file that is missing",
         [&](sandbox::Server &server) { server.answer(pathOf(two[1]["media"]), "", 404); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.what);
        each.harm(backend());
        BookCollectionController *screen = open({.id = "pb203"});
        tapDownload(screen);
        // Idle is also the state before the tap. The wait has a meaning because a tap moves the
        // state on to gathering before it returns.
        ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Idle; }));
        EXPECT_FALSE(screen->headerView()->ring());
        EXPECT_FALSE(screen->headerView()->downloadButton()->isSelected());
        backend().restore();
        // The cut to two packs is set again because restore() puts the server's replies back.
        keepFirstPacks(2);
        // Leftover requests and queued files must be gone before the next case, or their ends
        // could be taken for part of its run.
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle() && queue().isEmpty(); }));
    }
    EXPECT_TRUE(CacheManage::getBookbagForBagid("1").isNull());

    // A pack without an id is passed over; once the harm has gone the collection saves whole.
    backend().transform("book/pack", [](QJsonObject reply) {
        QJsonArray packs = reply["data"].toArray();
        // The third entry has a title but no id. If it were counted, nothing could ever report it
        // finished and the run would not reach done.
        QJsonArray kept{packs[0], packs[1], QJsonObject{{"title", "没有编号"}}};
        reply["data"] = kept;
        return reply;
    });
    BookCollectionController *screen = open({.id = "pb203"});
    tapDownload(screen);
    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Done; }));

    // A failed video of a pack whose audio is still on its way does not end the run.
    QFile::remove(fileOf("pb203", two[1]["media"]));
    backend().stall(pathOf(two[1]["media"]));
    BookCollectionController *waiting = open({.id = "pb203"});
    tapDownload(waiting);
    ASSERT_TRUE(eventually([&] { return waiting->download().state() == State::Downloading; }));
    // This video has the same pack id as the audio still on its way, but it goes to a queue of its
    // own. The run must tell the two kinds apart, not just compare ids.
    BookBagModel video = BookBagModel::from(
        Dict{{"id", two[1]["id"]}, {"pb_id", "pb203"}, {"oss_video", backend().url("/media/missing.mp4")}});
    backend().answer("/media/missing.mp4", "", 404);
    ASSERT_TRUE(requestDownload(video, MediaCopy::Video, nullptr));
    ASSERT_TRUE(eventually([] { return AudioPlayer::shareInstance().videoTaskArr.isEmpty(); }));
    EXPECT_EQ(waiting->download().state(), State::Downloading);
    backend().release();
    ASSERT_TRUE(eventually([&] { return waiting->download().state() == State::Done; }));
}

TEST_F(CollectionTest, AFailedLoadLeavesBothButtonsDeadAndTheListAlone)
{
    AudioPlayer &player = AudioPlayer::shareInstance();
    auto kept = std::make_shared<BookBagModel>();
    // The pack has audio and stands for a playlist that is in use. It is compared by pointer at
    // the end, so replacing it with an equal copy would fail too.
    kept->media = "http://h/kept.mp3";
    player.packs = {kept};
    backend().answer("book/pack", R"({"code":"0","msg":"没有这本书的书包"})");
    BookCollectionController *screen = open({.id = "pb203"});
    EXPECT_TRUE(screen->dataSource().isEmpty());
    EXPECT_FALSE(screen->headerView()->playButton()->isEnabled());
    EXPECT_FALSE(screen->headerView()->downloadButton()->isEnabled());
    // Disabled buttons take no taps, so the actions are called directly. They must do nothing by
    // themselves when the collection did not load.
    screen->playAudioAction();
    screen->downAudioAction();
    EXPECT_EQ(player.packs, QList{kept});
    EXPECT_EQ(screen->download().state(), State::Idle);
    EXPECT_NE(shared<Router>().lastOpenedClass(), "PlayingAudioController");
}

// Offline, each pack joins the list once, as it is saved.
TEST_F(CollectionTest, OfflineListsEachSavedPackOnce)
{
    keepFirstPacks(2);
    const Value two = packs("pb203", 2);
    std::optional<Value> collection;
    NetWorkTools::postRequest("book/pack", {{"pb_id", "pb203"}},
                              {this, [&](const Value &r) { collection = r; }});
    ASSERT_TRUE(eventually([&] { return collection.has_value(); }));
    CacheManage::cacheBagListWithDictionary(*collection);
    // The first pack has its record but no audio. The screen therefore starts with one entry, and
    // the run still has to fetch that pack's file without listing the pack a second time.
    CacheManage::cacheBookbagWithDictionary(Dict{
        {"code", "1"},
        {"data",
         Dict{{"id", two[0]["id"]}, {"pb_id", "pb203"}, {"media", backend().url(pathOf(two[0]["media"]))}}}});
    BookCollectionController *screen = open({.id = "pb203", .isOffline = true});
    ASSERT_EQ(screen->dataSource().size(), 1);
    tapDownload(screen);
    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Done; }));
    // The new pack comes second, so the list keeps the collection's order.
    ASSERT_EQ(screen->dataSource().size(), 2);
    EXPECT_EQ(screen->dataSource()[0]->bookBag_id, two[0]["id"].text());
    EXPECT_EQ(screen->dataSource()[1]->bookBag_id, two[1]["id"].text());
}

// Saved once; then without a network the collection shows from its cache and plays from its files.
TEST_F(CollectionTest, WithoutANetworkTheSavedCollectionPlays)
{
    keepFirstPacks(2);
    const Value two = packs("pb202", 2);
    saveWhole("pb202");
    // The network goes only after everything is saved. From here on the list has to come from the
    // cache.
    Reachability::simulate(NetworkStatus::None);
    BookCollectionController *screen = open({.id = "pb202"});
    ASSERT_EQ(screen->dataSource().size(), 2);
    EXPECT_TRUE(screen->headerView()->downloadButton()->isSelected());
    tapOn(screen->headerView()->playButton());
    AudioPlayer &player = AudioPlayer::shareInstance();
    ASSERT_TRUE(eventually([&] { return player.playStatu(); }));
    // The player reports a local path, which shows that it plays the saved file and not the
    // server's address.
    EXPECT_EQ(player.filePath(), fileOf("pb202", two[0]["media"]));
    player.stopPlay();

    // A book that was never saved cannot play.
    BookCollectionController *unsaved = open({.id = "pb201"});
    EXPECT_TRUE(unsaved->dataSource().isEmpty());
    EXPECT_FALSE(unsaved->headerView()->playButton()->isEnabled());
    // The simulated state is not tied to a screen, so it is set back for whatever runs next.
    Reachability::simulate(NetworkStatus::WiFi);
    stack()->popToRootViewController(false);
    advance(1);
}

// Only the second pack is left on disk, and an earlier playlist stands at the first: without a network
// play all plays the second, and the full-screen player shows that one, not the missing first.
TEST_F(CollectionTest, OfflinePlayAllShowsThePackThatPlays)
{
    keepFirstPacks(2);
    const Value two = packs("pb202", 2);
    saveWhole("pb202");
    CacheManage::deleteBagAudioForBagid(two[0]["id"].text(), "pb202");
    CacheManage::deleteBagForBagid(two[0]["id"].text());
    // Confirms the starting point: the rest of the test means little if the first pack's audio is
    // still there.
    ASSERT_FALSE(QFileInfo::exists(fileOf("pb202", two[0]["media"])));
    // The test reads the player screen itself from the stack, so the media routes are registered
    // as well.
    addMediaRoutes(shared<Router>());
    AudioPlayer &player = AudioPlayer::shareInstance();
    // The earlier playlist is built from the cached collection, so it still holds both packs, and
    // it stands at the one whose file is gone.
    player.packs = playlistOf(CacheManage::getBookDataForPbid("pb202"), "pb202");
    player.bagID = two[0]["id"].text();
    Reachability::simulate(NetworkStatus::None);

    BookCollectionController *screen = open({.id = "pb202", .isOffline = true});
    ASSERT_EQ(screen->dataSource().size(), 1);
    tapOn(screen->headerView()->playButton());
    ASSERT_TRUE(eventually([&] { return player.playStatu(); }));
    EXPECT_EQ(player.filePath(), fileOf("pb202", two[1]["media"]));
    EXPECT_EQ(player.bagID, two[1]["id"].text());
    auto *playing = dynamic_cast<PlayingAudioController *>(stack()->topViewController());
    ASSERT_NE(playing, nullptr);
    // The player screen lists two packs while the offline collection lists one. The playing pack
    // is index 0 in the collection but index 1 here, so the position must be found by pack id and
    // not carried over.
    ASSERT_EQ(playing->modelArray().size(), 2);
    EXPECT_EQ(playing->currentModelIndex(), 1);
    EXPECT_EQ(playing->modelArray()[1]->bookBag_id, two[1]["id"].text());
    player.stopPlay();
    Reachability::simulate(NetworkStatus::WiFi);
    stack()->popToRootViewController(false);
    advance(1);
}

TEST(BookRowRules, SavedTextTellsWhatIsMissing)
{
    // 12'582'912 bytes are 12 × 1024 × 1024, hence 12.00M. The number of saved packs is shown only
    // while some are missing, as with 3 of 5; a complete book, or one with no packs, shows the
    // size alone.
    EXPECT_EQ(BookwCell::savedText(3, 5, 12'582'912), "已下载3篇 12.00M");
    EXPECT_EQ(BookwCell::savedText(5, 5, 12'582'912), "12.00M");
    EXPECT_EQ(BookwCell::savedText(0, 0, 0), "0.00M");
}

// A row of the saved books while its book downloads, and once it is saved.
TEST_F(CollectionTest, ADownloadingRowCountsItsBooksPacksAndHearsAgainWhenReused)
{
    keepFirstPacks(2);
    const Value two = packs("pb203", 2);
    // Both files are held so that the row is made while nothing has finished, and each release is
    // then one step of the ring.
    for (const Value &pack : two.list())
        backend().stall(pathOf(pack["media"]));
    BookCollectionController *screen = open({.id = "pb203"});
    tapDownload(screen);
    ASSERT_TRUE(eventually([&] { return screen->download().state() == State::Downloading; }));

    ReadHistoryModel book;
    book.pb_id = "pb203";
    book.qi = "第2期";
    BookwCell row;
    // The type is set after the model, because counting the packs needs the book's id. The row
    // gets no list of packs and still arrives at a total of two.
    row.setModel(book)->setType(BookwCell::Type::Downloading);
    EXPECT_TRUE(row.periodLabel()->isHidden());
    EXPECT_FALSE(row.actionButton()->isHidden());
    ASSERT_TRUE(row.ring());
    EXPECT_EQ(row.count().total(), 2);
    EXPECT_EQ(row.ring()->progress(), -90);
    // Another book's pack, and a post without a pack, change nothing.
    NotificationCenter::post(notice::TaskFinishNotification, {.userInfo = Dict{{"bag_id", "elsewhere"}}});
    NotificationCenter::post(notice::TaskFinishNotification);
    // Nor does the pack's video, finished while its audio still downloads.
    NotificationCenter::post(notice::TaskFinishNotification, {.userInfo = Dict{{"bag_id", two[1]["id"]}}});
    EXPECT_EQ(row.ring()->progress(), -90);
    backend().release(pathOf(two[0]["media"]));
    // One of two is half a turn: -90 + 180 = 90. The ring is checked for null first because it
    // goes away when the count is done.
    ASSERT_TRUE(eventually([&] { return row.ring() && row.ring()->progress() == 90; }));

    // Made anew for the same book, as the list does after each download, the row keeps what came and
    // hears the second download too.
    row.setModel(book)->setType(BookwCell::Type::Downloading);
    // The count starts again from what is already saved: two in total, one left, ring at 90.
    // Counting only the remaining queue would give a total of one and an empty ring.
    EXPECT_EQ(row.count().total(), 2);
    EXPECT_EQ(row.count().left(), 1);
    ASSERT_TRUE(row.ring());
    EXPECT_EQ(row.ring()->progress(), 90);
    backend().release();
    ASSERT_TRUE(eventually([&] { return row.count().isDone(); }));
    EXPECT_FALSE(row.ring());

    row.setType(BookwCell::Type::Downloaded);
    // Both packs are saved, so no count is shown, and the size is the one the cache reports for
    // the book.
    EXPECT_EQ(row.textLabel()->text(), BookwCell::savedText(2, 2, CacheManage::getBagListForPbid("pb203")));
    EXPECT_TRUE(row.textLabel()->text().endsWith("M"));
}

TEST_F(CollectionTest, CancellingADownloadingRowDeletesTheWholeBookAndPostsOnce)
{
    keepFirstPacks(2);
    const Value two = packs("pb203", 2);
    // Only the second file is held. The cancel therefore meets one finished pack and one under
    // way, and both must go.
    backend().stall(pathOf(two[1]["media"]));
    BookCollectionController *screen = open({.id = "pb203"});
    tapDownload(screen);
    ASSERT_TRUE(eventually([&] { return isWhole(fileOf("pb203", two[0]["media"])); }));
    ReadHistoryModel book;
    book.pb_id = "pb203";
    BookwCell row;
    row.setModel(book)->setType(BookwCell::Type::Downloading);
    // A row made in the middle of the run counts the finished pack as already in.
    ASSERT_EQ(row.count().left(), 1);
    // Set to zero so that the check below counts the posts of the cancel alone.
    m_plainFinishes = 0;
    row.cancelDownload();
    EXPECT_EQ(m_plainFinishes, 1);
    EXPECT_TRUE(queue().isEmpty());
    // The cached collection goes too, not just the packs, and the files below include the one that
    // was already whole.
    EXPECT_TRUE(CacheManage::getBookDataForPbid("pb203").isNull());
    for (const Value &pack : two.list()) {
        EXPECT_TRUE(CacheManage::getBookbagForBagid(pack["id"].text()).isNull());
        EXPECT_FALSE(QFileInfo::exists(fileOf("pb203", pack["media"])));
    }
    EXPECT_FALSE(row.ring());
    backend().release();
}

// A collection whose record does not come, and is not kept, shows what went wrong in place of an empty
// cover card: a broken connection with the HUD as before, a refusal as the data's.
TEST_F(CollectionTest, ACollectionWhoseRecordDoesNotComeSaysSo)
{
    // The text tells the reader which failure it was: a reply that never came speaks of the
    // network, a reply with an error code of the data.
    struct Case {
        bool refused;
        QString text;
    };
    for (const Case &each : {Case{false, "网络不给力，请稍后再试"}, Case{true, "获取数据失败"}}) {
        SCOPED_TRACE(each.text.toStdString());
        if (each.refused)
            backend().answer("book/pack", R"({"code":"0","msg":"没有这个合辑"})");
        else
            backend().cut("book/pack");
        BookCollectionController *screen = open({.id = "pb201"});
        ASSERT_TRUE(screen);
        // The table is hidden, not merely empty, because its head would still show a book without
        // a title.
        EXPECT_TRUE(screen->table()->isHidden());
        EXPECT_TRUE(eventually([&] { return showsText(screen, each.text); }));
        // The HUD message is expected for the broken connection; for the refusal only the text on
        // the screen is checked.
        if (!each.refused) {
            EXPECT_TRUE(hudTexts().contains("获取数据失败"));
        }
        stack()->popToRootViewController(false);
        advance(1);
        backend().restore();
    }
    // With the server restored, the same book loads and its table shows again, so the failed
    // visits left nothing behind that stands in the way.
    BookCollectionController *screen = open({.id = "pb201"});
    EXPECT_FALSE(screen->table()->isHidden());
    EXPECT_FALSE(screen->dataSource().isEmpty());
}

} // namespace
