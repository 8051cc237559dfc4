/*
 * Drives the me tab, the account settings, the about screen and the worn medal by tapping through
 * the running app, then compares three views of the result: the reader's saved session, the rows
 * in the sandbox server's database and the texts on the screen. Text commands go through run(),
 * which also hands back lines such as the visible texts or the recorded calls, while shown() gives
 * the controller whose state a test reads directly. Replies arrive later than the tap that asks
 * for them, so the tests wait for a state before they assert on it. What a test plants in the
 * shared stores has to be there before the tap that uses it.
 */
#include "foundation/records/PlanModel.h"
#include "foundation/records/UserModel.h"
#include "home/tab/ReadController.h"
#include "me/settings/AboutUsController.h"
#include "me/settings/AccountSetController.h"
#include "me/settings/AccountSettingCell.h"
#include "me/tab/MineController.h"
#include "me/tab/MineUserCell.h"
#include "platform/core/Background.h"
#include "platform/standins/SandboxSheet.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "services/bridges/CacheUserInfo.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "services/storage/CacheManage.h"
#include "services/storage/MediaFiles.h"
#include "shell/login/LoginController.h"
#include "support/AppTest.h"
#include "support/Touch.h"
#include "writing/search/SearchController.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The me tab and the account settings, by taps on the real app against its sandbox.
class MeJourneyTest : public AppTest
{
protected:
    // Starts with a login, so the tests that call it begin logged out. The wait for a text of the
    // settings page comes before shown(), which would otherwise look for the controller while the
    // page is still opening. The result can be null, hence the ASSERT_TRUE in callers that go on
    // to use it.
    AccountSetController *openSettings()
    {
        run("login");
        run("tap #dock_mine_normal");
        run("tap 账户设置");
        run("wait 社交账号绑定");
        return shown<AccountSetController>();
    }

    // Rows of section 0 follow the order weibo 0, qq 1, wx 2. The cell is looked up at each call
    // and not kept, because a reload may put another cell in the row. A row without an
    // AccountSettingCell gives null, which callers here dereference unchecked, so pass only a
    // binding row that is on the screen.
    ui::Button *bindingButton(AccountSetController *screen, int row)
    {
        auto *cell = dynamic_cast<AccountSettingCell *>(screen->tableView()->cellAt({0, row}));
        return cell ? cell->bindingButton() : nullptr;
    }

    // QFile does not create missing directories, so the parent path is made first. The result is
    // true only when the whole length was taken, and the file is closed on return, which flushes
    // it before the app measures or deletes it.
    static bool writeFile(const QString &path, qsizetype bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
    }
};

TEST_F(MeJourneyTest, TheTabShowsTheReaderAndItsEntriesOpenTheirScreens)
{
    run("login");
    run("tap #dock_mine_normal");
    run("wait 坚持签到");
    MineController *tab = shown<MineController>();
    ASSERT_TRUE(tab);
    QStringList titles;
    // The sections are flattened into one list, so the check below fixes which entries there are
    // and their order, but not where one section ends and the next begins.
    for (const auto &section : tab->dataSource())
        for (const MineController::Entry &entry : section)
            titles << entry.key;
    EXPECT_EQ(titles, (QStringList{"", "我的成就", "我的钱包", "我的空间", "我的收藏", "我的离线", "账户设置",
                                   "阅读提醒设置", "分享TavroAPP", "使用帮助", "意见反馈"}));
    EXPECT_TRUE(run("texts").contains(SaveInfo::getLoginModel().name()));

    // Weibo gets its own ending and the app's own link.
    run("tap 分享TavroAPP");
    run("tap 新浪微博");
    run("tap " + QString(standins::succeedChoice));
    // The list needs a name of its own: the iterator that find_if returns points into it and is
    // dereferenced further down.
    const QStringList calls = run("calls");
    const auto share = std::ranges::find_if(calls, [](const QString &line) {
        return line.contains("\"share\"") && line.contains("来自@Tavro共读。");
    });
    // This has to be an ASSERT, since the next line dereferences the iterator and must not run on
    // end(). On failure the recorded calls are printed, which shows what was shared instead.
    ASSERT_NE(share, calls.end()) << calls.join('\n').toStdString();
    EXPECT_TRUE(share->contains("/share/app"));
}

