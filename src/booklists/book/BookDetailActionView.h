// The bottom sheet of a book in which the reader marks it as want-to-read or read, rates it, and
// chooses between sharing its card and adding it to one of their lists.
#pragma once

#include "foundation/records/BookModel.h"
#include "platform/ui/Popup.h"

namespace ui {
class Button;
}
class BookRatingView;

class BookDetailActionView : public ui::Popup
{
public:
    enum Choice { Share = 1, Join = 2 };

    BookDetailActionView();

    // The record that the header shows too; the sheet writes its status and score.
    void setModel(std::shared_ptr<BookModel> model);
    const std::shared_ptr<BookModel> &model() const { return m_model; }
    // Lays the sheet over the window and slides it up.
    static BookDetailActionView *show(std::shared_ptr<BookModel> model);

    // Told 1 for "分享" and 2 for "加入书单", before the sheet goes.
    Callback<int> chooseResultBlock;

    ui::Button *wantReadBtn() const { return m_wantRead; }
    ui::Button *readBtn() const { return m_read; }
    BookRatingView *ratingView() const { return m_rating; }

private:
    void changeStatus(ui::Button *button, const QString &type);
    void showStatus(const QString &type);
    void choose(Choice choice);

    std::shared_ptr<BookModel> m_model = std::make_shared<BookModel>();
    ui::Button *m_wantRead;
    ui::Button *m_read;
    BookRatingView *m_rating;
};
