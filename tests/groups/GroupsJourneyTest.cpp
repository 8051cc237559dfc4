#include "circle/note/NoteListTableView.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/controls/BaseTextView.h"
#include "foundation/widgets/lists/ListAccessory.h"
#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "groups/classes/AttendanceController.h"
#include "groups/details/AllGroupMemberController.h"
#include "groups/details/EditGroupIntroController.h"
#include "groups/details/GroupInfoController.h"
#include "groups/details/InGroupReviewController.h"
#include "groups/gathering/CreateGroupController.h"
#include "groups/gathering/CreateTogetherController.h"
#include "groups/gathering/ResponseGroupViewController.h"
#include "groups/gathering/ResponseLayer.h"
#include "groups/home/GroupHomeHead.h"
#include "groups/home/GroupSessionController.h"
#include "groups/page/ClassRecController.h"
#include "groups/page/GroupListTableView.h"
#include "groups/ranking/GroupRankingController.h"
#include "groups/ranking/GroupScoreTableView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/AppTest.h"
#include "support/Views.h"

#include <QApplication>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

namespace {

QStringList namesIn(const List &records)
{
    QStringList names;
    for (const Value &record : records)
        names << record["group_name"].text();
    return names;
}

// The groups page, the pages that gather a new group and a group's home page, by taps on the real app.
class GroupsJourneyTest : public AppTest
{
protected:
    ClassRecController *openGroups()
    {
        run("login");
        run("open ClassRecController");
        run("wait 推荐群组");
        return shown<ClassRecController>();
    }

    // A second app, the second reader's, on a profile of its own and the same sandbox, worked by the
    // driver program; gives its output.
    QStringList secondReader(const QStringList &lines)
    {
        const QString deployment = scratchPath("deployment.json");
        QFile file(deployment);
        if (!file.exists()) {
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(backend().deployment()).toJson());
            file.close();
        }
        QProcess drive;
        drive.setProcessChannelMode(QProcess::MergedChannels);
        drive.start(QCoreApplication::applicationDirPath() + "/tavro-drive",
                    {"--deployment", deployment, "--profile", scratchPath("second")});
        drive.write((lines.join('\n') + '\n').toUtf8());
        drive.closeWriteChannel();
        const bool ended = QTest::qWaitFor([&] { return drive.state() == QProcess::NotRunning; }, 90'000);
        const QString output = QString::fromUtf8(drive.readAll());
        EXPECT_TRUE(ended);
        EXPECT_EQ(drive.exitCode(), 0) << output.toStdString();
        return output.split('\n');
    }
};

TEST_F(GroupsJourneyTest, ACreatedGroupGathersOnItsOwnPageAndTheGridListsIt)
{
    ClassRecController *page = openGroups();
    ASSERT_TRUE(page);
    EXPECT_TRUE(namesIn(page->tableView()->classs()).contains("三年二班"));
    run("tap 创建群组");
    run("wait 群组名称");
    run("tap #create_group");
    EXPECT_TRUE(stored("SELECT count(*) FROM reading_groups WHERE group_name = ''") == "0");
    run("tap #group_name_field");
    run("type 周末读书会");
    run("tap #group_desc_field");
    run("type 周末一起读完一本书");
    run("tap #create_group");
    run("wait 读书群召集令");
    run("wait 当前响应人数1/5");
    EXPECT_EQ(stored("SELECT is_jihuo FROM reading_groups WHERE group_name = '周末读书会'"), "0");
    const QString id = stored("SELECT id FROM reading_groups WHERE group_name = '周末读书会'");

    run("settle"); // the page has come to rest after its push
    run("tap #common_weixin");
    run("tap " + QString(standins::succeedChoice));
    bool shared = false;
    for (const QString &line : run("calls"))
        shared = shared || line.contains("/share/group/group_id/" + id);
    EXPECT_TRUE(shared);

    run("tap 完成");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown<CreateTogetherController>(); }, 5000));
    EXPECT_TRUE(namesIn(page->tableView()->groups()).contains("周末读书会")) << "listed without a request";
}