TEST_F(MeJourneyTest, BindingAndUnbindingSocialAccounts)
{
    AccountSetController *screen = openSettings();
    ASSERT_TRUE(screen);

    // Weibo is bound through the sandbox's sheet, and the server ties it to this reader.
    run("tap #bind_weibo");
    run("tap " + QString(standins::succeedChoice));
    run("wait 绑定成功");
    // Three places must agree after a binding: the mark "1" in the saved session, a token kept on
    // the device, and exactly one row for reader 1 on the server. The title then offers the
    // opposite action.
    EXPECT_EQ(SaveInfo::getThirdBoundInfo()["weibo"].text(), "1");
    EXPECT_FALSE(SaveInfo::getSinaToken()["token"].text().isEmpty());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM social_accounts WHERE type = 'weibo' AND reader = 1"), "1");
    EXPECT_EQ(bindingButton(screen, 0)->title(), "解绑");

    // Unbinding answers code 2: the row says 绑定 again and the token is gone.
    run("tap #bind_weibo");
    // The mark is "1" by now, so the same button unbinds, and no sheet has to be answered. Waiting
    // for the mark to turn to "0" holds back the checks of token, server row and title until the
    // reply has been handled.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return SaveInfo::getThirdBoundInfo()["weibo"].text() == "0"; }, 10'000));
    EXPECT_TRUE(SaveInfo::getSinaToken()["token"].text().isEmpty());
    EXPECT_EQ(stored("SELECT COUNT(*) FROM social_accounts WHERE type = 'weibo' AND reader = 1"), "0");
    EXPECT_EQ(bindingButton(screen, 0)->title(), "绑定");
    EXPECT_TRUE(bindingButton(screen, 0)->isEnabled());

    // A cancelled QQ authorisation sends nothing, and its button works again.
    run("tap #bind_qq");
    // The button is off while the authorisation is open. That is what gives the wait below its
    // meaning: being enabled again shows that the cancelling was handled.
    EXPECT_FALSE(bindingButton(screen, 1)->isEnabled());
    run("tap " + QString(standins::cancelChoice));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bindingButton(screen, 1)->isEnabled(); }, 10'000));
    // The log already holds the Weibo requests from above, so the test looks at the type of each
    // request and cannot expect an empty log.
    for (const sandbox::Request &request : backend().requests("third/bind"))
        EXPECT_NE(request.field("type"), "qq");

    // WeChat, the login account, is never unbound.
    SaveInfo::saveThirdBoundInfo(SaveInfo::getThirdBoundInfo().with("wx", "1"));
    // The mark for wx was written straight into the saved session, behind the screen's back, so
    // the rows are reloaded to take it up.
    screen->tableView()->reloadData();
    // Binding and unbinding Weibo have already left requests here. Comparing with the count before
    // the tap shows that this tap adds none.
    const qsizetype before = backend().requests("third/bind").size();
    run("tap #bind_wx");
    run("wait 当前账户为登录账户，不能解绑");
    EXPECT_TRUE(bindingButton(screen, 2)->isEnabled());
    EXPECT_EQ(backend().requests("third/bind").size(), before);
}

TEST_F(MeJourneyTest, AnUnbindingThatNeverArrivesKeepsTheWeiboToken)
{
    AccountSetController *screen = openSettings();
    ASSERT_TRUE(screen);
    run("tap #bind_weibo");
    run("tap " + QString(standins::succeedChoice));
    run("wait 绑定成功");
    const QString token = SaveInfo::getSinaToken()["token"].text();
    ASSERT_FALSE(token.isEmpty());

    // The server goes away only after the binding is complete, so there are a mark and a token to
    // lose. The next tap then asks for an unbinding that gets no answer.
    closeBackend();
    run("tap #bind_weibo");
    // The enabled button marks the end of the failed attempt. Checked any sooner, the mark, token
    // and title would be unchanged simply because nothing had happened yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bindingButton(screen, 0)->isEnabled(); }, 10'000));
    EXPECT_EQ(SaveInfo::getThirdBoundInfo()["weibo"].text(), "1");
    EXPECT_EQ(SaveInfo::getSinaToken()["token"].text(), token);
    EXPECT_EQ(bindingButton(screen, 0)->title(), "解绑");
}

