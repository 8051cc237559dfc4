/*
 * Lays out one grid tile and switches it between a book and the add tile. Tiles are reused, so
 * show sets the mark's visibility on both paths.
 */
#include "booklists/list/ShuDanDetailCollectionCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ShuDanDetailCollectionCell::ShuDanDetailCollectionCell()
{
    m_cover = add<ui::ImageView>(ui::Rect());
    m_cover->setBorder(ui::hairline, ui::rgb(0xDBDBDB));
    m_title = add<ui::Label>(ui::Rect(), QString(), ui::font(14), theme::greyText, Qt::AlignCenter);
    m_mark = add<ui::ImageView>({0, 17, 16, 16});
}

void ShuDanDetailCollectionCell::layoutSubviews()
{
    // The 25 points above and 30 below the cover are the 55 that ShuDanDetailController::tileSize
    // adds. The 16-point mark at y 17 is centred on the cover's top edge.
    m_cover->setFrame({0, 25, width(), std::max(0.0, height() - 55)});
    m_title->setFrame({0, height() - 30, width(), 30});
}

ShuDanDetailCollectionCell *ShuDanDetailCollectionCell::show(const BookModel &book, bool deleting)
{
    if (book.showBook) {
        m_cover->setImage("addBook");
        m_title->setText("添加书籍");
        m_mark->hide();
        return this;
    }
    m_cover->setImageUrl(book.cover, "bookPlaceholder");
    m_title->setText(book.title);
    m_mark->setVisible(deleting);
    // The mark's image matters only while deleting, since it is hidden otherwise.
    if (deleting)
        m_mark->setImage(book.selected ? "shudanDelSelected" : "shudanDeleteNormal");
    m_mark->raise();
    return this;
}
