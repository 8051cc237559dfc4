#include "platform/system/HttpClient.h"
#include "platform/system/ImageLoader.h"
#include "platform/system/UrlOpener.h"
#include "services/network/NetWorkTools.h"
#include "support/SandboxTest.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTest>

#include <zlib.h>

namespace {

// What a server can send that no real one would, played against the app's one reader of replies and its
// one decoder of pictures. Each must fail, or read as empty, and leave the memory as it was.

constexpr qint64 megabyte = 1024 * 1024;
// AddressSanitizer keeps freed memory in quarantine (256 MB by default) before it reuses it, so under it a
// peak also holds what has been freed: still far below the gigabytes an unbounded reply reaches.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 freedButHeld = 256 * megabyte;
#else
constexpr qint64 freedButHeld = 0;
#endif

qint64 statusKb(const char *field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    return -1;
}

// How far the process's resident memory rose above where it stood at the start of `work`, by the kernel's
// high-water mark. The mark is set back to what is resident first, so that an earlier peak hides nothing.
qint64 peakRise(const std::function<void()> &work)
{
    QFile reset("/proc/self/clear_refs");
    const bool wasReset = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
    reset.close();
    const qint64 before = statusKb(wasReset ? "VmRSS:" : "VmHWM:");
    work();
    const qint64 peak = statusKb("VmHWM:");
    EXPECT_GT(before, 0) << "the kernel does not tell this process's memory";
    return (peak - before) * 1024;
}

sandbox::Response generated(qint64 size, bool endless, const QByteArray &contentType = "application/json")
{
    // JSON's opening, and then spaces for ever: nothing that could end as a usable reply.
    const auto fill = [](qint64 offset, char *into, qint64 length) {
        std::memset(into, ' ', size_t(length));
        if (offset == 0 && length > 0)
            into[0] = '{';
    };
    return {.contentType = contentType,
            .generated = std::make_shared<const sandbox::Response::Generated>(
                sandbox::Response::Generated{.size = size, .fill = fill}),
            .endless = endless};
}

QByteArray nested(const QByteArray &opening, int levels)
{
    return opening.repeated(levels);
}

struct Outcome {
    bool succeeded = false;
    RequestFailure failure;
    Value reply;
};

// ---- Pictures -------------------------------------------------------------------------------------------

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    chunk += type + data;
    const QByteArray checked = type + data;
    QDataStream(&chunk, QIODevice::Append)
        << quint32(crc32(0, reinterpret_cast<const Bytef *>(checked.constData()), uInt(checked.size())));
    return chunk;
}

// A PNG of that size and bit depth whose rows are all zero, compressed as it is made. With `rows` short of
// the height, the file claims more than it holds.
QByteArray zeroPng(quint32 width, quint32 height, int bitDepth, int colourType, quint32 rows)
{
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly)
        << width << height << quint8(bitDepth) << quint8(colourType) << quint8(0) << quint8(0) << quint8(0);
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    const QByteArray row(1 + qsizetype((quint64(width) * quint64(channels * bitDepth) + 7) / 8), '\0');

    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    QByteArray compressed;
    QByteArray out(256 * 1024, Qt::Uninitialized);
    for (quint32 done = 0; done <= rows; ++done) {
        const bool last = done == rows;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        stream.avail_in = last ? 0 : uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", compressed) +
           pngChunk("IEND", {});
}

// A real JPEG whose frame header is made to claim that size.
QByteArray jpegClaiming(quint16 width, quint16 height)
{
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "JPEG");
    QByteArray bytes = buffer.data();
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    if (frame < 0)
        return {};
    // Marker, length and precision, then height and width, each in two bytes, high first.
    const qsizetype at = frame + 5;
    bytes[at] = char(height >> 8), bytes[at + 1] = char(height & 0xFF);
    bytes[at + 2] = char(width >> 8), bytes[at + 3] = char(width & 0xFF);
    return bytes;
}

