// The card that stands for a forwarded note, web page, book list or book pack, and opens it.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

// 80 points high; its holder gives the width. The card data has "img", "tag", "title",
// "description", and "id" or, for a web page, "href".
class BookInternalView : public ui::View
{
public:
    static constexpr double height = 80;

    BookInternalView();

    void setData(const Value &data);
    const Value &data() const { return m_data; }
    // "note", "h5", "bookList" or "pack"; a tap on a card of any other kind opens nothing.
    void setShare_type(const QString &type) { m_type = type; }
    const QString &share_type() const { return m_type; }

    ui::Label *tagLabel() const { return m_tag; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *descriptionLabel() const { return m_description; }

    QString shownText() const override;

protected:
    void layoutSubviews() override;

private:
    void open() const;

    Value m_data;
    QString m_type;
    ui::ImageView *m_picture;
    ui::Label *m_tag;
    ui::Label *m_title;
    ui::Label *m_description;
};
