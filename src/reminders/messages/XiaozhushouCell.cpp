/*
 * Stacks sender, text and a square picture, each placed from the bottom of the one above. show
 * fills the views and keeps the text's height for layoutSubviews. The cell does not compute its
 * own total height: the message centre takes that from SystemModel::cellHeight, which has to match
 * the spacing used here.
 */
#include "reminders/messages/XiaozhushouCell.h"

#include "circle/note/UserHeadView.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/widgets/HeaderImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double margin = 14;

double pictureSide()
{
    // The side grows with the screen: 200 at a width of 375, 220.8 at 414.
    return ui::screenWidth * 200 / 375;
}

} // namespace

XiaozhushouCell::XiaozhushouCell()
    : ui::View(theme::white), m_head(add<UserHeadView>({0, margin, ui::screenWidth, UserHeadView::height})),
      m_text(add<ui::Label>(ui::Rect{})), m_picture(add<HeaderImageView>(ui::Rect{}))
{
    m_text->setNumberOfLines(0);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_picture->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_picture->setBackgroundColor(theme::background);
    m_picture->setCanSave(true);
}

XiaozhushouCell *XiaozhushouCell::show(const SystemModel &message)
{
    // UserHeadView is given a QuestionModel, so the sender and time are wrapped in a record of
    // that shape.
    auto note = std::make_shared<QuestionModel>(QuestionModel::from(
        Dict{{"user_data",
              Dict{{"user_id", message.notify_user_id}, {"avatar", message.avatar}, {"name", message.name}}},
             {"create_time", message.create_time}}));
    m_head->setModel(note);
    m_text->setText(message.content_mustr());
    m_textHeight = message.contentHeight();
    m_picture->setHidden(!message.hasPicture());
    // A reused cell without a picture just hides the view; the earlier image stays set but unseen.
    if (message.hasPicture()) {
        m_picture->setImageUrl(message.right);
        m_picture->setImgUrl(message.right);
    }
    layoutSubviews();
    return this;
}

void XiaozhushouCell::layoutSubviews()
{
    m_head->setWidth(width());
    m_text->setFrame({margin, m_head->bottom() + 15, width() - 2 * margin, m_textHeight});
    m_picture->setFrame({margin, m_text->bottom() + margin, pictureSide(), pictureSide()});
}
