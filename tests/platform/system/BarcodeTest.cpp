/*
 * Makes QR codes from text and reads them back, both as made and redrawn onto a page like a
 * photograph, then checks that unusable input gives a null image or no result.
 */
#include "platform/system/Barcode.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The code as a camera might see it: smaller, on a larger grey page, in colour.
QImage photographed(const QImage &code)
{
    QImage page(640, 480, QImage::Format_RGB32);
    page.fill(QColor(0xdd, 0xdd, 0xd0));
    QPainter painter(&page);
    // Shrinks the 300 pixel code to 260, so its modules no longer fall on whole pixels and the
    // reader has to cope with blurred or uneven edges.
    painter.drawImage(QRect(180, 100, 260, 260), code);
    return page;
}

} // namespace

TEST(BarcodeTest, AMadeCodeReadsBackAsTheSameText)
{
    const QString texts[] = {
        "http://127.0.0.1:8470/m/book/detail?id=12&from=qr",
        "共读：道德经 第八章 上善若水",
        "混合 text、标点「」和 emoji 📚",
        "1234567890123",
        QString(300, QChar(0x4e66)),
    };
    for (const QString &text : texts) {
        const QImage code = barcode::makeQr(text, 300);
        ASSERT_EQ(code.size(), QSize(300, 300)) << text.toStdString();
        EXPECT_EQ(code.format(), QImage::Format_Grayscale8);
        for (const QImage &seen : {code, photographed(code)}) {
            const auto read = barcode::read(seen);
            ASSERT_TRUE(read) << text.toStdString();
            EXPECT_EQ(read->text, text);
            EXPECT_EQ(read->format, barcode::Format::Qr);
        }
    }
}

TEST(BarcodeTest, NoCodeForNothingOrTooMuch)
{
    EXPECT_TRUE(barcode::makeQr("", 200).isNull());
    // Each of these characters takes three bytes in UTF-8, 12000 in all, while the largest QR code
    // holds 2953 bytes.
    EXPECT_TRUE(barcode::makeQr(QString(4000, QChar(0x4e66)), 200).isNull());

    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_FALSE(barcode::read(blank));
    EXPECT_FALSE(barcode::read(QImage()));
}
