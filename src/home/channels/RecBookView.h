// One recommended book of a channel row: the cover on the left, the title, the author and the
// introduction beside it. The cell around it takes the taps.
#pragma once

#include "foundation/records/BookModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class RecBookView : public ui::View
{
public:
    RecBookView();

    // Null keeps the book shown before, and shows it again.
    void setModel(const BookModel *model);
    const BookModel &model() const { return m_model; }

    ui::ImageView *coverView() const { return m_cover; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *authorLabel() const { return m_author; }
    ui::Label *introLabel() const { return m_intro; }

protected:
    void layoutSubviews() override;

private:
    void fill();

    BookModel m_model;
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_author;
    ui::Label *m_intro;
};
