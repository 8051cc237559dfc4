#include "foundation/records/BookBagModel.h"
#include "home/channels/ChannelView.h"
#include "home/collections/BookCollectionController.h"
#include "home/collections/CollectionHeaderView.h"
#include "home/collections/DownloadAll.h"
#include "home/tab/AudioToolBar.h"
#include "home/tab/HomeCountersView.h"
#include "home/tab/HomeRules.h"
#include "home/tab/ReadContainerCell.h"
#include "home/tab/ReadController.h"
#include "media/player/AudioPlayer.h"
#include "navigation/Router.h"
#include "packs/common/LessonBodyView.h"
#include "packs/page/BookPackCell.h"
#include "packs/page/BookPackController.h"
#include "packs/tabs/PackContentTableView.h"
#include "platform/desktop/MediaControls.h"
#include "platform/system/MediaEngine.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabController.h"
#include "platform/ui/TableView.h"
#include "services/storage/MediaFiles.h"
#include "support/AppTest.h"
#include "support/Touch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTest>

namespace {

// The daily loop as a reader goes through it, by taps on the real app and its sandbox, on the real clock;
// a media controller of its own reaches the app on a bus of the test's own.
class HomeJourneyTest : public AppTest
{
protected:
    void SetUp() override
    {
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(m_bus.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_bus.canReadLine(); }, 10'000));
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        AppTest::SetUp();
    }

    void TearDown() override
    {
        AppTest::TearDown();
        m_bus.terminate();
        m_bus.waitForFinished();
    }

    // The media at the real pace, offline when asked, and the controls on the test's own bus.
    void prepare() override
    {
        shared<MediaEngine>().audioSettings() = {.audioOutput = "null"}; // at the real pace
        if (m_offline)
            Reachability::simulate(NetworkStatus::None);
        auto controls = std::make_shared<MediaControls>(m_address);
        ASSERT_TRUE(controls->isRegistered());
        Environment::current().install(controls);
    }

    // Swipes the page up, a fling at a time, till what shows the text can be tapped; then taps it.
    void tapAfterSwipes(const QString &text)
    {
        QStringList output;
        QString problem;
        driver().setPatience(1);
        bool reached = driver().run("where " + text, output, problem);
        for (int swipes = 0; swipes < 10 && !reached; ++swipes) {
            run("swipe up");
            reached = driver().run("where " + text, output, problem);
        }
        driver().setPatience(10);
        ASSERT_TRUE(reached) << problem.toStdString();
        run("tap " + text);
    }

    // Runs the media controller while this thread answers the bus.
    QString control(const QString &command)
    {
        QProcess controller;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        controller.setProcessEnvironment(environment);
        controller.start("playerctl", {"--player=tavro", command});
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.state() == QProcess::NotRunning; }, 10'000));
        EXPECT_EQ(controller.exitCode(), 0) << controller.readAllStandardError().toStdString();
        return QString::fromUtf8(controller.readAllStandardOutput()).trimmed();
    }

    static ui::TabController *tabs()
    {
        return dynamic_cast<ui::TabController *>(ui::keyWindow().rootViewController());
    }

    static ui::NavigationController *homeStack() { return tabs() ? tabs()->tabs().value(0) : nullptr; }

    static ReadController *home()
    {
        return homeStack() ? dynamic_cast<ReadController *>(homeStack()->rootViewController()) : nullptr;
    }

    template <class T>
    static T *top()
    {
        return homeStack() ? dynamic_cast<T *>(homeStack()->topViewController()) : nullptr;
    }

    static bool showsTheAd()
    {
        return std::ranges::any_of(tabs()->childViewControllers(),
                                   [](auto *child) { return child->className() == "ADController"; });
    }

    static QStringList planNames()
    {
        QStringList names;
        if (home())
            for (const auto &plan : home()->joinedPlans())
                names << plan->plan_name;
        return names;
    }

    // The card of the plan, scrolled into view.
    ReadContainerCell *card(int section)
    {
        home()->table()->scrollToRow({section, 0});
        driver().settle();
        return dynamic_cast<ReadContainerCell *>(home()->table()->cellAt({section, 0}));
    }

