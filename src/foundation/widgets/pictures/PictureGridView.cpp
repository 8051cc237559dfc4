/*
 * Shows a fixed pool of image views as a picture grid, with PictureGridLayout doing the
 * arithmetic. The constructor makes one view per allowed picture, and setPictures fills and shows
 * the first ones and hides the others. A change of height is reported through m_resized for the
 * owner to make room. Removing works through the owner: the grid passes on an index and waits for
 * setPictures.
 */
#include "foundation/widgets/pictures/PictureGridView.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

ui::Rect PictureGridLayout::cell(int index) const
{
    // At a width of 375 a side is 337 / 3 = 112.33 and a step 117.33, so index 4 stands in column
    // 1 of row 1, at x 127.33 and y 131.33.
    const double step = side() + 5;
    const int row = index / columns;
    return {(index % columns) * step + left, row * step + 14, side(), side()};
}

int PictureGridLayout::rows(int count) const
{
    // With a maximum of 9, three pictures and the add cell make 4 cells and 2 rows, while nine
    // pictures have no add cell and make 3 rows.
    const int cells = hasAddCell(count) ? count + 1 : count;
    return cells == 0 ? 0 : (cells - 1) / columns + 1;
}

double PictureGridLayout::height(int count) const
{
    return rows(count) * (side() + 5) + bottom;
}

PictureGridView::PictureGridView(int maximum) : ui::View(theme::white), m_layout{.maximum = maximum}
{
    for (int i = 0; i < maximum; ++i) {
        auto *view = add<ui::ImageView>(ui::Rect());
        view->setObjectName(QString("picture_%1").arg(i));
        view->setBackgroundColor(theme::background);
        view->setContentMode(ui::ImageView::ContentMode::AspectFill);
        view->setCornerRadius(0, true);
        view->setTouches(Touches::Takes);
        view->onTap({this, [this, i](QPointF) { pictureTapped(i); }});
        view->hide();
        m_views.append(view);
    }
    m_add = add<ui::Button>(ui::Rect());
    m_add->setBackgroundImage("session_suibi-tianjiatupian");
    m_add->setObjectName("add_picture");
    m_add->onTap({this, [this] { m_addTapped(); }});
}

void PictureGridView::setPictures(const QList<QImage> &pictures)
{
    const double before = heightThatFits();
    m_pictures = pictures.mid(0, m_layout.maximum);
    for (int i = 0; i < m_views.size(); ++i) {
        m_views[i]->setVisible(i < m_pictures.size());
        m_views[i]->setImage(i < m_pictures.size() ? m_pictures[i] : QImage());
    }
    layoutSubviews();
    // Going from one picture to two stays within a row and reports nothing; going from two to
    // three pushes the add cell to a second row and does.
    if (heightThatFits() != before)
        m_resized();
}

void PictureGridView::setWithoutAddCell(double left, double bottom)
{
    const double before = heightThatFits();
    m_layout.addCell = false;
    m_layout.left = left;
    m_layout.bottom = bottom;
    layoutSubviews();
    if (heightThatFits() != before)
        m_resized();
}

double PictureGridView::heightThatFits() const
{
    // Works on a copy with the present width, since m_layout.width is brought up to date only in
    // layoutSubviews.
    PictureGridLayout layout = m_layout;
    layout.width = width();
    return layout.height(count());
}

ui::ImageView *PictureGridView::pictureView(int index) const
{
    return index >= 0 && index < count() ? m_views[index] : nullptr;
}

void PictureGridView::layoutSubviews()
{
    m_layout.width = width();
    for (int i = 0; i < m_views.size(); ++i)
        m_views[i]->setFrame(m_layout.cell(i));
    m_add->setVisible(m_layout.hasAddCell(count()));
    m_add->setFrame(m_layout.cell(count()));
}

void PictureGridView::pictureTapped(int index)
{
    if (index >= count())
        return;
    m_pictureTapped(index);
    ui::showActionSheet({}, {{"撤销",
                              {this,
                               [this, index] {
                                   // Checked again because the pictures may have been replaced
                                   // while the sheet was open.
                                   if (index < count())
                                       m_remove(index);
                               }}},
                             ui::cancelAction()});
}
