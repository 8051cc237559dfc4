/*
 * Lays emoji pictures out in a grid on side-by-side pages and turns a tap into the name of the
 * picture under it. FaceScrollView cuts the names into pages, builds a DrawFaceView for each and
 * passes their taps on to its own callback. Drawing and hit testing both go through FaceGrid, so a
 * picture and its tap area stay together as long as both use the same page width.
 */
#include "circle/composer/FaceScrollView.h"

#include "foundation/emoji/EmojiManage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

ui::Rect FaceGrid::iconFrame(int index) const
{
    const int column = index % columns;
    const int row = index / columns;
    return {gap() + column * (gap() + icon), top + rowHeight * row, icon, icon};
}

std::optional<int> FaceGrid::indexAt(QPointF point, int count) const
{
    const double x = std::floor(point.x());
    const double y = std::floor(point.y());
    // Checked before the division, because int() cuts towards zero and would put a point just left
    // of the page into column 0.
    if (x < 0 || y < 0)
        return {};
    // Each cell is the gap and the icon right of it; the exact width keeps the cells under their icons
    // all the way across the page.
    const double cell = gap() + icon;
    const int column = int(x / cell);
    const int row = int(y / rowHeight);
    if (column >= columns || row >= rows)
        return {};
    // The strips above and left of each icon belong to its cell but do not count as a hit.
    if (std::fmod(y, rowHeight) <= top || x - column * cell <= gap())
        return {};
    // The last page may be partly filled, so an empty cell can still yield an index past the
    // names.
    const int index = row * columns + column;
    if (index >= count)
        return {};
    return index;
}

QList<QStringList> facePages(const QStringList &names)
{
    QList<QStringList> pages;
    // The last page takes what is left, and no names give no pages.
    for (qsizetype at = 0; at < names.size(); at += FaceGrid::perPage)
        pages.append(names.mid(at, FaceGrid::perPage));
    return pages;
}

DrawFaceView::DrawFaceView() : View(theme::background)
{
    onTap({this, &DrawFaceView::tapped});
}

void DrawFaceView::setFaceList(const QStringList &names)
{
    m_names = names;
    removeAllSubviews();
    // The page may not have a width yet; 375 stands in until layoutSubviews() places the icons
    // again.
    const FaceGrid grid{.pageWidth = width() > 0 ? width() : 375};
    for (int index = 0; index < names.size(); ++index) {
        auto *icon = add<ui::ImageView>(grid.iconFrame(index), names[index]);
        // Lets the tap through to the page, which works out the picture from the point.
        icon->setTouches(Touches::Ignores);
    }
}

void DrawFaceView::layoutSubviews()
{
    const FaceGrid grid{.pageWidth = width()};
    // Relies on the icons being the page's sole subviews, in the order of m_names.
    const QList<View *> icons = subviews();
    for (int index = 0; index < icons.size(); ++index)
        icons[index]->setFrame(grid.iconFrame(index));
}

void DrawFaceView::tapped(QPointF point)
{
    const FaceGrid grid{.pageWidth = width()};
    if (const std::optional<int> index = grid.indexAt(point, int(m_names.size())))
        m_face(m_names[*index]);
}

FaceScrollView::FaceScrollView(std::optional<QStringList> names)
    : View(theme::background), m_pages(facePages(names ? *names : EmojiManage::imageNames()))
{
    m_scroll = add<ui::ScrollView>(ui::Rect{});
    m_scroll->setPagingEnabled(true);
    m_scroll->setBounces(false);
    m_scroll->setShowsScrollIndicator(false);
    m_scroll->setBackgroundColor(theme::background);
    for (const QStringList &names : m_pages) {
        auto *page = m_scroll->content()->add<DrawFaceView>({0, 0, 375, 258});
        page->setFaceList(names);
        // m_faceBlock is read at the tap, so it may be set after the pages are built.
        page->onFace({this, [this](const QString &name) { m_faceBlock(name); }});
        m_pageViews.append(page);
    }
    m_dots = add<ui::PageDots>(ui::Rect{}, theme::placeholderText, theme::green);
    m_dots->setNumberOfPages(int(m_pages.size()));
    m_dots->setTouches(Touches::Ignores);
    // The dot changes halfway between pages: at width 375, offset 180 rounds to page 0 and 200 to
    // page 1. The width check avoids dividing by zero before the first layout.
    m_scroll->didScroll.add({this, [this] {
                                 if (m_scroll->width() > 0)
                                     m_dots->setCurrentPage(
                                         int(std::lround(m_scroll->contentOffset().x() / m_scroll->width())));
                             }});
    insertTopLine(0, theme::line);
}

DrawFaceView *FaceScrollView::page(int index) const
{
    return index >= 0 && index < m_pageViews.size() ? m_pageViews[index] : nullptr;
}

void FaceScrollView::layoutSubviews()
{
    m_scroll->setFrame(bounds());
    m_scroll->setContentSize({width() * m_pages.size(), height()});
    for (int index = 0; index < m_pageViews.size(); ++index)
        m_pageViews[index]->setFrame({width() * index, 0, width(), height()});
    m_dots->setFrame({0, height() - 10 - 20, width(), 20});
}
