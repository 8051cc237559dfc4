/*
 * Sends requests through HttpClient to servers on loopback and checks how each one ends: with a
 * body, with a particular error, or not at all. The sandbox backend plays the server and can
 * redirect, stall, trickle or cut off its answers, while the self-signed case starts a TLS server
 * of its own. Callbacks store their answer in an optional local, and eventually() waits until it
 * is filled. Time-outs run on the test's clock, so a test has to call advance() for a deadline to
 * come.
 */
#include "platform/system/HttpClient.h"
#include "platform/system/Reachability.h"
#include "support/SandboxTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

// Adds a TLS server to the sandbox fixture, for the one case that the plain backend cannot play.
class HttpClientTest : public SandboxTest
{
protected:
    // A server on loopback whose certificate nobody has signed.
    bool startSelfSignedServer(QSslServer &server)
    {
        const QString key = scratchPath("key.pem");
        const QString certificate = scratchPath("certificate.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                                  "-out", certificate});
        // Key and certificate are made anew for each call, so the openssl program must be on the
        // path; if it fails or takes over a minute, the test fails with what openssl printed.
        if (!openssl.waitForFinished(60'000) || openssl.exitCode() != 0) {
            ADD_FAILURE() << "openssl: " << openssl.readAllStandardError().toStdString();
            return false;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        QFile keyFile(key);
        keyFile.open(QIODevice::ReadOnly);
        configuration.setPrivateKey(QSslKey(&keyFile, QSsl::Rsa));
        configuration.setLocalCertificateChain(QSslCertificate::fromPath(certificate));
        // This concerns the server's side only: it asks the client for no certificate. The
        // client's own check of the server stays as it is, and that check is what the test is
        // about.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server.setSslConfiguration(configuration);
        // Port 0 lets the system pick a free port, which callers read back with serverPort().
        return server.listen(QHostAddress::LocalHost, 0);
    }
};

TEST_F(HttpClientTest, RefusesAServerWithAnUntrustedCertificate)
{
    QSslServer server;
    ASSERT_TRUE(startSelfSignedServer(server));
    int handshakes = 0;
    QByteArray heard;
    // Counting handshakes tells a refused certificate from a server that was never reached, as
    // both end in a transport error.
    QObject::connect(&server, &QSslServer::startedEncryptionHandshake, &server, [&] { ++handshakes; });
    QObject::connect(&server, &QSslServer::pendingConnectionAvailable, &server, [&] {
        QSslSocket *socket = static_cast<QSslSocket *>(server.nextPendingConnection());
        // Whatever the client sends after the handshake is gathered here, so that an early request
        // line or token would show up in heard.
        QObject::connect(socket, &QSslSocket::readyRead, socket,
                         [&heard, socket] { heard += socket->readAll(); });
    });

    HttpRequest request =
        HttpRequest::get(QUrl(QString("https://127.0.0.1:%1/m/home").arg(server.serverPort())));
    request.headers["X-TR-USER-TOKEN"] = "must not leak";
    const HttpResponse response = send(request);
    EXPECT_EQ(response.error, HttpResponse::Error::Transport);
    EXPECT_TRUE(response.errorText.contains("certificate", Qt::CaseInsensitive))
        << response.errorText.toStdString();
    EXPECT_GE(handshakes, 1) << "the failure must come from the certificate, not from the connection";
    EXPECT_TRUE(heard.isEmpty()) << "nothing is sent over an untrusted connection";
}

TEST_F(HttpClientTest, RedirectsKeepTokensOnTheirOwnOrigin)
{
    const auto redirectTo = [](const QString &address) {
        return sandbox::Response{.status = 302, .headers = {{"Location", address}}};
    };
    // The first target is a path alone and has to be resolved against the request's address; the
    // second is a full address on another host.
    backend().answer("/go/same", redirectTo("/pictures/icon/1.png?w=4"));
    backend().answer("/go/foreign", redirectTo(backend().foreignUrl("/pictures/icon/2.png?w=4")));
    backend().answer("/go/loop", redirectTo("/go/loop"));

    for (const char *path : {"/go/same", "/go/foreign"}) {
        HttpRequest request = HttpRequest::get(QUrl(backend().url(path)));
        request.headers["X-TR-USER-TOKEN"] = "secret";
        const HttpResponse response = send(request);
        EXPECT_TRUE(response.ok()) << path;
        EXPECT_FALSE(QImage::fromData(response.body).isNull()) << path;
    }
    // The requests come in the order of the loop above, so the first is the one from /go/same and
    // the second the one from /go/foreign.
    const QList<sandbox::Request> arrived = backend().requests("/pictures/*");
    ASSERT_EQ(arrived.size(), 2);
    EXPECT_EQ(arrived[0].header("X-TR-USER-TOKEN"), "secret");
    EXPECT_EQ(arrived[1].address, "127.0.0.3");
    // The header is taken off but the redirect is still followed, as the picture arrived for both
    // paths.
    EXPECT_EQ(arrived[1].header("X-TR-USER-TOKEN"), "") << "a token never goes to somebody else's site";

    // An address that redirects to itself must end in an error; a client that followed it without
    // a bound would never answer.
    EXPECT_EQ(send(HttpRequest::get(QUrl(backend().url("/go/loop")))).error, HttpResponse::Error::BadAddress);
}

TEST_F(HttpClientTest, ALoopbackDeploymentIsOnWiFiUntilTheTestTakesTheNetworkAway)
{
    EXPECT_EQ(Reachability::status(), NetworkStatus::WiFi);

    QList<NetworkStatus> heard;
    Reachability::observe({this, [&](NetworkStatus status) { heard.append(status); }});
    backend().stall("/pictures/*");
    std::optional<HttpResponse> pending;
    HttpClient::send(HttpRequest::get(QUrl(backend().url("/pictures/icon/3.png"))),
                     {this, [&](const HttpResponse &answer) { pending = answer; }});
    // The request has to be at the server before the network goes, or the test would only show
    // that a new request is refused.
    ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; }));

