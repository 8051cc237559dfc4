#include "tools/Driver.h"
#include "navigation/Router.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "services/storage/DBManager.h"
#include "support/AppTest.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTest>

namespace {

// The real app on a sandbox of its own and on the real clock, as tavro-drive runs it, for a reader who has
// logged in before.
class DriverTest : public AppTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(AppTest::SetUp());
        driver().setPatience(2);
        OutsideCalls::clear();
    }

    // A reader who has passed the guide, so that the app starts on the tabs.
    void prepare() override
    {
        UserDefaults::set("guiden", "1");
        const QByteArray login = QJsonDocument(backend().loginReply()).toJson();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(Value::fromJson(login).value_or(Value())));
    }

    QString problemOf(const QString &line)
    {
        QStringList output;
        QString problem;
        EXPECT_FALSE(driver().run(line, output, problem)) << line.toStdString() << " should fail";
        return problem;
    }

    QString topClass() const { return ui::keyWindow().topViewController()->className(); }

    // Until the window recognises gestures, a click reaches no tap callback.
    static bool windowTurnsClicksIntoTaps()
    {
        bool tapped = false;
        auto *probe =
            ui::keyWindow().add<ui::Button>({0, 300, 40, 40}, "probe", ui::font(12), theme::darkText);
        probe->onTap({probe, [&] { tapped = true; }});
        QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(20, 320));
        const bool recognised = QTest::qWaitFor([&] { return tapped; }, 1000);
        probe->removeFromSuperview();
        return recognised;
    }
};

TEST_F(DriverTest, TextsListWhatShowsOnScreen)
{
    auto *shown = ui::keyWindow().add<ui::Button>({0, 100, 120, 40}, "读书", ui::font(12), theme::darkText);
    ui::keyWindow().add<ui::Button>({0, 900, 120, 40}, "看不见", ui::font(12), theme::darkText);
    const QStringList texts = run("texts");
    EXPECT_TRUE(texts.contains("读书")) << texts.join(" | ").toStdString();
    // What lies outside the window is not on screen.
    EXPECT_FALSE(texts.contains("看不见"));
    shown->removeFromSuperview();
}

TEST_F(DriverTest, OpensAScreenByClassWithItsIdAndGoesBack)
{
    const QString tab = topClass();
    run("open BookPackController 12");
    EXPECT_EQ(topClass(), "BookPackController");
    ASSERT_NE(shared<Router>().lastOpened<route::BookPack>(), nullptr);
    EXPECT_EQ(shared<Router>().lastOpened<route::BookPack>()->id, "12");

    run("back");
    EXPECT_EQ(topClass(), tab);
}

// "back" is the reader's back on every screen that has one: the bar's arrow, or the pop-up's way out.
TEST_F(DriverTest, BackLeavesEveryScreenThatHasAWayBack)
{
    // The forced update and the page of a weak network stay until what they ask is done, and the coach
    // marks go on by taps alone; the tabs and the screens that stand for the whole app are not left by
    // going back.
    const QStringList noWayBack = {"UpdateTipAlertController", "NetWeakController", "GuideController"};
    const auto screensShowing = [] {
        QList<QPointer<ui::ViewController>> screens;
        for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>()) {
            if (auto *screen = dynamic_cast<ui::ViewController *>(widget); screen && screen->isVisible())
                screens << screen;
        }
        return screens;
    };
    driver().setPatience(5);
    const QString tab = topClass();
    for (const QString &className : Router::classNames()) {
        const route::Shown shown = Router::screenOf(className).shown;
        if (!shared<Router>().hasScreen(className) || shown == route::Shown::Root ||
            shown == route::Shown::Tab || noWayBack.contains(className))
            continue;
        const QList<QPointer<ui::ViewController>> before = screensShowing();
        // The server's alert closes itself unless its address is a picture.
        const QString address =
            backend().url(className == "AlertController" ? "/pictures/poster/1.jpg" : "/pages/about");
        run("open " + className + " " + (Router::takesAddress(className) ? address : "1"));
        QList<QPointer<ui::ViewController>> opened = screensShowing();
        opened.removeIf([&](const QPointer<ui::ViewController> &screen) { return before.contains(screen); });
        ASSERT_FALSE(opened.isEmpty()) << className.toStdString() << " did not show";
        run("back");
        // A new note opens its book picker over itself: the first back leaves the picker.
        if (className == "WriteNoteController")
            run("back");
        const auto left = [&] {
            return std::ranges::none_of(opened, [](const QPointer<ui::ViewController> &screen) {
                return screen && screen->isVisible();
            });
        };
        EXPECT_TRUE(QTest::qWaitFor(left, 5000)) << "back did not leave " << className.toStdString();
        EXPECT_EQ(topClass(), tab) << "after " << className.toStdString();
        // Whatever stays, so that the next screen opens from the tabs again.
        ui::keyWindow().rootViewController()->dismissPresented();
    }
}

