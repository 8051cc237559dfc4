/*
 * Tests a live broadcast room from the outside, with a sandbox server that answers its requests
 * and pushes frames over its channel. Each test opens a room by route, changes something through
 * the server's control address, a raw frame or one of the room's own handlers, and waits until
 * labels, lists or player show the effect. Comments and likes go out as requests but come back
 * over the channel, so a test has to wait for the room to be listening before it pushes. Rooms 1,
 * 3 and 4 stand for a coming broadcast, a recording and a kind that the app cannot show.
 */
#include "circle/composer/EmojiInputView.h"
#include "live/LiveRoutes.h"
#include "live/MovieModel.h"
#include "live/pages/LiveCommentList.h"
#include "live/pages/MovieController.h"
#include "live/views/LiveDiggView.h"
#include "media/video/VideoPlayer.h"
#include "navigation/RootNavigationController.h"
#include "platform/core/Environment.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/HttpClient.h"
#include "platform/system/MediaEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "sandbox/core/Channel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "support/Printers.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Goes through all widgets of the application, because messages and alerts may lie outside the
// room's own view. A label counts when nothing between it and its window hides it.
QStringList shownTexts()
{
    QStringList texts;
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *label = dynamic_cast<ui::Label *>(widget); label && label->isVisibleTo(label->window()))
            texts << label->text();
    return texts;
}

// Gives the first match in no set order, so a title should be on one visible button at a time.
// Null means that there is none.
ui::Button *buttonWith(const QString &title)
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *button = dynamic_cast<ui::Button *>(widget);
            button && button->isVisibleTo(button->window()) && button->title() == title)
            return button;
    return nullptr;
}

// Builds a message as the channel sends it. The role travels as "type": 1 for the host, 2 for a
// sharer and 3 for the audience. The msg_type of 1 marks a comment, where a like has 10. Tests
// that send several comments give each its own id.
QJsonObject comment(int role, const QString &content, const QString &id = "900")
{
    return {{"id", id},      {"user_id", "4"},   {"share_img", ""},    {"live_id", "1"},
            {"avatar", ""},  {"name", "陆远舟"}, {"content", content}, {"type", role},
            {"msg_type", 1}, {"media", ""},      {"media_time", ""},   {"create_time", ""}};
}

class LiveRoom : public SandboxTest
{
protected:
    // The sandbox comes first, then the sign-in and the routes, and the window gets its stack
    // last. A failed sign-in ends the set-up, and the test body is then not run.
    void SetUp() override
    {
        SandboxTest::SetUp();
        // Turns off sound output before a room can create a player, so the tests need no audio
        // device.
        shared<MediaEngine>().videoSettings().audioOutput = "null";
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addLiveRoutes(shared<Router>());
        auto stack = std::make_unique<RootNavigationController>(std::make_unique<BaseController>());
        // Taken before the stack is handed to the window. Moving the owning pointer does not move
        // the controller, so this address stays good. The cast holds because the root was created
        // as a BaseController one line earlier.
        m_screen = static_cast<BaseController *>(stack->rootViewController());
        ui::keyWindow().setRootViewController(std::move(stack));
        ui::keyWindow().makeVisible();
        advance(1);
    }

    // The room, once its record and history are in and its channel is heard.
    MovieController *openRoom(const QString &id, bool waitsForChannel = true)
    {
        auto *room = dynamic_cast<MovieController *>(m_screen->push(route::LiveRoom{id}));
        advance(1);
        // Uses EXPECT and an ordinary return, since googletest's ASSERT macros can only be used in
        // functions that return void. Callers therefore check the result for null themselves.
        EXPECT_TRUE(room);
        if (!room)
            return nullptr;
        // Needs a room with at least one comment in its history, or this wait would run out.
        EXPECT_TRUE(eventually(
            [&] { return !room->liveStatus().isEmpty() && !room->comments().msgArray().isEmpty(); }));
        if (waitsForChannel) {
            // The channel reaches only those who listen at that moment. A frame sent before the
            // room has joined would be lost and the test would wait for it in vain.
            EXPECT_TRUE(eventually([&] { return backend().liveChannel().listeners(id) == 1; }));
        }
        return room;
    }

    // Asks the server to act by itself, as when its own staff change the status or comment. The
    // room hears of it over its channel and not from this answer.
    void control(const Dict &query)
    {
        const HttpResponse answer = send(HttpRequest::get(QUrl(backend().url("/control/live")), query));
        EXPECT_EQ(answer.status, 200);
    }

    // A frame that the room hears, then one that it must still take after it.
    void push(const QJsonObject &envelope) { backend().liveChannel().broadcast("1", envelope); }

    // The first column of the first row, as text. Meant for queries that give one value, and the
    // row has to exist.
    QString stored(const QString &sql) { return query(sql)[0].dict().first().text(); }

