/*
 * Drives the login screens and the guide with mouse and key events sent to the key window, then
 * checks what shows, which requests reached the sandbox backend and what SaveInfo holds. The
 * fixture registers the login routes and counts login notifications, and its helpers build on one
 * another: open a screen through the router, tap buttons by title, type a number and a code. A
 * test can hold replies with stall and let them go with release, or replace a reply, which has to
 * happen before the tap that sends the request. Results that depend on a reply are awaited with
 * eventually. Rules for profile fields and picture names are checked as plain functions, without
 * the fixture.
 */
#include "foundation/Notifications.h"
#include "foundation/records/UserModel.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/Reachability.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "shell/login/GuidenController.h"
#include "shell/login/LoginController.h"
#include "shell/login/LoginRoutes.h"
#include "shell/login/LoginView.h"
#include "shell/login/LoginViewModel.h"
#include "shell/login/PhoneLoginController.h"
#include "support/SandboxTest.h"
#include "support/Views.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr char firstPhone[] = "13800000001";
constexpr char sandboxCode[] = "123456";

// The login screens on a sandbox of their own, used through real mouse and key events.
class LoginTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ui::keyWindow().makeVisible();
        addLoginRoutes(shared<Router>());
        // A count rather than a flag, so that a test can tell no login from one, and one from two:
        // the social test waits for 1, logs out, and waits for 2.
        NotificationCenter::observe(notice::KLoginSuccess, {this, [this] { ++m_loginsPosted; }});
    }

    static QWindow *handle() { return ui::keyWindow().windowHandle(); }

    // Run after each tap and each opened route, so that the next line sees the screen after the
    // change and not halfway through it.
    static void settle() { advance(1); }

    static void tapAt(QPointF point)
    {
        // The events go to the window and not to a widget, so Qt picks the receiver by position.
        // The point is therefore in window coordinates, and whatever lies on top there gets the
        // tap.
        QTest::mousePress(handle(), Qt::LeftButton, {}, point.toPoint());
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, point.toPoint());
        settle();
    }

    static void tap(const ui::View *view)
    {
        // A failed ASSERT leaves only this helper. The calling test runs on, so its own checks
        // must still hold up when the tap did not happen.
        ASSERT_TRUE(view && view->isVisible());
        tapAt(view->mapTo(&ui::keyWindow(), view->rect().center()));
    }

    // The topmost button on screen with this title.
    static ui::Button *button(const QString &title)
    {
        ui::Button *found = nullptr;
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *each = dynamic_cast<ui::Button *>(widget);
                each && each->title() == title && each->isVisibleTo(&ui::keyWindow()))
                found = each;
        return found;
    }

    static void tap(const QString &title)
    {
        ui::Button *found = button(title);
        ASSERT_TRUE(found) << "nothing shows " << title.toStdString();
        tap(found);
    }

    static void type(const QString &digits)
    {
        // Qt's key codes for digits equal their character codes ('1' is 0x31, as is Qt::Key_1),
        // which makes the cast valid for digits. The keys go to the window, so the field must
        // already have the keyboard focus; no helper here taps it first.
        for (const QChar digit : digits)
            QTest::sendKeyEvent(QTest::Click, handle(), Qt::Key(digit.unicode()), QString(digit),
                                Qt::NoModifier);
    }

    static ui::ViewController *top() { return ui::keyWindow().topViewController(); }

    LoginController *openLogin()
    {
        shared<Router>().open(route::Login{});
        settle();
        // Null when the root is some other controller. Tests that use the pointer assert it first;
        // those that only tap buttons ignore it.
        return dynamic_cast<LoginController *>(ui::keyWindow().rootViewController());
    }

    PhoneLoginController *openPhoneLogin()
    {
        openLogin();
        tap("手机登录");
        return dynamic_cast<PhoneLoginController *>(top());
    }

    // Types the number, confirms it, and types the code.
    LoginView *reachCode(const QString &code)
    {
        PhoneLoginController *screen = openPhoneLogin();
        EXPECT_TRUE(screen);
        // ASSERT_TRUE needs a function returning void, so the check is an EXPECT followed by a
        // null return, and callers assert the result. An empty code types nothing and leaves the
        // screen at the code step.
        if (!screen)
            return nullptr;
        type(firstPhone);
        tap("下一步");
        tap("确定");
        type(code);
        return screen->topView();
    }

    int m_loginsPosted = 0;
};

