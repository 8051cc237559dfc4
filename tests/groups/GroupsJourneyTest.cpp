#include "circle/note/NoteListTableView.h"
#include "foundation/Notifications.h"
#include "groups/details/GroupInfoController.h"
#include "groups/details/InGroupReviewController.h"
#include "groups/gathering/CreateTogetherController.h"
#include "groups/gathering/ResponseGroupViewController.h"
#include "groups/gathering/ResponseLayer.h"
#include "groups/home/GroupSessionController.h"
#include "groups/page/ClassRecController.h"
#include "groups/page/GroupListTableView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/ui/Switch.h"
#include "services/network/NetWorkTools.h"
#include "support/AppTest.h"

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
    EXPECT_TRUE(namesIn(page->tableView()->classs()).contains("三年二班共读"));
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

    run("sleep 0.5"); // the page has settled after its push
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return home->writeButton() && home->writeButton()->isVisible(); }, 5000));
    int pops = 0;
    NotificationCenter::observe(notice::PopToGroupSession, {this, [&] { ++pops; }});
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !home->list(GroupSessionController::New)->notes().isEmpty(); }, 5000));
    EXPECT_TRUE(home->list(GroupSessionController::New)->managesGroup()) << "the owner manages its notes";
    // A note of a member, sent as the editor sends it, reaches the list when the editor tells the lists.
    NetWorkTools::postRequest("note/save", {{"title", "群里的第一篇"}, {"content", "读了三页"}, {"is_pub", 0}},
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored("SELECT is_need_check FROM reading_groups WHERE id = 101") == "0"; }, 5000));
    EXPECT_FALSE(info->switchBtn()->isOn());
}

// The owner's app stays open while the second reader's asks, and then leaves.
TEST_F(GroupsJourneyTest, ASecondReaderAppliesIsLetInAndLeaves)
{
    const QStringList logIn{"swipe left", "swipe left", "swipe left", "swipe left", "wait 手机登录", "tap 手机登录",
                            "type 13800000002", "tap 下一步", "tap 确定", "type 123456", "tap 完成", "sleep 2"};
    secondReader(logIn + QStringList{"open GroupSessionController 101", "wait 加入群组", "tap + 加入群组",
                                     "wait 申请加入", "type 周日有空", "tap 发送", "wait 审核中..."});
    EXPECT_EQ(stored("SELECT content FROM group_applications WHERE group_id = 101 AND user_id = 2"), "周日有空");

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
    const QStringList after = secondReader(
        {"open ClassRecController", "wait 周日书房", "tap 周日书房", "wait 群组主页", "tap #session_team",
         "wait 退出群组", "tap 退出群组", "tap 确定", "wait 已退出该群组", "sleep 1", "open ClassRecController",
         "wait 推荐群组", "sleep 1", "texts"});
    EXPECT_EQ(stored("SELECT count(*) FROM group_members WHERE group_id = 101 AND user_id = 2"), "0");
    EXPECT_FALSE(after.contains("周日书房"))
        << "the group has left the second reader's groups page";
}

} // namespace
