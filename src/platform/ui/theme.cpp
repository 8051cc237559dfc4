#include "platform/ui/theme.h"

#include "platform/ui/StyledText.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {
namespace {

// Qt's points are 1/72 inch of the desktop, ours its device-independent pixels.
double pixelsPerQtPoint()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return (screen ? std::round(screen->logicalDotsPerInchY()) : 96) / 72;
}

QFont makeFont(double size, QFont::Weight weight)
{
    QFont result(QStringList{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    result.setWeight(weight);
    // Widths are then the same at every pixel ratio.
    result.setHintingPreference(QFont::PreferVerticalHinting);
    result.setStyleStrategy(QFont::NoSubpixelAntialias);
    if (size == std::floor(size))
        result.setPixelSize(std::max(1, int(size)));
    else
        result.setPointSizeF(size / pixelsPerQtPoint()); // Only this form keeps a fraction.
    return result;
}

} // namespace

QFont font(double size)
{
    return makeFont(size, QFont::Normal);
}

QFont boldFont(double size)
{
    return makeFont(size, QFont::Bold);
}

double fontSize(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return std::round(font.pointSizeF() * pixelsPerQtPoint() * 100) / 100;
}

} // namespace ui
