// The head of a discover page: a carousel of banners over the full width and a row of icon buttons.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

class ADScrollView;

namespace ui {
class ImageView;
}

class DiscoverNewHeaderView : public ui::View
{
public:
    // The banners' height on a screen `width` wide; the head is 85 higher.
    static double bannerHeight(double width);
    static double headerHeight(double width) { return bannerHeight(width) + 85; }
    // The left edge of icon i of n: the first 30 from the left, the last 30 from the right, even gaps.
    static double iconLeft(int i, int n, double width);

    DiscoverNewHeaderView();

    // A missing list changes nothing; an empty one shows the carousel's placeholder.
    void setBannerList(const Value &banners);
    void setIconList(const Value &icons);

    // Told the dictionary of a tapped icon.
    Callback<const Value &> ClickIconBlock;

    ADScrollView *bannerView() const { return m_banner; }
    const QList<ui::ImageView *> &iconButtons() const { return m_icons; }

private:
    void bannerTapped(const Value &banner, int index);

    List m_bannerList;
    List m_iconList;
    ADScrollView *m_banner = nullptr;
    QList<ui::ImageView *> m_icons;
};