// A group that could not be created leaves the form as it was typed and says why: the network's failure
// offline or on an HTTP error, the backend's own words on a refusal. Once the backend answers, the same
// tap creates it.
TEST_F(GroupsJourneyTest, ACreationThatFailsSaysSoAndKeepsTheForm)
{
    const QString network = "您的网络不给力";
    run("login");
    run("open CreateGroupController");
    run("tap #group_name_field");
    run("type 周末读书会");
    run("tap #group_desc_field");
    run("type 周末一起读完一本书");
    QPointer<CreateGroupController> form;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *each = dynamic_cast<CreateGroupController *>(widget))
            form = each;
    ASSERT_TRUE(form);
    struct Case {
        const char *name;
        std::function<void()> fail;
        QString message;
    };
    for (const Case &each : {
             Case{"offline", [&] { run("phone network 0"); }, network},
             Case{"refused",
                  [&] { backend().answer("group/create", R"({"code":"0","msg":"服务器维护中"})"); },
                  "服务器维护中"},
             Case{"HTTP 500", [&] { backend().answer("group/create", QByteArray(), 500); }, network},
         }) {
        SCOPED_TRACE(each.name);
        each.fail();
        run("tap #create_group");
        run("wait " + each.message);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->nameField()->text(), "周末读书会");
        EXPECT_EQ(form->descField()->text(), "周末一起读完一本书");
        EXPECT_EQ(stored("SELECT count(*) FROM reading_groups WHERE group_name = '周末读书会'"), "0");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hudTexts().contains(each.message); }, 5000));
        run("phone network 1");
        backend().restore();
    }
    run("tap #create_group");
    run("wait 读书群召集令");
    EXPECT_EQ(stored("SELECT count(*) FROM reading_groups WHERE group_name = '周末读书会'"), "1");
}

// The group's notice, sent offline, says so and keeps what was typed.
TEST_F(GroupsJourneyTest, ANoticeThatFailsOfflineSaysSoAndKeepsItsText)
{
    run("login");
    run("open EditGroupIntroController 1");
    run("type 明早六点");
    run("phone network 0");
    run("tap 发布");
    run("wait 您的网络不给力");
    EXPECT_TRUE(run("texts").contains("明早六点"));
    EXPECT_TRUE(shown<EditGroupIntroController>());
}

TEST_F(GroupsJourneyTest, TheFifthResponseActivatesTheGroupAndItsHomePageLeavesByItsOwnBackArrow)
{
    openGroups();
    run("tap 加入群组");
    run("wait 慢读");
    run("tap 慢读");
    run("wait 当前进度4/5");
    ResponseGroupViewController *respond = shown<ResponseGroupViewController>();
    ASSERT_TRUE(respond);
    int joins = 0;
    Value joined;
    NotificationCenter::observe(notice::JoinGroupSuccess, {this, [&](const Notification &note) {
                                                               ++joins;
                                                               joined = note.userInfo;
                                                           }});
    // Two quick taps send one response.
    respond->responseBtnAction();
    respond->responseBtnAction();
    run("wait 群组主页");
    EXPECT_EQ(joins, 1);
    EXPECT_EQ(joined["is_jihuo"].text(), "1");
    EXPECT_EQ(respond->responseLayer()->progressValue(), 5);
    EXPECT_EQ(stored("SELECT count(*) FROM group_members WHERE group_id = 6"), "5");
    EXPECT_EQ(stored("SELECT is_jihuo FROM reading_groups WHERE id = 6"), "1");

    GroupSessionController *home = shown<GroupSessionController>();
    ASSERT_TRUE(home);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return home->writeButton() && home->writeButton()->isVisible(); }, 5000));
    int pops = 0;
    NotificationCenter::observe(notice::PopToGroupSession, {this, [&] { ++pops; }});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home->navigationController()->isTransitioning(); }, 5000));
    run("tap 返回");
    EXPECT_EQ(pops, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown<GroupSessionController>(); }, 5000));
    EXPECT_TRUE(shown<ResponseGroupViewController>());
    EXPECT_TRUE(run("texts").contains("取消响应"));
}

