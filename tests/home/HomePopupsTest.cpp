/*
 * Drives the home screen's pop-ups through simulated taps and a clock that the tests move by hand,
 * and checks what the user sees and what leaves the app. A shared fixture registers the pop-up
 * routes and shows a plain screen, from which the tests open route values such as
 * route::ServerAlert; the rating prompt is instead added straight to the key window. Sharing,
 * analytics and URL opening are read back from the records of OutsideCalls and UrlOpener. Closing
 * is judged by a QPointer turning null, so posted deletions have to be flushed before such a
 * check. The last test asks the sandbox server itself, without any pop-up.
 */
#include "foundation/widgets/alerts/DimmedCard.h"
#include "home/HomeScreens.h"
#include "home/popups/AlertController.h"
#include "home/popups/HomePopupRoutes.h"
#include "home/popups/HomeRatingView.h"
#include "home/popups/UpdateTipAlertController.h"
#include "platform/system/OutsideCalls.h"
#include "platform/system/UrlOpener.h"
#include "platform/ui/ImageView.h"
#include "services/network/NetWorkTools.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

namespace {

using namespace home_test;

class HomePopups : public SandboxTest
{
protected:
    // The routes have to be registered before a test calls open on m_screen. Moving the clock on
    // by one second lets the plain screen finish appearing before the test body starts.
    void SetUp() override
    {
        SandboxTest::SetUp();
        addHomePopupRoutes(shared<Router>());
        m_screen = showPlainScreen();
        advance(1);
    }

