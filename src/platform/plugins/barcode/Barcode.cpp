// QR codes and barcodes through the barcode library, which only this plugin links.
#include "platform/system/Barcode.h"

#define ZX_USE_UTF8
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

namespace {

using barcode::Code;
using barcode::Format;
using ZXing::BarcodeFormat;

// The writer takes levels from 0 to 8 for each format and maps them to those a QR code has.
constexpr int mediumErrorCorrection = 4;

// One pixel for each module, black where it is set; makeQr() enlarges the result.
QImage imageOf(const ZXing::BitMatrix &modules)
{
    QImage image(modules.width(), modules.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < modules.height(); ++y)
        for (int x = 0; x < modules.width(); ++x)
            image.scanLine(y)[x] = modules.get(x, y) ? 0 : 255;
    return image;
}

Format formatOf(BarcodeFormat format)
{
    switch (format) {
    case BarcodeFormat::EAN13:
        return Format::Ean13;
    case BarcodeFormat::EAN8:
        return Format::Ean8;
    case BarcodeFormat::Code128:
        return Format::Code128;
    // read() looks for just the four formats, so what is left here is a QR code.
    default:
        return Format::Qr;
    }
}

class Library : public QObject, public BarcodeLibrary
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAVRO_BARCODE_IID)
    Q_INTERFACES(BarcodeLibrary)

public:
    QImage makeQr(const QString &text, int side) override;
    std::optional<Code> read(const QImage &picture) override;
};

QImage Library::makeQr(const QString &text, int side)
{
    ZXing::MultiFormatWriter writer(BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::UTF8).setEccLevel(mediumErrorCorrection).setMargin(1);
    try {
        // The sizes 0, 0 give the smallest matrix. A code of 21 modules is 23 pixels wide with its
        // margin; scaled to a side of 230, each module takes 10 pixels, and the fast
        // transformation keeps its edges sharp.
        return imageOf(writer.encode(text.toStdWString(), 0, 0))
            .scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } catch (const std::exception &) {
        // A text too long for a QR code makes the encoder throw; the caller gets a null image.
        return {};
    }
}

std::optional<Code> Library::read(const QImage &picture)
{
    if (picture.isNull())
        return std::nullopt;
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(BarcodeFormat::QRCode | BarcodeFormat::EAN13 | BarcodeFormat::EAN8 |
                     BarcodeFormat::Code128);
    // The view points into `grey` without a copy. QImage pads its rows to four bytes, so a width
    // of 10 takes 12, and the stride has to be told.
    const ZXing::Result result = ZXing::ReadBarcode(
        {grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())},
        hints);
    if (!result.isValid())
        return std::nullopt;
    return Code{formatOf(result.format()), QString::fromStdString(result.text())};
}

} // namespace

#include "Barcode.moc"