TEST_F(GroupsJourneyTest, ANoteWrittenInAGroupShowsUnderItsNewest)
{
    run("login");
    run("open GroupSessionController 2");
    run("wait 动态");
    GroupSessionController *home = shown<GroupSessionController>();
    ASSERT_TRUE(home);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !home->list(GroupSessionController::New)->notes().isEmpty(); }, 5000));
    EXPECT_TRUE(home->list(GroupSessionController::New)->managesGroup()) << "the owner manages its notes";
    // A note of a member, sent as the editor sends it, reaches the list when the editor tells the lists.
    NetWorkTools::postRequest("note/save",
                              {{"title", "群里的第一篇"}, {"content", "读了三页"}, {"is_pub", 0}},
                              {this, [] { NotificationCenter::post(notice::RefreshNoteListNotification); }});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto &notes = home->list(GroupSessionController::New)->notes();
            return !notes.isEmpty() && notes.first()->title == "群里的第一篇";
        },
        5000));
}

TEST_F(GroupsJourneyTest, ARefusedJoinCheckChangeReturnsTheSwitch)
{
    run("login");
    run("open GroupSessionController 101");
    run("wait 动态");
    run("tap #session_team");
    run("wait 入群审核");
    GroupInfoController *info = shown<GroupInfoController>();
    ASSERT_TRUE(info && info->switchBtn());
    EXPECT_TRUE(info->switchBtn()->isOn());
    backend().answer("group/set", R"({"code":"0","msg":"设置失败"})");
    run("tap #join_check");
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->switchBtn()->isOn(); }, 5000));
    EXPECT_EQ(stored("SELECT is_need_check FROM reading_groups WHERE id = 101"), "1");
    backend().restore("group/set");
    run("tap #join_check");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return stored("SELECT is_need_check FROM reading_groups WHERE id = 101") == "0"; }, 5000));
    EXPECT_FALSE(info->switchBtn()->isOn());
}

// The owner's app stays open while the second reader's asks, and then leaves.
TEST_F(GroupsJourneyTest, ASecondReaderAppliesIsLetInAndLeaves)
{
    secondReader({"login 13800000002", "open GroupSessionController 101", "wait 加入群组", "tap + 加入群组",
                  "wait 申请加入", "settle", "type 周日有空", "tap 发送", "wait 审核中..."});
    EXPECT_EQ(stored("SELECT content FROM group_applications WHERE group_id = 101 AND user_id = 2"),
              "周日有空");

    run("login");
    run("open InGroupReviewController 101");
    run("wait 周日有空");
    run("tap 接受");
    run("wait 已通过");
    EXPECT_EQ(stored("SELECT count(*) FROM group_members WHERE group_id = 101 AND user_id = 2"), "1");

    // The recommended cards start again from the first groups, so that the group shows in the grid only.
    backend().execute("UPDATE group_rec_turns SET turns = 0");
    const QStringList before = secondReader({"open ClassRecController", "wait 推荐群组", "texts"});
    EXPECT_TRUE(before.contains("周日书房"));
    backend().execute("UPDATE group_rec_turns SET turns = 0");
    // The class comes in the same answer as the reader's groups, so once it shows, so would the group.
    const QStringList after =
        secondReader({"open ClassRecController", "wait 周日书房", "tap 周日书房", "wait 群组主页",
                      "wait 群公告", "settle", "tap #session_team", "settle", "wait 全部群成员",
                      "wait 退出群组", "settle", "tap 退出群组", "tap 确定", "wait 已退出该群组", "settle",
                      "open ClassRecController", "wait 推荐群组", "wait 三年二班", "texts"});
    EXPECT_EQ(stored("SELECT count(*) FROM group_members WHERE group_id = 101 AND user_id = 2"), "0");
    EXPECT_FALSE(after.contains("周日书房")) << "the group has left the second reader's groups page";
}

} // namespace

