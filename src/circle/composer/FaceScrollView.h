// The emoji keyboard: pages of 35 emoji in rows of seven, swiped sideways, with a dot for each page.
#pragma once

#include "platform/ui/View.h"

#include <optional>

namespace ui {
class PageDots;
class ScrollView;
} // namespace ui

// Where the icons of a page stand, and which one a tap at a point of the page means.
struct FaceGrid {
    static constexpr int columns = 7;
    static constexpr int rows = 5;
    static constexpr int perPage = columns * rows;
    static constexpr double icon = 30;
    static constexpr double rowHeight = 45;
    static constexpr double top = 15; // The gap above the icons of each row.

    double pageWidth = 375;

    // The gap left of each icon: seven icons leave eight equal gaps.
    double gap() const { return (pageWidth - columns * icon) / (columns + 1); }
    ui::Rect iconFrame(int index) const;
    // The icon under the point, if it is one of the first `count`. Taps in the gap above a row, left of an
    // icon or right of the last icon of a row mean none.
    std::optional<int> indexAt(QPointF point, int count) const;
};

// The names in pages of 35, the last holding the rest.
QList<QStringList> facePages(const QStringList &names);

// One page of icons.
class DrawFaceView : public ui::View
{
public:
    DrawFaceView();

    void setFaceList(const QStringList &names);
    const QStringList &faceList() const { return m_names; }
    // Told with the image name of the icon tapped.
    void onFace(Callback<const QString &> callback) { m_face = std::move(callback); }

protected:
    void layoutSubviews() override;

private:
    void tapped(QPointF point);

    QStringList m_names;
    Callback<const QString &> m_face;
};

class FaceScrollView : public ui::View
{
public:
    // The list of names in keyboard order; the app's own list when left out.
    explicit FaceScrollView(std::optional<QStringList> names = {});

    // Told with the image name of each emoji that the user taps. The keyboard has no delete key.
    void setFaceBlock(Callback<const QString &> callback) { m_faceBlock = std::move(callback); }

    int pageCount() const { return int(m_pages.size()); }
    ui::ScrollView *scrollView() const { return m_scroll; }
    ui::PageDots *pageControl() const { return m_dots; }
    DrawFaceView *page(int index) const;

protected:
    void layoutSubviews() override;

private:
    QList<QStringList> m_pages;
    QList<DrawFaceView *> m_pageViews;
    ui::ScrollView *m_scroll;
    ui::PageDots *m_dots;
    Callback<const QString &> m_faceBlock;
};