    Reachability::simulate(NetworkStatus::None);
    ASSERT_TRUE(eventually([&] { return pending.has_value(); }));
    EXPECT_EQ(pending->error, HttpResponse::Error::NoNetwork)
        << "a running request fails when the network goes";
    // With the network still away, a request that is only now started fails with the same error as
    // the one that was running.
    EXPECT_EQ(send(HttpRequest::get(QUrl(backend().url("/pictures/icon/3.png")))).error,
              HttpResponse::Error::NoNetwork);

    // The stalled answer is let go before the network returns, so that the next request for the
    // same picture can be served.
    backend().release();
    Reachability::simulate(NetworkStatus::Cellular4G);
    EXPECT_TRUE(send(HttpRequest::get(QUrl(backend().url("/pictures/icon/3.png")))).ok());
    // The WiFi status at the start is not reported, so an observer hears changes only, in their
    // order.
    EXPECT_EQ(heard, (QList{NetworkStatus::None, NetworkStatus::Cellular4G}));
}

// A reply's time-out is a deadline for the whole of it; a stream's is for silence alone.
TEST_F(HttpClientTest, AReplyThatTricklesIsGivenUpAtItsDeadlineButAStreamGoesOn)
{
    // The body is 4096 bytes and trickles slowly enough that the deadline comes long before its
    // end.
    backend().answer("/slow/*", QByteArray(4096, 'x'));
    backend().trickle("/slow/*", 5);
    std::optional<HttpResponse> reply;
    HttpClient::send(HttpRequest::get(QUrl(backend().url("/slow/reply"))),
                     {this, [&](const HttpResponse &answer) { reply = answer; }});
    std::optional<HttpResponse> streamEnd;
    qint64 streamed = 0;
    const HttpTransfer stream =
        HttpClient::stream(HttpRequest::get(QUrl(backend().url("/slow/stream"))),
                           {.onData = {this, [&](const QByteArray &bytes) { streamed += bytes.size(); }},
                            .onFinished = {this, [&](const HttpResponse &answer) { streamEnd = answer; }}});

    // A second of the test's clock passes between any two bytes.
    int seconds = 0;
    // Each round waits for at least two more bytes and then moves the clock by one second, so the
    // connection is never silent for long. The count goes up after the advance: a reply given up
    // at the fifteenth second leaves seconds at 15, and the bound of 20 only stops a client that
    // never gives up.
    for (; seconds < 20 && !reply; ++seconds) {
        const qint64 before = backend().trickledCount("/slow/*");
        ASSERT_TRUE(eventually([&] { return backend().trickledCount("/slow/*") > before + 1; }));
        advance(1);
    }
    ASSERT_TRUE(reply.has_value()) << "still waiting after " << seconds << " s";
    EXPECT_EQ(reply->error, HttpResponse::Error::TimedOut);
    EXPECT_EQ(seconds, 15);
    EXPECT_LT(backend().trickledCount("/slow/reply"), 4096);

    // Five more seconds bring the stream to 20, well past the point where the reply ended, with
    // bytes coming in every second.
    const qint64 before = streamed;
    for (int more = 0; more < 5; ++more) {
        const qint64 sent = backend().trickledCount("/slow/stream");
        ASSERT_TRUE(eventually([&] { return backend().trickledCount("/slow/stream") > sent + 1; }));
        advance(1);
    }
    // Bytes the server has sent may still be on their way to the callback, so this waits instead
    // of comparing at once.
    EXPECT_TRUE(eventually([&] { return streamed > before; }));
    EXPECT_FALSE(streamEnd.has_value()) << "a stream that keeps sending is not given up";
    EXPECT_TRUE(stream.isActive());
}

