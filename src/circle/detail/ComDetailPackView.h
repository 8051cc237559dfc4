// A book pack in one line: the flag of its reading time, the day, the date, a "最新" tag, and its title
// under them. A pack comment's page has room for it above the comment.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct BookBagModel;

namespace ui {
class ImageView;
class Label;
} // namespace ui

class ComDetailPackView : public ui::View
{
public:
    static constexpr double height = 98;

    ComDetailPackView();

    void setModel(const std::shared_ptr<BookBagModel> &pack);
    void setIsShowLatest(bool shows);

    // The flag of a morning, evening or preview pack, lit once it is checked in; none for other kinds.
    static QString flagImage(const BookBagModel &pack);
    // "周三早读", "周三晚读", or a preview's own title.
    static QString dayText(const BookBagModel &pack);
    // A preview whose title fills the line leaves its date out.
    static bool showsDate(const BookBagModel &pack);

    ui::Label *dayLabel() const { return m_day; }
    ui::Label *dateLabel() const { return m_date; }
    ui::Label *latestTag() const { return m_latest; }
    ui::ImageView *flag() const { return m_flag; }

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_flag;
    ui::Label *m_day;
    ui::Label *m_date;
    ui::Label *m_latest;
    ui::Label *m_title;
};