    BaseController *m_screen = nullptr;
};

// Follows one room through its whole life: status 30 starts the broadcast and 60 ends it. The
// steps build on one another, since counts and waiting times carry over from one to the next.
TEST_F(LiveRoom, ABroadcastGoesFromCountdownToLiveToEnd)
{
    MovieController *room = openRoom("1");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->statusLabel()->text(), "准备中...");
    ASSERT_TRUE(room->countdownLabel());
    EXPECT_TRUE(room->countdownLabel()->text().startsWith("距离直播开始：2小时"))
        << room->countdownLabel()->text().toStdString();
    // The count-down moves on each minute, by the clock.
    const QString countdown = room->countdownLabel()->text();
    // A full minute, because the text shows no change within a shorter time.
    advance(60);
    EXPECT_NE(room->countdownLabel()->text(), countdown);
    EXPECT_TRUE(room->countdownLabel()->text().startsWith("距离直播开始："));
    EXPECT_EQ(room->diggView()->diggStr(), "10w+");
    EXPECT_EQ(room->diggView()->alpha(), 1);
    EXPECT_FALSE(room->subscribeButton()->isHidden());
    EXPECT_FALSE(room->video()->player());
    // The translucent strip over the table's top leaves the first comment below it.
    ui::TableView *table = room->comments().table();
    const double firstRowTop = table->top() + table->rectForRow({0, 0}).top() - table->contentOffset().y();
    EXPECT_GE(firstRowTop, room->subscribeButton()->bottom());

    control({{"id", "1"}, {"status", "30"}});
    ASSERT_TRUE(eventually([&] { return room->statusLabel()->text() == "直播中..."; }));
    EXPECT_FALSE(room->prepareImgView());
    ASSERT_TRUE(room->video()->player());
    // A live stream has no length, so there is no slider and the duration stays 0 even after
    // reading has begun.
    EXPECT_FALSE(room->video()->slider());
    ASSERT_TRUE(eventually([&] { return room->video()->player()->isPrepared(); }));
    EXPECT_EQ(room->video()->player()->duration(), 0);
    EXPECT_TRUE(room->video()->playButton()->isHidden());
    // Nor does it get one once the player has read some of the stream.
    ASSERT_TRUE(eventually([&] {
        advance(0.5);
        return room->video()->player()->position() > 0;
    }));
    EXPECT_EQ(room->video()->player()->duration(), 0);

    // Host and sharer comments arrive with their roles, at the end of both lists.
    const int before = int(room->comments().msgArray().size());
    // The host list holds the messages of roles 1 and 2, while the other list holds everything. Of
    // the three comments below, three go to the one and two to the other.
    const int hostsBefore = int(room->comments().hostMsgArray().size());
    control({{"id", "1"}, {"role", "1"}, {"comment", "欢迎大家"}});
    control({{"id", "1"}, {"role", "2"}, {"comment", "开始分享"}});
    control({{"id", "1"}, {"role", "3"}, {"comment", "我来了"}});
    ASSERT_TRUE(eventually([&] { return room->comments().msgArray().size() == before + 3; }));
    EXPECT_EQ(room->comments().msgArray()[before]->type, "1");
    EXPECT_EQ(room->comments().msgArray()[before]->name, "顾南山");
    EXPECT_EQ(room->comments().msgArray()[before + 1]->type, "2");
    EXPECT_EQ(room->comments().msgArray().last()->content, "我来了");
    EXPECT_EQ(room->comments().hostMsgArray().size(), hostsBefore + 2);
    // The newest row comes to the table's bottom over a quarter of a second (and a frame).
    advance(0.27);
    // At the bottom, the offset is the content's height less the table's own: content of 1000 in a
    // table of 400 would rest at 600.
    EXPECT_DOUBLE_EQ(room->comments().table()->contentOffset().y(),
                     room->comments().table()->contentSize().height() - room->comments().table()->height());

    // A typed comment goes by request and shows only when the channel brings it back.
    room->inputHandler();
    ASSERT_TRUE(room->inputView());
    room->sendText("大家好[微笑脸]");
    // Read straight after sending, with no wait in between. If the room added the comment by
    // itself, the count would be off here and the comment would show twice after the echo.
    EXPECT_EQ(room->comments().msgArray().size(), before + 3);
    ASSERT_TRUE(eventually([&] { return room->comments().msgArray().size() == before + 4; }));
    EXPECT_EQ(room->comments().msgArray().last()->content, "大家好[微笑脸]");
    EXPECT_EQ(room->comments().msgArray().last()->name, "林小满");
    EXPECT_EQ(room->comments().msgArray().last()->type, "3");
    EXPECT_EQ(lastRequest("live/add_comment").field("content"), "大家好[微笑脸]");

    // A second comment within "frequency" is refused and stays in the composer; later it goes. The clock
    // for it starts when the first comment's answer has come, which the channel's echo may overtake.
    ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
    // The text is put into the composer as well as sent, so that the composer shows whether it was
    // accepted: it is emptied on success and kept on refusal.
    room->inputView()->textView()->setText("再说一句");
    // Two seconds after the first comment is too soon. The three further seconds below make five,
    // which is enough.
    advance(2);
    room->sendText("再说一句");
    EXPECT_TRUE(eventually([&] { return shownTexts().contains("您评论太频繁了"); }));
    EXPECT_EQ(room->inputView()->textView()->text(), "再说一句");
    advance(3);
    room->sendText("再说一句");
    EXPECT_TRUE(room->inputView()->textView()->text().isEmpty());
    ASSERT_TRUE(eventually([&] { return room->comments().msgArray().size() == before + 5; }));
    // The refused try was stopped in the room and made no request, so three tries come to two
    // requests.
    EXPECT_EQ(backend().requests("/m/live/add_comment").size(), 2);

    // A like: the answer's count abbreviated, and the channel's like event with the liker's tile.
    // The channel's like event may come before the answer, which then shows its own count.
    room->diggHandler();
    // Three things must have come together before the counts are read: the tile from the channel,
    // the request at the server and the answer in the room.
    ASSERT_TRUE(eventually([&] {
        return room->diggView()->dataSource().size() == 1 && backend().requests("/m/live/digg").size() == 1 &&
               shared<HttpClient>().isIdle();
    }));
    // The server held 123456 and counts one like more. The room still shows "10w+", as both
    // numbers shorten to the same text.
    EXPECT_EQ(stored("SELECT digg_count FROM live_rooms WHERE id = 1"), "123457");
    EXPECT_EQ(room->diggNums(), "10w+");
    EXPECT_TRUE(room->diggView()->dataSource()[0]["avatar"].text().contains("/pictures/avatar/"));
    // Another reader's like shows its count as sent, and leaves the room's own count alone.
    push({{"type", 50}, {"messages", QJsonArray{QJsonObject{{"msg_type", 10}, {"digg_count", 120000}}}}});
    // The number from the channel is shown in full, and diggNums keeps the count from the room's
    // own answer. The event also adds a tile, which makes two.
    ASSERT_TRUE(eventually([&] { return room->diggView()->diggStr() == "120000"; }));
    EXPECT_EQ(room->diggNums(), "10w+");
    EXPECT_EQ(room->diggView()->dataSource().size(), 2);
    // Within "frequency" (5 s) the next one is refused; after it, it goes.
    advance(3);
    room->diggHandler();
    // Three seconds after the first like is refused without a request, and two more reach the
    // limit of five.
    EXPECT_TRUE(eventually([&] { return shownTexts().contains("您点赞太频繁了"); }));
    EXPECT_EQ(backend().requests("/m/live/digg").size(), 1);
    advance(2);
    room->diggHandler();
    ASSERT_TRUE(eventually([&] { return room->diggView()->dataSource().size() == 3; }));
    EXPECT_EQ(backend().requests("/m/live/digg").size(), 2);

    // A status push of 60 ends the broadcast on the end picture.
    control({{"id", "1"}, {"status", "60"}});
    ASSERT_TRUE(eventually([&] { return room->statusLabel()->text() == "直播已结束"; }));
    // The player is taken away and the prepare picture, which was gone during the broadcast, is
    // back in its place.
    EXPECT_FALSE(room->video()->player());
    ASSERT_TRUE(room->prepareImgView());
    EXPECT_FALSE(room->prepareImgView()->isHidden());
}