// Phone login

TEST_F(LoginTest, TheNumberAndTheCodeEnableTheirButtonsAtTheirLengths)
{
    PhoneLoginController *screen = openPhoneLogin();
    ASSERT_TRUE(screen);
    LoginView *panel = screen->topView();
    EXPECT_DOUBLE_EQ(panel->top(), 0) << "the panel has slid down";

    // Ten digits, then two more: 1380000000 and 12 make twelve, of which the first eleven,
    // 13800000001, stay. That is firstPhone, which later checks compare with.
    type("1380000000");
    EXPECT_FALSE(panel->rightButton()->isEnabled()) << "ten digits";
    type("12");
    EXPECT_EQ(panel->textField()->text(), firstPhone) << "the twelfth digit is cut";
    EXPECT_TRUE(panel->rightButton()->isEnabled());

    // Cancelling the confirmation keeps the number step and sends nothing.
    tap("下一步");
    tap("取消");
    EXPECT_EQ(panel->loginType(), LoginView::NumberStep);
    EXPECT_EQ(screen->phoneStr(), firstPhone);

    // With the reply held back, the checks up to release() show that the panel moves to the code
    // step on the confirmation itself. Without the stall, the answer might already have come and
    // they would prove nothing.
    backend().stall("sign/msg");
    tap("下一步");
    tap("确定");
    EXPECT_EQ(panel->loginType(), LoginView::CodeStep) << "before the code has been sent";
    EXPECT_EQ(panel->rightButton()->title(), "完成");
    EXPECT_EQ(lastRequest("sign/msg").field("phone"), firstPhone);
    backend().release();
    ASSERT_TRUE(eventually([] { return hudTexts().contains("请注意查收验证码"); }));

    type("12345");
    EXPECT_FALSE(panel->rightButton()->isEnabled());
    // 12345 and 67 make seven digits; the field keeps six, 123456, and the button is enabled at
    // that length.
    type("67");
    EXPECT_EQ(panel->textField()->text(), "123456");
    EXPECT_TRUE(panel->rightButton()->isEnabled());

    // Back to the number, which comes back with its button enabled.
    tap("上一步");
    EXPECT_EQ(panel->loginType(), LoginView::NumberStep);
    EXPECT_EQ(panel->textField()->text(), firstPhone);
    EXPECT_TRUE(panel->rightButton()->isEnabled());
    EXPECT_EQ(backend().requests("check/code").size(), 0);

    // The same title as the confirmation's button earlier, but no confirmation is open now, so
    // this is the panel's own button and it closes the phone screen.
    tap("取消");
    EXPECT_EQ(top()->className(), "LoginController");
}

TEST_F(LoginTest, TheRightCodeLogsTheFirstReaderInAfterTheScreenHasGone)
{
    // Held so that the top controller is looked at while the login is still unanswered. The
    // notification and the stored ID are checked only after the release.
    backend().stall("check/code");
    ASSERT_TRUE(reachCode(sandboxCode));
    tap("完成");
    EXPECT_EQ(top()->className(), "LoginController") << "the screen goes before the answer";
    EXPECT_EQ(lastRequest("check/code").field("code"), sandboxCode);
    backend().release();
    ASSERT_TRUE(eventually([this] { return m_loginsPosted == 1; }));
    EXPECT_EQ(SaveInfo::getLoginID(), "1");
}

TEST_F(LoginTest, AFailedCodeRequestSaysSoAndKeepsTheCodeStep)
{
    // Set before reachCode, because confirming the number sends the request. The message expected
    // below is the app's own text and not the msg of this reply.
    backend().answer("sign/msg", R"({"code": "0", "msg": "发送太频繁"})");
    LoginView *panel = reachCode({});
    ASSERT_TRUE(panel);
    ASSERT_TRUE(eventually([] { return hudTexts().contains("验证码发送失败，请稍后再试"); }));
    EXPECT_EQ(panel->loginType(), LoginView::CodeStep);
}

// Only an answer that the session store accepts is a login.
struct RefusedCode {
    const char *name;
    QString code;
    QByteArray answer; // Empty for the sandbox's own.
    QString shown;
};

