/*
 * Checks the pure rules of the topic screens first, then the list of hot topics and the page of
 * one topic against the sandbox. The tests wait with eventually() for an answer to reach the
 * screen, then advance() to let the screen settle before they look at it. backend() can stall or
 * break answers, and this has to be set up before the action that sends the request. Topic names
 * keep their hashes on screen and in routes, and lose them in the lookup request.
 */
#include "circle/note/NoteListTableView.h"
#include "foundation/Notifications.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SocialManager.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextEditor.h"
#include "writing/WritingScreens.h"
#include "writing/topics/HotTopicController.h"
#include "writing/topics/TopicDetailController.h"
#include "writing/topics/TopicRoutes.h"
#include "writing/topics/TopicRules.h"
#include "writing/topics/TopicWriteView.h"

namespace {

using namespace writing_test;

TEST(TopicRules, RowsShowOneLineTwoOrTwoOfMore)
{
    const double picture = topics::pictureHeight(375);
    EXPECT_DOUBLE_EQ(picture, 133);
    EXPECT_DOUBLE_EQ(topics::pictureHeight(320), 320.0 * 133 / 375);
    struct Case {
        double text, row;
    };
    // A text under 20 counts as one line and adds 72, one from 20 to 35 adds 58 plus its own
    // height, and a taller one is cut to two lines and adds 90. So 35 gives 93 over the picture
    // and 35.1 gives 90.
    const Case cases[] = {{15.6, picture + 72},        {19.9, picture + 72}, {20, picture + 78},
                          {31.2, picture + 58 + 31.2}, {35, picture + 93},   {35.1, picture + 90},
                          {80, picture + 90}};
    for (const Case &each : cases)
        EXPECT_DOUBLE_EQ(topics::hotTopicRowHeight(each.text, picture), each.row) << each.text;
}

TEST(TopicRules, TheLookedUpNameLosesEveryHashAndTheLinkCarriesTheIdAsAValue)
{
    EXPECT_EQ(topics::bareName("#每日共读#"), "每日共读");
    EXPECT_EQ(topics::bareName("#C#入门#"), "C入门");
    EXPECT_EQ(topics::topicLink("http://h", "12"), "http://h/share/topic?topic_id=12");
    // Left as they are, & would begin a second parameter and # would end the query, so the id is
    // percent-encoded.
    EXPECT_EQ(topics::topicLink("http://h", "1&x=2#a"), "http://h/share/topic?topic_id=1%26x%3D2%23a");
}

TEST(TopicRules, EachPlatformGetsItsTitleAndText)
{
    struct Case {
        SocialPlatform platform;
        QString title, content;
    };
    const QString title = "林小满邀请你参加Tavro话题#每日共读#";
    // The timeline gets no text besides the title. Weibo gets no title of its own: the title opens
    // the text, an @ mention follows, and the description is left out.
    const Case cases[] = {{SocialPlatform::WechatChat, title, "每天读一点"},
                          {SocialPlatform::WechatTimeline, title, ""},
                          {SocialPlatform::Weibo, "", title + "@Tavro共读"},
                          {SocialPlatform::QqZone, title, "每天读一点"}};
    for (const Case &each : cases) {
        const PageShare share =
            topics::topicShare(each.platform, "林小满", "#每日共读#", "每天读一点", "L", "P");
        EXPECT_EQ(share.title, each.title);
        EXPECT_EQ(share.content, each.content);
        EXPECT_EQ(share.url, "L");
        EXPECT_EQ(share.imageUrl, "P");
        EXPECT_EQ(share.type, SharedItem::Other);
    }
    // Nobody's name and no description leave empty parts.
    EXPECT_EQ(topics::topicShare(SocialPlatform::WechatChat, "", "#a#", "", "", "").title,
              "邀请你参加Tavro话题#a#");
}

class TopicsTest : public WritingScreenTest
{
protected:
    // The base class signs the reader in and registers only the publishing routes, so the topic
    // routes are added here, before a test opens a screen.
    void SetUp() override
    {
        WritingScreenTest::SetUp();
        addTopicRoutes(shared<Router>());
    }

