// The body of a note or a comment on its page: the title, the whole text with its topics, the pictures.
#pragma once

#include "platform/ui/View.h"

#include <memory>

struct QuestionModel;
class ShowImgView;

namespace ui {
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
    // The pictures, as every note shows them, with the viewer.
    ShowImgView *grid() const { return m_grid; }
    ui::Label *textLabel() const { return m_text; }

private:
    std::shared_ptr<QuestionModel> m_model;
    ui::Label *m_title;
    ui::Label *m_text;
    ShowImgView *m_grid;
};