// A class of its own, so that the parameter belongs to these cases alone and the plain LoginTest
// cases run once, without one.
class RefusedCodeTest : public LoginTest, public testing::WithParamInterface<RefusedCode>
{
};

TEST_P(RefusedCodeTest, PostsNoLoginAndSaysWhy)
{
    if (!GetParam().answer.isEmpty())
        backend().answer("check/code", GetParam().answer);
    ASSERT_TRUE(reachCode(GetParam().code));
    tap("完成");
    ASSERT_TRUE(eventually([] { return hudTexts().contains(GetParam().shown); }));
    // The message may show before a wrongly posted login would arrive, so a little more time
    // passes before the count is checked.
    advance(1);
    EXPECT_EQ(m_loginsPosted, 0);
    EXPECT_FALSE(SaveInfo::isLogin());
}

// WrongCode leaves the verdict to the sandbox. ForgedToken has code "1" and a user, yet its token
// must be refused. OtherCode shows that for code "302" the reply's own msg reaches the reader in
// place of the general text.
INSTANTIATE_TEST_SUITE_P(
    Answers, RefusedCodeTest,
    testing::Values(RefusedCode{"WrongCode", "654321", {}, "登录失败，请稍后再试"},
                    RefusedCode{"ForgedToken", sandboxCode,
                                R"({"code": "1", "user_data": {"user_id": "1"}, "token": "forged"})",
                                "登录失败，请稍后再试"},
                    RefusedCode{"OtherCode", sandboxCode, R"({"code": "302", "msg": "请先绑定微信"})",
                                "请先绑定微信"}),
    [](const auto &info) { return std::string(info.param.name); });

// Social login

struct Platform {
    const char *name;
    QString button;
    QString type;
    QString thirdId;
    QString socialName;
    bool sendsUnionId;
    bool sendsDescription;
};

class SocialLoginTest : public LoginTest, public testing::WithParamInterface<Platform>
{
};

TEST_P(SocialLoginTest, ANewAccountIsCompletedAndAReturningOneIsNot)
{
    const Platform &platform = GetParam();
    openLogin();
    tap(platform.button);
    tap(standins::succeedChoice);

    const sandbox::Request login = lastRequest("third/login");
    EXPECT_EQ(login.field("type"), platform.type);
    EXPECT_EQ(login.field("third_id"), platform.thirdId);
    EXPECT_EQ(login.fields.contains("union_id"), platform.sendsUnionId);

    const sandbox::Request save = lastRequest("userinfo/save");
    EXPECT_EQ(save.field("name"), platform.socialName);
    EXPECT_EQ(save.field("sex"), "1");
    EXPECT_EQ(save.fields.contains("description"), platform.sendsDescription);
    EXPECT_TRUE(save.files.isEmpty()) << "the account has no picture";
    ASSERT_TRUE(eventually([this] { return m_loginsPosted == 1; }));
    EXPECT_EQ(SaveInfo::getLoginModel().name(), save.field("name"));
    EXPECT_FALSE(SaveInfo::getThirdBoundInfo().isEmpty());

    // The same account again has its name already.
    SaveInfo::logOut();
    tap(platform.button);
    tap(standins::succeedChoice);
    ASSERT_TRUE(eventually([this] { return m_loginsPosted == 2; }));
    // Both counts run from the start of the test, as nothing forgets the requests in between: two
    // logins but still one save means the second login sent no profile.
    EXPECT_EQ(backend().requests("third/login").size(), 2);
    EXPECT_EQ(backend().requests("userinfo/save").size(), 1);
    EXPECT_TRUE(SaveInfo::isLogin());
}