    // Gives null when no such screen opened or its first page did not load in time, so callers
    // assert the result before they use it.
    TopicDetailController *openTopic(const QString &topic)
    {
        auto *page = open<TopicDetailController>(route::TopicDetail{.topic = topic});
        if (!page || !eventually([&] { return page->pager().hasLoaded(); }))
            return nullptr;
        advance(1);
        return page;
    }

    static QStringList noteIds(const TopicDetailController *page)
    {
        QStringList ids;
        for (const NotePointer &note : page->tableView()->notes())
            ids << note->forum_id;
        return ids;
    }
};

TEST_F(TopicsTest, HotTopicsPageOnAndATapOpensTheTopicAsTheServerWroteIt)
{
    auto *list = open<HotTopicController>(route::HotTopics{});
    ASSERT_TRUE(eventually([&] { return list->dataSource().size() == 10; }));
    EXPECT_EQ(list->title(), "热门话题");
    EXPECT_TRUE(footerOf(list->tableView()));
    ASSERT_EQ(list->heights().size(), 10);
    // The long first description is cut to two lines; a short one takes one.
    EXPECT_DOUBLE_EQ(list->heights()[0], 133 + 90);
    EXPECT_DOUBLE_EQ(list->heights()[1], 133 + 72);

    footerBeginRefresh(list->tableView());
    ASSERT_TRUE(eventually([&] { return list->dataSource().size() == 13; }));
    EXPECT_EQ(lastRequest("hot/list").field("page"), "2");
    // The second page brought only 3 topics, which ends the list; a footer that is gone and one
    // that is merely hidden both count as right.
    EXPECT_FALSE(footerOf(list->tableView()) && footerOf(list->tableView())->isVisible());

    list->openTopic(0);
    advance(1);
    ASSERT_TRUE(shared<Router>().lastOpened<route::TopicDetail>());
    EXPECT_EQ(shared<Router>().lastOpened<route::TopicDetail>()->topic, "#每日共读#");
}

TEST_F(TopicsTest, AnEmptyFirstPageSaysSoAndATopicWithoutATitleOpensNothing)
{
    answerWith("hot/list", Dict{{"code", "1"}, {"data", List{}}});
    auto *empty = open<HotTopicController>(route::HotTopics{});
    ASSERT_TRUE(eventually([&] { return labelWith("暂无热门话题") != nullptr; }));
    EXPECT_TRUE(empty->dataSource().isEmpty());

    answerWith("hot/list",
               Dict{{"code", "1"}, {"data", List{Dict{{"topic_content", "无题"}, {"join_nums", "3"}}}}});
    auto *untitled = open<HotTopicController>(route::HotTopics{});
    ASSERT_TRUE(eventually([&] { return untitled->dataSource().size() == 1; }));
    // Counted once the list itself is up, so an equal number afterwards means that the tap pushed
    // nothing.
    const int before = int(m_screen->navigationController()->viewControllers().size());
    untitled->openTopic(0);
    advance(1);
    EXPECT_EQ(m_screen->navigationController()->viewControllers().size(), before);
}

TEST_F(TopicsTest, ATopicShowsItsHeaderAndNotesAndAFailedRefreshKeepsThem)
{
    TopicDetailController *page = openTopic("#每日共读#");
    ASSERT_TRUE(page);
    EXPECT_EQ(lastRequest("topic/info").field("title"), "每日共读");
    EXPECT_EQ(lastRequest("topic/info").field("page"), "1");
    EXPECT_TRUE(labelWith("已有1286人参加"));
    EXPECT_TRUE(page->isHasPic());
    ASSERT_EQ(page->tableView()->notes().size(), 10);
    EXPECT_TRUE(footerOf(page->tableView()));
    for (const NotePointer &note : page->tableView()->notes())
        EXPECT_TRUE(note->content.contains("#每日共读#"));
    // The grey band of the list stands between the header and the first note.
    EXPECT_DOUBLE_EQ(page->tableView()->rectForRow({0, 0}).top(), page->headerView()->height() + 10);

    // The long description folds; unfolding and folding again give the first height back.
    ASSERT_FALSE(page->moreButton()->isHidden());
    const double folded = page->headerView()->height();
    EXPECT_DOUBLE_EQ(page->descLabel()->height(), 112);
    page->showMoreDescLabel();
    EXPECT_GT(page->headerView()->height(), folded);
    page->showMoreDescLabel();
    EXPECT_DOUBLE_EQ(page->headerView()->height(), folded);

    // The ids are kept before the answer is broken, so that the rows after the failed refresh can
    // be compared with them, order included.
    const QStringList shown = noteIds(page);
    backend().answer("topic/info", QByteArray("broken"), 500);
    NotificationCenter::post(notice::TopicDetailCtrlRefresh);
    ASSERT_TRUE(eventually([&] { return !page->pager().isLoading(); }));
    advance(1);
    EXPECT_EQ(noteIds(page), shown);
    EXPECT_EQ(lastRequest("topic/info").field("page"), "1");
}

TEST_F(TopicsTest, ATopicWithoutAPictureHasItsBarFromTheStartAndNoHeader)
{
    TopicDetailController *page = openTopic("#一句话书评#");
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isHasPic());
    EXPECT_DOUBLE_EQ(page->ownBar()->alpha(), 1);
    EXPECT_TRUE(page->headerView()->isHidden());
    EXPECT_EQ(page->tableView()->notes().size(), 2);
    // A hidden header takes no room: the first note starts right after the band of 10, not at the
    // header's height plus 10.
    EXPECT_DOUBLE_EQ(page->tableView()->rectForRow({0, 0}).top(), 10);
    EXPECT_FALSE(footerOf(page->tableView()) && footerOf(page->tableView())->isVisible());
    // Scrolling counts only beyond the first 44 points.
    page->scrolledTo(60);
    advance(1);
    EXPECT_FALSE(page->isBottomButtonHidden());
    // At 60 only 16 points count, too few to hide the button; at 70 it is 26, which is enough. The
    // step from 60 is only 10, so the distance adds up over calls.
    page->scrolledTo(44 + 26);
    advance(1);
    EXPECT_TRUE(page->isBottomButtonHidden());
}