// Posts the comment directly and not through the room, so that the request can carry a role that
// the room would not send.
TEST_F(LiveRoom, TheServerTakesTheRoleFromItsOwnRecordAndRelaysNoClientFrame)
{
    MovieController *room = openRoom("1");
    ASSERT_TRUE(room);
    const int before = int(room->comments().msgArray().size());
    // A reader who claims to be the host is still an audience member.
    NetWorkTools::postRequest("live/add_comment",
                              {{"live_id", "1"}, {"content", "我是主持人"}, {"type", "1"}});
    ASSERT_TRUE(eventually([&] { return room->comments().msgArray().size() == before + 1; }));
    // The message comes back with type "3" in spite of the "1" in the request, and the host list
    // stays at the five entries of the history.
    EXPECT_EQ(room->comments().msgArray().last()->type, "3");
    EXPECT_EQ(room->comments().hostMsgArray().size(), 5);
}

TEST_F(LiveRoom, HistoryGoesInFrontAndTheHostFilterDropsOthersForGood)
{
    MovieController *room = openRoom("1");
    ASSERT_TRUE(room);
    ASSERT_EQ(room->comments().msgArray().size(), 12);
    EXPECT_EQ(room->comments().msgArray().first()->content, "大家好，直播马上开始[微笑脸]");
    EXPECT_EQ(room->comments().msgArray().last()->content, "打卡[加把劲]");
    // Compares addresses, not contents: without the filter the list on show is the full list
    // itself and no copy of it.
    EXPECT_EQ(&room->comments().shown(), &room->comments().msgArray());

    // The sharer's picture, 800 by 400, gives its row its height as soon as it has come, with no comment
    // needed to redraw the list, which stays where it was.
    const auto picture = room->comments().msgArray()[3];
    ASSERT_TRUE(picture->isPicture());
    // The row can be measured only when the picture's size is known, so the height is read after
    // the picture has come.
    ASSERT_TRUE(eventually([&] { return !picture->isWaitingForPicture(); }));
    ui::TableView *table = room->comments().table();
    EXPECT_EQ(table->rectForRow({0, 3}).height(), 169.5);
    // The offset that equals the negative top inset is the very top of the list, so the new height
    // has not moved it.
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), -table->contentInset().top());
    push({{"type", 50}, {"messages", QJsonArray{comment(3, "又一条", "899")}}});
    ASSERT_TRUE(eventually([&] { return room->comments().msgArray().size() == 13; }));
    EXPECT_EQ(table->rectForRow({0, 3}).height(), 169.5);

    room->filterHandler();
    EXPECT_TRUE(room->comments().isFilter());
    EXPECT_EQ(room->comments().shown().size(), 5);
    push({{"type", 50},
          {"messages", QJsonArray{comment(3, "被过滤的", "901"), comment(1, "主持人说", "902")}}});
    // The filtered comment leaves nothing to wait for. It stands before the host's in the same
    // frame, so once the host's is in, the other has been dealt with.
    ASSERT_TRUE(eventually([&] { return room->comments().hostMsgArray().size() == 6; }));
    room->filterHandler();
    // Twelve from the history, one pushed before the filter and the host's one during it make
    // fourteen. The comment that arrived under the filter is not brought back.
    EXPECT_EQ(room->comments().shown().size(), 14);
    EXPECT_EQ(room->comments().msgArray().last()->content, "主持人说");
    for (const auto &message : room->comments().msgArray())
        EXPECT_NE(message->content, "被过滤的");
    // Turning the filter off shows the newest row at the bottom.
    EXPECT_GT(room->comments().table()->contentOffset().y(), 0);
}

