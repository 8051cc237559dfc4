/*
 * Checks the rules behind the group and class pages by calling their functions and a few views
 * directly, mostly through tables of inputs and expected results. Records are built in memory,
 * passed to a rule such as the home page's state, the form checks or the attendance marks, and the
 * returned value is compared. Many rows sit on either side of a limit, and others use empty or
 * malformed fields, since records carry their values as text. The views are used without a window,
 * to read heights, fills and texts.
 */
#include "foundation/records/GroupModel.h"
#include "groups/classes/AttendanceCell.h"
#include "groups/classes/AttendanceController.h"
#include "groups/classes/PracticeMonitorController.h"
#include "groups/details/EditGroupIntroController.h"
#include "groups/details/GroupMembersView.h"
#include "groups/gathering/CreateGroupController.h"
#include "groups/gathering/CreateTogetherController.h"
#include "groups/gathering/ResponseLayer.h"
#include "groups/home/GroupSessionController.h"
#include "groups/home/GroupSessionHeaderView.h"
#include "groups/page/GroupGridView.h"
#include "groups/page/GroupListTableView.h"
#include "groups/ranking/GroupDetailCell.h"
#include "groups/ranking/GroupRankingController.h"
#include "groups/ranking/GroupScoreTableView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/EnvironmentTest.h"

