// One item of a channel row, drawn as the row's type says: a picture with an optional caption, or a book.
#pragma once

#include "foundation/records/ColModel.h"
#include "foundation/records/RowModel.h"
#include "platform/ui/View.h"

class RecBookView;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// As tall as its whole row; the picture takes the row's item height and the rest holds the caption or
// the separator. A type that the app does not know shows nothing.
class ChannelCell : public ui::View
{
public:
    ChannelCell();

    // Always the item first, then its row.
    void setColModel(const ColModel &item);
    void setRowModel(const RowModel &row);

    const ColModel &colModel() const { return m_item; }
    ui::ImageView *imageView() const { return m_image; }
    ui::Label *caption() const { return m_caption; }
    RecBookView *bookView() const { return m_book; }
    ui::View *separator() const { return m_separator; }

private:
    ColModel m_item;
    ui::ImageView *m_image;
    ui::Label *m_caption;
    RecBookView *m_book;
    ui::View *m_separator;
};