TEST_F(LiveRoom, TheRoomKeepsTheNewestCommentsAndTheRowInViewStaysPut)
{
    MovieController *room = openRoom("1");
    ASSERT_TRUE(room);
    constexpr int kept = LiveCommentList::keptComments;
    const auto picture = room->comments().msgArray()[3];
    // A picture that came later would change the height of its row and disturb the positions
    // measured below.
    ASSERT_TRUE(eventually([&] { return !picture->isWaitingForPicture(); }));
    // A busy evening fills the lists to their bound, the hosts' too.
    for (int i = int(room->comments().msgArray().size()); i < kept; ++i)
        room->comments().append(
            valueOf(comment(i % 2 + 1, QString("第%1条").arg(i), QString::number(10000 + i))));
    // The rows are shown once, after the whole loop. The loop alternates roles 1 and 2, so each
    // added comment enters the host list too, and its number equals its index in the full list.
    room->comments().showAppended();
    // Reaching the bound exactly drops nothing. It takes one comment more to trim the list.
    ASSERT_EQ(room->comments().msgArray().size(), kept);
    // Only the newest records keep the layouts that measured their rows.
    EXPECT_FALSE(room->comments().msgArray()[kept - LiveCommentList::keptLayouts - 1]->takeRowLayout());
    EXPECT_TRUE(room->comments().msgArray()[kept - LiveCommentList::keptLayouts + 1]->takeRowLayout());
    const int hosts = int(room->comments().hostMsgArray().size());
    // The reader has scrolled back to a row in the middle.
    ui::TableView *table = room->comments().table();
    // Keeps the record and not its index, because the index changes when older comments are
    // dropped from the front.
    const auto looked = room->comments().msgArray()[kept / 2];
    // Scrolls so that the middle row stands 100 below the table's top, and then notes its place on
    // screen for the comparison after the trim.
    table->setContentOffset({0, table->rectForRow({0, kept / 2}).top() - 100});
    const double onScreen = table->rectForRow({0, kept / 2}).top() - table->contentOffset().y();

    push({{"type", 50}, {"messages", QJsonArray{comment(1, "满了以后的一条", "20000")}}});
    ASSERT_TRUE(eventually([&] { return room->comments().msgArray().last()->content == "满了以后的一条"; }));
    // Passing the bound removes a whole batch, so that the next comments fit without another trim.
    // With a bound of 500 and a batch of 100, the 501st comment would leave 400.
    EXPECT_EQ(room->comments().msgArray().size(), kept - LiveCommentList::droppedAtOnce);
    // Each added comment carries its old index, so the first one left tells how many were dropped.
    // In the same example, 501 less 400 is 101, and the list would begin with number 101.
    EXPECT_EQ(room->comments().msgArray().first()->content,
              QString("第%1条").arg(kept + 1 - room->comments().msgArray().size()));
    // The host list has the same bound but is judged by its own length, so it is trimmed only if
    // this comment takes it past that bound.
    EXPECT_EQ(room->comments().hostMsgArray().size(),
              hosts + 1 > kept ? kept - LiveCommentList::droppedAtOnce : hosts + 1);
    EXPECT_EQ(table->rectForRow({0, int(room->comments().msgArray().size()) - 1}).bottom(),
              table->contentSize().height());
    // The row that the reader looked at is where it was; from there the list moves on to the newest.
    const int at = int(room->comments().msgArray().indexOf(looked));
    // The row must have survived the trim, since indexOf gives -1 for a record that is gone.
    ASSERT_GE(at, 0);
    // Measured before any time is advanced. The heights dropped above the row have to be made up
    // for in the offset at once, and the move to the newest row starts from there.
    EXPECT_NEAR(table->rectForRow({0, at}).top() - table->contentOffset().y(), onScreen, 0.01);
    advance(0.27);
    EXPECT_DOUBLE_EQ(table->contentOffset().y(), table->contentSize().height() - table->height());
}

