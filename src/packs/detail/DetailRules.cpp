/*
 * Holds the page's geometry as plain functions, free of views, so that the same input gives the
 * same result. headerLayout stacks the header from the top down. scrollStep turns an offset and
 * the two marks into wishes for the bars; it changes the marks, so the caller must keep them from
 * one step to the next and report which bars are hidden.
 */
#include "packs/detail/DetailRules.h"

#include <algorithm>

namespace detail {
namespace {

constexpr double margin = 20;

} // namespace

HeaderLayout headerLayout(double titleHeight, double bodyHeight, bool hasAudio, bool hasCheckIn)
{
    const double W = ui::screenWidth;
    // With audio the parts start at 168 + 105 = 273, as the audio card covers the lowest 40 of the
    // image; without it they start at 208.
    const double a = hasAudio ? audioTop + audioHeight : imageHeight;
    HeaderLayout layout;
    layout.title = {14, a + 40, W - 28, titleHeight + 20};
    layout.body = {0, layout.title.bottom() + 20, W, bodyHeight};
    // The share row's label lies 45 below the body and its buttons 7.5 above the label.
    layout.shareTop = layout.body.bottom() + 45 - 7.5;
    const double rowBottom = layout.shareTop + 35;
    // Without audio or check-in, a title of 30 and a body of 400 put the share row at 755.5 to
    // 790.5 and the height at 208 + 30 + 400 + 170 = 808, which leaves 17.5 below the row.
    layout.height = a + titleHeight + bodyHeight + 170;
    if (hasCheckIn) {
        layout.separatorTop = rowBottom + 20;
        layout.checkInTop = *layout.separatorTop + 50;
        layout.height += 100 + checkInHeight;
    }
    return layout;
}

int checkType(bool showCheck, bool isQian)
{
    // A pack that shows no check-in gets the notice even when it is marked as checked in.
    if (!showCheck)
        return 2;
    return isQian ? 1 : 0;
}

double commentsOffset(double headerHeight, bool hasCheckIn)
{
    // A header of 980 with a check-in area gives 980 - 234 - 72 = 674; a header too short for the
    // sum gives 0.
    return std::max(0.0, headerHeight - 40 - 30 - 20 - 100 - (hasCheckIn ? checkInHeight : 0) - 44);
}

ui::Rect stretchedImage(double y)
{
    // Pulled down by 52, the image is 260 high and 1.25 times as wide as the screen. A positive
    // offset leaves it at 208.
    const double height = imageHeight - std::min(y, 0.0);
    const double width = ui::screenWidth * height / imageHeight;
    return {(ui::screenWidth - width) / 2, 0, width, height};
}

ScrollStep scrollStep(BarMarks &marks, bool topHidden, bool bottomHidden, double y, double headerHeight,
                      double contentHeight, double screenHeight)
{
    ScrollStep step;
    if (y < 0) {
        step.zone = ScrollStep::Zone::Pulled;
        return step;
    }
    // From here on the lower end of the header is inside the screen. Both marks follow the offset,
    // so a scroll back up is measured from where it leaves this zone.
    if (y > headerHeight - screenHeight) {
        step.zone = ScrollStep::Zone::Comments;
        marks.top = y;
        marks.bottom = y;
        if (topHidden)
            step.showTop = true;
        if (bottomHidden)
            step.showBottom = true;
        return step;
    }
    if (y > imageHeight) {
        step.zone = ScrollStep::Zone::Reading;
        // With the mark at 300, an offset of 321 hides the bar and becomes the mark; going back to
        // 300 is 21 above it and shows the bar again.
        if (y - marks.top > margin) {
            marks.top = y;
            if (!topHidden)
                step.showTop = false;
            else
                step.progressUnderStrip = true;
        }
        if (y < contentHeight - screenHeight && marks.top - y > margin) {
            marks.top = y;
            if (topHidden)
                step.showTop = true;
        }
    } else {
        step.zone = ScrollStep::Zone::Image;
        // Asked for at every step in this zone, whatever topHidden says; the top mark stays as it
        // is.
        step.showTop = false;
    }
    if (y - marks.bottom > margin) {
        marks.bottom = y;
        // Reading on hides the bar except within 100 of the end: with 3000 of content on a screen
        // of 800, it comes back from 2100 on.
        if (y < contentHeight - screenHeight - 100) {
            if (!bottomHidden)
                step.showBottom = false;
        } else if (bottomHidden) {
            step.showBottom = true;
        }
    } else if (marks.bottom - y > margin) {
        marks.bottom = y;
        if (bottomHidden)
            step.showBottom = true;
    }
    return step;
}

} // namespace detail