namespace {

class GroupRules : public EnvironmentTest
{
};

// The default owner "9" differs from the reader "1" used below, so a group is someone else's
// unless a test says otherwise.
GroupModel group(const QString &type, const QString &isJoin, const QString &owner = "9")
{
    GroupModel model;
    model.group_type = type;
    model.is_join = isJoin;
    model.admin_user_info.user_id = owner;
    return model;
}

TEST_F(GroupRules, TheHomePageFollowsTheRecordsKindMembershipAndOwner)
{
    struct Case {
        const char *type, *isJoin, *owner;
        int sessionType;
        const char *title;
        bool joinBar, pending, write, manages;
    };
    // Kinds "2" and "3" count as classes, the others here as groups. Membership "1" is a member
    // and "2" a request still waiting, while an empty value reads like "0", not joined. For groups
    // the join bar shows until the reader is a member, and managing needs the owner's id to equal
    // the reader's.
    const Case cases[] = {
        {"0", "0", "9", 0, "群组主页", true, false, false, false},
        {"1", "", "9", 0, "群组主页", true, false, false, false},
        {"0", "2", "9", 0, "群组主页", true, true, false, false},
        {"0", "1", "9", 0, "群组主页", false, false, true, false},
        {"0", "1", "1", 0, "群组主页", false, false, true, true},
        {"2", "1", "1", 1, "班级主页", false, false, true, true},
        {"2", "0", "9", 1, "班级主页", false, false, false, false}, // a class never shows the join bar
        {"3", "2", "9", 1, "班级主页", false, false, false, false},
    };
    for (const Case &c : cases) {
        const GroupHomeState state = groupHomeState(group(c.type, c.isJoin, c.owner), "1");
        EXPECT_EQ(state.sessionType, c.sessionType) << c.type << c.isJoin;
        EXPECT_EQ(state.title, c.title) << c.type;
        EXPECT_EQ(state.showsJoinBar, c.joinBar) << c.type << c.isJoin;
        EXPECT_EQ(state.joinPending, c.pending) << c.type << c.isJoin;
        EXPECT_EQ(state.showsWriteButton, c.write) << c.type << c.isJoin;
        EXPECT_EQ(state.manages, c.manages) << c.owner;
    }
    // Both ids are empty here, so a bare comparison would make a reader without an id the owner.
    EXPECT_FALSE(groupHomeState(group("0", "1", ""), "").manages) << "an empty owner is nobody's";
}

TEST_F(GroupRules, HeightsOfTheHeaderTheGridsAndTheMemberStrip)
{
    EXPECT_DOUBLE_EQ(GroupSessionHeaderView::heightFor(QString(200, u'读'), 375), 200)
        << "a long notice stops at 200";
    EXPECT_LT(GroupSessionHeaderView::heightFor("暂无群公告", 375), 200);
    EXPECT_GT(GroupSessionHeaderView::heightFor("暂无群公告", 375), 160);

    using Mode = GroupGridView::Mode;
    // Three entries fill two rows of 49. The groups grid adds one more row for its buttons, giving
    // 147, and the class grid has none, giving 98 and nothing at all when empty.
    EXPECT_DOUBLE_EQ(GroupGridView::heightFor(Mode::Groups, 0), 49) << "only the buttons";
    EXPECT_DOUBLE_EQ(GroupGridView::heightFor(Mode::Groups, 3), 3 * 49);
    EXPECT_DOUBLE_EQ(GroupGridView::heightFor(Mode::Classes, 3), 2 * 49);
    EXPECT_DOUBLE_EQ(GroupGridView::heightFor(Mode::Classes, 0), 0);

    EXPECT_EQ(GroupMembersView::columnsFor(375), 4);
    EXPECT_EQ(GroupMembersView::columnsFor(414), 5);
    // One row of members is 296 - 203 = 93 high. A fifth member in four columns starts a second
    // row, which gives 186.
    EXPECT_DOUBLE_EQ(GroupMembersView::heightFor(4, 4) + 203, 296);
    EXPECT_DOUBLE_EQ(GroupMembersView::heightFor(5, 4) + 203, 389);
    // Two rows of 93 fit in the 186-point frame, so with four columns 8 of the 20 members are
    // shown.
    GroupMembersView strip(4);
    strip.setFrame({0, 0, 375, 186});
    List members;
    for (int i = 0; i < 20; ++i)
        members << Value(Dict{{"user_id", QString::number(i)}, {"name", "读者"}});
    strip.setDataSource(members);
    EXPECT_EQ(strip.shownCount(), 8);
}

TEST_F(GroupRules, RecommendedBatchesAreKeptThenDrawnThenChanged)
{
    GroupModel a, b, c;
    a.group_id = "a";
    b.group_id = "b";
    c.group_id = "c";
    RecommendedBatches batches;
    // The first batch leaves the reserve unset, which differs from a reserve holding an empty
    // list. After the third call the empty second batch is on show and the third waits in reserve,
    // so the first has dropped out.
    EXPECT_EQ(batches.take({a}), RecommendedBatches::Step::Kept);
    EXPECT_FALSE(batches.reserve);
    EXPECT_EQ(batches.take({}), RecommendedBatches::Step::Drawn) << "an empty batch counts";
    EXPECT_EQ(batches.take({b, c}), RecommendedBatches::Step::Changed);
    EXPECT_TRUE(batches.shown->isEmpty());
    EXPECT_EQ(batches.reserve->size(), 2);
}

TEST_F(GroupRules, FormsAndNoticesAreCheckedRatherThanCut)
{
    // The name is checked before the introduction and the first problem is the one reported. The
    // lengths lie on both sides of the limits: 14 passes and 15 fails for a name, 30 passes and 31
    // fails for an introduction. An empty answer means the form is in order.
    const std::tuple<QString, QString, QString> forms[] = {
        {"", "简介", "请填写群组名称"},
        {QString(15, u'名'), "简介", "群组名称最多14个字"},
        {QString(14, u'名'), "", "请填写群组简介"},
        {"周末读书会", QString(31, u'介'), "群组简介最多30个字"},
        {QString(14, u'名'), QString(30, u'介'), ""},
    };
    for (const auto &[name, desc, problem] : forms)
        EXPECT_EQ(createGroupProblem(name, desc), problem) << name.size() << desc.size();
    // A notice needs at least one character and at most 2000.
    EXPECT_FALSE(canPublishNotice(""));
    EXPECT_TRUE(canPublishNotice(QString(2000, u'公')));
    EXPECT_FALSE(canPublishNotice(QString(2001, u'公')));
}

TEST_F(GroupRules, TheInvitationNamesItsGroupAndInviterAndRefusesAnUnsafeId)
{
    GroupModel model;
    model.group_id = "42";
    model.group_name = "周末读书会";
    UserModel inviter = UserModel::from(Dict{{"name", "林小满"}, {"avatar", "http://x/a.png"}});
    // The number picks the channel, 1000 to 1003 having one each, and a number outside them such
    // as 7 falls back to the chat.
    const auto friends = groupInvitation(1000, "http://host", model, inviter);
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->first, SocialPlatform::WechatChat);
    EXPECT_EQ(friends->second.url, "http://host/share/group/group_id/42");
    EXPECT_EQ(friends->second.title, "【林小满】邀请你加入Tavro共读群");
    const auto weibo = groupInvitation(1002, "http://host", model, inviter);
    EXPECT_EQ(weibo->first, SocialPlatform::Weibo);
    EXPECT_TRUE(weibo->second.content.endsWith("@Tavro共读"));
    EXPECT_EQ(groupInvitation(1001, "http://host", model, inviter)->first, SocialPlatform::WechatTimeline);
    EXPECT_EQ(groupInvitation(1003, "http://host", model, inviter)->first, SocialPlatform::QqZone);
    EXPECT_EQ(groupInvitation(7, "http://host", model, inviter)->first, SocialPlatform::WechatChat);
    // The id becomes part of the shared address's path, so one with dots and a slash yields no
    // invitation at all.
    model.group_id = "../admin";
    EXPECT_FALSE(groupInvitation(1000, "http://host", model, inviter));
}