TEST_F(LiveRoom, GarbageFramesAndADroppedConnectionLeaveTheRoomWorking)
{
    MovieController *room = openRoom("1");
    ASSERT_TRUE(room);
    const int before = int(room->comments().msgArray().size());
    sandbox::LiveChannel &channel = backend().liveChannel();
    // About 307,000 characters of three bytes each, which is some 900 KB in one frame.
    const QString huge = QString("长").repeated(300 * 1024);
    // The frames are wrong at different depths: text that is no JSON, JSON that is no object,
    // types that only look like numbers ("5O" has a letter), lists that are no lists, items that
    // are no objects, and fields of the wrong kind.
    const QString frames[] = {
        "not json",
        "{",
        "[50]",
        "null",
        QString::fromUtf8(QByteArray(64, '\xff')),
        R"({"type": "5O", "messages": [{"type": 1, "content": "不是数字的类型"}]})",
        R"({"type": "50 条", "messages": [{"type": 1, "content": "不是数字的类型"}]})",
        R"({"type": 50, "messages": "x"})",
        R"({"type": 50, "messages": [1, "x", null, []]})",
        R"({"type": 99, "messages": [{"status": "6O", "live_id": 1}, {"status": {}, "live_id": []}]})",
        R"({"type": 99, "messages": [{"status": "", "live_id": 1}, {"status": [60], "live_id": 1}]})",
        R"({"type": 99, "messages": [{"status": 30, "live_id": 1, "rtmp_live_url": "file:///etc/passwd"}]})",
        R"({"type": 50, "join_nums": {"a": 1}, "messages": [{"msg_type": 10, "digg_count": "x"}]})",
        QString(R"({"type": 50, "messages": [{"type": 3, "content": "%1"}]})").arg(huge),
    };
    // Sent without waiting after each one. The good frame that follows goes down the same channel,
    // so its effect shows that the room has got past them all.
    for (const QString &frame : frames)
        channel.broadcastText("1", frame);
    // A sound frame after them still counts.
    push({{"type", 50}, {"join_nums", 88}, {"messages", QJsonArray{comment(3, "后来的一条")}}});
    ASSERT_TRUE(eventually([&] { return room->joinNums() == "88"; }));
    EXPECT_EQ(room->joinLabel()->text(), "参与人数：\n88人");
    // The live push with a file address brought the live status, but nothing plays from it.
    EXPECT_EQ(room->statusLabel()->text(), "直播中...");
    ASSERT_TRUE(room->video()->player());
    // The player exists because the status is live, but the address of a local file was not taken
    // up, so nothing gets prepared.
    EXPECT_FALSE(room->video()->player()->isPrepared());
    EXPECT_TRUE(room->hasChannel());
    // One comment more than before, the good one. None of the bad frames, the very long one
    // included, has left a row.
    EXPECT_EQ(room->comments().msgArray().size(), before + 1);
    EXPECT_EQ(room->comments().msgArray().last()->content, "后来的一条");
    // A like event whose count is no number is dropped.
    EXPECT_TRUE(room->diggView()->dataSource().isEmpty());

    // A status push without a count leaves the count alone; two items apply in order. One without the
    // room's id keeps the id the room had.
    push({{"type", 99},
          {"messages", QJsonArray{QJsonObject{{"live_id", 1}, {"status", 30}, {"rtmp_live_url", ""}},
                                  QJsonObject{{"status", 10}}}}});
    // The first item would set the room live and the second puts it back to preparing. The final
    // text shows that both were applied, in the order in which they stand.
    ASSERT_TRUE(eventually([&] { return room->statusLabel()->text() == "准备中..."; }));
    EXPECT_EQ(room->joinNums(), "88");

    // The network drops: the room hears nothing more, and likes still go by request.
    channel.drop("1");
    // Moves the time on in small steps while waiting, until the room itself has noticed that the
    // connection is gone.
    ASSERT_TRUE(eventually([&] {
        advance(0.01);
        return !room->hasChannel();
    }));
    push({{"type", 50}, {"messages", QJsonArray{comment(3, "听不到了", "903")}}});
    room->sendText("断线后发的");
    // The comment must still reach the server, although no echo can bring it back to the list.
    ASSERT_TRUE(eventually([&] { return backend().requests("/m/live/add_comment").size() == 1; }));
    room->diggHandler();
    ASSERT_TRUE(eventually(
        [&] { return room->diggNums() == "10w+" && backend().requests("/m/live/digg").size() == 1; }));
    // The pushed item without a live_id must not have emptied the room's own id, and these two
    // requests show the id still in use.
    EXPECT_EQ(lastRequest("live/digg").field("live_id"), "1");
    EXPECT_EQ(lastRequest("live/add_comment").field("live_id"), "1");
    advance(1);
    // Both the pushed comment and the reader's own are missing from the list, since the channel is
    // the way by which comments get there.
    EXPECT_EQ(room->comments().msgArray().last()->content, "后来的一条");
}

