// The body of a note or a comment on its page: the title, the whole text with its topics, the pictures.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct QuestionModel;

namespace ui {
class ImageView;
class Label;
} // namespace ui

// It measures nothing: it is laid out from the heights that the record keeps.
class DetailContentView : public ui::View
{
public:
    DetailContentView();
    void setModel(std::shared_ptr<QuestionModel> model);
    // The height that a page gives it for the record.
    static double heightFor(const QuestionModel &model);
    const QList<ui::ImageView *> &pictures() const { return m_pictures; }
    ui::Label *textLabel() const { return m_text; }

private:
    std::shared_ptr<QuestionModel> m_model;
    ui::Label *m_title;
    ui::Label *m_text;
    ui::View *m_grid;
    QList<ui::ImageView *> m_pictures;
};