TEST_F(GroupRules, TheResponseBarFillsItsShareOfFiveAndStopsAtItsEnd)
{
    ResponseLayer bar(5);
    bar.setFrame({0, 0, 100, 10});
    // Each of the five parts is 20 of the 100 points, so 2 fills 40. Values below zero or above
    // five are held at the ends. The same bar is reused, so a fill must not depend on the one
    // before.
    const std::pair<int, double> fills[] = {{0, 0}, {-1, 0}, {2, 40}, {5, 100}, {7, 100}};
    for (const auto &[value, width] : fills) {
        bar.setProgressValue(value);
        EXPECT_DOUBLE_EQ(bar.filledWidth(), width) << value;
    }
}

TEST_F(GroupRules, AttendanceSectionsAndMarks)
{
    using S = AttendanceSections;
    // The columns are checked, unchecked, whether the reader leads, the sections and the reminder
    // footer. An empty list gets no section, and the footer needs both a leader and someone who
    // has not checked in.
    const std::tuple<int, int, bool, QList<S::List>, bool> sections[] = {
        {5, 7, true, {S::Checked, S::Unchecked}, true},
        {0, 3, true, {S::Unchecked}, true},
        {4, 0, true, {S::Checked}, false},
        {0, 0, true, {}, false},
        {5, 7, false, {S::Checked, S::Unchecked}, false},
    };
    for (const auto &[checked, unchecked, leader, lists, footer] : sections) {
        const AttendanceSections result = attendanceSections(checked, unchecked, leader);
        EXPECT_EQ(result.sections, lists) << checked << unchecked;
        EXPECT_EQ(result.remindFooterAfterFirst, footer) << checked << unchecked << leader;
    }

    // Type "1" is the morning mark and "2" the later one, as the expected image names show.
    const auto entry = [](const char *type, const char *checked, const char *time) {
        return Value(Dict{{"time_type", type}, {"is_check", checked}, {"check_time", time}});
    };
    EXPECT_EQ(checkMarks(List{entry("1", "1", "2026-12-29 07:31:05")}),
              (QList<CheckMark>{{"attMorLight", "07:31"}}));
    // A time with seconds is cut to hours and minutes, as in 07:31 above. When the time of day is
    // missing, a checked entry falls back to 08:00 for the morning and 20:00 for the later one. An
    // unchecked entry shows a dash in grey.
    EXPECT_EQ(checkMarks(List{entry("1", "1", "2026-12-29")}), (QList<CheckMark>{{"attMorLight", "08:00"}}));
    EXPECT_EQ(checkMarks(List{entry("1", "0", "")}), (QList<CheckMark>{{"attMorGray", "——"}}));
    EXPECT_EQ(checkMarks(List{entry("1", "0", ""), entry("2", "1", "2026-12-29 21:02:00")}),
              (QList<CheckMark>{{"attMorGray", "——"}, {"attAfterLight", "21:02"}}));
    EXPECT_EQ(checkMarks(List{entry("1", "1", ""), entry("2", "1", "")}),
              (QList<CheckMark>{{"attMorLight", "08:00"}, {"attAfterLight", "20:00"}}));
    EXPECT_EQ(uncheckedMarks(List{entry("1", "0", "")}).size(), 1);
    EXPECT_EQ(uncheckedMarks(List{entry("1", "0", ""), entry("2", "0", "")}).size(), 2);

    const ui::StyledText line = wechatLine("abc");
    EXPECT_EQ(line.text(), "微信号：abc");
}

