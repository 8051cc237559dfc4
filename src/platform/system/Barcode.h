// Makes QR codes, and finds QR codes and barcodes in pictures. Usable on any thread.
#pragma once

#include <QImage>
#include <QString>
#include <QtPlugin>

#include <optional>

namespace barcode {

enum class Format { Qr, Ean13, Ean8, Code128 };

struct Code {
    Format format = Format::Qr;
    QString text;
};

// An 8-bit grey square of `side` pixels with sharp modules and a margin of one module.
// Null when the text is empty or too long for a code.
QImage makeQr(const QString &text, int side);
std::optional<Code> read(const QImage &picture);

// Whether the barcode library is in the process: it is loaded on the first call of either.
bool isPluginLoaded();

} // namespace barcode

// What the barcode plugin offers; the functions above load it on first use.
class BarcodeLibrary
{
public:
    virtual ~BarcodeLibrary() = default;
    virtual QImage makeQr(const QString &text, int side) = 0;
    virtual std::optional<barcode::Code> read(const QImage &picture) = 0;
};

#define TAVRO_BARCODE_IID "app.tavro.Barcode/1"
Q_DECLARE_INTERFACE(BarcodeLibrary, TAVRO_BARCODE_IID)