namespace {

TEST_F(GroupsJourneyTest, TheMonitorSeesAttendanceAndRemindsAMemberContactsTheMonitor)
{
    run("login");
    run("open GroupSessionController 102");
    run("wait 班级主页");
    run("tap 考勤");
    run("wait 未完成今日阅读目标");
    AttendanceController *attendance = shown<AttendanceController>();
    ASSERT_TRUE(attendance);
    EXPECT_TRUE(attendance->isLeader());
    EXPECT_EQ(attendance->checks().size(), 5);
    EXPECT_EQ(attendance->unChecks().size(), 7);
    run("tap 消息提醒");
    run("wait 提醒成功");
    EXPECT_EQ(stored("SELECT count(*) FROM class_reminders WHERE group_id = 102"), "1");
    run("back");
    run("back");

    // A member sees the same lists, without the reminder.
    run("open GroupSessionController 103");
    run("wait 联系班长");
    run("tap 考勤");
    run("wait 未完成今日阅读目标");
    AttendanceController *asMember = shown<AttendanceController>();
    ASSERT_TRUE(asMember);
    EXPECT_FALSE(asMember->isLeader());
    EXPECT_FALSE(asMember->unChecks().isEmpty());
    EXPECT_EQ(asMember->remindButton(), nullptr);
    run("back");
    run("tap 联系班长");
    run("wait 微信号：");
    const QStringList texts = run("texts");
    EXPECT_TRUE(texts.contains("添加班长微信请备注“初二（3）班”"));
    EXPECT_TRUE(texts.contains("微信号：" + stored("SELECT wechat_id FROM readers WHERE id = 3")));
}

TEST_F(GroupsJourneyTest, TheRankingOpensOnTheGroupsAndPagesThroughTheMembers)
{
    run("login");
    run("open GroupSessionController 1");
    run("wait 动态");
    run("tap #group_score");
    run("wait 战胜对手比率");
    GroupRankingController *ranking = shown<GroupRankingController>();
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->segment()->selectedIndex(), 1);
    EXPECT_TRUE(ranking->datesLab()->text().startsWith("共读时间:"));
    EXPECT_EQ(ranking->periodLab()->text(), "第五期");
    const auto logged = [](const QString &name) {
        int count = 0;
        for (const Value &call : OutsideCalls::of("analytics", "event"))
            count += call["name"].text() == name ? 1 : 0;
        return count;
    };
    EXPECT_EQ(logged("Session_GroupOutRank"), 0) << "opening on the groups is no switch";
    run("tap 成员");
    EXPECT_EQ(logged("Session_groupInRank"), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranking->userData().size() == 10; }, 5000));
    // A refused next page ends the footer's loading and is asked for again.
    backend().answer("group/groupMemRank", R"({"code":"0","msg":"稍后再试"})");
    run("swipe up");
    run("swipe up");
    run("swipe up");
    run("wait 稍后再试");
    backend().restore("group/groupMemRank");
    run("swipe down");
    run("swipe up");
    run("swipe up");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranking->userData().size() == 12; }, 5000)) << "the second page";
    EXPECT_NE(ListAccessory::of<LoadMoreFooter>(ranking->tableView()), nullptr) << "the members never end";
    run("swipe down");
    run("swipe down");
    run("swipe down");
    // The tab is tapped once the swipes have come to rest.
    const ui::TableView *table = ranking->tableView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !table->isDragging() && !table->isDecelerating(); }, 10000));
    run("tap 群组");
    run("wait 战胜对手比率");
    EXPECT_EQ(logged("Session_GroupOutRank"), 1);
}

// A group of fewer than ten members gets no load-more footer, neither at first nor when its tab is shown
// again.
TEST_F(GroupsJourneyTest, AShortMembersRankingHasNoFooterWhenShownAgain)
{
    run("login");
    run("open GroupSessionController 2");
    run("wait 动态");
    run("tap #group_score");
    run("wait 战胜对手比率");
    GroupRankingController *ranking = shown<GroupRankingController>();
    ASSERT_TRUE(ranking);
    run("tap 成员");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranking->userData().size() == 6; }, 5000));
    EXPECT_EQ(ListAccessory::of<LoadMoreFooter>(ranking->tableView()), nullptr);
    run("tap 群组");
    run("tap 成员");
    EXPECT_EQ(ListAccessory::of<LoadMoreFooter>(ranking->tableView()), nullptr);
}

