// A row of the recommended articles: the pack's title, a tag with its time of day and its picture.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class ReadArticleCell : public ui::View
{
public:
    // The tag's width for its text: the text's own plus 12, or 40 for a short one.
    static double tagWidth(const QString &text);

    ReadArticleCell();

    ReadArticleCell *setModel(const std::shared_ptr<BookBagModel> &model);
    ReadArticleCell *setIsHiddenLine(bool hidden);

    ui::Label *titleLabel() const { return m_titleLabel; }
    ui::Label *tagLabel() const { return m_tagLabel; }
    ui::ImageView *pictureView() const { return m_pictureView; }
    ui::View *lineView() const { return m_lineView; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<BookBagModel> m_model;
    ui::Label *m_titleLabel;
    ui::Label *m_tagLabel;
    ui::ImageView *m_pictureView;
    ui::View *m_lineView;
};
