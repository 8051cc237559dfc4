/*
 * Builds the bar's four buttons from one table that pairs each image with the callback its tap
 * calls.
 */
#include "packs/page/PackToolBar.h"

#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

PackToolBar::PackToolBar() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, barHeight});
    insertTopLine(0, theme::line);
    // At a width of 375 the gap is (375 - 240) / 3 = 45: the buttons start at 0, 105, 210 and 315,
    // and the last ends at the screen's edge.
    const double gap = (W - 4 * 60) / 3;
    const std::pair<const char *, Callback<> PackToolBar::*> items[] = {
        {"book_jinrimubiao", &PackToolBar::onToday},
        {"book_font", &PackToolBar::onFont},
        {"book_taolun", &PackToolBar::onDiscuss},
        {"book_fenxiang", &PackToolBar::onShare}};
    for (int i = 0; i < 4; ++i) {
        auto *item = add<ui::Button>({i * (60 + gap), 0, 60, barHeight});
        item->setImage(items[i].first);
        item->setObjectName(items[i].first);
        const auto action = items[i].second;
        // The callback is looked up through the member pointer at the tap, so one set after
        // construction is the one called.
        item->onTap({this, [this, action](QPointF) { (this->*action)(); }});
        if (i == 1)
            m_fontButton = item;
        if (i == 2) {
            m_badge = add<ui::Label>({item->left() + 28, 0, 37, 12}, "0", ui::font(9), theme::red);
            m_badge->setTouches(ui::View::Touches::Ignores);
        }
    }
}
