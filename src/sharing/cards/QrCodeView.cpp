/*
 * Makes the code at each painting, in the pixel size of the target, so that its modules need no
 * scaling.
 */
#include "sharing/cards/QrCodeView.h"

#include "platform/system/Barcode.h"

#include <QPainter>

QrCodeView::QrCodeView(const QString &text) : View(theme::white), m_text(text)
{
    setTouches(Touches::Passes);
}

void QrCodeView::setText(const QString &text)
{
    m_text = text;
    update();
}

void QrCodeView::draw(QPainter &painter)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // With a ratio of 2 a 56-point view asks for 112 pixels and draws them into 56 points, pixel
    // for pixel.
    const int side = int(std::min(width(), height()) * ratio);
    const QImage code = barcode::makeQr(m_text, side);
    if (code.isNull())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(0, 0, side / ratio, side / ratio), code);
    painter.restore();
}