TEST_F(GroupsJourneyTest, ASummaryWithoutValuesShowsEmptyTextsAndNoArc)
{
    backend().answer("group/groupWeekInfo",
                     R"({"code":"1","msg":"","groupInfo":{"score":"12"},"groupList":[]})");
    run("login");
    run("open GroupSessionController 1");
    run("wait 动态");
    run("tap #group_score");
    run("wait 战胜对手比率");
    GroupRankingController *ranking = shown<GroupRankingController>();
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->tableView()->scoreArr, (QStringList{"12", "", ""}));
    EXPECT_TRUE(run("texts").contains("12"));
}

// The sandbox acts for the reader of the signed session and refuses what only an owner or a monitor
// may do.
TEST_F(GroupsJourneyTest, TheSandboxRefusesWhatTheReaderMayNotDo)
{
    run("login");
    const std::pair<const char *, Dict> refused[] = {
        {"group/pass", {{"group_id", "1"}, {"apply_user_id", "7"}}},        // not the owner
        {"group/set", {{"group_id", "1"}, {"is_need_check", "1"}}},         // not the owner
        {"group/out", {{"group_id", "1"}, {"ti_user_id", "3"}}},            // another member
        {"group/out", {{"group_id", "2"}, {"ti_user_id", "1"}}},            // the owner of an active group
        {"group/out", {{"group_id", "6"}, {"ti_user_id", "3"}}},            // another's gathering group
        {"group/apply_list", {{"group_id", "1"}}},                          // not the owner
        {"group/remind", {{"group_id", "103"}, {"plan_id", "p1"}}},         // not the monitor
        {"group/top", {{"group_id", "1"}, {"note_id", "1"}}},               // not the owner
        {"group/apply", {{"group_id", "2"}}},                               // a member already
        {"group/create", {{"name", QString(15, u'名')}, {"desc", "简介"}}}, // too long a name
        {"group/set", {{"group_id", "2"}, {"group_desc", QString(2001, u'公')}}}, // too long a notice
    };
    for (const auto &[path, parameters] : refused) {
        Value answer;
        NetWorkTools::postRequestCode(path, parameters, {this, [&](const Value &reply) { answer = reply; }});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answer.isNull(); }, 5000)) << path;
        EXPECT_NE(answer["code"].text(), "1") << path;
        EXPECT_FALSE(answer["msg"].text().isEmpty()) << path;
    }
    EXPECT_EQ(stored("SELECT is_need_check FROM reading_groups WHERE id = 1"), "0");
    EXPECT_EQ(stored("SELECT count(*) FROM group_members WHERE group_id = 1 AND user_id = 3"), "1");
    EXPECT_EQ(stored("SELECT count(*) FROM reading_groups WHERE id = 6"), "1");
    // A field that names another reader changes nothing: the reader of the session joins.
    Value joined;
    NetWorkTools::postRequestCode("group/apply", {{"group_id", "4"}, {"user_id", "5"}},
                                  {this, [&](const Value &reply) { joined = reply; }});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !joined.isNull(); }, 5000));
    EXPECT_EQ(joined["code"].text(), "1");
    EXPECT_EQ(
        stored("SELECT group_concat(user_id) FROM group_members WHERE group_id = 4 AND user_id IN (1, 5)"),
        "1");
    // What a name or notice holds is stored as it was typed.
    Value created;
    NetWorkTools::postRequestCode("group/create",
                                  {{"name", "读'书\"会"}, {"desc", "x'); DROP TABLE notes;--"}},
                                  {this, [&](const Value &reply) { created = reply; }});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !created.isNull(); }, 5000));
    EXPECT_EQ(stored("SELECT group_desc FROM reading_groups WHERE id = ?", {created["id"].text()}),
              "x'); DROP TABLE notes;--");
    EXPECT_NE(stored("SELECT count(*) FROM notes"), "");
}

} // namespace

