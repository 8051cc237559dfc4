/*
 * Drives the sandbox server over HTTP and compares its replies with what the backend object
 * recorded or was told to do. The fixture signs form fields with the app's own code, posts them to
 * addresses under /m/ and parses the JSON that comes back. A refused call shows in the JSON field
 * code, an unknown address or a bad range in the HTTP status. A stall, cut or chosen answer
 * changes the later replies of a path, so the steps within a test depend on their order.
 */
#include "foundation/text/Digests.h"
#include "platform/system/HttpClient.h"
#include "sandbox/core/Signature.h"
#include "services/network/Compare.h"
#include "support/SandboxTest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>

namespace {

// Kept apart from the app's Md5String, so that the expected signatures do not rest on the code
// they are compared with.
QString md5Of(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex();
}

// The signature as the app makes it: the address, the sorted fields, and the digest of user and salt.
QString appSignature(const Dict &fields, const QString &address)
{
    // A missing user signs as the text "(null)", so with a salt S the secret is the digest of
    // "(null)_S", and for user 7 that of "7_S".
    const Value user = fields.value("user_id");
    const QString secret =
        Md5String((user.isNull() ? "(null)" : user.text()) + "_" + app()->deployment().signingSalt);
    // The token is emptied before the fields are sorted, because the signature cannot cover
    // itself.
    return Md5String(SortKey(Value(fields).with("token", {}).dict(), address, secret));
}

// Gives an empty array when the file cannot be opened, so a test that needs the content must check
// the size.
QByteArray sample(const QString &name)
{
    QFile file(QCoreApplication::applicationDirPath() + "/../share/sandbox/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ServerTest : public SandboxTest
{
protected:
    // Sends the request, waits until the sandbox holds it back, then moves the clock on until it has ended.
    HttpResponse sendIntoStall(const HttpRequest &request)
    {
        // The count is compared with its value before the send because replies held earlier still
        // count: the second stall of a test starts at 1 and waits for 2.
        const int stalledBefore = backend().stalledCount();
        std::optional<HttpResponse> response;
        HttpClient::send(request, {this, [&](const HttpResponse &answer) { response = answer; }});
        EXPECT_TRUE(eventually([&] { return backend().stalledCount() > stalledBefore; }));
        EXPECT_FALSE(response.has_value()) << "answered in spite of the stall";
        EXPECT_TRUE(eventually([&] {
            advance(5);
            return response.has_value();
        }));
        return response.value_or(HttpResponse{.errorText = "no answer"});
    }

    // The fields that the app sends to /m/PATH, signed by the app's own code.
    Dict signedFields(const QString &path, Dict fields)
    {
        // These two go in before the token is computed, since the signature covers the other
        // fields too. A field inserted after it would make the server refuse the call with code
        // 401.
        fields.insert("soft", "1.0.0");
        fields.insert("os", "ios");
        fields.insert("token", appSignature(fields, backend().url("/m/" + path)));
        return fields;
    }

    // Returns the reply as a Value, empty if the body is not JSON. Even a refused call must arrive
    // as a successful HTTP reply here; the refusal is read from its code field.
    Value post(const QString &path, const Dict &fields, const HttpHeaders &headers = {})
    {
        HttpRequest request = HttpRequest::postForm(QUrl(backend().url("/m/" + path)), fields);
        request.headers = headers;
        const HttpResponse response = send(request);
        EXPECT_TRUE(response.ok()) << response.errorText.toStdString();
        return Value::fromJson(response.body).value_or(Value());
    }
};

TEST_F(ServerTest, AnswersOnlyRequestsThatCarryTheirSignature)
{
    EXPECT_EQ(post("userinfo/get", signedFields("userinfo/get", {}))["code"].text(), "403")
        << "signed, but nobody is logged in";

    const Dict good = signedFields("userinfo/get", {{"user_id", "1"}});
    const HttpHeaders asReader{{"X-TR-USER-TOKEN", sandbox::userToken("1", backend().deployment()).toUtf8()},
                               {"X-TR-uid", "1"}};
    const Value reply = post("userinfo/get", good, asReader);
    EXPECT_EQ(reply["code"].text(), "1");
    EXPECT_EQ(reply["msg"].text(), "成功");
    EXPECT_EQ(reply["user_data"]["user_id"].text(), "1");

    const struct {
        const char *what;
        Dict fields;
    } refused[] = {
        {"no token", Value(good).with("token", {}).dict()},
        {"a wrong token", Value(good).with("token", "0123456789abcdef0123456789abcdef").dict()},
        {"a field changed after signing", Value(good).with("user_id", "2").dict()},
        {"a field added after signing", Value(good).with("page", "2").dict()},
        {"signed for another path", signedFields("home", {{"user_id", "1"}})},
    };
    // Each call keeps the valid login headers, so only the signature can be the reason for the
    // refusal.
    for (const auto &[what, fields] : refused) {
        const Value answer = post("userinfo/get", fields, asReader);
        EXPECT_EQ(answer["code"].text(), "401") << what;
        EXPECT_EQ(answer["msg"].text(), "签名错误") << what;
        EXPECT_FALSE(answer.has("user_data")) << what;
    }

    const QList<sandbox::Request> arrived = backend().requests("userinfo/get");
    // One call without a login, one good call and five refused ones make seven. Refused calls are
    // recorded too, and the third, which had no token, is marked as not signed.
    ASSERT_EQ(arrived.size(), 7);
    EXPECT_TRUE(arrived[0].isSigned);
    EXPECT_TRUE(arrived[1].isSigned);
    EXPECT_FALSE(arrived[2].isSigned);
}

// The backend's own signing, checked against texts written out by hand.
TEST_F(ServerTest, SignsNamesInNumericOrderAndValuesAsText)
{
    const QJsonObject deployment = backend().deployment();
    const QString salt = deployment["signing_salt"].toString();
    const QString address = backend().url("/m/list");
    // Capital letters sort before small ones, digits inside a name compare as a number, so a9
    // comes before a10, and the token is left out. The text after the address is therefore
    // /B/2/a/1/a9/4/a10/3, followed by the digest of user and salt.
    const sandbox::Fields loggedOut{{"a", "1"}, {"B", "2"}, {"a10", "3"}, {"a9", "4"}, {"token", "x"}};
    EXPECT_EQ(sandbox::signature(address, loggedOut, deployment),
              md5Of(address + "/B/2/a/1/a9/4/a10/3" + md5Of("(null)_" + salt)));

    // An empty value keeps its place, which leaves two slashes after page10, and Chinese text
    // enters as it is, not percent-encoded.
    const sandbox::Fields loggedIn{{"user_id", "7"}, {"page2", "中文"}, {"page10", ""}};
    EXPECT_EQ(sandbox::signature(address, loggedIn, deployment),
              md5Of(address + "/page2/中文/page10//user_id/7" + md5Of("7_" + salt)));

    // The app signs in the same way.
    Dict asSent;
    for (const auto &[name, value] : loggedIn.asKeyValueRange())
        asSent.insert(name, value);
    EXPECT_EQ(appSignature(asSent, address), sandbox::signature(address, loggedIn, deployment));
}

TEST_F(ServerTest, ReadsFormsAndMultipartBodies)
{
    // The content holds characters that have a meaning in a form body, &, =, + and %, so a slip in
    // encoding or decoding would change it. The empty field must still arrive as a field.
    const Dict fields{{"content", "读书 & 喝茶 = 好+好 100%"}, {"empty", ""}, {"long", QString(20'000, 'x')}};
    send(HttpRequest::postForm(QUrl(backend().url("/m/note/add")), fields));
    const sandbox::Request form = lastRequest("note/add");
    EXPECT_EQ(form.method, "POST");
    EXPECT_EQ(form.field("content"), fields["content"].text());
    EXPECT_TRUE(form.fields.contains("empty"));
    EXPECT_EQ(form.field("long").size(), 20'000);

    // The length is given by hand: 4 escaped bytes, 22 of text and 6 for the line breaks and
    // dashes make 32. The dashes on their own line look like the start of a boundary, and must not
    // end the part.
    const QByteArray jpeg("\xff\xd8\xff\xe0 not really a picture \r\n--\r\n", 32);
    send(HttpRequest::postMultipart(QUrl(backend().url("/m/upload")), {{"title", "春 \"晓\""}},
                                    {{"images", "the0image.jpeg", "image/jpeg", jpeg},
                                     {"images", "the1image.jpeg", "image/jpeg", "second"},
                                     {"voice", "1.wav", "audio/wav", QByteArray(70'000, '\0')}}));
    const sandbox::Request upload = lastRequest("upload");
    EXPECT_EQ(upload.field("title"), "春 \"晓\"");
    // Two files share the field name images, and both must be kept in the order sent. The zero
    // bytes of the third show that a body does not end at a null.
    ASSERT_EQ(upload.files.size(), 3);
    EXPECT_EQ(upload.files[0].name, "images");
    EXPECT_EQ(upload.files[0].fileName, "the0image.jpeg");
    EXPECT_EQ(upload.files[0].contentType, "image/jpeg");
    EXPECT_EQ(upload.files[0].bytes, jpeg);
    EXPECT_EQ(upload.files[1].fileName, "the1image.jpeg");
    EXPECT_EQ(upload.files[2].contentType, "audio/wav");
    EXPECT_EQ(upload.files[2].bytes, QByteArray(70'000, '\0'));
}

TEST_F(ServerTest, AnswersRangesOfMedia)
{
    const QByteArray whole = sample("short.mp3");
    ASSERT_GT(whole.size(), 1000) << "the sample media have not been made";
    const qint64 size = whole.size();
    const QUrl address(backend().url("/media/short-lesson7.mp3"));

    HttpRequest plain = HttpRequest::get(address);
    const HttpResponse all = send(plain);
    EXPECT_EQ(all.status, 200);
    EXPECT_EQ(all.body, whole);
    EXPECT_EQ(all.headers.value("accept-ranges"), "bytes");
    EXPECT_EQ(all.contentType(), "audio/mpeg");

    // Both ends of a range count, so 0-9 is ten bytes. An open end runs to the last byte, a
    // leading minus counts from the end, and an end past the file is pulled back to size - 1.
    const struct {
        QByteArray range;
        qint64 first;
        qint64 last;
    } cases[] = {
        {"bytes=0-9", 0, 9},
        {"bytes=100-", 100, size - 1},
        {"bytes=-16", size - 16, size - 1},
        {"bytes=10-" + QByteArray::number(size + 500), 10, size - 1},
    };
    for (const auto &[range, first, last] : cases) {
        HttpRequest request = plain;
        request.headers["Range"] = range;
        const HttpResponse part = send(request);
        EXPECT_EQ(part.status, 206) << range.constData();
        EXPECT_EQ(part.headers.value("content-range"),
                  QString("bytes %1-%2/%3").arg(first).arg(last).arg(size).toUtf8());
        EXPECT_EQ(part.body, whole.mid(first, last - first + 1)) << range.constData();
        EXPECT_EQ(part.rangeStart(), first);
        EXPECT_EQ(part.totalSize(), size);
    }

    HttpRequest beyond = plain;
    // Offsets run from 0 to size - 1, so a range that starts at size has nothing to give.
    beyond.setRange(size);
    const HttpResponse unsatisfiable = send(beyond);
    EXPECT_EQ(unsatisfiable.error, HttpResponse::Error::Status);
    EXPECT_EQ(unsatisfiable.status, 416);
    EXPECT_EQ(unsatisfiable.headers.value("content-range"), "bytes */" + QByteArray::number(size));

    // With the range ignored, everything comes with status 200, and the response must report a
    // start of 0, not the 10 that was asked for.
    backend().ignoreRange("/media/*");
    HttpRequest ignored = plain;
    ignored.setRange(10, 19);
    const HttpResponse whole200 = send(ignored);
    EXPECT_EQ(whole200.status, 200);
    EXPECT_EQ(whole200.body, whole);
    EXPECT_EQ(whole200.rangeStart(), 0);

    EXPECT_EQ(send(HttpRequest::get(QUrl(backend().url("/media/missing.mp3")))).status, 404);
}

// A bulk body is made as it goes out; its bytes follow from their offsets, in a range too.
TEST_F(ServerTest, ServesABulkBodyWholeAndInRanges)
{
    constexpr qint64 size = 2 * 1024 * 1024;
    // Each byte is its offset modulo 251. As 251 shares no factor with powers of two, a block of
    // such a size that was sent twice or left out would show.
    const auto expected = [](qint64 first, qint64 count) {
        QByteArray bytes(count, Qt::Uninitialized);
        for (qint64 i = 0; i < count; ++i)
            bytes[i] = char((first + i) % 251);
        return bytes;
    };
    const HttpRequest plain = HttpRequest::get(QUrl(backend().url("/bulk/2")));
    const HttpResponse all = send(plain);
    EXPECT_EQ(all.status, 200);
    EXPECT_EQ(all.body.size(), size);
    EXPECT_EQ(all.body, expected(0, size));

    HttpRequest request = plain;
    // The range starts at offset 2,027,152, whose byte is 2,027,152 % 251 = 76, so a body that
    // began again from 0 would fail.
    request.setRange(size - 70'000);
    const HttpResponse part = send(request);
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.rangeStart(), size - 70'000);
    EXPECT_EQ(part.totalSize(), size);
    EXPECT_EQ(part.body, expected(size - 70'000, 70'000));

    for (const char *refused : {"/bulk/0", "/bulk/4097", "/bulk/much"})
        EXPECT_EQ(send(HttpRequest::get(QUrl(backend().url(refused)))).status, 404) << refused;
}

TEST_F(ServerTest, ServesPicturesOnEveryAddressButTheCallsOnlyOnTheService)
{
    for (const QString &site : {backend().url(), backend().shopUrl(), backend().foreignUrl()}) {
        const HttpResponse picture = send(HttpRequest::get(QUrl(site + "/pictures/avatar/3.png?w=64")));
        EXPECT_EQ(picture.status, 200) << site.toStdString();
        EXPECT_EQ(QImage::fromData(picture.body).width(), 64) << site.toStdString();
    }
    // The foreign site comes last in the loop, so the last picture request must have come in on
    // its address.
    EXPECT_EQ(backend().requests("/pictures/*").last().address, "127.0.0.3");

    for (const QString &site : {backend().shopUrl(), backend().foreignUrl()}) {
        // The fields are signed for the service's address, but the 404 is an HTTP status: the path
        // is absent on these sites, which differs from a refused signature with its code 401 in
        // the JSON.
        const HttpRequest call =
            HttpRequest::postForm(QUrl(site + "/m/userinfo/get"), signedFields("userinfo/get", {}));
        EXPECT_EQ(send(call).status, 404) << site.toStdString();
    }
}

TEST_F(ServerTest, AStalledReplyTimesOut)
{
    backend().stall("userinfo/get");
    const HttpRequest request =
        HttpRequest::postForm(QUrl(backend().url("/m/userinfo/get")), signedFields("userinfo/get", {}));
    EXPECT_EQ(sendIntoStall(request).error, HttpResponse::Error::TimedOut);

    // Stalled halfway through the body of a picture.
    backend().stallAfter("/pictures/*", 500);
    const HttpResponse halfway =
        sendIntoStall(HttpRequest::get(QUrl(backend().url("/pictures/scene/1.jpg"))));
    EXPECT_EQ(halfway.error, HttpResponse::Error::TimedOut);
    // Both requests have timed out at the client, but the backend counts them as held until
    // release().
    EXPECT_EQ(backend().stalledCount(), 2);

    backend().release();
    EXPECT_TRUE(eventually([&] { return backend().stalledCount() == 0; }));
    // The release also ends the stall for later calls: the same request is answered now, with 403
    // because nobody is logged in.
    const HttpResponse released = send(request);
    EXPECT_TRUE(released.ok());
    EXPECT_EQ(Value::fromJson(released.body).value_or(Value())["code"].text(), "403");
}

TEST_F(ServerTest, ACutReplyFails)
{
    // The sample is longer than 1000 bytes, so the cut falls inside the body, and the part that
    // arrived must not pass for a complete reply.
    backend().cut("/media/*", 1000);
    const HttpResponse media = send(HttpRequest::get(QUrl(backend().url("/media/short.mp3"))));
    EXPECT_EQ(media.error, HttpResponse::Error::Transport);
    EXPECT_FALSE(media.ok());

    backend().cut("userinfo/get");
    const HttpResponse call =
        send(HttpRequest::postForm(QUrl(backend().url("/m/userinfo/get")), signedFields("userinfo/get", {})));
    EXPECT_EQ(call.error, HttpResponse::Error::Transport);

    backend().restore();
    EXPECT_EQ(send(HttpRequest::get(QUrl(backend().url("/media/short.mp3")))).body, sample("short.mp3"));
}

TEST_F(ServerTest, APathAnswersWhatTheTestChose)
{
    backend().answer("home", R"({"code":"0","msg":"维护中 {host}"})");
    backend().answer("/pages/*", "<p>gone</p>", 503);
    backend().transform("userinfo/get", [](QJsonObject reply) {
        reply["extra"] = "added";
        return reply;
    });

    // A chosen answer needs no signature, and the addresses in it are the sandbox's.
    const Value home = post("home", {});
    EXPECT_EQ(home["code"].text(), "0");
    EXPECT_EQ(home["msg"].text(), "维护中 " + backend().url());

    const HttpResponse page = send(HttpRequest::get(QUrl(backend().url("/pages/about"))));
    EXPECT_EQ(page.error, HttpResponse::Error::Status);
    EXPECT_EQ(page.status, 503);
    EXPECT_EQ(page.body, "<p>gone</p>");

    const Value changed = post("userinfo/get", signedFields("userinfo/get", {}));
    EXPECT_EQ(changed["code"].text(), "403") << "the handler's own answer, changed";
    EXPECT_EQ(changed["extra"].text(), "added");

    backend().answer("home", "{}", 200);
    EXPECT_EQ(post("home", {}), Value(Dict{})) << "the later of two answers holds";
    // Two answers were set for home; restoring drops both instead of bringing the first one back,
    // and the unsigned call is then refused with 401.
    backend().restore("home");
    EXPECT_EQ(post("home", {})["code"].text(), "401") << "restored, the real handler answers";
}

TEST_F(ServerTest, KeepsTheRequestsThatArrived)
{
    HttpRequest first = HttpRequest::get(QUrl(backend().url("/pictures/icon/1.png?w=10&title=一")));
    first.headers["X-TR-uid"] = "5";
    send(first);
    post("home", {{"page", "1"}});
    post("home", {{"page", "2"}});

    const QList<sandbox::Request> all = backend().requests();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].method, "GET");
    // The query is split from the path and read as fields, and header names match in either case:
    // X-TR-uid is found as x-tr-uid.
    EXPECT_EQ(all[0].path, "/pictures/icon/1.png");
    EXPECT_EQ(all[0].field("title"), "一");
    EXPECT_EQ(all[0].header("x-tr-uid"), "5");
    EXPECT_EQ(all[0].address, "127.0.0.1");

    const QList<sandbox::Request> home = backend().requests("home");
    ASSERT_EQ(home.size(), 2);
    EXPECT_EQ(home[0].field("page"), "1");
    EXPECT_EQ(home[1].field("page"), "2");
    EXPECT_EQ(lastRequest("home").field("page"), "2");
    EXPECT_TRUE(backend().requests("/media/*").isEmpty());

    backend().forgetRequests();
    EXPECT_TRUE(backend().requests().isEmpty());
}

TEST_F(ServerTest, KeepsItsDataInTheFolderAndSeedsItOnce)
{
    const QString folder = scratchPath("data");
    {
        // The inner block closes the first server before the second one opens the same folder.
        sandbox::Server first({.dataFolder = folder});
        EXPECT_EQ(first.query("SELECT name FROM readers WHERE id = 1")[0].toObject()["name"].toString(),
                  "林小满");
        first.execute("UPDATE readers SET name = ? WHERE id = 1", {"改过的名字"});
    }
    // A second seeding would bring back the old name or add rows; the changed name and the count
    // of 12 rule out both. Numbers come from query() as text, or toString() would give an empty
    // string.
    sandbox::Server again({.dataFolder = folder});
    EXPECT_EQ(again.query("SELECT name FROM readers WHERE id = 1")[0].toObject()["name"].toString(),
              "改过的名字");
    EXPECT_EQ(again.query("SELECT count(*) AS n FROM readers")[0].toObject()["n"].toString(), "12");
}
