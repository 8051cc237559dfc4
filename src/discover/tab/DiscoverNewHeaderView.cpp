/*
 * Builds the head's two strips from lists of dictionaries and reports taps on them. Each setter
 * keeps its list and replaces the views of the call before, so a page can be filled more than
 * once. A banner tap is handled here, while an icon tap is passed on through ClickIconBlock.
 * Positions are worked out from the width at the time of the call, so the view needs its frame
 * first.
 */
#include "discover/tab/DiscoverNewHeaderView.h"

#include "foundation/widgets/ADScrollView.h"
#include "navigation/PushAction.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double iconWidth = 45;
constexpr double iconHeight = 65;
constexpr double iconMargin = 30;

} // namespace

double DiscoverNewHeaderView::bannerHeight(double width)
{
    return width * 140 / 375;
}

double DiscoverNewHeaderView::iconLeft(int i, int n, double width)
{
    // A single icon has no gaps, and n - 1 would divide by zero.
    if (n <= 1)
        return iconMargin;
    // With width 375 and 5 icons the gap is (375 - 60 - 225) / 4 = 22.5, so icon 4 starts at 300
    // and ends at 345, 30 from the right edge.
    const double gap = (width - 2 * iconMargin - iconWidth * n) / (n - 1);
    return iconMargin + i * (gap + iconWidth);
}

DiscoverNewHeaderView::DiscoverNewHeaderView() : ui::View(theme::white) {}

void DiscoverNewHeaderView::setBannerList(const Value &banners)
{
    if (!banners.isList())
        return;
    m_bannerList = banners.list();
    if (m_banner)
        m_banner->removeFromSuperview();
    m_banner = add<ADScrollView>({0, 0, width(), bannerHeight(width())}, ADScrollView::Dots::Right);
    m_banner->setImgArr(m_bannerList);
    m_banner->onBannerTap({this, &DiscoverNewHeaderView::bannerTapped});
}

void DiscoverNewHeaderView::bannerTapped(const Value &banner, int index)
{
    if (banner.isNull())
        return; // The placeholder of an empty strip opens nothing.
    loopPuahAction(this, banner);
    // The index counts from 0 and the event names from 1.
    Analytics::event(QString("Discover_Recommend_banner%1").arg(index + 1));
}

void DiscoverNewHeaderView::setIconList(const Value &icons)
{
    if (!icons.isList())
        return;
    m_iconList = icons.list();
    for (ui::ImageView *icon : std::as_const(m_icons))
        icon->removeFromSuperview();
    m_icons.clear();
    const int n = int(m_iconList.size());
    for (int i = 0; i < n; ++i) {
        auto *icon =
            add<ui::ImageView>({iconLeft(i, n, width()), bannerHeight(width()) + 10, iconWidth, iconHeight});
        icon->setImageUrl(m_iconList[i]["img"].text());
        icon->setObjectName(QString("discover_icon_%1").arg(m_iconList[i]["type"].text()));
        icon->setAccessibleName(icon->objectName());
        icon->setTouches(ui::View::Touches::Takes);
        // The dictionary is looked up by position at the tap, not captured when the icon is built.
        icon->onTap({this, [this, i](QPointF) { ClickIconBlock(m_iconList.value(i)); }});
        m_icons.append(icon);
    }
}