namespace {

// The recommended list starts again from its first page at each refresh, and a recommendation made on
// the newest tab makes its next showing load it again.
TEST_F(GroupsJourneyTest, TheRecommendedNotesRefreshFromTheirFirstPage)
{
    run("login");
    run("open GroupSessionController 2");
    run("wait 动态");
    GroupSessionController *home = shown<GroupSessionController>();
    ASSERT_TRUE(home);
    NoteListTableView *recommended = home->list(GroupSessionController::Rec);
    run("tap #group_tab_rec");
    ASSERT_TRUE(QTest::qWaitFor([&] { return recommended->notes().size() == 10; }, 5000));
    EXPECT_EQ(SaveInfo::getRecNotes().size(), 12);
    // Each refresh is asked for and its answer handled before the next one.
    const auto askedRec = [&] {
        return std::ranges::count_if(backend().requests("/m/group/info"), [](const sandbox::Request &each) {
            return each.field("type") == "rec";
        });
    };
    for (const qsizetype asked : {askedRec() + 1, askedRec() + 2}) {
        home->loadNewData();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return askedRec() == asked && !home->isLoading(GroupSessionController::Rec); }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home->list(GroupSessionController::Rec)->isHidden(); }, 1000));
    EXPECT_EQ(recommended->notes().size(), 10) << "no note twice";

    run("tap #group_tab_new");
    const QString noteId = recommended->notes().first()->forum_id;
    NotificationCenter::post(notice::GroupTopNotification,
                             {.userInfo = Dict{{"note_id", noteId}, {"type", "0"}, {"value", "推荐"}}});
    EXPECT_TRUE(home->loadRec());
    EXPECT_FALSE(SaveInfo::getRecNotes().contains(Value(noteId)));
    run("tap #group_tab_rec");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home->loadRec(); }, 5000))
        << "loaded again, and so no longer due";
}

// A group whose owner has recommended nothing yet is asked again at every visit to "推荐"; the
// newest list, once loaded, is not.
TEST_F(GroupsJourneyTest, AnEmptyRecommendedListIsAskedForAgainAtEachVisit)
{
    run("login");
    run("open GroupSessionController 101");
    run("wait 动态");
    GroupSessionController *home = shown<GroupSessionController>();
    ASSERT_TRUE(home);
    const auto asked = [&](const QString &type) {
        int count = 0;
        for (const sandbox::Request &request : backend().requests("/m/group/info"))
            count += request.field("type") == type ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked("new") == 1; }, 5000));
    EXPECT_EQ(asked("rec"), 0) << "not before its tab is chosen";
    run("tap #group_tab_rec");
    NoteListTableView *recommended = home->list(GroupSessionController::Rec);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (ui::ImageView *picture : viewsOf<ui::ImageView>(recommended))
                if (picture->shownImageName() == "session_null_goodessay" &&
                    picture->isVisibleTo(recommended))
                    return true;
            return false;
        },
        5000))
        << "the recommended list's empty picture";
    EXPECT_EQ(asked("rec"), 1);
    run("tap #group_tab_new");
    run("tap #group_tab_rec");
    EXPECT_TRUE(QTest::qWaitFor([&] { return asked("rec") == 2; }, 5000));
    EXPECT_EQ(asked("new"), 1);
}

// A like made on any row reaches the note that it names, not the row last opened.
TEST_F(GroupsJourneyTest, ALikeReachesTheNoteItNames)
{
    run("login");
    run("open GroupSessionController 2");
    run("wait 动态");
    GroupSessionController *home = shown<GroupSessionController>();
    ASSERT_TRUE(home);
    NoteListTableView *newest = home->list(GroupSessionController::New);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newest->notes().size() > 2; }, 5000));
    newest->setSelectRow(0);
    const NotePointer second = newest->notes()[1];
    NotificationCenter::post(
        notice::DiggNotification,
        {.userInfo = Dict{{"count", "77"}, {"is_digg", "1"}, {"noteId", second->forum_id}}});
    EXPECT_EQ(second->digg_count, "77");
    EXPECT_NE(newest->notes()[0]->digg_count, "77");
}

} // namespace

