/*
 * Drives WebSocket against loopback addresses and the sandbox's live channel, and checks what it
 * reports of its life. Each test binds the socket's four callbacks to a Heard record, opens the
 * socket, then waits with eventually() until the record or the channel's listener count changes.
 * Opening is not joining: a client must first send an init frame that names its room, and only
 * then does it count as a listener. The tests therefore wait for the join before they broadcast,
 * drop the room or take a count.
 */
#include "platform/system/WebSocket.h"

#include "sandbox/core/Channel.h"
#include "support/SandboxTest.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>

namespace {

class WebSocketTest : public SandboxTest
{
protected:
    // What one socket has told so far. The callbacks write into it by reference, and the texts
    // stay in order of arrival, so a test can index them.
    struct Heard {
        bool opened = false;
        QStringList texts;
        QString failure;
        // Kept apart from the reason, so that a failure told with an empty text still counts.
        bool failed = false;
        bool closed = false;
    };

    // All four callbacks hang on the given owner, so that a test can silence the whole set by
    // destroying that one object.
    WebSocket::Callbacks callbacks(const Owner *owner, Heard &heard)
    {
        return {.opened = {owner, [&heard] { heard.opened = true; }},
                .text = {owner, [&heard](const QString &text) { heard.texts << text; }},
                .failed = {owner,
                           [&heard](const QString &why) {
                               heard.failed = true;
                               heard.failure = why;
                           }},
                .closed = {owner, [&heard] { heard.closed = true; }}};
    }

    // The room is a number in the frame though it is text in the channel's address: room 7 is
    // address("7") and "live_id": 7.
    static QString init(int room)
    {
        return QString::fromUtf8(
            QJsonDocument(QJsonObject{{"type", "init"}, {"live_id", room}}).toJson(QJsonDocument::Indented));
    }
};

TEST_F(WebSocketTest, OpensOnlyWebSocketAddressesAndToldOfAFailureLater)
{
    // Two schemes that are not WebSocket ones, a ws address with no host, and an empty address.
    for (const char *address : {"http://127.0.0.1:1/live/1", "file:///tmp/x", "ws:///live/1", ""}) {
        WebSocket socket;
        Heard heard;
        socket.open(QUrl(address), callbacks(this, heard));
        EXPECT_FALSE(heard.failed) << address; // Not before the caller has returned.
        ASSERT_TRUE(eventually([&] { return heard.failed; })) << address;
        EXPECT_FALSE(heard.opened);
        EXPECT_FALSE(socket.send("x"));
    }

    // Nobody listens on a port that was just given back.
    QTcpServer probe;
    // With no port given, the system picks a free one, so the test does not depend on a fixed
    // number.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    WebSocket socket;
    Heard heard;
    socket.open(QUrl(QString("ws://127.0.0.1:%1/live/1").arg(port)), callbacks(this, heard));
    // Either ending will do here; what matters is that the socket never claims to have opened.
    ASSERT_TRUE(eventually([&] { return heard.failed || heard.closed; }));
    EXPECT_FALSE(heard.opened);
}

TEST_F(WebSocketTest, CarriesTextFramesDropsOversizedOnesAndTellsOfTheEnd)
{
    sandbox::LiveChannel &channel = backend().liveChannel();
    WebSocket socket;
    Heard heard;
    socket.open(QUrl(channel.address("7")), callbacks(this, heard));
    ASSERT_TRUE(eventually([&] { return heard.opened; }));
    EXPECT_TRUE(socket.isOpen());
    ASSERT_TRUE(socket.send(init(7)));
    // The channel tells the room of each join.
    ASSERT_TRUE(eventually([&] { return heard.texts.size() == 1; }));
    EXPECT_TRUE(heard.texts[0].contains("join_nums"));

    // Over the limit in characters, and in bytes too, three a character, yet below the size that ends
    // the connection. The channel sends it in two frames, split between two characters.
    for (const QString &oversized : {QString("x").repeated(WebSocket::maxFrameBytes + 1),
                                     "xx" + QString("长").repeated(WebSocket::maxFrameBytes + 1)}) {
        // The second text follows on the same connection. When "after" arrives as the second
        // entry, right behind the join notice, the oversized one was dropped and is not merely
        // late.
        channel.broadcastText("7", oversized);
        channel.broadcastText("7", "after");
        ASSERT_TRUE(eventually([&] { return heard.texts.size() == 2; }));
        EXPECT_EQ(heard.texts[1], "after");
        EXPECT_TRUE(socket.isOpen());
        // Back to the join notice alone, so that the next round again waits for a size of 2.
        heard.texts.removeLast();
    }

    channel.drop("7");
    ASSERT_TRUE(eventually([&] { return heard.failed || heard.closed; }));
    EXPECT_FALSE(socket.isOpen());
    EXPECT_FALSE(socket.send("x"));
}

TEST_F(WebSocketTest, TellsNobodyOnceItsOwnerHasGone)
{
    sandbox::LiveChannel &channel = backend().liveChannel();
    WebSocket socket;
    Heard heard;
    auto owner = std::make_unique<Owner>();
    socket.open(QUrl(channel.address("8")), callbacks(owner.get(), heard));
    ASSERT_TRUE(eventually([&] { return heard.opened; }));
    socket.send(init(8));
    ASSERT_TRUE(eventually([&] { return channel.listeners("8") == 1; }));
    // Only the owner goes; the socket lives on and must still notice the end of the connection by
    // itself.
    owner.reset();
    channel.broadcastText("8", "unheard");
    channel.drop("8");
    ASSERT_TRUE(eventually([&] { return !socket.isOpen(); }));
    // The join notice may have been heard before the owner went.
    EXPECT_TRUE(heard.texts.size() <= 1);
    EXPECT_FALSE(heard.closed || heard.failed);
}

// The channel believes only the first frame, and only for the room of its own address.
TEST_F(WebSocketTest, TheSandboxChannelJoinsAClientToItsOwnRoomOnly)
{
    sandbox::LiveChannel &channel = backend().liveChannel();
    WebSocket wrongRoom;
    Heard wrongHeard;
    wrongRoom.open(QUrl(channel.address("1")), callbacks(this, wrongHeard));
    ASSERT_TRUE(eventually([&] { return wrongHeard.opened; }));
    // The address says room 1 and the frame room 2, so the channel ends the connection.
    wrongRoom.send(init(2));
    ASSERT_TRUE(eventually([&] { return wrongHeard.closed || wrongHeard.failed; }));

    WebSocket listener;
    WebSocket talker;
    Heard heard;
    Heard talkerHeard;
    listener.open(QUrl(channel.address("3")), callbacks(this, heard));
    talker.open(QUrl(channel.address("3")), callbacks(this, talkerHeard));
    ASSERT_TRUE(eventually([&] { return heard.opened && talkerHeard.opened; }));
    listener.send(init(3));
    talker.send(init(3));
    ASSERT_TRUE(eventually([&] { return channel.listeners("3") == 2; }));
    // Join notices have already come in, so the wait below must count from here and not from zero.
    const int before = int(heard.texts.size());
    talker.send(R"({"type": 50, "messages": [{"type": 1, "content": "冒充主持人"}]})");
    channel.broadcastText("3", "from the server");
    ASSERT_TRUE(
        eventually([&] { return heard.texts.size() > before && heard.texts.last() == "from the server"; }));
    for (const QString &text : heard.texts)
        EXPECT_FALSE(text.contains("冒充主持人"));
}

} // namespace