// A reply larger than any real one fails at once instead of being held; a stream takes any size.
TEST_F(HttpClientTest, AReplyTooLargeToHoldFails)
{
    // The server sends 1 MiB more than may be held and then stops, so the request can only end if
    // the client gives up without waiting for the rest.
    backend().stallAfter("/bulk/*", largestHeldBody + 1024 * 1024);
    std::optional<HttpResponse> reply;
    HttpClient::send(HttpRequest::get(QUrl(backend().url("/bulk/40"))),
                     {this, [&](const HttpResponse &answer) { reply = answer; }});
    ASSERT_TRUE(eventually([&] { return reply.has_value(); }));
    EXPECT_EQ(reply->error, HttpResponse::Error::TooLarge);
    EXPECT_TRUE(reply->body.isEmpty());
    backend().restore();

    // After the failure an ordinary body still arrives whole; the path's number gives its size in
    // MiB.
    const HttpResponse small = send(HttpRequest::get(QUrl(backend().url("/bulk/1"))));
    EXPECT_TRUE(small.ok());
    EXPECT_EQ(small.body.size(), 1024 * 1024);
}

// Held, a request waits: nothing reaches the server, yet it counts as pending. One cancelled meanwhile
// never goes out.
TEST_F(HttpClientTest, HeldRequestsGoOutWhenTheClientOpens)
{
    HttpClient &client = shared<HttpClient>();
    client.hold();
    std::optional<HttpResponse> reply;
    HttpClient::send(HttpRequest::get(QUrl(backend().url("/pictures/icon/1.png?w=4"))),
                     {this, [&](const HttpResponse &answer) { reply = answer; }});
    bool cancelledHeard = false;
    HttpTransfer cancelled =
        HttpClient::stream(HttpRequest::get(QUrl(backend().url("/bulk/1"))),
                           {.onFinished = {this, [&](const HttpResponse &) { cancelledHeard = true; }}});
    // Twenty turns of the event loop give a request that was wrongly let through the chance to
    // reach the server before the check.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(backend().requests("/pictures/*").isEmpty());
    EXPECT_FALSE(client.isIdle());
    // The cancel has to come before open(), since the test is about a request that has not yet
    // gone out.
    cancelled.cancel();

    client.open();
    ASSERT_TRUE(eventually([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->ok());
    // This request starts after the client has opened and completes, so a cancelled one that still
    // went out would most likely have arrived by now.
    EXPECT_TRUE(send(HttpRequest::get(QUrl(backend().url("/pictures/icon/2.png?w=4")))).ok());
    EXPECT_TRUE(backend().requests("/bulk/*").isEmpty());
    EXPECT_FALSE(cancelledHeard);
}
