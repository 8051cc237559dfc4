// The row of one day's pack of a book: a sun or a moon, lit once the reader has checked in, beside the
// pack's weekday, title and date.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class BookCollectionCell : public ui::View
{
public:
    static constexpr double rowHeight = 72;

    BookCollectionCell();

    // A sun for a morning pack, a moon for an evening one, lit once checked in; none for other packs.
    static QString dayImageName(const BookBagModel &pack);

    BookCollectionCell *setBookBagModel(const std::shared_ptr<BookBagModel> &pack);
    const std::shared_ptr<BookBagModel> &bookBagModel() const { return m_pack; }

    ui::Button *dayButton() const { return m_day; }
    ui::Label *weekLabel() const { return m_week; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *dateLabel() const { return m_date; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<BookBagModel> m_pack;
    ui::Button *m_day;
    ui::Label *m_week;
    ui::Label *m_title;
    ui::Label *m_date;
    ui::View *m_line;
};
