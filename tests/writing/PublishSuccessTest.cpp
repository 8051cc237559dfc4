/*
 * Checks how a published note is shared and contributed, first through the plain functions of the
 * publish namespace and then by driving PublishSuccessController against the sandbox backend. The
 * fixture opens the page for a note id; the tests tap its buttons, let time run with advance() or
 * eventually(), and compare what reached the backend, the database, the router or the recorded
 * outside calls. A row changed by SQL has to be in place before the tap that sends the note.
 */
#include "foundation/records/QuestionModel.h"
#include "foundation/widgets/controls/CrossLineLabel.h"
#include "navigation/RootNavigationController.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "writing/WritingScreens.h"
#include "writing/publish/PublishShare.h"
#include "writing/publish/PublishSuccessController.h"

namespace {

using namespace writing_test;

// Each row pairs a tag with its platform and the two texts expected for it. Weibo gets no title
// and carries the note's title inside its sentence, Moments gets a title and no content, and an
// untitled note falls back to the name passed in: 林小满的随笔 as a title, or a sentence without the 《》
// part.
TEST(PublishShareTexts, EachTargetSaysWhatItTakesAndTheLinkCarriesTheIdAsAValue)
{
    QuestionModel titled;
    titled.title = "读到凌晨两点";
    titled.content = "正文";
    QuestionModel untitled;
    untitled.content = "正文";

    struct Case {
        // A reference, so the two notes above must outlive the table; they are locals of the same
        // test.
        const QuestionModel &note;
        int tag;
        SocialPlatform platform;
        QString title;
        QString content;
    };
    const Case cases[] = {
        {titled, publish::WechatFriends, SocialPlatform::WechatChat, "读到凌晨两点", "正文"},
        {titled, publish::WechatMoments, SocialPlatform::WechatTimeline, "读到凌晨两点", ""},
        {titled, publish::Weibo, SocialPlatform::Weibo, "",
         "推荐林小满的共读随笔《读到凌晨两点》，来自@Tavro共读"},
        {titled, publish::Qzone, SocialPlatform::QqZone, "读到凌晨两点", "正文"},
        {untitled, publish::WechatFriends, SocialPlatform::WechatChat, "林小满的随笔", "正文"},
        {untitled, publish::Weibo, SocialPlatform::Weibo, "", "推荐林小满的共读随笔，来自@Tavro共读"},
    };
    const QImage thumbnail(4, 4, QImage::Format_RGB32);
    for (const Case &each : cases) {
        const PageShare share = publish::successShare(each.tag, each.note, "林小满", "L", thumbnail);
        EXPECT_EQ(publish::platformFor(each.tag), each.platform) << each.tag;
        EXPECT_EQ(share.title, each.title) << each.tag;
        EXPECT_EQ(share.content, each.content) << each.tag;
        EXPECT_EQ(share.url, "L");
        EXPECT_TRUE(share.imageUrl.isEmpty());
        // The thumbnail travels as the placeholder image while the image address stays empty.
        // Sizes alone are compared, so the pixels are not covered.
        EXPECT_EQ(share.placeholderImage.size(), thumbnail.size());
        EXPECT_EQ(share.type, SharedItem::Other);
    }

    EXPECT_EQ(publish::noteLink("http://h", "42"), "http://h/share/note?note_id=42");
    // An id with reserved characters must stay one value: & becomes %26, = becomes %3D and #
    // becomes %23. Unescaped, x=1 would read as a second parameter and #y as a fragment.
    EXPECT_EQ(publish::noteLink("http://h", "4&x=1#y"), "http://h/share/note?note_id=4%26x%3D1%23y");
}

class PublishSuccessTest : public WritingScreenTest
{
protected:
    // The title given here belongs to the page's copy of the note. The backend judges its own row,
    // which is why note 24 is still refused as untitled although the page was opened with a title.
    // isFirstPub decides what closing the page does.
    PublishSuccessController *openFor(const QString &noteId, bool isFirstPub = false)
    {
        auto note = std::make_shared<QuestionModel>();
        note->forum_id = noteId;
        note->title = "我的随笔";
        return open<PublishSuccessController>(route::PublishSuccess{.note = note, .isFirstPub = isFirstPub});
    }
};

TEST_F(PublishSuccessTest, AContributionNeedsTheTickedBoxAndIsSentOnce)
{
    // Note 12 is reader 1's own, public; the sandbox takes only a note with a title.
    backend().execute("UPDATE notes SET title = '我的随笔' WHERE id = 12");
    PublishSuccessController *page = openFor("12");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "发布成功");
    EXPECT_FALSE(page->isRuleTicked());
    EXPECT_EQ(page->buttons().size(), 4);

    tapOn(page->contributeBtn());
    EXPECT_TRUE(hudTexts().contains("需要勾选投稿须知才能投稿哟"));
    advance(2); // the message goes
    // Two taps tick the box and untick it again, so the contribution must be turned down a second
    // time, and still without a request.
    tapOn(page->ruleBtn());
    tapOn(page->ruleBtn());
    tapOn(page->contributeBtn());
    EXPECT_TRUE(hudTexts().contains("需要勾选投稿须知才能投稿哟"));
    advance(2);
    EXPECT_TRUE(backend().requests("note/tougao").isEmpty());

