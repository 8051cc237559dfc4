/*
 * Checks the check-in card first as plain static rules (heights, avatar address, share texts) and
 * then as a live card opened through the router on a sandbox screen. The fixture logs a reader in,
 * registers the popup routes and shows a plain host screen, and only then can open() bring up a
 * card. The tests tap the card through real mouse events and read the result from the shown texts,
 * the recorded outside calls and the server's requests. Whether a card has closed is told by a
 * QPointer turning null.
 */
#include "foundation/widgets/alerts/DimmedCard.h"
#include "home/HomeScreens.h"
#include "home/popups/CheckInAlertController.h"
#include "home/popups/HomePopupRoutes.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/ImageView.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

namespace {

using namespace home_test;

class CheckInCardRules : public EnvironmentTest
{
};

TEST_F(CheckInCardRules, GoalLineAvatarAndShareTexts)
{
    // A goal line that fits one row takes 25, one that wraps takes 45. The difference of 20 comes
    // back in the card's own height further down, 475 against 495.
    EXPECT_EQ(CheckInAlertController::goalHeight("论语"), 25);
    EXPECT_EQ(CheckInAlertController::goalHeight("一本名字非常非常长的书要两行才能放下"), 45);

    // The address ends before the "@", so "a.png@100w" becomes "a.png". An address without the
    // mark passes unchanged, and one that starts with it leaves nothing.
    EXPECT_EQ(CheckInAlertController::avatarAddress("http://h/a.png@100w"), "http://h/a.png");
    EXPECT_EQ(CheckInAlertController::avatarAddress("http://h/a.png"), "http://h/a.png");
    EXPECT_EQ(CheckInAlertController::avatarAddress("@x"), "");

    const Value data = Dict{{"day_num", "12"}, {"book_name", "论语"}};
    const QString link = "http://h/share/pack/7";
    const PageShare friends =
        CheckInAlertController::checkInShare(SocialPlatform::WechatChat, data, "http://h/a.png@1", link);
    EXPECT_EQ(friends.title, "我在Tavro共读已坚持签到12次");
    EXPECT_EQ(friends.content, "本周共读《论语》");
    EXPECT_EQ(friends.imageUrl, "http://h/a.png@1"); // the share hands over the whole value
    EXPECT_EQ(friends.url, link);
    EXPECT_EQ(friends.type, SharedItem::BookPack);
    EXPECT_FALSE(friends.placeholderImage.isNull());
    // These two platforms get no title, so the whole message, count and book name together, has to
    // stand in the content.
    for (SocialPlatform platform : {SocialPlatform::WechatTimeline, SocialPlatform::Weibo}) {
        const PageShare share = CheckInAlertController::checkInShare(platform, data, "a", link);
        EXPECT_TRUE(share.title.isEmpty());
        EXPECT_EQ(share.content, "我在Tavro共读已坚持签到12次，正在阅读《论语》");
    }
}

class CheckInCard : public SandboxTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line already needs the backend, whose login
        // reply makes this a logged-in reader. The routes must be in place before the first
        // open().
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addHomePopupRoutes(shared<Router>());
        m_screen = showPlainScreen();
        advance(1);
    }

    CheckInAlertController *open(const QString &bookName)
    {
        // The figures are passed as text, not numbers. The id "7" is what later shows up in the
        // share link and in the note/share request.
        const Value data = Dict{{"rank", "36"},
                                {"day_num", "12"},
                                {"check_count", "48"},
                                {"book_num", "3"},
                                {"book_name", bookName}};
        // The cast gives null if the route opened something else, so callers check the result
        // before using it.
        auto *card = dynamic_cast<CheckInAlertController *>(
            m_screen->open(route::CheckInAlert{.id = "7", .data = data}));
        advance(1);
        return card;
    }

    BaseController *m_screen = nullptr;
};

