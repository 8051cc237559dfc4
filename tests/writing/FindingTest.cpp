/*
 * Checks how a group is opened from its fetched record, and the two screens where a reader finds
 * groups and people to follow. The choice of page is tested first as a plain function, then
 * through the whole path of request, record, route and pushed page. The fixture's openGroup takes
 * one opening to its end and pops the page again, so a test can open several groups in a row from
 * the same screen. Replies come from the sandbox backend unless a test overrides a path, and what
 * was asked is read back from its recorded requests.
 */
#include "foundation/records/GroupModel.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "groups/finding/AddFollowController.h"
#include "groups/finding/FindingRoutes.h"
#include "groups/finding/GroupSearchController.h"
#include "navigation/GroupOpening.h"
#include "platform/standins/SocialManager.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "writing/WritingScreens.h"

namespace {

using namespace writing_test;

// The flag counts as active only when it is exactly "1", and then the owner plays no part. With
// other text, such as "" or "true", a signed-in owner gets Gathering and anybody else Respond:
// flag "0", owner "1", login "1" gives Gathering, while owner "2" gives Respond.
TEST(GroupPageRule, OnlyAnActiveFlagOpensTheHomePageAndTheOwnerDecidesTheRest)
{
    struct Case {
        QString isJihuo, owner, login;
        GroupPage page;
    };
    const Case cases[] = {
        {"1", "2", "1", GroupPage::Home},
        {"1", "1", "1", GroupPage::Home},
        {"0", "1", "1", GroupPage::Gathering},
        {"0", "2", "1", GroupPage::Respond},
        {"", "1", "1", GroupPage::Gathering},
        {"true", "3", "1", GroupPage::Respond},
        // Nobody signed in owns nothing, not even a group without an owner's id.
        {"0", "", "0", GroupPage::Respond},
        {"0", "3", "0", GroupPage::Respond},
    };
    for (const Case &each : cases)
        EXPECT_EQ(groupPageFor(each.isJihuo, each.owner, each.login == "0" ? QString("0") : each.login),
                  each.page)
            << each.isJihuo.toStdString() << " " << each.owner.toStdString();
    EXPECT_EQ(groupPageFor("0", "", "0"), GroupPage::Respond);
}

class FindingTest : public WritingScreenTest
{
protected:
    void SetUp() override
    {
        WritingScreenTest::SetUp();
        addFindingRoutes(shared<Router>());
    }

    // Opens the group and tells what opened: the class of the page, or "nothing".
    QString openGroup(const QString &id, GroupOpening opening = {})
    {
        // Clears the answer of an earlier call, which would otherwise end the wait below before
        // this opening had answered.
        m_done.reset();
        // Replaces a done handler set by the caller, so callers fill in only the other fields.
        opening.done = {this, [this](bool opened) { m_done = opened; }};
        const auto stack = [this] { return m_screen->navigationController()->viewControllers().size(); };
        const auto before = stack();
        openGroupByState(m_screen, id, std::move(opening));
        if (!eventually([&] { return m_done.has_value(); }))
            return "no answer";
        // The pages are counted after some time has passed, so a push that follows the answer is
        // counted as well.
        advance(1);
        const bool pushed = stack() == before + 1;
        // Brings the stack back to its former size for the next call. The router still holds the
        // route after the pop, which is how the tests can read it afterwards.
        if (pushed)
            m_screen->navigationController()->popViewController(false);
        advance(1);
        // The answer must agree with the stack. An answer of true with an unchanged stack gives
        // "told wrongly", which matches no class name a test expects.
        if (*m_done != pushed)
            return "told wrongly";
        // The class is asked for only after a push, because without one the router would name an
        // earlier page.
        return pushed ? shared<Router>().lastOpenedClass() : QString("nothing");
    }

    // Looks the id up by name, so the tests need no fixed ids. The group must exist, since the
    // first row is read without a check.
    QString groupId(const QString &name)
    {
        return query("SELECT id FROM reading_groups WHERE group_name = ?", {name})[0]["id"].text();
    }