TEST_F(GroupRules, RankingTextsAndTheLeadShare)
{
    EXPECT_EQ(periodDates("2017-03-01", "2017-03-31"), "共读时间:2017.03.01-2017.03.31");
    // The result is optional, so a rate that holds no number can be told apart from a share of
    // zero.
    EXPECT_EQ(leadShare("45%"), 0.45);
    EXPECT_EQ(leadShare("100%"), 1.0);
    EXPECT_FALSE(leadShare("")) << "an empty rate draws no arc";
    EXPECT_FALSE(leadShare("%"));
    EXPECT_FALSE(leadShare("高%"));
}

// The rank summary cell: its heights by kind, and the lead share in green between the fixed words.
TEST_F(GroupRules, TheRankSummaryCellsHeightsAndLeadText)
{
    // A kind other than 0 and 1 takes no room.
    EXPECT_EQ(GroupDetailCell::cellHeightWithType(0), 176);
    EXPECT_EQ(GroupDetailCell::cellHeightWithType(1), 206);
    EXPECT_EQ(GroupDetailCell::cellHeightWithType(2), 0);
    const ui::StyledText lead = GroupDetailCell::leadText("65%");
    EXPECT_EQ(lead.text(), "领先全国65%的群组");
    ASSERT_EQ(lead.runs().size(), 1);
    // Four fixed characters come before the rate, so its coloured run starts at 4 and covers the
    // three characters of "65%".
    EXPECT_EQ(lead.runs()[0].start, 4);
    EXPECT_EQ(lead.runs()[0].length, 3);

    GroupDetailCell cell;
    cell.setFrame({0, 0, 375, GroupDetailCell::cellHeightWithType(1)});
    // Kind 1 takes the title from `group_name`, while the record for kind 0 below carries `name`.
    cell.fillViewsWithDictionary(Value(Dict{{"group_name", "晨读会"}, {"rank", "3"}, {"score", "678"}}), 1);
    EXPECT_EQ(cell.topView()->titleLabel()->text(), "晨读会");
    EXPECT_TRUE(cell.topView()->leftImageView()->isHidden());
    EXPECT_TRUE(cell.descLabel()->text().isEmpty()) << "no rate, no description";
    EXPECT_EQ(cell.rankButton()->descLabel()->text(), "群组排名");
    // The same cell is filled again as the other kind, so what the first fill left behind must be
    // replaced or hidden.
    cell.fillViewsWithDictionary(Value(Dict{{"name", "林小满"}, {"rank", "11"}, {"score", "30"}}), 0);
    EXPECT_TRUE(cell.descLabel()->isHidden());
    EXPECT_EQ(cell.integrationButton()->descLabel()->text(), "个人积分");
    EXPECT_EQ(cell.topView()->height(), 67);
}

} // namespace