namespace {

// The new cover shows at once; a refused upload puts the one before back.
TEST_F(GroupsJourneyTest, ARefusedCoverUploadPutsThePreviousCoverBack)
{
    run("login");
    run("open GroupSessionController 101");
    run("wait 动态");
    run("tap #session_team");
    run("wait 入群审核");
    GroupInfoController *info = shown<GroupInfoController>();
    ASSERT_TRUE(info && info->logoView());
    QImage picked(120, 120, QImage::Format_RGB32);
    picked.fill(Qt::red);
    backend().answer("group/set", R"({"code":"0","msg":"上传失败"})");
    info->uploadLogo(picked);
    EXPECT_EQ(info->logoView()->image().pixelColor(10, 10), QColor(Qt::red)) << "shown at once";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return info->logoView()->image().pixelColor(10, 10) != QColor(Qt::red); }, 5000));
    EXPECT_EQ(stored("SELECT group_img FROM reading_groups WHERE id = 101").contains("uploads"), false);
}

} // namespace

namespace {

// The owner's notice editor starts with "发布" off, takes it only for 1 to 2000 characters, stays open when
// the server refuses, and on success the home page's header shows the new notice.
TEST_F(GroupsJourneyTest, TheNoticeEditorPublishesOnlyAFittingNoticeAndTheHeaderFollows)
{
    run("login");
    run("open GroupSessionController 2");
    run("wait 群公告");
    auto *home = shown<GroupSessionController>();
    ASSERT_TRUE(home);
    run("tap 群公告");
    run("wait 编辑");
    run("tap 编辑");
    auto *editor = shown<EditGroupIntroController>();
    ASSERT_TRUE(editor && editor->introTV());
    const auto publishes = [&] {
        auto *item = dynamic_cast<ui::Button *>(editor->navigationBar().rightItem());
        return item && item->isEnabled();
    };
    EXPECT_FALSE(publishes()) << "nothing has changed yet";
    editor->introTV()->setText(QString(2001, u'公'));
    run("type 再");
    EXPECT_FALSE(publishes()) << "2002 characters";
    editor->introTV()->setText(QString());
    run("type 周六读第三章");
    ASSERT_TRUE(publishes());

    backend().answer("group/set", R"({"code":"0","msg":"稍后再试"})");
    run("tap 发布");
    run("wait 稍后再试");
    EXPECT_EQ(shown<EditGroupIntroController>(), editor) << "a refused notice keeps the editor open";
    backend().restore("group/set");
    run("tap 发布");
    run("wait 编辑成功");
    EXPECT_EQ(stored("SELECT group_desc FROM reading_groups WHERE id = 2"), "周六读第三章");
    run("back");
    run("wait 周六读第三章");
    EXPECT_EQ(home->groupModel()->group_desc, "周六读第三章");
}

} // namespace

namespace {

bool lists(const List &members, const QString &userId)
{
    for (const Value &member : members)
        if (member["user_id"].text() == userId)
            return true;
    return false;
}

// The owner removes a member from the all-members page: the sandbox drops the member, the page and the
// details' strip follow, and the count stays as it was. A refused removal keeps the row; a member who is
// not the owner is offered no removal.
TEST_F(GroupsJourneyTest, TheOwnerRemovesAMemberAndTheDetailsFollow)
{
    run("login");
    run("open GroupSessionController 2");
    run("wait 动态");
    run("tap #session_team");
    run("wait 入群审核");
    auto *info = shown<GroupInfoController>();
    ASSERT_TRUE(info);
    run("tap 全部群成员(6)");
    auto *members = shown<AllGroupMemberController>();
    ASSERT_TRUE(members);
    run("tap #remove_3");
    run("tap 确定");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lists(members->members(), "3"); }, 5000));
    EXPECT_EQ(stored("SELECT count(*) FROM group_members WHERE group_id = 2 AND user_id = 3"), "0");

    backend().answer("group/out", R"({"code":"0","msg":"稍后再试"})");
    run("tap #remove_4");
    run("tap 确定");
    run("wait 稍后再试");
    EXPECT_TRUE(lists(members->members(), "4"));
    backend().restore("group/out");

    run("back");
    run("wait 全部群成员(6)");
    EXPECT_FALSE(lists(info->userList(), "3"));
    EXPECT_TRUE(lists(info->userList(), "4"));
    run("back");
    run("back");

    run("open GroupSessionController 1");
    run("wait 动态");
    run("tap #session_team");
    run("wait 退出群组");
    run("tap 全部群成员(12)");
    run("wait 全部群成员");
    EXPECT_FALSE(run("texts").contains("移除"));
}

} // namespace

