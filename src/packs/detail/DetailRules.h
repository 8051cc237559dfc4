// The arithmetic of a pack's one-page view, apart from its views: where the header puts its parts, and
// what a scroll of the page does to the top image and the two bars.
#pragma once

#include "platform/ui/Geometry.h"

#include <optional>

namespace detail {

inline constexpr double imageHeight = 208;
inline constexpr double audioTop = 168;
inline constexpr double audioHeight = 105;
inline constexpr double checkInHeight = 72;

// The header below the top image: the audio card, the title, the body, the share row and, for a morning
// or an evening pack, a line with the check-in area under it.
struct HeaderLayout {
    ui::Rect title;
    ui::Rect body;
    double shareTop = 0; // The top of the share row's buttons.
    std::optional<double> separatorTop;
    std::optional<double> checkInTop;
    double height = 0;
};

// `titleHeight` is what the title needs at the width W - 28, `bodyHeight` the body's laid-out height.
HeaderLayout headerLayout(double titleHeight, double bodyHeight, bool hasAudio, bool hasCheckIn);

// Which check-in area a pack shows: 0 the button, 1 the stamp, 2 the notice of the times.
int checkType(bool showCheck, bool isQian);

// Where the comment button takes the page, and where it brings it back.
double commentsOffset(double headerHeight, bool hasCheckIn);
inline double returnOffset(double offsetY)
{
    return offsetY < 10 ? 1 : offsetY;
}

// The top image, pulled down by -y, grows from its top edge and stays centred.
ui::Rect stretchedImage(double y);

// What one scroll step asks of the page's bars. The marks are the offsets at which each bar last
// changed; a bar moves once the offset lies more than 20 points past its mark.
struct BarMarks {
    double top = 0;
    double bottom = 0;
};

struct ScrollStep {
    enum class Zone {
        Pulled,   // Above the top: only the image stretches.
        Image,    // The top image is in view; the floating buttons show.
        Reading,  // The image has gone; the slide-in bar follows the direction of reading.
        Comments, // The header has left the screen: both bars show.
    };
    Zone zone = Zone::Image;
    std::optional<bool> showTop;     // Show or hide the slide-in bar.
    std::optional<bool> showBottom;  // Show or hide the operation bar.
    bool progressUnderStrip = false; // The hidden bar's progress line moves just under the status strip.
};

// `headerHeight` is T, `contentHeight` the table's whole height, `screenHeight` H.
ScrollStep scrollStep(BarMarks &marks, bool topHidden, bool bottomHidden, double y, double headerHeight,
                      double contentHeight, double screenHeight);

} // namespace detail
