// The head of a book's page: cover, title, author, public score, the reader's stars, the reader's
// status with the button that changes it, "加入到书单", and the introduction, folded at first.
#pragma once

#include "foundation/records/BookModel.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui
class BookRatingView;

class BookDetailHeadView : public ui::View
{
public:
    // The parts above the introduction and below it.
    static constexpr double fixedHeight = 395;

    BookDetailHeadView();

    // Told the height that the introduction is to take; set it before the record.
    Callback<double> onIntroHeight;

    // The page's own record, which the header and its sheet write.
    void setBook_model(std::shared_ptr<BookModel> model);
    const std::shared_ptr<BookModel> &book_model() const { return m_model; }
    int statu() const { return m_statu; }
    void setStatu(int statu);

    // A tap on the status button's main part and on its arrow end.
    void tapStatus();
    void openStatusSheet();
    void toggleIntro();

    ui::Button *readBtn() const { return m_readBtn; }
    ui::Button *saveBtn() const { return m_saveBtn; }
    ui::Button *expandBtn() const { return m_expand; }
    ui::Label *scoreLab() const { return m_score; }
    ui::Label *introLab() const { return m_intro; }
    BookRatingView *ratingView() const { return m_rating; }

protected:
    void layoutSubviews() override;

private:
    void openListPicker();
    void openShareCard();
    double introTextHeight() const;

    std::shared_ptr<BookModel> m_model = std::make_shared<BookModel>();
    int m_statu = 0;
    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_author;
    ui::Label *m_score;
    BookRatingView *m_rating;
    ui::Button *m_readBtn;
    ui::View *m_divider = nullptr;
    ui::ImageView *m_arrow = nullptr;
    ui::View *m_arrowArea;
    ui::Button *m_saveBtn;
    ui::View *m_line;
    ui::Label *m_intro;
    ui::Label *m_tag;
    ui::Button *m_expand;
};
