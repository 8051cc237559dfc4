#include "foundation/Notifications.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "services/bridges/PayRequestHandler.h"
#include "services/bridges/UMManage.h"
#include "services/bridges/WXUtil.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"

#include <QApplication>

namespace {

// The icon of each HUD on screen that shows this text, "" for one without.
QStringList hudIconsWith(const QString &text)
{
    // One entry per matching HUD, so comparing with a list that holds just "error.png" also proves
    // that a single HUD shows the text.
    QStringList icons;
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *hud = dynamic_cast<ui::Hud *>(widget);
        if (!hud)
            continue;
        // The match is on the whole text of a single view inside the HUD; a longer text that
        // merely contains it does not count.
        const QList<ui::View *> views = viewsOf<ui::View>(hud);
        if (std::none_of(views.begin(), views.end(),
                         [&](ui::View *view) { return view->shownText() == text; }))
            continue;
        // Names of several pictures are joined without a separator, so an extra icon would also
        // break a comparison with "error.png".
        QString icon;
        for (ui::ImageView *image : viewsOf<ui::ImageView>(hud))
            icon += image->shownImageName();
        icons << icon;
    }
    return icons;
}

// Taps the button whose title equals the choice; if several match, the last one found wins. The
// assertion leaves only this helper, so a caller carries on after a failure.
void tapChoice(const QString &choice)
{
    ui::Button *found = nullptr;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *button = dynamic_cast<ui::Button *>(widget); button && button->title() == choice)
            found = button;
    ASSERT_TRUE(found) << "the sheet does not offer " << choice.toStdString();
    tapOn(found);
}