class BadInputTest : public SandboxTest
{
protected:
    Outcome ask(const QString &path)
    {
        Outcome outcome;
        bool done = false;
        NetWorkTools::postRequest(
            path, {},
            {this,
             [&](const Value &reply) {
                 outcome = {true, {}, reply}, done = true;
             }},
            {this, [&](const RequestFailure &failure) { outcome.failure = failure, done = true; }});
        // A reply that keeps coming but never grows in the app ends at the deadline of a whole reply.
        if (!QTest::qWaitFor([&] { return done; }, 10'000))
            advance(HttpRequest().timeout + 1);
        EXPECT_TRUE(eventually([&] { return done; })) << path.toStdString();
        return outcome;
    }

    QImage picture(const QString &address, QSize size)
    {
        std::optional<QImage> loaded;
        ImageLoader::load(address, size, {this, [&](const QImage &image) { loaded = image; }});
        EXPECT_TRUE(eventually([&] { return loaded.has_value(); })) << address.toStdString();
        return loaded.value_or(QImage());
    }

    // The app still answers a good reply on the same path, as it would before.
    void expectStillWorking(const QString &path)
    {
        backend().answer(path, R"({"code":"1","data":{"title":"好"}})");
        const Outcome after = ask(path);
        EXPECT_TRUE(after.succeeded) << after.failure.error.toStdString();
        EXPECT_EQ(after.reply["data"]["title"].text(), "好");
    }
};

TEST_F(BadInputTest, AHugeOrEndlessReplyFailsWithoutBeingHeld)
{
    struct Case {
        const char *what;
        sandbox::Response response;
        QString error = "The reply is too large";
    };
    // The sandbox compresses JSON sent in chunks, and the network library keeps back what it unpacks
    // beyond a safe ratio: nothing more reaches the app, and the reply's deadline ends it.
    const QList<Case> cases = {
        {"200 MB, with its length told", generated(200 * megabyte, false)},
        {"chunks without end, of no text type", generated(0, true, "application/octet-stream")},
        {"chunks without end, as JSON, compressed", generated(0, true), "The request timed out"},
    };
    for (const Case &bad : cases) {
        SCOPED_TRACE(bad.what);
        backend().answer("huge", bad.response);
        Outcome outcome;
        const qint64 rise = peakRise([&] { outcome = ask("huge"); });
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.failure.error, bad.error);
        // What is held whole, and a little more.
        EXPECT_LT(rise, largestHeldBody + 32 * megabyte + freedButHeld)
            << "rose by " << rise / megabyte << " MB";
        std::cout << bad.what << ": the peak rose by " << rise / megabyte << " MB\n";
    }
    expectStillWorking("huge");
}

TEST_F(BadInputTest, AMalformedReplyFailsAndAWronglyShapedOneIsRefused)
{
    struct Case {
        const char *what;
        QByteArray body;
        QString error; // Empty where the reply is read and its envelope refused.
        QByteArray contentType = "application/json";
    };
    const QList<Case> cases = {
        {"100 000 levels of lists", nested("[", 100'000) + nested("]", 100'000), "The reply is not JSON"},
        {"100 000 levels of objects", nested(R"({"a":)", 100'000) + "1" + nested("}", 100'000),
         "The reply is not JSON"},
        {"100 000 levels, never closed", nested(R"({"data":[)", 100'000), "The reply is not JSON"},
        {"a web page as JSON", "<html><body>维护中</body></html>", "The reply is not JSON"},
        {"bytes that are not UTF-8", "{\"code\":\"1\",\"data\":{\"title\":\"\xFF\xFE\xC3(\"}}",
         "The reply is not JSON"},
        {"UTF-16 where UTF-8 belongs", QByteArray(reinterpret_cast<const char *>(u"{\"c\":\"1\"}"), 18),
         "The reply is not JSON"},
        {"a picture's type", R"({"code":"1"})", "The reply has the content type image/png", "image/png"},
        {"a page with its type", "<p>维护中</p>", "The reply is not JSON", "text/html"},
        {"a list where the envelope belongs", R"([{"code":"1"}])"},
        {"a text where the envelope belongs", R"("1")"},
        {"a number where the envelope belongs", "1"},
        {"null where the envelope belongs", "null"},
        {"an envelope whose code is a list", R"({"code":["1"],"data":{}})"},
    };
    for (const Case &bad : cases) {
        SCOPED_TRACE(bad.what);
        backend().answer("malformed", {.body = bad.body, .contentType = bad.contentType});
        Outcome outcome;
        const qint64 rise = peakRise([&] { outcome = ask("malformed"); });
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.failure.error, bad.error);
        EXPECT_LT(rise, 16 * megabyte) << "rose by " << rise / megabyte << " MB";
    }
    expectStillWorking("malformed");
}

// A reply can be deep without being malicious; within the reader's limit it reads as any other.
TEST_F(BadInputTest, AReplyNestedAsDeepAsTheReaderAllowsIsRead)
{
    constexpr int levels = 500;
    backend().answer("deep",
                     R"({"code":"1","data":)" + nested("[", levels) + "7" + nested("]", levels) + "}");
    const Outcome outcome = ask("deep");
    ASSERT_TRUE(outcome.succeeded) << outcome.failure.error.toStdString();
    Value innermost = outcome.reply["data"];
    for (int level = 0; level < levels; ++level)
        innermost = innermost[0];
    EXPECT_EQ(innermost.integer(), 7);
}

TEST_F(BadInputTest, APictureBombGivesNoPictureAndLeavesTheMemoryAsItWas)
{
    struct Case {
        const char *what;
        QByteArray bytes;
    };
    const QList<Case> cases = {
        {"a PNG that claims 60000 × 60000", zeroPng(60'000, 60'000, 8, 6, 4)},
        {"a JPEG that claims 60000 × 60000", jpegClaiming(60'000, 60'000)},
        {"a black-and-white PNG of 40000 × 40000", zeroPng(40'000, 40'000, 1, 0, 40'000)},
        {"a grey PNG of 16000 × 16000", zeroPng(16'000, 16'000, 8, 0, 16'000)},
        // Small enough in the decoder's own format to pass its limit, but not once made ready to draw.
        {"a black-and-white PNG of 20000 × 20000", zeroPng(20'000, 20'000, 1, 0, 20'000)},
        {"a grey PNG of 10000 × 10000", zeroPng(10'000, 10'000, 8, 0, 10'000)},
    };
    for (const Case &bomb : cases) {
        SCOPED_TRACE(bomb.what);
        ASSERT_FALSE(bomb.bytes.isEmpty());
        ASSERT_LT(bomb.bytes.size(), 4 * megabyte) << "small as sent";
        backend().answer("/pictures/bomb.png", {.body = bomb.bytes, .contentType = "image/png"});
        for (const QSize shown : {QSize(100, 100), QSize()}) {
            const QString address = backend().url("/pictures/bomb.png?size=%1").arg(shown.width());
            QImage loaded;
            const qint64 rise = peakRise([&] { loaded = picture(address, shown); });
            EXPECT_TRUE(loaded.isNull()) << loaded.width() << " × " << loaded.height();
            EXPECT_LT(rise, 64 * megabyte) << "rose by " << rise / megabyte << " MB";
            std::cout << bomb.what << " (" << bomb.bytes.size() / 1024 << " KB), shown at " << shown.width()
                      << ": the peak rose by " << rise / megabyte << " MB\n";
        }
    }
    EXPECT_EQ(picture(backend().url("/pictures/scene/1.jpg"), {90, 90}).size(), QSize(120, 90))
        << "a real picture still loads";
    backend().answer("/pictures/bomb.png",
                     {.body = zeroPng(400, 300, 1, 0, 300), .contentType = "image/png"});
    EXPECT_EQ(picture(backend().url("/pictures/bomb.png?small"), {}).size(), QSize(400, 300))
        << "one small is read";
}

// An address from a server that is not http(s) is never fetched, opened or decoded.
TEST_F(BadInputTest, AnAddressThatIsNotHttpIsNeitherFetchedNorOpened)
{
    QFile local(scratchPath("local.png"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    QImage(4, 4, QImage::Format_RGB32).save(&local, "PNG");
    local.close();
    QBuffer inlinePicture;
    inlinePicture.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_RGB32).save(&inlinePicture, "PNG");

    const QStringList addresses = {
        QUrl::fromLocalFile(local.fileName()).toString(),
        local.fileName(),
        "javascript:alert(document.cookie)",
        "data:image/png;base64," + inlinePicture.data().toBase64(),
        "tavro://home?open=1",
        "ftp://127.0.0.1/pictures/scene/1.jpg",
        "http:///pictures/scene/1.jpg",
        "",
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.left(60).toStdString());
        const HttpResponse fetched = send(HttpRequest::get(QUrl(address)));
        EXPECT_EQ(fetched.error, HttpResponse::Error::BadAddress);
        EXPECT_TRUE(picture(address, {4, 4}).isNull());
        EXPECT_FALSE(UrlOpener::open(QUrl(address)));
    }
    EXPECT_TRUE(UrlOpener::recorded().isEmpty());
}

} // namespace
