/*
 * Shows one pack in a row whose views are made once and refilled through setModel as the table
 * reuses the cell. The setters return the cell, so that a table source can chain them. The tag's
 * width depends on its text, so both setModel and layoutSubviews work it out with tagWidth.
 */
#include "discover/articles/ReadArticleCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/StyledText.h"

namespace {

constexpr double tagHeight = 18;

} // namespace

double ReadArticleCell::tagWidth(const QString &text)
{
    const double width = ui::textSize(text, ui::font(11)).width();
    // A text 30 wide gives 40, one 31 wide gives 43.
    return width > 30 ? width + 12 : 40;
}

ReadArticleCell::ReadArticleCell() : ui::View(theme::white)
{
    m_pictureView = add<ui::ImageView>(ui::Rect{});
    m_pictureView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_pictureView->setBackgroundColor(theme::background);
    m_pictureView->setCornerRadius(0, true);
    m_titleLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(15), theme::darkText);
    m_tagLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(11), ui::rgb(0x17C052), Qt::AlignCenter);
    m_tagLabel->setCornerRadius(9, true);
    m_tagLabel->setBorder(1, ui::rgb(0x76E19B));
    m_lineView = add<ui::View>(ui::Rect{}, ui::rgb(0xF0F0F0));
}

void ReadArticleCell::layoutSubviews()
{
    // The picture is placed first because the title ends 30 before it: in a row 375 wide the
    // picture starts at 300 and the title is 257 wide.
    m_pictureView->setFrame({width() - 15 - 60, 15, 60, 60});
    m_titleLabel->setFrame({13, 13, m_pictureView->left() - 30 - 13, 35});
    m_tagLabel->setFrame({13, m_titleLabel->bottom(), tagWidth(m_tagLabel->text()), tagHeight});
    m_lineView->setFrame({15, height() - 0.5, width() - 30, 0.5});
}

ReadArticleCell *ReadArticleCell::setModel(const std::shared_ptr<BookBagModel> &model)
{
    m_model = model;
    // Without a model the row keeps what it showed before.
    if (!model)
        return this;
    m_titleLabel->setText(model->title);
    m_pictureView->setImageUrl(model->top_img);
    const QString tag = model->timeTypeTitle();
    m_tagLabel->setHidden(tag.isEmpty());
    m_tagLabel->setText(tag);
    // Set here too, since a reused row may keep its size and not be laid out again.
    m_tagLabel->setWidth(tagWidth(tag));
    return this;
}

ReadArticleCell *ReadArticleCell::setIsHiddenLine(bool hidden)
{
    m_lineView->setHidden(hidden);
    return this;
}