    // Empty until the opening has answered, which keeps "no answer yet" apart from "answered that
    // nothing opened".
    std::optional<bool> m_done;
};

TEST_F(FindingTest, AGroupOpensItsHomeGatheringOrRespondPageWithTheFetchedRecord)
{
    EXPECT_EQ(openGroup(groupId("晨读会"), {.joinEvent = "Session_Search_group_join"}),
              "GroupSessionController");
    const route::GroupSession *home = shared<Router>().lastOpened<route::GroupSession>();
    ASSERT_TRUE(home && home->group);
    EXPECT_EQ(home->group->group_name, "晨读会");
    EXPECT_EQ(home->group->is_jihuo, "1");
    EXPECT_EQ(home->joinEvent, "Session_Search_group_join");
    EXPECT_EQ(lastRequest("group/details").field("group_id"), groupId("晨读会"));

    // The reader signed in is user 1, the owner of this group, so without an active flag it opens
    // its gathering page.
    EXPECT_EQ(openGroup(groupId("乡土中国读书群")), "CreateTogetherController");
    EXPECT_EQ(shared<Router>().lastOpened<route::GroupGathering>()->group->admin_user_info.user_id, "1");

    EXPECT_EQ(openGroup(groupId("瓦尔登湖慢读"), {.responseEvent = "Session_search_group_response"}),
              "ResponseGroupViewController");
    const route::GroupRespond *respond = shared<Router>().lastOpened<route::GroupRespond>();
    EXPECT_EQ(respond->group->join_nums, "4");
    EXPECT_EQ(respond->responseEvent, "Session_search_group_response");

    // A list's own flag decides where it has one.
    EXPECT_EQ(openGroup(groupId("瓦尔登湖慢读"), {.listedActivation = "1"}), "GroupSessionController");
    // An empty flag still counts as the list's own. The fetched record of this group says "1", yet
    // "" wins, and as the reader does not own the group the respond page opens.
    EXPECT_EQ(openGroup(groupId("晨读会"), {.listedActivation = ""}), "ResponseGroupViewController");
}

// "nothing" also proves that the caller was told: openGroup returns it only when done was called
// with false and no page was pushed.
TEST_F(FindingTest, AReplyWithoutItsGroupOrAFailureOpensNothingAndSaysSo)
{
    answerWith("group/details", Dict{{"code", "1"}, {"msg", "成功"}});
    EXPECT_EQ(openGroup("1"), "nothing");
    // Here group_info is present but is a text where a record is needed.
    answerWith("group/details", Dict{{"code", "1"}, {"group_info", "1"}});
    EXPECT_EQ(openGroup("1"), "nothing");
    // The sandbox's own reply is wanted again, this time for an id that opens no group.
    backend().restore("group/details");
    EXPECT_EQ(openGroup("99999"), "nothing");
    backend().answer("group/details", QByteArray("broken"), 500);
    EXPECT_EQ(openGroup("1"), "nothing");
}

TEST_F(FindingTest, TheJoinPageListsNewGroupsWithItsEndAndOpensThemByState)
{
    auto *page = open<GroupSearchController>(route::JoinGroup{});
    ASSERT_TRUE(page);
    ASSERT_TRUE(eventually([&] { return page->hasLoaded(); }));
    EXPECT_EQ(lastRequest("group/rec").field("type"), "new");
    EXPECT_EQ(page->dataSource().size(), 8);
    EXPECT_TRUE(page->tableView()->tableFooterView());
    EXPECT_TRUE(labelWith("成员 12"));

    // The projection compares each row's group_name, and the distance from the start is the row to
    // select, so the order of the list does not matter. A missing name would give the list's size,
    // one past the last row.
    const int own =
        int(std::ranges::find(page->dataSource(), QString("乡土中国读书群"), &GroupModel::group_name) -
            page->dataSource().begin());
    page->selectRow(own);
    ASSERT_TRUE(eventually([] { return shared<Router>().lastOpenedClass() == "CreateTogetherController"; }));

    page->searchAction();
    advance(1);
    ASSERT_TRUE(shared<Router>().lastOpened<route::Search>());
    EXPECT_EQ(shared<Router>().lastOpened<route::Search>()->type, 1);
}

TEST_F(FindingTest, AnEmptyOrFailedRecommendationShowsNoRowsWithOrWithoutTheEnd)
{
    answerWith("group/rec", Dict{{"code", "1"}, {"data", List{}}});
    auto *empty = open<GroupSearchController>(route::JoinGroup{});
    ASSERT_TRUE(eventually([&] { return empty->hasLoaded(); }));
    EXPECT_TRUE(empty->dataSource().isEmpty());
    // An empty list that did load still has its end footer. The failed load below has none, which
    // tells the two apart though neither shows a row.
    EXPECT_TRUE(empty->tableView()->tableFooterView());

    backend().answer("group/rec", QByteArray("broken"), 500);
    auto *failed = open<GroupSearchController>(route::JoinGroup{});
    ASSERT_TRUE(
        eventually([&] { return lastRequest("group/rec").field("type") == "new" && !failed->hasLoaded(); }));
    // The footer may also be absent while the reply is under way, so time passes before its
    // absence is checked.
    advance(1);
    EXPECT_FALSE(failed->tableView()->tableFooterView());
}

TEST_F(FindingTest, AddFollowAsksForEachTabOnceAndInvitesWithTheUsersName)
{
    UserModel nobody;
    // A user without a follow count is shown as "0", not as an empty detail.
    EXPECT_EQ(AddFollowController::linkRows(nobody)[0]["detailTitle"].text(), "0");
    nobody.follow_count = "7";
    EXPECT_EQ(AddFollowController::linkRows(nobody)[0]["detailTitle"].text(), "7");

    auto *page = open<AddFollowController>(route::AddFollow{});
    ASSERT_TRUE(eventually([&] { return page->thisWeekArray().size() == 6; }));
    EXPECT_EQ(lastRequest("find/exportNewer").field("type"), "1");
    // Drops the first tab's request, so the count below covers the tab changes alone.
    backend().forgetRequests();
    page->boardButtonClicked(1002);
    ASSERT_TRUE(eventually([&] { return page->rookieArray().size() == 5; }));
    // Goes back to the first tab and again to the second. Both lists are already there, so the one
    // request made by the first change must remain the only one.
    page->boardButtonClicked(1001);
    page->boardButtonClicked(1002);
    advance(1);
    const auto asked = backend().requests("/m/find/exportNewer");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].field("type"), "0");

    page->selectRow({0, 4});
    ASSERT_TRUE(eventually([] { return !OutsideCalls::of("social", "share").isEmpty(); }));
    const Value weibo = OutsideCalls::of("social", "share").last();
    EXPECT_EQ(weibo["platform"].integer(), int(SocialPlatform::Weibo));
    // The invitation begins with the signed-in reader's name. Only the beginning is compared, so
    // what follows it is left open.
    EXPECT_TRUE(weibo["text"].text().startsWith("林小满邀请你加入Tavro共读@Tavro共读"));
    EXPECT_TRUE(weibo["title"].text().isEmpty());
}

} // namespace