TEST_F(DriverTest, RefusesWhatItCannotDo)
{
    const std::pair<const char *, const char *> cases[] = {
        {"open NoSuchController", "no screen is called NoSuchController"},
        {"fly away", "unknown command fly"},
        {"tap", "needs a text"},
        {"tap Nothing such", "nothing shows \"Nothing such\""},
        {"wait Nothing such", "no text with \"Nothing such\""},
        {"type abc", "no text field has the focus"},
        {"swipe sideways", "left, right, up or down"},
        {"swipe up far", "swipe up takes from 1 to"},
        {"swipe up 700", "swipe up takes from 1 to"},
        {"sleep soon", "not a number"},
        {"settle now", "takes nothing"},
        {"shot /nonexistent/folder/a.png", "cannot write"},
        {"phone network 5", "phone network needs"},
        {"phone remote louder", "phone remote needs one of"},
        {"phone push [1]", "a JSON object"},
        {"phone url no scheme", "an address with a scheme"},
        {"phone earthquake", "unknown phone event"},
    };
    driver().setPatience(0.2);
    for (const auto &[line, problem] : cases)
        EXPECT_TRUE(problemOf(line).contains(problem)) << line << " gave: " << problemOf(line).toStdString();
}

TEST_F(DriverTest, LoginPassesTheGuideAndLogsInAsTheFirstReader)
{
    EXPECT_TRUE(problemOf("login").contains("neither the guide nor the login screen")) << "on the tabs";
    SaveInfo::logOut();
    run("open GuidenController");
    driver().setPatience(10);
    run("login");
    EXPECT_EQ(ui::keyWindow().rootViewController()->className(), "RootTabBarController");
    EXPECT_EQ(SaveInfo::getLoginID(), "1");
}

TEST_F(DriverTest, ShotSavesWhatTheWindowShows)
{
    const QString path = scratchPath("shot.png");
    run("shot " + path);
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), (QSizeF(ui::screenWidth, ui::screenHeight) * ui::pixelRatio()).toSize());
    // The first tab's screen, and the white tab bar under it.
    EXPECT_EQ(shot.pixelColor(5, shot.height() / 2), theme::background);
    EXPECT_EQ(shot.pixelColor(5, shot.height() - 5), theme::white);
}

TEST_F(DriverTest, PhoneEventsReachTheServices)
{
    run("phone network 0");
    EXPECT_EQ(Reachability::status(), NetworkStatus::None);
    run("phone network 4");
    EXPECT_EQ(Reachability::status(), NetworkStatus::Cellular4G);

    run("phone background");
    EXPECT_TRUE(shared<AppLifecycle>().isInBackground());
    run("phone foreground");
    EXPECT_FALSE(shared<AppLifecycle>().isInBackground());

    QStringList heard;
    shared<AppLifecycle>().openUrl.add({this, [&](const QUrl &url) { heard << url.toString(); }});
    shared<AppLifecycle>().shortcut.add({this, [&](const QString &type) { heard << type; }});
    shared<AppLifecycle>().remoteCommand.add(
        {this, [&](RemoteCommand command) { heard << (command == RemoteCommand::Next ? "next" : "other"); }});
    run("phone url tavro://open?id=1");
    run("phone shortcut tavro_search");
    run("phone remote next");
    EXPECT_EQ(heard, QStringList({"tavro://open?id=1", "tavro_search", "next"}));
}

