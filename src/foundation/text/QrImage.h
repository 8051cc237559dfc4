// The QR code of a text, as screens show it.
#pragma once

#include "platform/system/Barcode.h"

// 140 pixels square however long the text is.
inline QImage qrImage(const QString &text)
{
    return barcode::makeQr(text, 140);
}
