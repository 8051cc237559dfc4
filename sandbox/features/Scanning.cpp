/*
 * Answers two unrelated services. An uploaded picture is decoded, shrunk and judged by its
 * colours, and the verdict picks one of three replies. A book lookup takes the ISBN from the
 * request path and returns the stored JSON record unchanged, provided the request came to the book
 * service's host. The records are installed once with the feature, and neither service writes to
 * them.
 */
#include "sandbox/features/Scanning.h"

#include "sandbox/core/Feature.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace sandbox {
namespace {

// What the recognition makes of a picture: a ring is mostly green, the ring of a reading stage that is
// not out yet mostly orange, and anything else is not recognised.
enum class Ring { None, Known, Coming };

Ring ringIn(const QImage &picture)
{
    // QImage::fromData gives a null image for bytes it cannot decode, so a broken upload ends as
    // "not recognised".
    if (picture.isNull())
        return Ring::None;
    // Ignoring the aspect ratio makes it 576 pixels for every picture, and smooth scaling averages
    // out fine detail.
    const QImage small = picture.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    int green = 0;
    int orange = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const QColor colour = small.pixelColor(x, y);
            // A pixel counts for one colour at most. (60, 160, 80) is green, as 160 exceeds both
            // 100 and 120; (230, 130, 40) fails that test and is orange.
            if (colour.green() > colour.red() + 40 && colour.green() > colour.blue() + 40)
                ++green;
            else if (colour.red() > 180 && colour.green() > 80 && colour.green() < 180 && colour.blue() < 90)
                ++orange;
        }
    }
    // Half is 288, and a colour needs at least 289 pixels, so both cannot win.
    const int half = small.width() * small.height() / 2;
    if (green > half)
        return Ring::Known;
    if (orange > half)
        return Ring::Coming;
    return Ring::None;
}

QJsonObject scanImage(Call &call)
{
    if (call.request.files.isEmpty())
        throw Refusal{"没有收到图片", "0"};
    // Further files in the same request are ignored.
    const Upload &file = call.request.files.first();
    switch (ringIn(QImage::fromData(file.bytes))) {
    case Ring::Known:
        return {{"msg", "识别成功"}, {"href", "{host}/pages/ring?id=1"}};
    case Ring::Coming:
        // The line break is escaped, as the service writes it.
        return {{"code", "1000"}, {"msg", "阅历年轮识别\\n即将开放"}};
    case Ring::None:
        break;
    }
    return {{"code", "0"}, {"msg", "没有识别到阅历信息"}};
}

// `record` is sent as it stands, so it must be valid JSON. Lookups go by isbn13; the isbn10 inside
// the record is not searched.
const char *const booksSql = R"(
CREATE TABLE outside_books (isbn13 TEXT PRIMARY KEY, record TEXT);
INSERT INTO outside_books VALUES
('9787020002207', '{"id":"1007305","isbn10":"7020002200","isbn13":"9787020002207","title":"红楼梦",
  "author":["曹雪芹","高鹗"],"publisher":"人民文学出版社","pubdate":"1996-12","pages":"1606","price":"59.70元",
  "image":"{foreign}/pictures/cover/7.jpg","rating":{"average":"9.6","numRaters":312000},
  "summary":"一部以贾、史、王、薛四大家族为背景的长篇小说。"}'),
('9787544253994', '{"id":"6082808","isbn10":"7544253992","isbn13":"9787544253994","title":"百年孤独",
  "author":["加西亚·马尔克斯"],"translator":["范晔"],"publisher":"南海出版公司","pubdate":"2011-6",
  "pages":"360","price":"39.50元","image":"{foreign}/pictures/cover/3.jpg",
  "rating":{"average":"9.3","numRaters":420000},"summary":"布恩迪亚家族七代人的传奇故事。"}'),
('9787532750917', '{"id":"1046265","isbn10":"7532750915","isbn13":"9787532750917","title":"挪威的森林",
  "author":["村上春树"],"translator":["林少华"],"publisher":"上海译文出版社","pubdate":"2010-1",
  "pages":"380","price":"23.00元","image":"{foreign}/pictures/cover/5.jpg",
  "rating":{"average":"8.1","numRaters":260000},"summary":"一个关于青春、失去与成长的故事。"}');
)";

// Somebody else's service answers on its own host only, without the envelope of ours.
Response isbnLookup(Call &call)
{
    const QString ownHost = QUrl(call.deployment["book_service_host"].toString()).host();
    if (call.request.address != ownHost)
        return Response::notFound();
    const QString record =
        call.text("SELECT record FROM outside_books WHERE isbn13 = ?", {call.request.tail()});
    if (record.isEmpty()) {
        // The status is set on top of the JSON body, so a client sees both the 404 and the
        // service's own code.
        Response missing = Response::json({{"msg", "book_not_found"}, {"code", 6000}});
        missing.status = 404;
        return missing;
    }
    return {.body = record.toUtf8()};
}

} // namespace

void addScanning(Feature &feature)
{
    feature.install(booksSql);
    feature.api("scan/image", scanImage);
    feature.page("/v2/book/isbn/*", isbnLookup);
}

} // namespace sandbox
