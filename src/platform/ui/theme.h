// The app's type and the colours that recur.
#pragma once

#include <QColor>
#include <QFont>

namespace ui {

// rgb(0x3DD571), or rgb(0x000000, 0.6) with an opacity.
constexpr QColor rgb(unsigned hex, double alpha = 1)
{
    // NOLINTNEXTLINE(bugprone-incorrect-roundings): alpha is never negative.
    return {int(hex >> 16 & 0xFF), int(hex >> 8 & 0xFF), int(hex & 0xFF), int(alpha * 255 + 0.5)};
}

// The app's font at a size in points of the screen.
QFont font(double size);
QFont boldFont(double size);

} // namespace ui

namespace theme {

constexpr QColor clear = ui::rgb(0x000000, 0);
constexpr QColor white = ui::rgb(0xFFFFFF);
constexpr QColor black = ui::rgb(0x000000);

constexpr QColor green = ui::rgb(0x3DD571);
constexpr QColor deepGreen = ui::rgb(0x13BF68);
constexpr QColor matchGreen = ui::rgb(0x17C052); // What a search found, in titles and tabs.
constexpr QColor red = ui::rgb(0xFE7277);

constexpr QColor darkText = ui::rgb(0x333333);
constexpr QColor greyText = ui::rgb(0x666666);
constexpr QColor lightText = ui::rgb(0x999999);
constexpr QColor placeholderText = ui::rgb(0xC6C6C6);

constexpr QColor background = ui::rgb(0xF2F2F2);
constexpr QColor bar = ui::rgb(0xFAFAFA);
constexpr QColor line = ui::rgb(0xE6E6E6);
constexpr QColor backdrop = ui::rgb(0x000000, 0.6);

} // namespace theme