// Of the three, only Wechat sends a union_id and only Weibo a description. The test checks
// presence against these flags, so a field sent for the wrong platform fails as well.
INSTANTIATE_TEST_SUITE_P(
    Platforms, SocialLoginTest,
    testing::Values(Platform{"Qq", "QQ登录", "qq", "sandbox-uid-4", "沙盒QQ用户", false, false},
                    Platform{"Weibo", "微博登录", "weibo", "sandbox-uid-0", "沙盒微博用户", false, true},
                    Platform{"Wechat", "微信登录", "weixin", "sandbox-openid-1", "沙盒微信好友用户", true,
                             false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoginTest, CancellingTheSocialSheetLeavesTheLoginScreenAsItWas)
{
    LoginController *screen = openLogin();
    ASSERT_TRUE(screen);
    tap("微信登录");
    tap(standins::cancelChoice);
    // Time for a late request or notification to turn up, since the checks below are about things
    // that must not happen.
    advance(2);
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(button("微信登录") && button("手机登录"));
    EXPECT_TRUE(backend().requests("third/login").isEmpty());
    EXPECT_FALSE(SaveInfo::isLogin());
    EXPECT_EQ(m_loginsPosted, 0);
}

TEST_F(LoginTest, ARefusedSocialLoginStoresNothing)
{
    answerWith(
        "third/login",
        Dict{{"code", "1"}, {"user_data", Dict{{"user_id", "5"}, {"name", "江听雨"}}}, {"token", "forged"}});
    openLogin();
    tap("QQ登录");
    tap(standins::succeedChoice);
    ASSERT_TRUE(eventually([] { return hudTexts().contains("请重新尝试登录"); }));
    EXPECT_FALSE(SaveInfo::isLogin());
    EXPECT_EQ(m_loginsPosted, 0);
}

TEST_F(LoginTest, AFailedProfileCompletionKeepsTheStoredLoginButPostsNothing)
{
    // Only the second request fails. The third/login reply has been stored by then, so isLogin()
    // holds, while the notification waits for the profile to be saved.
    answerWith("userinfo/save", Dict{{"code", "0"}, {"msg", "昵称已被占用"}});
    openLogin();
    tap("QQ登录");
    tap(standins::succeedChoice);
    ASSERT_TRUE(eventually([] { return hudTexts().contains("登录失败"); }));
    EXPECT_TRUE(SaveInfo::isLogin());
    EXPECT_EQ(m_loginsPosted, 0);
}

// The avatar comes in the background: the call returns before the picture has been fetched.
TEST_F(LoginTest, TheAvatarIsFetchedWithoutWaitingAndSentWhenItCame)
{
    // completeProfile is called directly here, without the login flow that would have stored a
    // user, so a login is stored by hand first.
    ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
    SocialUser user;
    user.name = "读书人";
    for (const auto &[address, parts] : {std::pair(backend().url("/pictures/avatar/1.png"), 1),
                                         std::pair(backend().url("/pictures/none.png"), 0)}) {
        // Clears the save request of the first pass; otherwise the isEmpty() check below would
        // fail on the second.
        backend().forgetRequests();
        user.iconurl = address;
        backend().stall("/pictures/*");
        bool done = false;
        LoginViewModel::completeProfile(user, {}, "1", nullptr, {this, [&] { done = true; }});
        // The save waits for the picture, which is still stalled. After the release it is sent
        // either way: with one file for the picture that exists, with none for the missing one.
        EXPECT_TRUE(backend().requests("userinfo/save").isEmpty());
        backend().release();
        ASSERT_TRUE(eventually([&] { return done; })) << address.toStdString();
        EXPECT_EQ(lastRequest("userinfo/save").files.size(), parts) << address.toStdString();
    }
}

TEST(LoginRules, SexIsConvertedAndTheSocialNameCutWithoutSplittingACharacter)
{
    // The conversion must run once only: "女" gives "2", but "2" given again yields an empty
    // string, like any value it does not know.
    for (const auto &[given, sent] : {std::pair("女", "2"), std::pair("0", "2"), std::pair("男", "1"),
                                      std::pair("1", "1"), std::pair("2", ""), std::pair("", "")})
        EXPECT_EQ(LoginViewModel::convertToSex(given), sent) << given;

    SocialUser user;
    // The limit is ten UTF-16 units. Twelve characters are cut to ten. In the second name the
    // emoji takes units ten and eleven, so a cut at ten would halve it; it is dropped whole and
    // nine characters stay.
    for (const auto &[name, kept] :
         {std::pair("一二三四五六七八九十甲乙", "一二三四五六七八九十"),
          std::pair("一二三四五六七八九😀尾", "一二三四五六七八九"), std::pair("短名", "短名")}) {
        user.name = name;
        EXPECT_EQ(newProfileFields(user, {}, "7")["name"].text(), kept) << name;
    }
    const Dict fields = newProfileFields(user, {{"sex", "女"}, {"description", "简介"}}, "7");
    EXPECT_EQ(fields["sex"].text(), "2");
    EXPECT_EQ(fields["user_id"].text(), "7");
    EXPECT_EQ(fields["description"].text(), "简介");
    EXPECT_FALSE(fields.contains("location"));

    // An openid alone is not enough: Wechat gets no union_id from it, and QQ does not take it as
    // third_id. Missing values leave the field out and are not sent empty.
    user.openid = "open";
    EXPECT_FALSE(thirdLoginParameters(TRShareToWechat, user).contains("union_id")) << "none given";
    EXPECT_FALSE(thirdLoginParameters(TRShareToQQ, user).contains("third_id")) << "no uid";
}

// The login screen's states

TEST_F(LoginTest, TheReviewFlagHidesOnlyThePhoneButton)
{
    ConfigModel::shareInstance().updateReviewStatus(true);
    openLogin();
    EXPECT_FALSE(button("手机登录"));
    EXPECT_TRUE(button("QQ登录") && button("微博登录") && button("微信登录"));
}

TEST_F(LoginTest, WithoutNetworkTheNoNetworkScreenShowsOnceUntilItReloads)
{
    // Simulated before the login opens, and left at None to the end, so the network is still
    // missing when the phone screen is closed further down.
    Reachability::simulate(NetworkStatus::None);
    LoginController *screen = openLogin();
    ASSERT_TRUE(screen);
    const auto noNetworkScreens = [screen] {
        const QList<ui::ViewController *> children = screen->childViewControllers();
        return std::ranges::count_if(children,
                                     [](auto *child) { return child->className() == "NetWeakController"; });
    };
    EXPECT_EQ(noNetworkScreens(), 1);
    NotificationCenter::post(notice::netWeakNotification);
    settle();
    EXPECT_EQ(noNetworkScreens(), 0);

    // Opening and cancelling the phone login makes the login screen appear again. Still without
    // network, it must not add the no-network screen a second time.
    tap("手机登录");
    tap("取消");
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(noNetworkScreens(), 0) << "once per login screen";
}

// The guide

TEST(GuideRules, EachScreenSizeHasItsPictures)
{
    // For page 0 the names are guide0_6, guide0_5 and, for the largest size, plain guide0.
    for (const auto &[size, suffix] : {std::pair(QSizeF(375, 667), "_6"), std::pair(QSizeF(320, 568), "_5"),
                                       std::pair(QSizeF(414, 736), "")})
        for (int page = 0; page < guidePageCount; ++page)
            EXPECT_EQ(guidePictureName(page, size), QString("guide%1%2").arg(page).arg(suffix));
}

TEST_F(LoginTest, OnlyPullingPastTheLastPageLeavesTheGuide)
{
    shared<Router>().open(route::Guiden{});
    settle();
    auto *guide = dynamic_cast<GuidenController *>(ui::keyWindow().rootViewController());
    ASSERT_TRUE(guide);
    // Moves 300 points left in ten steps of 30, with a frame's time between them, so that the drag
    // is seen as movement and not as one jump.
    const auto dragLeft = [] {
        const QPointF from(330, 300);
        const QPointF to(30, 300);
        QTest::mousePress(handle(), Qt::LeftButton, {}, from.toPoint());
        for (int step = 1; step <= 10; ++step) {
            advance(0.016);
            QTest::mouseMove(handle(), (from + (to - from) * step / 10).toPoint());
        }
        // The finger rests before it lifts, so the release carries no speed and the distance
        // dragged decides the page.
        advance(0.3);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, to.toPoint());
        settle();
    };
    dragLeft();
    EXPECT_EQ(guide->pageCtrl()->currentPage(), 1);
    dragLeft();
    EXPECT_EQ(guide->pageCtrl()->currentPage(), 2);
    EXPECT_FALSE(guide->presentedViewController()) << "resting on the last page";
    // Two drags lead from page 0 to page 2, the last. Reaching it must not mark the guide as seen;
    // the key is written only by the third drag, which pulls past it and presents the login.
    EXPECT_FALSE(UserDefaults::has(guidenKey));

    dragLeft();
    EXPECT_EQ(UserDefaults::get(guidenKey).text(), "1");
    ASSERT_TRUE(guide->presentedViewController());
    EXPECT_EQ(guide->presentedViewController()->className(), "LoginController");
    EXPECT_EQ(ui::keyWindow().rootViewController(), guide) << "the guide stays the root";
}

} // namespace