    tapOn(page->ruleBtn());
    EXPECT_TRUE(page->isRuleTicked());
    EXPECT_EQ(page->contributeBtn()->backgroundColor(), theme::green);
    tapOn(page->contributeBtn());
    ASSERT_TRUE(eventually([&] { return page->contributeBtn()->title() == "待审核"; }));
    advance(1);
    EXPECT_EQ(page->contributeBtn()->width(), 95);
    EXPECT_EQ(lastRequest("note/tougao").field("note_id"), "12");
    // The stored row shows that the contribution was recorded for reader 1, which the request's
    // note_id alone would not prove.
    EXPECT_EQ(query("SELECT user_id FROM contributions WHERE note_id = 12").list().value(0)["user_id"].text(),
              "1");

    // A tap in the 待审核 state must not send the note again. The count covers the whole test, so the
    // one request is the successful one above.
    tapOn(page->contributeBtn());
    advance(1);
    EXPECT_EQ(backend().requests("note/tougao").size(), 1);
}

// The box is ticked in both rounds, so the page lets the note through and the refusal comes from
// the backend's reply. Afterwards the button has to be enabled again under its first title, so
// that the reader can try once more.
TEST_F(PublishSuccessTest, TheSandboxRefusesAnotherReadersOrAnUntitledNoteAndTheButtonStaysOpen)
{
    // Note 1 is reader 6's; note 24 is reader 1's own without a title.
    for (const auto &refusal :
         {std::pair{"1", "只能投稿自己的随笔"}, std::pair{"24", "投稿随笔需要有标题哟"}}) {
        const QString id = refusal.first;
        const QString message = refusal.second;
        PublishSuccessController *page = openFor(id);
        tapOn(page->ruleBtn());
        tapOn(page->contributeBtn());
        ASSERT_TRUE(eventually([&] { return hudTexts().contains(message); })) << message.toStdString();
        ASSERT_TRUE(eventually([&] { return page->contributeBtn()->isEnabled(); }));
        EXPECT_EQ(page->contributeBtn()->title(), "投稿到精选");
        // Going back to m_screen lets the second round start from the same stack as the first.
        m_screen->pop();
        advance(1);
    }
    EXPECT_EQ(query("SELECT count(*) AS n FROM contributions").list().value(0)["n"].text(), "0");
}

TEST_F(PublishSuccessTest, AShareCarriesTheNotesLinkOnTheServiceHostAndTheRulesOpenThere)
{
    PublishSuccessController *page = openFor("12");
    tapOn(page->jumpLab());
    advance(1);
    const route::WebPage *rules = shared<Router>().lastOpened<route::WebPage>();
    ASSERT_TRUE(rules);
    // The rules address is built from getHost(), as is the note's link below, so both follow the
    // host in use.
    EXPECT_EQ(rules->url, SaveInfo::getHost() + "/Share/tougao");
    EXPECT_FALSE(rules->addUserID);
    m_screen->navigationController()->popViewController();
    advance(1);

    // Weibo takes the link at the end of its text.
    tapOn(page->buttons()[2]);
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value share = OutsideCalls::of("social", "share").value(0);
    EXPECT_EQ(share["platform"].integer(), int(SocialPlatform::Weibo));
    // The link follows the sentence without a space, so the whole text is compared as one string.
    EXPECT_EQ(share["text"].text(), "推荐林小满的共读随笔《我的随笔》，来自@Tavro共读" + SaveInfo::getHost() +
                                        "/share/note?note_id=12");
}

TEST_F(PublishSuccessTest, CloseLeavesWithTheEditorAfterAPublishAndReturnsToTheNoteOtherwise)
{
    // Without isFirstPub the page is a plain push: two controllers on the stack before closing,
    // one after.
    PublishSuccessController *fromNote = openFor("12");
    ASSERT_EQ(m_screen->navigationController()->viewControllers().size(), 2);
    tapOn(buttonWith("关闭"));
    advance(1);
    EXPECT_EQ(m_screen->navigationController()->viewControllers().size(), 1);
    EXPECT_FALSE(isShown<PublishSuccessController>());
    Q_UNUSED(fromNote);

    // The editor's own presented stack, with the page pushed on it.
    auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
    // Fetched before the stack is moved into the presentation, because the unique_ptr is empty
    // afterwards. The pointer owns nothing, and the cast holds because the root was built as a
    // BaseController just above.
    auto *editor = static_cast<BaseController *>(stack->rootViewController());
    m_screen->presentViewController(std::move(stack));
    advance(1);
    auto note = std::make_shared<QuestionModel>();
    note->forum_id = "12";
    editor->push(route::PublishSuccess{.note = note, .isFirstPub = true});
    advance(1);
    ASSERT_TRUE(isShown<PublishSuccessController>());
    tapOn(buttonWith("关闭"));
    advance(1);
    // With isFirstPub set, closing takes down the presented stack as a whole; popping the page
    // alone would leave the editor presented and fail here.
    EXPECT_FALSE(m_screen->presentedViewController());
    EXPECT_FALSE(isShown<PublishSuccessController>());
}

} // namespace
