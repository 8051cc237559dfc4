// How a line of text stands in its box, as fractions of the font's size.
#pragma once

namespace ui {

constexpr double lineHeightFactor = 1.2;
// From the middle of the box down to the baseline: Chinese characters, digits and capitals look centred.
constexpr double baselineFactor = 0.365;

} // namespace ui
