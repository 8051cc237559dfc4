/*
 * Holds a picture with caption, a book view and a separator, and shows the ones that the row's
 * type calls for. setColModel fills picture, caption and book alike, without knowing the type;
 * setRowModel then hides everything and shows and places the parts in use. Both run again whenever
 * the grid reuses a cell, so neither may rely on an earlier state.
 */
#include "home/channels/ChannelCell.h"

#include "home/channels/RecBookView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor placeholderGrey = ui::rgb(0xE6E6E6); // 230
constexpr QColor imageBorder = ui::rgb(0xCCCCCC);     // 0.8

} // namespace

ChannelCell::ChannelCell()
    : m_image(add<ui::ImageView>(ui::Rect())),
      m_caption(add<ui::Label>({}, QString(), ui::font(13), theme::darkText)),
      m_book(add<RecBookView>(ui::Rect())), m_separator(add(ui::Rect(), placeholderGrey))
{
    setBackgroundColor(theme::white);
    m_image->setBackgroundColor(placeholderGrey);
    m_caption->setNumberOfLines(2);
    // Top alignment keeps a caption of one line close under the picture.
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_caption->hide();
    m_book->hide();
    m_separator->hide();
}

void ChannelCell::setColModel(const ColModel &item)
{
    m_item = item;
    m_image->setImageUrl(item.image);
    m_caption->setText(item.title);
    // A book row's item carries its data in the general fields: `ext` is the author, `col_id` the
    // book's id and `content` the intro.
    BookModel book;
    book.cover = item.image;
    book.title = item.title;
    book.author = item.ext;
    book.book_id = item.col_id;
    book.intro = item.content;
    m_book->setModel(book);
}

void ChannelCell::setRowModel(const RowModel &row)
{
    m_caption->hide();
    m_book->hide();
    m_separator->hide();
    m_image->hide();
    // Undoes what a topic row leaves on a reused cell: corners of 5 and no border.
    m_image->setCornerRadius(0, true);
    m_image->setBorder(0.5, imageBorder);

    const QString &type = row.row_type;
    const double itemHeight = row.itemSize().height();
    const bool pictured = type == "c-1" || type == "c-2" || type == "c-3" || type == "c-4";
    if (type == "c-1-book") {
        m_book->setFrame({0, 0, width(), itemHeight});
        m_book->show();
        m_separator->setFrame({0, m_book->bottom() + 15, width(), 0.5});
        m_separator->show();
    } else if (type == "c-1-topic") {
        m_image->setFrame({0, 0, width(), itemHeight});
        m_image->setCornerRadius(5, true);
        m_image->setBorder(0, theme::clear);
        m_image->show();
    } else if (pictured) {
        m_image->setFrame({0, 0, width(), itemHeight});
        m_image->show();
        if (row.has_subtitle == "1") {
            const bool small = type == "c-4";
            const double gap = small ? 10 : 5;
            m_caption->setFont(ui::font(small ? 12 : 13));
            m_caption->setTextColor(small ? ui::rgb(0x666666) : ui::rgb(0x333333));
            // The caption takes what is left under the picture: a cell 150 tall with an item
            // height of 100 and a gap of 10 leaves 40. The lower bound avoids a negative height
            // when the row is no taller than its item.
            m_caption->setFrame({0, itemHeight + gap, width(), std::max(0.0, height() - itemHeight - gap)});
            m_caption->show();
        }
    }
}
