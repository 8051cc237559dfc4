// The row of one book: its cover, title, author and the dates over which a plan read it. The rows of a
// plan's past books and of book search results are of this form.
#pragma once

#include "foundation/records/ReadHistoryModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class BookwCell : public ui::View
{
public:
    BookwCell();

    // "共读时间：%@至%@" of the record's month-and-day texts.
    static QString periodText(const ReadHistoryModel &book);

    BookwCell *setModel(const ReadHistoryModel &book);
    const ReadHistoryModel &model() const { return m_book; }

    ui::ImageView *cover() const { return m_cover; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *authorLabel() const { return m_author; }
    ui::Label *textLabel() const { return m_text; }
    ui::Label *periodLabel() const { return m_period; }

protected:
    void layoutSubviews() override;

private:
    ReadHistoryModel m_book;
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_author;
    ui::Label *m_text;
    ui::Label *m_period;
};
