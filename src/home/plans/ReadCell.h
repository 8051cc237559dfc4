// The row of one book pack in a plan's and a book's pack lists: a sun, moon or other badge that shows the
// check-in, the pack's heading and title, and a mark on the newest packs.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class ReadCell : public ui::View
{
public:
    static constexpr double rowHeight = 78;

    ReadCell();

    // The badge: by time of day and check-in, or the plain one for previews and articles.
    static QString badgeName(const BookBagModel &pack);

    ReadCell *setBagModel(const std::shared_ptr<BookBagModel> &pack);
    const std::shared_ptr<BookBagModel> &bagModel() const { return m_pack; }

    void setHighlighted(bool highlighted) override;

    ui::ImageView *badge() const { return m_badge; }
    ui::Label *titleLabel() const { return m_title; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<BookBagModel> m_pack;
    ui::View *m_background;
    ui::ImageView *m_badge;
    ui::Label *m_heading;
    ui::Label *m_title;
    ui::ImageView *m_newest;
    ui::View *m_line;
};