// A service may send the numbers of its frames as decimal text, as its replies may.
TEST_F(LiveRoom, NumbersSentAsTextCountAsNumbers)
{
    MovieController *room = openRoom("1");
    ASSERT_TRUE(room);
    const auto lastComment = [room] { return room->comments().msgArray().last()->content; };
    // Each case has a frame and the sign that the room has taken it. The order matters: the tiles
    // add up from one to two, and the status of 60 comes last because it ends the broadcast.
    const struct {
        QString frame;
        std::function<bool()> shows;
    } cases[] = {
        {R"({"type": "99", "messages": [{"status": "30", "live_id": "1", "rtmp_live_url": ""}]})",
         [room] { return room->statusLabel()->text() == "直播中..." && room->video()->player(); }},
        {R"({"type": " 50 ", "messages": [{"type": "1", "msg_type": "1", "content": "文字的类型"}]})",
         [&] {
             // The role is text here as well and must still put the comment into the host list,
             // not only into the full one.
             return lastComment() == "文字的类型" &&
                    room->comments().hostMsgArray().last()->content == "文字的类型";
         }},
        {R"({"type": "50", "messages": [{"msg_type": "10", "digg_count": "5678", "avatar": ""}]})",
         [room] {
             return room->diggView()->diggStr() == "5678" && room->diggView()->dataSource().size() == 1;
         }},
        {R"({"type": 50, "messages": [{"digg_count": "5679", "avatar": ""}]})",
         [room] {
             // This frame has no msg_type. The like count alone is enough for it to be taken as a
             // like.
             return room->diggView()->diggStr() == "5679" && room->diggView()->dataSource().size() == 2;
         }},
        {R"({"type": 99, "messages": [{"status": "60", "live_id": 1}]})",
         [room] { return room->statusLabel()->text() == "直播已结束" && !room->video()->player(); }},
    };
    for (const auto &each : cases) {
        // Sent as raw text, so that the numbers keep their quotation marks and blanks.
        backend().liveChannel().broadcastText("1", each.frame);
        EXPECT_TRUE(eventually(each.shows)) << each.frame.toStdString();
    }
}

