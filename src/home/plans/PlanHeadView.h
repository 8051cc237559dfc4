// The head of a plan's page: the book that the plan reads now, the plan's dates, and a row of up to three
// actions (help, the readers' chat group, a restart).
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class PlanHeadView : public ui::View
{
public:
    static constexpr double headHeight = 174;

    PlanHeadView();

    // From a reply's "book_data".
    void setBook(const Value &book);
    void setDate(const QString &date);
    // Lays out the buttons with these titles, left to right; each tap names its title.
    void setButtons(const QList<std::pair<QString, QString>> &titlesAndImages);

    const QList<ui::Button *> &buttons() const { return m_buttons; }
    const QList<ui::View *> &separators() const { return m_separators; }
    ui::ImageView *cover() const { return m_cover; }
    ui::Label *titleLabel() const { return m_title; }
    ui::Label *authorLabel() const { return m_author; }
    ui::Label *dateLabel() const { return m_date; }

    Callback<ui::Button *> buttonTapped;

private:
    ui::Button *createButton(const QString &title, const QString &image);

    ui::ImageView *m_cover;
    ui::Label *m_title;
    ui::Label *m_author;
    ui::Label *m_date;
    ui::Label *m_tag;
    QList<ui::Button *> m_buttons;
    QList<ui::View *> m_separators;
};