    // What the sandbox serves at the address.
    QByteArray served(const QString &address)
    {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(address)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 10'000));
        const QByteArray bytes = reply->readAll();
        EXPECT_FALSE(bytes.isEmpty());
        delete reply;
        return bytes;
    }

    // The next start finds no network.
    bool m_offline = false;

private:
    QProcess m_bus;
    QString m_address;
};

TEST_F(HomeJourneyTest, TodaysPackHeardAndCheckedInMovesTheCardAndCountersAndTheBarPlaysOn)
{
    run("login");
    ASSERT_TRUE(QTest::qWaitFor([] { return planNames().size() == 2; }, 10'000));
    EXPECT_EQ(planNames(), QStringList({"论语百日共读", "道德经共读营"}));
    // The channel block lies below the two cards: its rows are made once it comes near the screen.
    ASSERT_TRUE(home()->channelView());
    EXPECT_TRUE(home()->channelView()->rowViews().isEmpty());
    const QString days = home()->countersView()->checkNumLab()->text();
    EXPECT_EQ(days, stored("SELECT days + (SELECT count(*) FROM pack_checkins WHERE reader = '1') FROM "
                           "home_history WHERE reader = '1'"));
    ASSERT_TRUE(card(0));
    EXPECT_EQ(card(0)->newBadgeLab()->text(), "2篇");

    // The channel block under the cards came with the reply, and leads where its items say.
    ASSERT_TRUE(home()->channelView());
    tapAfterSwipes("夏天的书单");
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return top<ui::ViewController>()->className() == "ShuDanDetailController"; }, 10'000));
    EXPECT_EQ(shared<Router>().lastOpened<route::ShuDanDetail>()->id, "1");
    run("back");
    ASSERT_TRUE(QTest::qWaitFor([] { return top<ReadController>(); }, 10'000));

    // The card leads to the plan's page, and its row of today's morning pack to the pack.
    const QString pack = stored("SELECT id FROM packs WHERE plan_id = '11' AND time_type = '1' AND "
                                "date(pub_time) = date('now', 'localtime')");
    const QString title = stored("SELECT title FROM packs WHERE id = ?", {pack});
    tapOn(card(0)->todayTargetView());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return top<ui::ViewController>()->className() == "PlanCollectionController"; }, 10'000));
    tapAfterSwipes(title);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return top<BookPackController>() && top<BookPackController>()->bagModel(); }, 10'000));
    EXPECT_EQ(top<BookPackController>()->bagId(), pack);

    // Listening, at the real pace.
    AudioPlayer &player = AudioPlayer::shareInstance();
    run("tap 播放");
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playStatu() && player.currentInval() >= 1; }, 20'000));
    EXPECT_EQ(player.bagID, pack);

    // The check-in, at the end of the content tab, once the lesson's text has taken its height.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const PackContentTableView *tab = top<BookPackController>()->pagerCell()->contentTab();
            return tab->bodyView() && !tab->bodyView()->isLoading() && tab->bodyView()->height() > 100;
        },
        20'000));
    tapAfterSwipes("签到");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return stored("SELECT count(*) FROM pack_checkins WHERE pack_id = ? AND reader = '1'", {pack}) ==
                   "1";
        },
        10'000));
    // Its card, closed; back on the home tab the card and the counters say what the sandbox holds.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return ui::keyWindow().topViewController()->className() == "CheckInAlertController"; }, 10'000));
    run("tap #researchClose");
    run("back");
    run("back");
    ASSERT_TRUE(QTest::qWaitFor([] { return top<ReadController>(); }, 10'000));
    const QString moved = QString::number(days.toInt() + 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return home()->countersView()->checkNumLab()->text() == moved; }, 10'000));
    ASSERT_TRUE(card(0));
    EXPECT_EQ(card(0)->newBadgeLab()->text(), "1篇");

    // The bar shows the lesson that plays on.
    AudioToolBar *bar = home()->audioToolBar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->playButton()->isSelected());
    EXPECT_EQ(bar->planDescLab()->text(), title);
    const double heard = player.currentInval();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.currentInval() >= heard + 1; }, 10'000));
    EXPECT_EQ(player.bagID, pack);

    // The lock screen's controls reach it: a pause and a play, then the next lesson of the playlist.
    EXPECT_EQ(control("status"), "Playing");
    control("pause");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player.playStatu(); }, 10'000));
    EXPECT_FALSE(bar->playButton()->isSelected());
    EXPECT_EQ(control("status"), "Paused");
    control("play");
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playStatu(); }, 10'000));
    EXPECT_TRUE(bar->playButton()->isSelected());
    // From six till the evening's lesson comes out, today's morning lesson is the last of the playlist, and
    // next does nothing: the previous lesson plays first there.
    const auto neighbour = [&](PlaylistDirection direction) {
        const auto at = playlistNeighbour(player.packs, player.bagID, direction);
        return at ? player.packs[*at]->bookBag_id : QString();
    };
    const auto playsOn = [&](const QString &command, const QString &lesson) {
        control(command);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player.bagID == lesson; }, 10'000)) << command.toStdString();
        const double from = player.currentInval();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return player.playStatu() && player.currentInval() >= from + 1; }, 10'000));
        EXPECT_TRUE(bar->playButton()->isSelected());
    };
    if (neighbour(PlaylistDirection::Next).isEmpty()) {
        const QString earlier = neighbour(PlaylistDirection::Previous);
        ASSERT_FALSE(earlier.isEmpty());
        playsOn("previous", earlier);
    }
    const QString following = neighbour(PlaylistDirection::Next);
    ASSERT_FALSE(following.isEmpty());
    playsOn("next", following);
}