TEST_F(LiveRoom, AReplayPlaysTheRecordingWithItsSliderAndSeeks)
{
    MovieController *room = openRoom("3");
    ASSERT_TRUE(room);
    EXPECT_EQ(room->statusLabel()->text(), "回放中...");
    EXPECT_EQ(room->diggView()->diggStr(), "50w+");
    ASSERT_TRUE(room->video()->player());
    ASSERT_TRUE(room->video()->slider());
    // A recording waits for the reader to start it. The centre button is on show, and the small
    // button's selected state stands for "not playing" throughout these tests.
    EXPECT_FALSE(room->video()->centerPlayButton()->isHidden());
    EXPECT_TRUE(room->video()->playButton()->isSelected());
    EXPECT_TRUE(room->subscribeButton()->isHidden());
    ASSERT_TRUE(eventually([&] { return room->video()->player()->isPrepared(); }));
    // Times are in milliseconds, so the recording is longer than ten seconds and the seek to 8000
    // below stays within it.
    EXPECT_GT(room->video()->player()->duration(), 10000);
    EXPECT_FALSE(room->video()->slider()->isHidden());

    room->video()->playbackPlayerStatus();
    EXPECT_TRUE(room->video()->centerPlayButton()->isHidden());
    EXPECT_FALSE(room->video()->playButton()->isSelected());
    // From the first touch until the player has finished the seek, the video counts as seeking.
    // Letting go only gives the target.
    room->video()->durationSliderTouchBegan();
    EXPECT_TRUE(room->video()->isSeeking());
    room->video()->durationSliderTouchEnded(8000);
    ASSERT_TRUE(eventually([&] { return !room->video()->isSeeking(); }));
    ASSERT_TRUE(eventually([&] {
        advance(1);
        // The text has a fixed form of two digits each for hours, minutes and seconds, so
        // comparing the strings compares the times.
        return room->video()->playedLabel()->text() >= "00:00:08";
    }));
    EXPECT_GE(room->video()->slider()->value(), 8000);

    room->video()->playBtnHandler();
    EXPECT_TRUE(room->video()->playButton()->isSelected());
    EXPECT_FALSE(room->video()->centerPlayButton()->isHidden());

    // Coming back to the app resumes even a video that the reader had paused; leaving it pauses.
    shared<AppLifecycle>().didBecomeActive.notify();
    EXPECT_TRUE(room->video()->player()->isPlaying());
    EXPECT_FALSE(room->video()->playButton()->isSelected());
    shared<AppLifecycle>().enterBackground();
    EXPECT_FALSE(room->video()->player()->isPlaying());
    EXPECT_TRUE(room->video()->playButton()->isSelected());
    EXPECT_FALSE(room->video()->centerPlayButton()->isHidden());
    // Puts the application state, which is shared beyond this room, back to the foreground when
    // the test is done.
    shared<AppLifecycle>().enterForeground();
}

TEST_F(LiveRoom, AnEndWhileFullScreenGoesBackToHalfScreenFirst)
{
    MovieController *room = openRoom("3");
    ASSERT_TRUE(room);
    room->video()->fullScreenHandle();
    EXPECT_TRUE(room->video()->isFullScreen());
    EXPECT_TRUE(ui::keyWindow().isLandscape());
    // Sent to room 3 directly, because the push helper of this class speaks to room 1.
    backend().liveChannel().broadcast(
        "3", {{"type", 99}, {"messages", QJsonArray{QJsonObject{{"live_id", 3}, {"status", 60}}}}});
    ASSERT_TRUE(eventually([&] { return room->statusLabel()->text() == "直播已结束"; }));
    // Ending must undo the full screen and turn the window back before the player goes, or the end
    // picture would appear in a window still lying on its side.
    EXPECT_FALSE(room->video()->isFullScreen());
    EXPECT_FALSE(ui::keyWindow().isLandscape());
    EXPECT_FALSE(room->video()->player());
    ASSERT_TRUE(room->prepareImgView());
}

TEST_F(LiveRoom, EscLeavesFullScreenFirstAndThenTheRoomWithNothingLeftOnTheWindow)
{
    MovieController *room = openRoom("3");
    ASSERT_TRUE(room);
    // Guarded pointers become null on deletion, which is how the test sees that the room and its
    // video view are really gone.
    const QPointer<MovieController> alive = room;
    room->video()->fullScreenHandle();
    ASSERT_TRUE(ui::keyWindow().isLandscape());
    room->goBack();
    // The first step back leaves full screen and nothing else. The room is still there and can go
    // to full screen once more.
    EXPECT_FALSE(room->video()->isFullScreen());
    EXPECT_FALSE(ui::keyWindow().isLandscape());
    room->video()->fullScreenHandle();
    // In full screen the video view hangs on the window and not in the room. Popping the room
    // therefore does not remove it by way of the view tree, and the test holds it separately,
    // found two levels above the slider.
    const QPointer<ui::View> video = room->video()->slider()->superview()->superview();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->superview(), &ui::keyWindow());
    room->pop();
    ASSERT_TRUE(eventually([&] {
        advance(0.5);
        return !alive && !video;
    }));
    EXPECT_FALSE(ui::keyWindow().isLandscape());
}