// Without streamed lessons the size is "0M", computed once: the row that shows it is not built again and
// again, each time computing it anew.
TEST_F(MeJourneyTest, WithoutStreamedLessonsTheCacheSizeIsNothingAndComputedOnce)
{
    // Removed before the screen opens, so that the size is worked out with no directory there at
    // all, not merely an empty one.
    QDir(mediaFiles::root(MediaCopy::Played)).removeRecursively();
    AccountSetController *screen = openSettings();
    ASSERT_TRUE(screen);
    // Idle background work is the proof of "once": if showing the size rebuilt the row and that
    // started another computation, the work would never run out and this wait would fail after ten
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return shared<Background>().isIdle(); }, 10'000));
    EXPECT_EQ(screen->cacheText(), "0M");
    EXPECT_TRUE(run("texts").contains("0M"));
}

TEST_F(MeJourneyTest, ClearingTheCacheKeepsDownloadedLessons)
{
    // One file of each kind: the streamed copy must go and the downloaded one must stay. The
    // streamed one is large enough to stand out in the size, while the other needs only to exist.
    const QString streamed = mediaFiles::root(MediaCopy::Played) + "/lesson.mp3";
    const QString downloaded = mediaFiles::path(MediaCopy::Audio, "11", "kept.mp3");
    ASSERT_TRUE(writeFile(streamed, 3 * 1024 * 1024));
    ASSERT_TRUE(writeFile(downloaded, 1024));
    AccountSetController *screen = openSettings();
    ASSERT_TRUE(screen);
    // The size counts in megabytes: 3 * 1024 * 1024 bytes give at least 3, and anything else in
    // the cache may add to it, hence no exact value. It is waited for because it is not ready as
    // soon as the screen is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->cacheSize() >= 3; }, 10'000));
    EXPECT_TRUE(screen->cacheText().endsWith("M"));
    run("tap 清除缓存");
    run("tap 清除");
    run("wait 缓存已清空");
    // Pictures that the screens behind load after the clearing count again, so only the lessons' size is
    // sure to be gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->cacheSize() < 0.5; }, 10'000))
        << screen->cacheText().toStdString();
    EXPECT_FALSE(QFile::exists(streamed));
    // Clearing empties the directory of streamed lessons but leaves the directory itself in place.
    EXPECT_TRUE(QDir(mediaFiles::root(MediaCopy::Played)).exists());
    EXPECT_TRUE(QFile::exists(downloaded));
}

// The next reader on the device starts as on a new one: nothing of the last stays but the device's own.
TEST_F(MeJourneyTest, TheNextReaderSeesNoSearchOfTheLastAndTheDeviceKeepsItsOwnSettings)
{
    run("login");
    run("phone shortcut tavro_search");
    run("settle");
    run("type 活着\\n");
    run("tap 取消");
    ASSERT_TRUE(UserDefaults::has("kHistorySearch"));
    // What reading, the home tab and a purchase leave besides, where this short visit left none.
    const QStringList readers{"kHistorySearch", "rec_note",  "planDataKey",     "payPlanDict",
                              "kAlertData",     "KBookData", "kSearchBookCache"};
    // Keys that the visit filled by itself keep their real values. The others get a placeholder,
    // which is enough because the checks after logging out ask only whether a key exists.
    for (const QString &key : readers)
        if (!UserDefaults::has(key))
            UserDefaults::set(key, Dict{{"left by", "1"}});
    // Checked before logging out as well, so that a key missing afterwards was removed by it and
    // not absent all along.
    const QStringList device{"guiden", "is_pass", "LoginCount"};
    for (const QString &key : device)
        ASSERT_TRUE(UserDefaults::has(key)) << key.toStdString();

    run("tap #dock_mine_normal");
    run("tap 账户设置");
    run("tap 退出登录");
    run("tap 退出");
    run("wait 手机登录");
    for (const QString &key : readers)
        EXPECT_FALSE(UserDefaults::has(key)) << key.toStdString();
    for (const QString &key : device)
        EXPECT_TRUE(UserDefaults::has(key)) << key.toStdString();

    run("login 13800000002");
    run("phone shortcut tavro_search");
    run("settle");
    const auto *search = dynamic_cast<const SearchController *>(window().topViewController());
    ASSERT_TRUE(search);
    // The history is checked twice: in the list that the controller holds, and in the drawn texts,
    // where neither the heading nor the first reader's search term may appear.
    EXPECT_TRUE(search->historyList().isEmpty());
    const QStringList texts = run("texts");
    EXPECT_FALSE(texts.contains("搜索历史"));
    EXPECT_FALSE(texts.contains("活着"));
}

