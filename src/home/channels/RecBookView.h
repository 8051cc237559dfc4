// One recommended book: its cover on the left, and beside it the title, the author and the introduction.
#pragma once

#include "foundation/records/BookModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

// The cover takes 75 × 110 points and the texts start 95 from the left; the caller gives the size. It
// takes no taps of its own.
class RecBookView : public ui::View
{
public:
    RecBookView();

    const BookModel &model() const { return m_model; }
    void setModel(const BookModel &book);

    ui::Label *titleLabel() const { return m_title; }
    ui::Label *authorLabel() const { return m_author; }
    ui::Label *introLabel() const { return m_intro; }

protected:
    void layoutSubviews() override;

private:
    BookModel m_model;
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_author;
    ui::Label *m_intro;
};