TEST_F(CheckInCard, ShowsTheDaysFiguresAndGoesAtATapButNotAtAShare)
{
    // A QPointer follows the object's life, so the last check of this test can tell an open card
    // from a destroyed one. A plain pointer could not.
    QPointer<CheckInAlertController> card = open("论语");
    ASSERT_TRUE(card);
    const QStringList texts = shownTexts();
    for (const char *text : {"你是今天", "36", "第", "位", "完成《论语》共读目标", "分享到："})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_TRUE(texts.contains("你已连续签到 12 天\n坚持签到 48 次\n已读图书 3 本"))
        << texts.join('|').toStdString();
    EXPECT_EQ(card->backdrop()->card()->height(), 475);
    EXPECT_EQ(card->backdrop()->card()->width(), 280);

    // The numbers stand out in green, "连续" in orange.
    const ui::Label *counters = labelWith("你已连续签到 12 天\n坚持签到 48 次\n已读图书 3 本");
    ASSERT_TRUE(counters);
    // Each run gives a start and a length within the label's text. Cutting those pieces out shows
    // exactly which words are styled, in order, so a shifted offset would show up as a wrong
    // piece.
    QStringList styled;
    for (const ui::StyledText::Run &run : counters->styledText().runs())
        styled << counters->text().mid(run.start, run.length);
    EXPECT_EQ(styled, (QStringList{"连续", "12", "48", "3"}));

    // A share leaves the card open and is counted whatever becomes of it.
    ui::Button *wechat = buttonWith("#微信好友");
    ASSERT_TRUE(wechat);
    tapOn(wechat);
    // The share call may not be recorded by the time the tap returns, so the test waits for it
    // before reading its first entry.
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value shared = OutsideCalls::of("social", "share").value(0);
    EXPECT_EQ(shared["platform"].integer(), 1);
    EXPECT_EQ(shared["url"].text(), backend().url("/share/pack/7"));
    EXPECT_FALSE(OutsideCalls::of("analytics", "event").isEmpty());
    EXPECT_EQ(OutsideCalls::of("analytics", "event").last()["name"].text(), "Book_CheckShare");
    EXPECT_EQ(lastRequest("note/share").field("id"), "7");
    EXPECT_TRUE(card);
}

TEST_F(CheckInCard, ATapOnTheCardTheCloseMarkOrTheBackdropClosesIt)
{
    // Each entry finds its target only when called, since the widgets belong to a card that is
    // opened anew in each round.
    const std::function<QWidget *(CheckInAlertController *)> places[] = {
        [](CheckInAlertController *card) { return card->backdrop()->card(); },
        [](CheckInAlertController *) { return static_cast<QWidget *>(labelWith("你是今天")); },
        [](CheckInAlertController *card) {
            for (ui::ImageView *image : shown<ui::ImageView>())
                if (image->shownImageName() == "researchClose" && card->isAncestorOf(image))
                    return static_cast<QWidget *>(image);
            // Both returns are cast to QWidget because a lambda without a declared return type
            // must deduce the same type from each. A missing image gives null, which the check in
            // the loop reports.
            return static_cast<QWidget *>(nullptr);
        },
    };
    int place = 0;
    for (const auto &target : places) {
        // The round's index is added to any failure message, which tells which of the three
        // targets it was.
        SCOPED_TRACE(place++);
        QPointer<CheckInAlertController> card = open("一本名字非常非常长的书要两行才能放下");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->backdrop()->card()->height(), 495);
        QWidget *widget = target(card);
        ASSERT_TRUE(widget);
        // The close mark takes no tap itself: the card under it does.
        const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
        // The events go to the window, not to the widget, so that the normal search for the widget
        // under the point decides who receives them.
        QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {}, at);
        advance(1);
        // An object given up with deleteLater() lives until its DeferredDelete event is delivered.
        // Sending those events here lets the pointer turn null before it is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(card);
    }

    // The backdrop above the card.
    QPointer<CheckInAlertController> card = open("论语");
    QTest::mouseClick(ui::keyWindow().windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    advance(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(card);
}

} // namespace
