/*
 * Opens the slider at the step of the saved zoom and, when a touch ends, turns the step back into
 * a zoom, saves it and tells the rest of the app by a notification. The panel keeps no zoom of its
 * own: SaveInfo holds it.
 */
#include "packs/page/PackFontPanel.h"

#include "foundation/Notifications.h"
#include "packs/page/PackFontSlider.h"
#include "packs/page/PackToolBar.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "services/session/SaveInfo.h"

PackFontPanel::PackFontPanel() : ui::View(theme::bar)
{
    const double W = ui::screenWidth;
    const double H = PackToolBar::barHeight;
    setFrame({0, 0, W, H});
    m_slider = add<PackFontSlider>({53, 0, W - 106, H}, 5, zoomStep(SaveInfo::getPackZoom()));
    m_slider->setObjectName("font_slider");
    // The zoom is saved before the notification goes out, so an observer that reads it then finds
    // the new value. Step 3 is saved as 160, and 160 reads back as (160 - 100) / 20 = 3.
    m_slider->indexBlock = {this, [](int step) {
                                SaveInfo::savePackZoom(stepZoom(step));
                                NotificationCenter::post(notice::kRefreshH5Notification);
                                Analytics::event("Book_Packfont");
                            }};
    auto *small = add<ui::Label>({14, 0, 20, H}, "A", ui::font(16), theme::darkText);
    small->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    add<ui::Label>({W - 34, 0, 20, H}, "A", ui::font(21), theme::darkText);
    add<ui::View>({0, 0, W, 0.5}, ui::rgb(0xB2B2B2));
}