TEST_F(MeJourneyTest, LoggingOutLeavesNothingOfTheReaderButTheDownloads)
{
    // A reader can have a plan through either table, and UNION lists a plan found in both just
    // once. The id goes through QVariant because QJsonValue::toString() gives an empty string for
    // a number.
    const auto plansOf = [&](const QString &reader) {
        QStringList plans;
        for (const QJsonValue row :
             backend().query("SELECT plan_id FROM pack_plan_readers WHERE reader = ? UNION "
                             "SELECT plan_id FROM plan_members WHERE reader = ?",
                             {reader, reader}))
            plans << row["plan_id"].toVariant().toString();
        return plans;
    };
    // The first reader reads a plan that the second does not, so that its card would give it away.
    QString only;
    // The loop does not stop at the first match, so the last running card that reader 2 lacks is
    // the one used.
    for (const QJsonValue row : backend().query("SELECT plan_id FROM home_cards WHERE stopped = 0"))
        if (const QString plan = row["plan_id"].toVariant().toString(); !plansOf("2").contains(plan))
            only = plan;
    ASSERT_FALSE(only.isEmpty());
    // Added before the login inside openSettings(), so that the home tab's first reply can already
    // carry the plan.
    backend().execute("INSERT INTO plan_members (plan_id, reader, trade_no) VALUES (?, '1', 'test')", {only});
    AccountSetController *screen = openSettings();
    ASSERT_TRUE(screen);
    const ReadController *firstHome = shown<ReadController>();
    ASSERT_TRUE(firstHome);
    // The home tab's reply may still be on its way while the settings open.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::any_of(firstHome->joinedPlans(),
                                       [&](const auto &plan) { return plan->plan_id == only; });
        },
        10'000));
    // From here to the notifications the test plants traces of the first reader. Without them, the
    // checks after logging out could pass because there was nothing to remove.
    SaveInfo::synchronizeBooksWithString("3");
    SaveInfo::synchronizeCheckInWithString("5");
    ASSERT_TRUE(QFile::exists(CacheManage::homeReadingPath()));
    // Kept in a variable so that the later check looks at the very file written here, whatever the
    // call returns once nobody is logged in.
    const QString checkIns = CacheManage::checkInsPath();
    CacheManage::saveCheckInfo(Dict{{"day", "1"}}, "11", "101");
    ASSERT_TRUE(QFile::exists(checkIns));
    // One weekly and one single reminder, so that logging out has to cancel both kinds for the
    // pending list to be empty.
    LocalNotifications::scheduleWeekly({Qt::Monday, 7, 0}, {.identifier = "am1", .title = "早读提醒"});
    LocalNotifications::scheduleAfter(600, {.identifier = "amAfter10", .title = "早读提醒"});

    run("tap 退出登录");
    run("tap 退出");
    run("wait 手机登录");
    EXPECT_TRUE(shown<LoginController>());
    // Logged out does not mean empty ids: the login id reads "0" and CacheUserInfo answers
    // "123456" below. Code that takes any non-empty id for a reader would be misled.
    EXPECT_EQ(SaveInfo::getLoginID(), "0");
    EXPECT_TRUE(SaveInfo::getUserToken().isEmpty());
    EXPECT_FALSE(UserDefaults::has("book_num"));
    EXPECT_FALSE(UserDefaults::has("day_num"));
    EXPECT_FALSE(QFile::exists(CacheManage::homeReadingPath()));
    EXPECT_FALSE(QFile::exists(checkIns));
    EXPECT_TRUE(ConfigModel::shareInstance().isShowAlarm()); // the empty configuration's answer
    EXPECT_TRUE(LocalNotifications::pending().isEmpty());
    EXPECT_FALSE(CacheUserInfo::sharedManage().isLogined());
    EXPECT_EQ(CacheUserInfo::sharedManage().userId(), "123456");
    EXPECT_TRUE(SaveInfo::getThirdBoundInfo().isEmpty());

    // The second reader never sees a card of the first, not even while the home tab loads.
    QStringList firstOnly = plansOf("1");
    for (const QString &plan : plansOf("2"))
        firstOnly.removeAll(plan);
    ASSERT_FALSE(firstOnly.isEmpty());
    run("tap 手机登录");
    run("type 13800000002");
    run("tap 下一步");
    run("tap 确定");
    run("type 123456");
    run("tap 完成");
    // The condition below has a side effect on purpose: each poll adds the cards held at that
    // moment, so a card shown briefly before the second reader's reply is caught too. Repeated ids
    // do no harm, as only contains() is asked. While there is no home controller, the poll just
    // tries again.
    QStringList seen;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            ReadController *home = shown<ReadController>();
            if (!home)
                return false;
            for (const auto &plan : home->joinedPlans())
                seen << plan->plan_id;
            return SaveInfo::getLoginID() == "2" && !home->joinedPlans().isEmpty();
        },
        15'000));
    for (const QString &plan : firstOnly)
        EXPECT_FALSE(seen.contains(plan)) << plan.toStdString();
}

} // namespace

