/*
 * Lays a text out at a width derived from the screen, paints it into an off-screen image inside a
 * border, and shows that image in a scroll view. viewDidLoad makes the image through the static
 * drawText, which keeps no state and needs no controller.
 */
#include "writing/publish/DrawContextController.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr double border = 2;
constexpr QColor borderColor = ui::rgb(0xE6E6E6);

} // namespace

DrawContextController::DrawContextController(const route::DrawContext &route) : m_text(route.text) {}

QImage DrawContextController::drawText(const QString &text, double screenWidth, double pixelRatio)
{
    const ui::TextLayout layout(ui::StyledText(text), ui::font(13), {.width = screenWidth - 80});
    const QSizeF size(screenWidth - 60, std::ceil(layout.size().height()) + 30);
    // The buffer is in pixels, the size in points: a screen 375 wide gives 315 points, or 630
    // pixels at a ratio of 2.
    QImage image((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(theme::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor, border));
    // The pen straddles its path, so the rectangle moves in by half the pen, 1 point a side;
    // otherwise the frame's outer half would be cut off.
    painter.drawRect(QRectF(QPointF(), size).adjusted(border / 2, border / 2, -border / 2, -border / 2));
    layout.draw(painter, {10, 15}, theme::greyText);
    return image;
}

void DrawContextController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    m_scroll = add<ui::ScrollView>({0, 0, ui::screenWidth, ui::screenHeight - 64});
    const QImage picture = drawText(m_text, width(), ui::pixelRatio());
    const QSizeF size = picture.deviceIndependentSize();
    m_imageView = m_scroll->content()->add<ui::ImageView>({30, 15, size.width(), size.height()});
    m_imageView->setImage(picture);
    m_scroll->setContentSize({width() - 28, size.height() + 30});
}
