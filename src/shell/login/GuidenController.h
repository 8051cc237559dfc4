// The guide of the very first start: three pictures side by side; pulling past the last leads to the login.
#pragma once

#include "navigation/BaseController.h"

namespace ui {
class PageDots;
class ScrollView;
} // namespace ui

// The settings key that says the guide has been seen.
inline constexpr char guidenKey[] = "guiden";
inline constexpr int guidePageCount = 3;

// The picture of a page for the screen's size in points.
QString guidePictureName(int page, QSizeF screen);

class GuidenController : public BaseController
{
public:
    GuidenController();

    ui::ScrollView *scrollView() const { return m_scrollView; }
    ui::PageDots *pageCtrl() const { return m_pageCtrl; }

protected:
    void viewDidLoad() override;

private:
    void scrollViewDidScroll();

    ui::ScrollView *m_scrollView = nullptr;
    ui::PageDots *m_pageCtrl = nullptr;
    bool m_leaving = false;
};