TEST_F(TopicsTest, ThePictureStretchesAndTheButtonFollowsTheScrollingBeyondItsDeadBand)
{
    TopicDetailController *page = openTopic("#每日共读#");
    ASSERT_TRUE(page);
    page->scrolledTo(-40);
    // Pulled down by 40, the picture grows from 160 to 200 high and keeps its shape: 375 * 200 /
    // 160 = 468.75 wide, still centred on the page.
    EXPECT_DOUBLE_EQ(page->pictureView()->height(), 200);
    EXPECT_DOUBLE_EQ(page->pictureView()->width(), 375.0 * 200 / 160);
    EXPECT_DOUBLE_EQ(page->pictureView()->centerX(), 187.5);

    for (double y = 1; y <= 20; ++y)
        page->scrolledTo(y);
    advance(1);
    EXPECT_FALSE(page->isBottomButtonHidden());
    EXPECT_DOUBLE_EQ(page->ownBar()->alpha(), 0.2);
    EXPECT_FALSE(page->backButton()->isSelected());
    // Twenty points in single steps left the button in place; this step of 6 brings the sum to 26
    // and hides it, so the small moves of a slow finger are not lost.
    page->scrolledTo(26);
    advance(1);
    EXPECT_TRUE(page->isBottomButtonHidden());
    EXPECT_TRUE(page->backButton()->isSelected());
    page->scrolledTo(0);
    advance(1);
    EXPECT_FALSE(page->isBottomButtonHidden());
    EXPECT_DOUBLE_EQ(page->ownBar()->alpha(), 0);

    // Within a screen's height of the end, scrolling back up leaves the button hidden.
    const double end = page->tableView()->contentSize().height() - page->height();
    ASSERT_GT(end, 0);
    page->scrolledTo(end + 40);
    advance(1);
    ASSERT_TRUE(page->isBottomButtonHidden());
    page->scrolledTo(end + 10);
    advance(1);
    EXPECT_TRUE(page->isBottomButtonHidden());
    page->scrolledTo(end - 20);
    advance(1);
    EXPECT_FALSE(page->isBottomButtonHidden());
}