TEST_F(DriverTest, APushTravelsFromTheSandboxIntoTheInboxAndOpensItsScreen)
{
    Dict message{{"is_show_msg", "1"}, {"source", "comment"}, {"type", "note"}, {"id", "7"}};
    for (const char *column : {"notify_user_id", "name", "avatar", "sex", "level", "content", "right",
                               "create_time", "href", "ext"})
        message.insert(column, column);
    run("phone push " + QString::fromUtf8(Value(message).toJson()));

    const List inbox = DBManager::shareInstance().arrayOfSystemType("comment", false);
    ASSERT_EQ(inbox.size(), 1) << "the push did not arrive over the service's connection";
    EXPECT_EQ(inbox[0]["id"].text(), "7");
    const List feedback = OutsideCalls::of("push", "sendFeedbackMessage");
    ASSERT_EQ(feedback.size(), 1);
    EXPECT_TRUE(feedback[0]["task_id"].text().startsWith("task-")) << "it was not the sandbox that sent it";
    EXPECT_EQ(topClass(), "NoteDetailController");

    driver().setPatience(0.5);
    EXPECT_TRUE(problemOf("phone push {}").contains("took no push"));
}

TEST_F(DriverTest, CallsPrintWhatTheStandInsWereAsked)
{
    EXPECT_EQ(run("calls"), QStringList());
    OutsideCalls::record("wechat", "sendReq", {{"scene", 1}});
    const QStringList calls = run("calls");
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(Value::fromJson(calls[0].toUtf8()).value_or(Value()),
              Value(Dict{{"service", "wechat"}, {"call", "sendReq"}, {"scene", 1}}));
}

TEST_F(DriverTest, TapsWhatShowsATextOrAName)
{
    if (!windowTurnsClicksIntoTaps())
        GTEST_SKIP() << "the window does not turn clicks into taps yet";
    run("tap #dock_mine");
    EXPECT_EQ(topClass(), "MineController");
    run("tap #dock_book");
    EXPECT_EQ(topClass(), "ReadController");

    // A view that its own picture covers whole is there to tap; under another view it is not.
    auto *card = ui::keyWindow().add<ui::View>({40, 300, 80, 60});
    card->setObjectName("probe_card");
    bool tapped = false;
    card->onTap({card, [&] { tapped = true; }});
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(Qt::green);
    card->add<ui::ImageView>(card->bounds())->setImage(picture);
    run("tap #probe_card");
    EXPECT_TRUE(tapped);
    auto *cover = ui::keyWindow().add<ui::View>({30, 290, 100, 80}, theme::white);
    driver().setPatience(0.2);
    EXPECT_TRUE(problemOf("tap #probe_card").contains("hidden or covered"));
    cover->removeFromSuperview();
    card->removeFromSuperview();
}

// A drag by a number of points moves what is under it by exactly as much, which a script that drives the
// real window by the same drag relies on; a flick goes on after the finger.
TEST_F(DriverTest, SwipesByANumberOfPointsWithoutAFling)
{
    if (!windowTurnsClicksIntoTaps())
        GTEST_SKIP() << "the window does not turn clicks into taps yet";
    auto *list = ui::keyWindow().add<ui::ScrollView>({0, 0, ui::screenWidth, ui::keyWindow().height()});
    list->setContentSize({ui::screenWidth, 5000});
    run("swipe up 300");
    EXPECT_EQ(list->contentOffset(), QPointF(0, 300));
    run("swipe down 120");
    EXPECT_EQ(list->contentOffset(), QPointF(0, 180));
    run("swipe up");
    EXPECT_GT(list->contentOffset().y(), 180 + 400);
    EXPECT_TRUE(list->isDecelerating()) << "a flick glides on after the swipe";
    // Settling waits out the glide, and a finger that holds the list on refuses it.
    driver().setPatience(10);
    run("settle");
    EXPECT_FALSE(list->isDecelerating());
    QWindow *window = ui::keyWindow().windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(180, 400));
    QTest::mouseMove(window, QPoint(180, 300), 30);
    QTest::mouseMove(window, QPoint(180, 250), 30);
    ASSERT_TRUE(list->isDragging());
    driver().setPatience(0.2);
    EXPECT_TRUE(problemOf("settle").contains("a list still moved"));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(180, 250));
    list->removeFromSuperview();
}

// A web page's texts are read and tapped like the app's own.
TEST_F(DriverTest, ReadsAndTapsTheTextsOfAWebPage)
{
    driver().setPatience(20);
    run("open NetsController " + backend().url("/share/plan?id=1"));
    run("wait 购买计划");
    EXPECT_TRUE(run("texts").contains("试读第一天"));
    run("tap 购买计划");
    run("wait 确认支付");
    EXPECT_EQ(topClass(), "SubmitOrdersController");
}

} // namespace