    // Taps what shows the text or "#NAME", once what brings it in has ended.
    static void tap(const QString &wanted)
    {
        advance(1);
        ui::Button *button = buttonWith(wanted);
        // ASSERT leaves only this helper, not the calling test, so after a missing button the test
        // body runs on and may report further failures.
        ASSERT_TRUE(button) << "nothing shows " << wanted.toStdString();
        tapOn(button);
        advance(1);
        // Objects released with deleteLater live until their DeferredDelete event is delivered.
        // Delivering it here lets callers check a QPointer right after the tap.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Clicks at a point of the window instead of on a found button, for places where there is no
    // control. Unlike tap, it does not move the clock on beforehand.
    static void tapAt(QPoint at)
    {
        QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, at);
        advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Set afresh for each test by SetUp, and not deleted by the fixture.
    BaseController *m_screen = nullptr;
};

TEST_F(HomePopups, TheQrCodeIsDrawnIntoItsSquareOfThePicture)
{
    QImage picture(300, 450, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    const QImage drawn = AlertController::drawCodeImage(
        picture,
        Dict{{"href", "https://example.org/join"}, {"width", "100"}, {"left", "150"}, {"top", "300"}});
    ASSERT_EQ(drawn.size(), picture.size());
    int dark = 0;
    // With left 150, top 300 and width 100 the code covers x 150 to 249 and y 300 to 399, which is
    // 10,000 pixels. The check below asks for more than a tenth of them to be dark, so it does not
    // depend on the exact pattern.
    for (int y = 300; y < 400; ++y)
        for (int x = 150; x < 250; ++x)
            dark += qGray(drawn.pixel(x, y)) < 128;
    EXPECT_GT(dark, 1000);
    // The first three points lie one pixel beyond the left, top and right edges, so a code shifted
    // or enlarged by a single pixel towards them can show up here.
    for (const QPoint outside : {QPoint(149, 350), QPoint(200, 299), QPoint(250, 350), QPoint(10, 10)})
        EXPECT_EQ(drawn.pixel(outside), qRgb(255, 255, 255)) << outside.x() << "," << outside.y();
    // No side, or nothing to encode: the picture as it was.
    EXPECT_EQ(AlertController::drawCodeImage(picture, Dict{{"href", "x"}}).pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(HomePopups, TheServerAlertRunsItsTapClosesAndShares)
{
    const QString picture = backend().url("/pictures/poster/2.jpg?title=共读");
    int taps = 0;
    // Opens the same alert with a chosen picture and button title. All of these alerts count into
    // one taps variable, so the later expectations of 1 mean that no further callback has run
    // since the first tap.
    const auto open = [&](const QString &url, const QString &buttonTitle = {}) {
        route::ServerAlert alert{
            .url = url,
            .actionType = "link",
            .buttonTitle = buttonTitle,
            .alertInfo = Dict{{"href", "https://example.org/a"},
                              {"title", "一起读书"},
                              {"description", "每天十分钟"},
                              {"cover", backend().url("/pictures/cover/1.png")}},
            .codeInfo =
                Dict{{"href", "https://example.org/q"}, {"width", "120"}, {"left", "20"}, {"top", "20"}},
            .onTap = {this, [&] { ++taps; }}};
        // The cast gives null if the route opened something else, and the QPointer turns null once
        // the pop-up is destroyed. A false pointer after a tap therefore means deleted, not merely
        // hidden.
        return QPointer<AlertController>(dynamic_cast<AlertController *>(m_screen->open(alert)));
    };

    // A tap on the picture, even before it has come, runs the opener's callback and closes the pop-up.
    QPointer<AlertController> alert = open(picture);
    ASSERT_TRUE(alert);
    advance(1);
    // An alert opened with an empty button title has no share button at all.
    EXPECT_FALSE(alert->shareButton());
    tapOn(alert->pictureView());
    advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(alert);

    // The close button closes without it; the loaded picture carries the code.
    alert = open(picture, "分享给好友");
    // The loading label disappearing is the sign that the picture has arrived. The pointer is
    // tested first because the pop-up may be gone while this waits.
    ASSERT_TRUE(eventually([&] { return alert && !alert->loadingLabel()->isVisible(); }));
    EXPECT_FALSE(alert->pictureView()->image().isNull());
    tap("#关闭");
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(alert);

    // A picture that does not come closes the pop-up without a word.
    alert = open(backend().url("/pictures/nothing/1.png"));
    // Its leaving is animated on the test's clock.
    ASSERT_TRUE(eventually([&] {
        // The clock and the deletions have to advance inside the polled condition: the load fails
        // at an unknown moment, and only after that can the closing animation run and the pointer
        // turn null.
        advance(0.5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !alert;
    }));
    EXPECT_EQ(taps, 1);

    // The button shares the link to the WeChat target that the user picks; cancelling leaves the pop-up.
    alert = open(picture, "分享给好友");
    tap("分享给好友");
    tap("取消");
    EXPECT_TRUE(alert);
    EXPECT_TRUE(OutsideCalls::of("social", "share").isEmpty());
    tap("分享给好友");
    tap("朋友圈");
    // The share is recorded some time after the tap, so it is waited for instead of read at once.
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value shared = OutsideCalls::of("social", "share").value(0);
    // 朋友圈 is reported as platform 2, while the image test below expects 1 for 微信好友.
    EXPECT_EQ(shared["platform"].integer(), 2);
    EXPECT_EQ(shared["url"].text(), "https://example.org/a");
    EXPECT_FALSE(alert);
    EXPECT_EQ(taps, 1);
}

TEST_F(HomePopups, TheImageAlertSharesThePictureItShows)
{
    const QString picture = backend().url("/pictures/poster/3.jpg");
    QPointer<AlertController> alert = dynamic_cast<AlertController *>(m_screen->open(
        route::ServerAlert{.url = picture, .actionType = "image", .buttonTitle = "保存并分享"}));
    ASSERT_TRUE(eventually([&] { return alert && !alert->loadingLabel()->isVisible(); }));
    tap("保存并分享");
    tap("微信好友");
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value shared = OutsideCalls::of("social", "share").value(0);
    EXPECT_EQ(shared["platform"].integer(), 1);
    EXPECT_EQ(shared["title"].text(), "Tavro共读");
    // An alert of type "image" sends the picture itself, so the message has an image and no link.
    EXPECT_TRUE(shared["url"].text().isEmpty());
    EXPECT_FALSE(shared["image"].text().isEmpty());
    EXPECT_FALSE(alert);

    // Calls the message builder directly: a 30 by 40 picture keeps its size as the thumbnail, and
    // a null image gives no message.
    const auto message = AlertController::imageMessage(QImage(30, 40, QImage::Format_RGB32));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->thumbnail.image.size(), QSize(30, 40));
    EXPECT_FALSE(AlertController::imageMessage({}));
}

TEST_F(HomePopups, TheRatingPromptLeadsToTheReviewPageOrTheFeedbackForm)
{
    // One path through the prompt: the two answers, the question expected between them, and what
    // the second answer must cause. For example, 喜欢 then 好的 runs the remove callback once, the
    // feedback callback never, and opens the review page.
    struct Case {
        QString first;
        QString question;
        QString second;
        int removes;
        int feedbacks;
        bool opensReview;
    };
    const Case cases[] = {
        {"不喜欢", "你愿意给我们一个建议吗？", "不，谢谢", 1, 0, false},
        {"不喜欢", "你愿意给我们一个建议吗？", "好的", 0, 1, false},
        {"喜欢", "你愿意给我们一个评价吗？", "不，谢谢", 1, 0, false},
        {"喜欢", "你愿意给我们一个评价吗？", "好的", 1, 0, true},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE((each.first + " " + each.second).toStdString());
        // The analytics checks below read the first event or expect none, so records from the
        // previous case must go. The opened URLs are not cleared but compared with the count taken
        // here.
        OutsideCalls::clear();
        const qsizetype opened = UrlOpener::recorded().size();
        int removes = 0;
        int feedbacks = 0;
        QPointer<HomeRatingView> rating = ui::keyWindow().add(std::make_unique<HomeRatingView>());
        // The callbacks take the view away themselves; the prompt relies on them for that, as the
        // end of this test shows.
        rating->setRemoveRatingView({this, [&] {
                                         ++removes;
                                         rating->removeFromSuperview();
                                     }});
        rating->setFeedBackBlock({this, [&] {
                                      ++feedbacks;
                                      rating->removeFromSuperview();
                                  }});
        EXPECT_TRUE(labelWith("你喜欢Tavro共读吗？"));
        tap(each.first);
        // The same view stays for the second question, and it must still exist before currentCard
        // is called on it.
        ASSERT_TRUE(rating);
        EXPECT_FALSE(labelWith("你喜欢Tavro共读吗？"));
        EXPECT_EQ(rating->currentCard()->question()->text(), each.question);
        tap(each.second);
        EXPECT_FALSE(rating);
        EXPECT_EQ(removes, each.removes);
        EXPECT_EQ(feedbacks, each.feedbacks);
        EXPECT_EQ(UrlOpener::recorded().size() - opened, each.opensReview ? 1 : 0);
        if (each.opensReview) {
            EXPECT_EQ(UrlOpener::recorded().last(),
                      QUrl(backend().foreignUrl("/store/app/reviews?id=1000000001")));
            EXPECT_EQ(OutsideCalls::of("analytics", "event").value(0)["name"].text(), "Session_ToRating");
        } else {
            EXPECT_TRUE(OutsideCalls::of("analytics", "event").isEmpty());
        }
    }

    // Without its callbacks the prompt stays.
    QPointer<HomeRatingView> rating = ui::keyWindow().add(std::make_unique<HomeRatingView>());
    tap("不喜欢");
    tap("不，谢谢");
    EXPECT_TRUE(rating);
}

TEST_F(HomePopups, TheForcedUpdateOpensOnlyAWebStorePageAndNeverGoes)
{
    struct Case {
        QString url;
        bool opens;
    };
    // The button opens http and https addresses only; for an empty, file or custom-scheme address
    // the count of opened URLs must not change.
    const Case cases[] = {{backend().foreignUrl("/store/app"), true},
                          {"https://store.example/app/1", true},
                          {"", false},
                          {"file:///etc/passwd", false},
                          {"tavro://open", false}};
    for (const Case &each : cases) {
        SCOPED_TRACE(each.url.toStdString());
        const qsizetype opened = UrlOpener::recorded().size();
        QPointer<UpdateTipAlertController> update = dynamic_cast<UpdateTipAlertController *>(
            m_screen->open(route::ForcedUpdate{.url = each.url, .newestVersion = "2.3.0"}));
        ASSERT_TRUE(update);
        advance(1);
        EXPECT_EQ(update->versionLabel()->text(), "2.3.0");
        EXPECT_TRUE(labelWith("Tavro共读2.3.0版本已上线"));
        EXPECT_TRUE(labelWith("您的版本太低了"));
        EXPECT_TRUE(labelWith("需要更新才能继续使用"));
        tap("立即更新");
        EXPECT_EQ(UrlOpener::recorded().size() - opened, each.opens ? 1 : 0);
        if (each.opens) {
            EXPECT_EQ(UrlOpener::recorded().last(), QUrl(each.url));
        }

        // Neither a tap beside the card, nor Esc, nor the button takes it away.
        tapAt({20, 20});
        ui::keyWindow().topViewController()->goBack();
        advance(1);
        EXPECT_TRUE(update);
        EXPECT_EQ(ui::keyWindow().topViewController(), update.data());
        // A direct dismiss does take the pop-up down, which leaves the screen free for the next
        // case.
        update->dismiss(false);
        advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each pop-up dims the screen that opened it, which stays visible behind it.
TEST_F(HomePopups, TheScreenBehindShowsThroughEachBackdrop)
{
    // Pure green makes the dimming measurable: under black at 0.6 the green channel falls from 255
    // to 102, at 0.8 to 51, while red stays at 0.
    constexpr QColor behind(0, 255, 0);
    m_screen->setBackgroundColor(behind);
    struct Case {
        const char *name;
        std::function<ui::ViewController *()> open;
        double dim;
    };
    const Case cases[] = {
        {"server alert",
         [&] { return m_screen->open(route::ServerAlert{.url = backend().url("/pictures/poster/2.jpg")}); },
         0.6},
        {"check-in card",
         [&] {
             return m_screen->open(
                 route::CheckInAlert{.id = "7", .data = Dict{{"rank", "3"}, {"book_name", "论语"}}});
         },
         0.8},
        {"forced update", [&] { return m_screen->open(route::ForcedUpdate{.newestVersion = "2.0.0"}); }, 0.6},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        QPointer<ui::ViewController> popup = each.open();
        ASSERT_TRUE(popup);
        advance(1);
        // Beside every card, halfway down.
        const QImage shot = ui::keyWindow().grab().toImage();
        // The grabbed image is measured in device pixels. At a ratio of 2 the point (5, 300) is
        // read at pixel (10, 600).
        const double ratio = shot.devicePixelRatio();
        const QColor seen = shot.pixelColor(int(5 * ratio), int(300 * ratio));
        // Red near zero shows that the point is the dimmed screen and not a light part of a card.
        EXPECT_LE(seen.red(), 10);
        EXPECT_NEAR(seen.green(), 255 * (1 - each.dim), 10);
        popup->dismiss(false);
        advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each prompt is off in the sandbox until its control turns it on; a pop-up turned on again is a new one.
TEST_F(HomePopups, TheSandboxTurnsEachPromptOn)
{
    // Posts a request and waits until its callback has filled in the reply. A request that is
    // never answered fails the expectation and returns a null value.
    const auto ask = [&](const QString &path) {
        Value reply;
        NetWorkTools::postRequestCode(path, {}, {this, [&](const Value &answer) { reply = answer; }});
        EXPECT_TRUE(eventually([&] { return !reply.isNull(); })) << path.toStdString();
        return reply;
    };
    const auto control = [&](const QString &query) {
        const HttpResponse response = send({.url = QUrl(backend().url("/control/prompts?" + query))});
        EXPECT_EQ(response.error, HttpResponse::Error::None);
    };
    const auto storeVersion = [&] {
        const HttpResponse response = send({.url = QUrl(backend().foreignUrl("/store/lookup?id=1"))});
        // A body that is not valid JSON becomes an empty value, so the version comparison fails
        // instead of the test crashing.
        return Value::fromJson(response.body).value_or(Value())["results"][0]["version"].text();
    };

    Value config = ask("config");
    EXPECT_FALSE(config.has("alert"));
    EXPECT_EQ(config["appcontrol_data"]["soft_comment_on"].text(), "0");
    EXPECT_EQ(ask("is/pass")["code"].text(), "1");
    EXPECT_EQ(storeVersion(), "1.0.0");

    control("alert=1&rating=1&update=1");
    config = ask("config");
    // Kept until the end of the test, where its id is compared with that of the alert turned on
    // again.
    const Value alert = config["alert"];
    EXPECT_EQ(alert["show_button"].text(), "1");
    EXPECT_EQ(alert["button_action_type"].text(), "link");
    EXPECT_TRUE(alert["img"].text().startsWith(backend().url("/pictures/")));
    EXPECT_EQ(alert["qr_code_info"]["width"].text(), "160");
    EXPECT_EQ(config["appcontrol_data"]["soft_comment_on"].text(), "1");
    EXPECT_EQ(ask("is/pass")["code"].text(), "999");
    EXPECT_EQ(storeVersion(), "9.9.0");

    control("alert=0");
    EXPECT_FALSE(ask("config").has("alert"));
    control("alert=1");
    EXPECT_NE(ask("config")["alert"]["id"].text(), alert["id"].text());
}

} // namespace