TEST_F(HomeJourneyTest, ACollectionSavedWholeShowsAndPlaysOfflineOnTheNextStart)
{
    run("login");
    ASSERT_TRUE(QTest::qWaitFor([] { return planNames().size() == 2; }, 10'000));

    // The reader's own plan leads to its book's collection, which is saved whole.
    ASSERT_TRUE(card(1));
    tapOn(card(1)->todayTargetView());
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return top<BookCollectionController>() &&
                   !top<BookCollectionController>()->dataSource().isEmpty();
        },
        10'000));
    BookCollectionController *collection = top<BookCollectionController>();
    const QList<std::shared_ptr<BookBagModel>> packs = collection->dataSource();
    run("tap #downloadAll");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return collection->download().state() == DownloadAll::State::Done; }, 60'000));
    EXPECT_TRUE(collection->headerView()->downloadButton()->isSelected());
    QStringList files;
    for (const auto &pack : packs) {
        if (pack->media.isEmpty())
            continue;
        files << mediaFiles::path(MediaCopy::Audio, "pb202", mediaFiles::title(pack->media));
        EXPECT_EQ(contentsOf(files.last()), served(pack->media)) << pack->media.toStdString();
    }
    EXPECT_EQ(QString::number(files.size()),
              stored("SELECT count(*) FROM packs WHERE pb_id = 'pb202' AND media <> '' AND "
                     "pub_time <= strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')"));
    ASSERT_FALSE(files.isEmpty());

    // The next start has no network: home shows from its cache, and so does the collection, which plays
    // its first lesson from its file.
    stop();
    backend().forgetRequests();
    m_offline = true;
    start();
    ASSERT_TRUE(home());
    EXPECT_EQ(planNames(), QStringList({"论语百日共读", "道德经共读营"}));
    EXPECT_FALSE(home()->noNetworkScreen());
    run("tap 跳过"); // the start-up ad, kept from the last start
    ASSERT_TRUE(QTest::qWaitFor([] { return !showsTheAd(); }, 10'000));
    ASSERT_TRUE(card(1));
    tapOn(card(1)->todayTargetView());
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return top<BookCollectionController>() &&
                   !top<BookCollectionController>()->dataSource().isEmpty();
        },
        10'000));
    collection = top<BookCollectionController>();
    EXPECT_EQ(collection->dataSource().size(), packs.size());
    EXPECT_TRUE(collection->headerView()->downloadButton()->isSelected());
    AudioPlayer &player = AudioPlayer::shareInstance();
    run("tap #playAll");
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playStatu() && player.currentInval() >= 1; }, 10'000));
    EXPECT_EQ(player.filePath(), files.first());
    EXPECT_TRUE(backend().requests().isEmpty()) << backend().requests().first().path.toStdString();
}

} // namespace
