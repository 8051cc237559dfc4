// The row of five stars that rates a book: a tap lights the stars at once and sends the score.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class Button;
}

class BookRatingView : public ui::View
{
public:
    explicit BookRatingView(const QString &score = {});

    // Lights the first n stars, n being the integer value of the text.
    void setScore(const QString &score);
    int score() const { return m_lit; }
    void setBook_id(const QString &bookId) { m_bookId = bookId; }
    const QString &book_id() const { return m_bookId; }

    // What a tap on star k (1 to 5) does.
    void rate(int stars);

    ui::Button *star(int index) const { return m_stars.value(index); }

protected:
    void layoutSubviews() override;

private:
    void light(int stars);

    QList<ui::Button *> m_stars;
    QString m_bookId;
    int m_lit = 0;
};
