// Puts every view into Qt's accessibility tree, for assistive tools and the driver.
#pragma once

namespace ui {

// A view's name is its accessible name or else its shownText(), and its description its shownImageName().
// One that has a tap callback offers the press action; a text input has its text as its value.
// Calling this again does nothing.
void installAccessibility();

} // namespace ui