TEST_F(TopicsTest, TheComposerChecksItsLengthPostsAPublicNoteAndTheTopicReloadsWithItFirst)
{
    TopicDetailController *page = openTopic("#每日共读#");
    ASSERT_TRUE(page);
    page->bottomButtonHandle();
    advance(1);
    TopicWriteView *composer = page->composer();
    ASSERT_TRUE(composer && composer->isOpen());
    EXPECT_EQ(composer->textView()->text(), "#每日共读#");
    EXPECT_EQ(composer->counter()->text(), "6/120");

    // Earlier requests are dropped so that the empty list below proves that the refused note was
    // never sent.
    backend().forgetRequests();
    composer->textView()->setText("#每日共读#" + QString(22, QChar(u'读'))); // 28 characters
    // This makes 6 + 22 + 1 = 29 characters, one short of the minimum.
    composer->textView()->insertText("好");
    EXPECT_EQ(composer->counter()->text(), "29/120");
    composer->commitAction();
    advance(1);
    EXPECT_TRUE(hudTexts().contains("笔记最少30个字符"));
    EXPECT_TRUE(backend().requests("/m/note/save").isEmpty());

    // Without the blanks around it the text is 6 + 23 + 1 = 30 long, the shortest that is
    // accepted, and it is sent in that trimmed form.
    composer->textView()->setText("  #每日共读#" + QString(23, QChar(u'读')) + "好\n");
    composer->addPhoto(QImage(40, 30, QImage::Format_RGB32));
    composer->commitAction();
    ASSERT_TRUE(eventually([&] { return !backend().requests("/m/note/save").isEmpty(); }));
    const sandbox::Request save = lastRequest("note/save");
    EXPECT_EQ(save.field("content"), "#每日共读#" + QString(23, QChar(u'读')) + "好");
    // The field reads the other way round from its name: "0" marks a public note.
    EXPECT_EQ(save.field("is_pub"), "0");
    EXPECT_EQ(save.field("book_id"), "");
    EXPECT_EQ(save.files.size(), 1);
    EXPECT_FALSE(composer->isOpen());

    // The page reloads from its first page, with the new note at the top; the panel keeps its text.
    ASSERT_TRUE(eventually([&] {
        // The list may be empty while it reloads, and first() must not be called on an empty list.
        return !page->tableView()->notes().isEmpty() &&
               page->tableView()->notes().first()->content == save.field("content");
    }));
    EXPECT_TRUE(hudTexts().contains("发布成功"));
    EXPECT_EQ(composer->pictureCount(), 1);
    EXPECT_TRUE(composer->textView()->text().startsWith("  #每日共读#"));
}

TEST_F(TopicsTest, SharingWaitsForTheTopicsIdAndWeiboGetsTheTitleAsItsText)
{
    backend().stall("topic/info");
    // openTopic() would wait for the first page, which the stalled answer holds back, so the
    // screen is opened directly. While the topic has no id there is no link to share, and the
    // button brings up no choice of platforms.
    auto *waiting = open<TopicDetailController>(route::TopicDetail{.topic = "#每日共读#"});
    waiting->shareButtonHandle();
    advance(1);
    EXPECT_FALSE(buttonWith("新浪微博"));
    backend().release();
    ASSERT_TRUE(eventually([&] { return !waiting->topicId().isEmpty(); }));
    waiting->shareButtonHandle();
    advance(1);
    ASSERT_TRUE(buttonWith("新浪微博"));
    tapOn(buttonWith("新浪微博"));
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value share = OutsideCalls::of("social", "share").last();
    EXPECT_EQ(share["platform"].integer(), int(SocialPlatform::Weibo));
    // The link travels inside the text, after the title and the mention.
    EXPECT_TRUE(share["text"].text().startsWith("林小满邀请你参加Tavro话题#每日共读#@Tavro共读"));
    EXPECT_TRUE(share["text"].text().contains("/share/topic?topic_id=" + waiting->topicId()));
}

} // namespace