namespace {

// Scrolled past the group's header, the bar of the lists stays at the top and still switches them.
TEST_F(GroupsJourneyTest, TheListsBarStaysAtTheTopOnceTheHeaderHasScrolledAway)
{
    run("login");
    run("open GroupSessionController 1");
    run("wait 动态");
    auto *home = shown<GroupSessionController>();
    ASSERT_TRUE(home && home->pinnedBar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->groupModel() != nullptr; }, 5000));
    EXPECT_FALSE(home->pinnedBar()->isVisibleTo(home));
    run("swipe up");
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->pinnedBar()->isVisibleTo(home); }, 5000));
    run("tap 推荐");
    EXPECT_TRUE(home->showsRecommended());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return home->list(GroupSessionController::Rec)->notes().size() == 2; }, 5000));
    EXPECT_FALSE(home->pinnedBar()->isVisibleTo(home)) << "the recommended list starts at its top";
}

} // namespace

// A page whose first load fails says so in place of a blank page; asked again, the answer takes its place.
TEST_F(GroupsJourneyTest, APageWhoseFirstLoadFailsSaysSoUntilAnAnswerComes)
{
    run("login");
    struct Case {
        QStringList cut;
        QString open;
        QString failed;
        QStringList again; // What asks again, once the paths answer.
        QStringList loaded;
    };
    for (const Case &each : {
             // The user's own groups ask again at the end of the list, with the cards that did not come.
             Case{{"group/index", "group/rec"},
                  "open ClassRecController",
                  "加载失败，轻触重试",
                  {"tap 加载失败，轻触重试"},
                  {"周日书房", "今日动态"}},
             Case{{"group/index"},
                  "open ClassRecController",
                  "加载失败，轻触重试",
                  {"tap 加载失败，轻触重试"},
                  {"周日书房"}},
             Case{{"group/info"},
                  "open GroupSessionController 1",
                  "加载失败，轻触重试",
                  {"tap 加载失败，轻触重试"},
                  {"静夜思里的月亮"}},
             Case{{"group/groupWeekInfo"},
                  "open GroupRankingController 1",
                  "网络不给力，请稍后再试",
                  {"tap 成员"},
                  {"顾南山"}},
         }) {
        SCOPED_TRACE(each.open.toStdString());
        for (const QString &path : each.cut)
            backend().cut(path);
        run(each.open);
        run("wait " + each.failed);
        backend().restore();
        for (const QString &line : each.again)
            run(line);
        for (const QString &text : each.loaded)
            run("wait " + text);
        EXPECT_FALSE(run("texts").contains(each.failed));
        run("back");
    }
}

// Before a book has come, the ranking's header shows no period, dates or cover of its own making: neither
// at the start nor while the other tab loads after a failed first one.
TEST_F(GroupsJourneyTest, TheRankingHeaderShowsABookOnlyOnceOneHasCome)
{
    run("login");
    backend().cut("group/groupWeekInfo");
    run("open GroupRankingController 1");
    GroupRankingController *ranking = shown<GroupRankingController>();
    ASSERT_TRUE(ranking);
    EXPECT_FALSE(ranking->periodLab()->isVisibleTo(ranking)) << "at the start";
    run("wait 网络不给力，请稍后再试");
    backend().restore();
    backend().stall("group/groupMemRank");
    run("tap 成员");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend().stalledCount() == 1; }, 5000));
    EXPECT_FALSE(ranking->periodLab()->isVisibleTo(ranking)) << "while the members load";
    EXPECT_FALSE(ranking->datesLab()->isVisibleTo(ranking));
    backend().release();
    run("wait 顾南山");
    EXPECT_TRUE(ranking->periodLab()->isVisibleTo(ranking));
    EXPECT_EQ(ranking->periodLab()->text(), "第五期");
}