TEST_F(LiveRoom, ARecordingThatCannotBeOpenedSaysSoAndPlaysAnewOnTheNextTap)
{
    // The address is copied into the transform, which runs later, when the room asks for its
    // record.
    backend().transform("live/live_info", [url = backend().url("/media/missing.mp4")](QJsonObject reply) {
        QJsonObject data = reply["data"].toObject();
        data["rec_url"] = url;
        reply["data"] = data;
        return reply;
    });
    MovieController *room = openRoom("3");
    ASSERT_TRUE(room);
    // The player is checked for null first, since it is created only after the room's record has
    // arrived.
    ASSERT_TRUE(eventually([&] {
        return room->video()->player() && room->video()->player()->errorCode() != VideoPlayer::Success;
    }));
    EXPECT_EQ(room->video()->player()->errorCode(), VideoPlayer::CannotOpen);
    ASSERT_TRUE(eventually([&] { return shownTexts().contains("无法打开"); }));
    EXPECT_TRUE(room->video()->playButton()->isSelected());
    ASSERT_TRUE(buttonWith("OK"));
    tapOn(buttonWith("OK"));

    // The next start prepares the address again.
    backend().restore("live/live_info");
    room->video()->playbackPlayerStatus();
    EXPECT_TRUE(room->video()->centerPlayButton()->isHidden());
    // Read without a wait: starting again clears the earlier error at once, before a new attempt
    // can have an outcome.
    EXPECT_EQ(room->video()->player()->errorCode(), VideoPlayer::Success);
}

TEST_F(LiveRoom, ALiveStreamThatCannotBeOpenedSaysSoAndLeavesTheCentreButtonHidden)
{
    backend().transform("live/live_info", [url = backend().url("/media/missing.m3u8")](QJsonObject reply) {
        QJsonObject data = reply["data"].toObject();
        // Room 1 would otherwise still be preparing. With both the status and the address
        // replaced, it opens as a broadcast under way.
        data["status"] = "30";
        data["rtmp_live_url"] = url;
        reply["data"] = data;
        return reply;
    });
    MovieController *room = openRoom("1");
    ASSERT_TRUE(room);
    ASSERT_TRUE(eventually([&] {
        return room->video()->player() && room->video()->player()->errorCode() != VideoPlayer::Success;
    }));
    ASSERT_TRUE(eventually([&] { return shownTexts().contains("无法打开"); }));
    EXPECT_TRUE(room->video()->playButton()->isSelected());
    // The centre button belongs to recordings. After the same error on a live stream only the
    // small button shows that nothing plays.
    EXPECT_TRUE(room->video()->centerPlayButton()->isHidden());
    ASSERT_TRUE(buttonWith("OK"));
    tapOn(buttonWith("OK"));
}

TEST_F(LiveRoom, ARecordingAtItsEndShowsItsTimesAgainAndStartsOver)
{
    MovieController *room = openRoom("3");
    ASSERT_TRUE(room);
    ASSERT_TRUE(eventually([&] { return room->video()->player()->isPrepared(); }));
    // The label reads zero until the length is known, so the total can be noted only after it has
    // changed.
    ASSERT_TRUE(eventually([&] {
        advance(1);
        return room->video()->remainingLabel()->text() != "00:00:00";
    }));
    const QString total = room->video()->remainingLabel()->text();
    room->video()->playbackPlayerStatus();
    room->video()->durationSliderTouchBegan();
    // Half a second before the end, so the recording runs out by itself soon after the seek.
    room->video()->durationSliderTouchEnded(room->video()->player()->duration() - 500);
    ASSERT_TRUE(eventually([&] {
        advance(0.1);
        // The small button returning to its selected state is the sign that the end was reached.
        return room->video()->playButton()->isSelected();
    }));
    advance(1.5); // and the progress ticks on after the end
    EXPECT_EQ(room->video()->playedLabel()->text(), "00:00:00");
    // Back at the start, the remaining time is the whole length again, the same text as before
    // playing.
    EXPECT_EQ(room->video()->remainingLabel()->text(), total);
    EXPECT_EQ(room->video()->slider()->value(), 0);
    EXPECT_FALSE(room->video()->centerPlayButton()->isHidden());

    // The same button that pauses a running video starts an ended one anew, which has to end in a
    // prepared and playing player.
    room->video()->playBtnHandler();
    EXPECT_FALSE(room->video()->playButton()->isSelected());
    ASSERT_TRUE(eventually(
        [&] { return room->video()->player()->isPlaying() && room->video()->player()->isPrepared(); }));
}

TEST_F(LiveRoom, ARoomOfAnotherKindAsksForANewerApp)
{
    // Pushed directly and not through openRoom, whose waits are for a status, a history and a
    // listener, while this room opens no channel.
    auto *room = dynamic_cast<MovieController *>(m_screen->push(route::LiveRoom{"4"}));
    ASSERT_TRUE(room);
    const QPointer<MovieController> alive = room;
    advance(1);
    ASSERT_TRUE(eventually([&] { return shownTexts().contains("请下载最新版App"); }));
    EXPECT_FALSE(room->hasChannel());
    ASSERT_TRUE(buttonWith("确定"));
    // Confirming the message closes the room. The test waits for the controller's deletion and not
    // just for the alert to go.
    tapOn(buttonWith("确定"));
    ASSERT_TRUE(eventually([&] {
        advance(0.5);
        return !alive;
    }));
}

} // namespace
