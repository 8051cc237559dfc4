// Makes QR codes, and finds QR codes and barcodes in pictures. Usable on any thread.
#pragma once

#include <QImage>
#include <QString>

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

} // namespace barcode