// The length in UTF-16 units is times multiplied by the unit's own length, which is what the
// limits below are counted in. Zero times gives an empty text.
QString repeated(const QString &unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

using ShareTextTest = EnvironmentTest;

TEST_F(ShareTextTest, EachPlatformGetsTextsItTakes)
{
    using P = SocialPlatform;
    // The fixed part is 28 characters long, so 12 and 42 digits give addresses of exactly 40 and
    // 70.
    const QString url40 = "http://127.0.0.1/share/pack/" + repeated("1", 12);
    const QString url70 = "http://127.0.0.1/share/pack/" + repeated("7", 42);
    struct Case {
        P platform;
        PageShare page;
        QString title;
        QString description;
    };
    // Limits are tested on both sides: a chat title of 50 characters stays whole while 51 become
    // 49, and a favourites description of 80 stays while 81 become 79. The emoji title has 48
    // letters and two surrogate pairs, 52 units; a cut at 49 would fall inside the first pair, so
    // 48 remain.
    const QList<Case> cases = {
        {P::WechatChat, {.title = repeated("书", 51)}, repeated("书", 49), ""},
        {P::WechatChat, {.title = repeated("书", 50)}, repeated("书", 50), ""},
        {P::WechatTimeline, {.title = "A", .content = "B"}, "A\nB", "B"},
        {P::WechatTimeline, {.content = "B"}, "B", "B"},
        {P::Qq, {}, "Tavro共读", ""},
        {P::QqZone, {.title = "读"}, "读", ""},
        {P::WechatFavourites, {.content = repeated("字", 81)}, "", repeated("字", 79)},
        {P::WechatFavourites, {.content = repeated("字", 80)}, "", repeated("字", 80)},
        // A cut that would split an emoji keeps one unit less.
        {P::WechatChat, {.title = repeated("a", 48) + "😀😀"}, repeated("a", 48), ""},
        {P::Weibo, {.url = url40, .content = repeated("字", 100)}, "", repeated("字", 79) + url40},
        {P::Weibo, {.url = url70, .content = repeated("字", 100)}, "", repeated("字", 66) + "..." + url70},
    };
    for (const Case &each : cases) {
        const SocialMessage message = shareMessage(each.platform, each.page);
        EXPECT_EQ(message.title, each.title) << int(each.platform) << " " << each.page.title.toStdString();
        EXPECT_EQ(message.description, each.description) << int(each.platform);
        // Weibo carries the address inside its text, so the separate address must stay empty; for
        // the other platforms it is passed on unchanged.
        if (each.platform == P::Weibo) {
            EXPECT_EQ(message.text, each.description);
            EXPECT_TRUE(message.webpageUrl.isEmpty());
        } else {
            EXPECT_EQ(message.webpageUrl, each.page.url);
        }
    }
    // 66 characters of content, three dots and the 70 of the address make 139. The address itself
    // is never shortened, because a cut link would lead nowhere.
    EXPECT_EQ(shareMessage(P::Weibo, {.url = url70, .content = repeated("字", 100)}).text.size(), 139);
}

// A note's id is read from the query and a pack's from the end of the path. A kind without an id,
// or an address without the separator, gives an empty text instead of a wrong id.
TEST_F(ShareTextTest, TheReportedIdComesFromThePageAddress)
{
    EXPECT_EQ(sharedItemId("http://h/share/note?note_id=42", SharedItem::Note), "42");
    EXPECT_EQ(sharedItemId("http://h/share/pack/77", SharedItem::BookPack), "77");
    EXPECT_EQ(sharedItemId("http://h/share/pack/77", SharedItem::Other), "");
    EXPECT_EQ(sharedItemId("no separator", SharedItem::Note), "");
}

TEST_F(ShareTextTest, OutsideTheSandboxNothingIsSharedAndTheErrorShows)
{
    // The missing app is reported before the call returns, so the HUD is looked for without
    // waiting; the WeChat failure below arrives later and has to be awaited.
    UMManage::shareToSocialPlatform(SocialPlatform::QqZone, {.url = "http://h/share/note?note_id=1"});
    EXPECT_EQ(hudIconsWith("手机尚未安装QQ"), QStringList{"error.png"});

    UMManage::shareToSocialPlatform(SocialPlatform::WechatChat, {.title = "t", .type = SharedItem::Other});
    ASSERT_TRUE(eventually([] { return !hudIconsWith("分享失败").isEmpty(); }));
    EXPECT_EQ(hudIconsWith("分享失败"), QStringList{"error.png"});
    advance(2);
}

class ShareTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so no test goes on without
        // a logged-in user.
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        UMManage::strat();
        // Stands in for the app's own wiring: an address opened from outside reaches UMManage only
        // through this handler.
        shared<AppLifecycle>().openUrl.add({this, [](const QUrl &url) { UMManage::handleOpenURL(url); }});
    }

    // Answers the sheet on screen. It first waits for the button, because a sheet may open only
    // after a reply has come.
    void choose(const QString &choice)
    {
        ASSERT_TRUE(eventually([&] {
            for (QWidget *widget : QApplication::allWidgets())
                if (auto *button = dynamic_cast<ui::Button *>(widget); button && button->title() == choice)
                    return true;
            return false;
        }));
        // The sheet slides in before it takes a tap.
        EnvironmentTest::advance(1);
        tapChoice(choice);
        advance(1);
        // Widgets awaiting deferred deletion are still listed by allWidgets. Without this, a
        // second choice with the same title, as in the payment test, could find the button of the
        // sheet just closed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ShareTest, AShareIsReportedBeforeItsOutcomeAndAFailureShowsTheErrorIcon)
{
    // The report's reply is changed to announce a new level, which must post the notice exactly
    // once.
    backend().transform("note/share", [](QJsonObject reply) {
        reply["level_is_up"] = "1";
        return reply;
    });
    int levelUps = 0;
    NotificationCenter::observe(notice::levelUp, {this, [&] { ++levelUps; }});

    UMManage::shareToSocialPlatform(SocialPlatform::WechatTimeline,
                                    {.url = backend().url("/share/note?note_id=42"),
                                     .title = "笔记",
                                     .content = "内容",
                                     .type = SharedItem::Note});
    // Read while the sheet is still unanswered, which proves that the report does not depend on
    // the outcome.
    const sandbox::Request report = lastRequest("note/share");
    EXPECT_EQ(report.field("id"), "42");
    EXPECT_EQ(report.field("type"), "note");
    ASSERT_TRUE(eventually([&] { return levelUps == 1; }));

    choose(standins::failChoice);
    EXPECT_EQ(hudIconsWith("分享失败"), QStringList{"error.png"});
    const Value shared = OutsideCalls::of("social", "share").value(0);
    // The timeline's title is the page's title and content joined by a line break, as in the table
    // of texts above.
    EXPECT_EQ(shared["title"].text(), "笔记\n内容");
    EXPECT_EQ(shared["platform"].integer(), 2);
}

TEST_F(ShareTest, ASocialLoginGivesTheSandboxsAccountOrNothing)
{
    int logins = 0;
    Dict extra;
    UMManage::thirdLoginForPlatform(SocialPlatform::Weibo,
                                    {this, [&](const SocialUser &user, const Dict &more) {
                                         ++logins;
                                         extra = more;
                                         EXPECT_FALSE(user.uid.isEmpty());
                                     }});
    choose(standins::succeedChoice);
    ASSERT_EQ(logins, 1);
    EXPECT_TRUE(extra.contains("description"));
    EXPECT_EQ(extra.value("sex").text(), "1");

    // The second login is cancelled: its callback must not run, so the count stays at 1 and only
    // the message tells the user.
    UMManage::thirdLoginForPlatform(SocialPlatform::Qq, {this, [&](const SocialUser &, const Dict &more) {
                                                             ++logins;
                                                             extra = more;
                                                         }});
    choose(standins::cancelChoice);
    EXPECT_EQ(logins, 1);
    EXPECT_FALSE(hudIconsWith("授权失败，请确认是否开启网络权限").isEmpty());
}

TEST_F(ShareTest, AWechatPaymentChargesTheBackendsOrder)
{
    Dict pay;
    bool prepared = false;
    // The item holds "&" and "=", the characters that separate form fields. Were they not escaped,
    // the id would arrive cut short; it must reach both the request and the stored order whole.
    PayRequestHandler::sendPayWithFee("6.00", "1", "我的 & 计划=1", {this, [&](const Dict &made) {
                                                                         pay = made;
                                                                         prepared = true;
                                                                     }});
    ASSERT_TRUE(eventually([&] { return prepared; }));
    ASSERT_FALSE(pay.value("prepayid").isEmpty());
    EXPECT_EQ(lastRequest("/weixin/pay").field("id"), "我的 & 计划=1");
    EXPECT_EQ(query("SELECT item FROM wechat_orders")[0]["item"].text(), "我的 & 计划=1");
    // Signing the received fields again must give the signature that came with them.
    EXPECT_EQ(pay.value("sign").text(), WXUtil::paySignature(pay));

    // Empty means that no result has come yet, which no value of the enum could say.
    std::optional<OutsideResult> outcome;
    UMManage::launchWechatPay(pay, {this, [&](OutsideResult result) { outcome = result; }});
    choose(standins::succeedChoice);
    ASSERT_TRUE(eventually([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, OutsideResult::Succeeded);
    EXPECT_EQ(query("SELECT paid FROM wechat_orders")[0]["paid"].text(), "1");

    // A forged signature is refused by the pay page.
    outcome.reset();
    // Only the signature differs from the payment that went through, and the same button is
    // tapped, so the failure can come from nothing else.
    UMManage::launchWechatPay(Value(pay).with("sign", "0000").dict(),
                              {this, [&](OutsideResult result) { outcome = result; }});
    choose(standins::succeedChoice);
    ASSERT_TRUE(eventually([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, OutsideResult::Failed);
}

TEST_F(ShareTest, OnlyAnAddressThatBeginsWithThePayReturnReachesTheClient)
{
    std::optional<OutsideResult> outcome;
    UMManage::launchWechatPay({{"prepayid", "x"}}, {this, [&](OutsideResult result) { outcome = result; }});
    const QString appId = deploymentSettings()["wechat_app_id"].text();
    // The pay address stands in the query here, not at the start, so a search anywhere in the text
    // would wrongly end the payment.
    UMManage::handleOpenURL(QUrl("http://127.0.0.3/?next=" + appId + "://pay/?ret=0"));
    EXPECT_FALSE(outcome);
    // The code -2 means cancelled, and the callback must have run by the time handleOpenURL
    // returns.
    UMManage::handleOpenURL(QUrl(appId + "://pay/?ret=-2"));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, OutsideResult::Cancelled);
    // The sheet is still open, since the result came by address; this closes it.
    choose(standins::cancelChoice);
}

TEST_F(ShareTest, TheDigestsOfThePaySignature)
{
    // The letter case is part of the check: MD5 comes in capitals, SHA-1 in small letters.
    EXPECT_EQ(WXUtil::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(WXUtil::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

} // namespace