namespace {

TEST_F(MeJourneyTest, TheHostDialogOpensAtTheTenthTapAndAWrongCodeChangesNothing)
{
    openSettings();
    run("tap 关于Tavro");
    run("wait Tavro用户协议");
    AboutUsController *about = shown<AboutUsController>();
    ASSERT_TRUE(about);
    EXPECT_EQ(about->rowTitles(), (QList<QStringList>{{"Tavro用户协议"}})); // not in review
    // The counting starts with a freshly opened screen: nine taps must leave the dialog closed,
    // and the tenth opens it.
    for (int tap = 0; tap < 9; ++tap)
        about->tapCorner();
    EXPECT_FALSE(run("texts").contains("===非战斗人员请撤离==="));
    about->tapCorner();
    run("wait ===非战斗人员请撤离===");
    const QString host = SaveInfo::getHost();
    // The search runs over every widget of the application, so the visibility test is what leaves
    // out text fields of screens that are not showing. Exactly two must remain.
    QList<ui::TextField *> fields;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *field = dynamic_cast<ui::TextField *>(widget); field && field->isVisible())
            fields << field;
    ASSERT_EQ(fields.size(), 2);
    // The host is a well-formed one, so the code alone is the reason for the refusal. The dialog
    // closes all the same, and only the unchanged host tells that nothing was stored.
    fields[0]->setText("http://127.0.0.9:8470");
    fields[1]->setText("not-the-code");
    run("tap OK");
    EXPECT_FALSE(run("texts").contains("===非战斗人员请撤离==="));
    EXPECT_EQ(SaveInfo::getHost(), host);
}

// The medal worn on the medal wall shows beside the reader on the me tab, also after a restart.
TEST_F(MeJourneyTest, TheWornMedalShowsOnTheTabAfterARestart)
{
    // Gives the picture that the configuration holds for a medal id, or a null image when there is
    // none. Both this and shownMedal convert to ARGB32, so that a comparison turns on the pixels
    // and not on how each image is stored.
    const auto medalPicture = [](const QString &id) {
        for (const Value &medal : ConfigModel::shareInstance().medalDic()["medals"].list())
            if (medal["id"].text() == id)
                return QImage::fromData(medal["simg_data"].bytes()).convertToFormat(QImage::Format_ARGB32);
        return QImage();
    };
    // Finds the tab and its first cell anew at each call. This matters after the restart, when the
    // controller and cell from before no longer exist.
    const auto shownMedal = [&] {
        MineController *tab = shown<MineController>();
        auto *head = tab ? dynamic_cast<MineUserCell *>(tab->tableView()->cellAt({0, 0})) : nullptr;
        return head ? head->medalImgView()->image().convertToFormat(QImage::Format_ARGB32) : QImage();
    };
    run("login");
    // The wall shows the medals that the download after the login leaves.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return ConfigModel::shareInstance().medalDic()["medals"].list().size() == 8; }, 10'000));
    // These two checks give the later comparisons their force: two null images are equal, and so
    // would be two medals with the same picture.
    ASSERT_FALSE(medalPicture("2").isNull());
    ASSERT_NE(medalPicture("1"), medalPicture("2"));
    run("tap #dock_mine_normal");
    run("wait 坚持签到");
    EXPECT_EQ(shownMedal(), medalPicture("1")) << "the sandbox's reader wears medal 1";

    run("open MineMedalController");
    run("wait 常读");
    run("tap 常读");
    run("tap 使用勋章");
    ASSERT_TRUE(QTest::qWaitFor([] { return SaveInfo::getLoginInfo()["badge_id"].text() == "2"; }, 10'000));
    EXPECT_EQ(stored("SELECT badge_id FROM readers WHERE id = 1"), "2");

    // No login follows the restart, so the tab can show medal 2 only from what was saved.
    stop();
    start();
    run("tap #dock_mine_normal");
    run("wait 坚持签到");
    EXPECT_EQ(shownMedal(), medalPicture("2"));
}

} // namespace
