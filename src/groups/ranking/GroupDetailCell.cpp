/*
 * Draws a summary of one member or one group: a top row, two captioned numbers side by side and,
 * for a group, a sentence between two short lines. fillViewsWithDictionary sets the texts, what is
 * hidden and m_topHeight, then calls layoutSubviews, which places everything below the top row by
 * that height. The owner takes the cell's height from cellHeightWithType, which has to be asked
 * with the same type. A tap on the top row travels through buttonBlock to groupRankBlock.
 */
#include "groups/ranking/GroupDetailCell.h"

#include "foundation/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double buttonsHeight = 100;
constexpr double descHeight = 40;

} // namespace

MutableTitleButton::MutableTitleButton() : ui::View(theme::white)
{
    setTouches(Touches::Ignores);
    m_rankLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(35), theme::green, Qt::AlignCenter);
    m_descLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(13), theme::lightText, Qt::AlignCenter);
}

void MutableTitleButton::fillRankTitle(const QString &rank, const QString &desc)
{
    m_rankLabel->setText(rank);
    m_descLabel->setText(desc);
}

void MutableTitleButton::layoutSubviews()
{
    m_rankLabel->setFrame({0, 18, width(), 42});
    // The caption runs from 66 to 82, which fits in the 100 that GroupDetailCell gives this view.
    m_descLabel->setFrame({0, m_rankLabel->bottom() + 6, width(), 16});
}

GroupDetailCellTopView::GroupDetailCellTopView() : ui::View(theme::white)
{
    m_leftImageView = add<ui::ImageView>(ui::Rect{});
    m_leftImageView->setCornerRadius(20, true);
    m_titleLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(15), theme::darkText,
                                  Qt::AlignLeft | Qt::AlignVCenter);
    m_rightButton = add<ui::Button>(ui::Rect{}, QString(), ui::font(15), theme::greyText);
    m_rightButton->setImage("session_arrow_normal");
    m_rightButton->setImagePlacement(Qt::RightEdge, 4);
    // The button only names the kind of rank; the tap handler of the whole row answers instead.
    m_rightButton->setTouches(Touches::Ignores);
    insertBottomLine(0, theme::line);
    onTap({this, [this](QPointF) { rankButtonClicked(); }});
}

void GroupDetailCellTopView::layoutViewsWithFlag(int flag)
{
    m_showsImage = flag == 0;
    m_leftImageView->setHidden(!m_showsImage);
    m_rightButton->setTitle(m_showsImage ? "群内排名" : "群间排名");
    // The title's left edge depends on the flag, so it is placed again at once: at 64 beside the
    // avatar, at 14 without it.
    layoutSubviews();
}

void GroupDetailCellTopView::layoutSubviews()
{
    const double h = height();
    m_leftImageView->setFrame({14, (h - 40) / 2, 40, 40});
    const double titleLeft = m_showsImage ? m_leftImageView->right() + 10 : 14;
    m_rightButton->setFrame({width() - 14 - 100, 0, 100, h});
    m_rightButton->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The title gets what the button leaves. At a width of 375 the button starts at 261, so the
    // title is 187 wide with the avatar and 237 without.
    m_titleLabel->setFrame({titleLeft, 0, m_rightButton->left() - titleLeft - 10, h});
}

double GroupDetailCell::cellHeightWithType(int type)
{
    // These heights have to hold what layoutSubviews places. A member needs 67 + 100 = 167 of the
    // 176; a group needs 46 + 100 + 10 + 40 = 196 of the 206.
    if (type == Member)
        return 176;
    if (type == Group)
        return 206;
    return 0;
}

ui::StyledText GroupDetailCell::leadText(const QString &rate)
{
    const QString text = formatText("领先全国%@的群组", rate);
    ui::StyledText styled(text, {.font = ui::font(14), .color = theme::lightText});
    // The fixed words take seven characters, four before the share and three after it. A rate of
    // "85%" makes ten in all, so the green starts at index 4 and covers 3.
    if (text.size() > 6)
        styled.setStyle(4, int(text.size()) - 7, {.color = theme::green});
    return styled;
}

GroupDetailCell::GroupDetailCell() : ui::View(theme::white)
{
    m_topView = add<GroupDetailCellTopView>(ui::Rect{});
    m_topView->buttonBlock = {this, [this] { groupRankBlock(); }};
    m_rankButton = add<MutableTitleButton>(ui::Rect{});
    m_integrationButton = add<MutableTitleButton>(ui::Rect{});
    m_divider = add<ui::View>(ui::Rect{}, theme::line);
    m_descLabel = add<ui::Label>(ui::Rect{}, QString(), ui::font(14), theme::lightText, Qt::AlignCenter);
    for (ui::View *&line : m_descLines)
        line = add<ui::View>(ui::Rect{}, theme::line);
}

void GroupDetailCell::fillViewsWithDictionary(const Value &info, int cellType)
{
    const bool group = cellType == Group;
    // Set on each fill, not just once, so a cell can change from one type to the other.
    m_descLabel->setHidden(!group);
    for (ui::View *line : m_descLines)
        line->setHidden(!group);
    if (group) {
        const QString rate = info["rate"].text();
        // Without a rate the label is emptied, as the sentence would have a gap where the share
        // belongs.
        m_descLabel->setText(rate.isEmpty() ? ui::StyledText() : leadText(rate));
        m_rankButton->fillRankTitle(info["rank"].text(), "群组排名");
        m_integrationButton->fillRankTitle(info["score"].text(), "群组积分");
        m_topView->layoutViewsWithFlag(1);
        m_topView->titleLabel()->setText(info["group_name"].text());
        // Kept in a member because layoutSubviews also runs on its own, without knowing the type.
        m_topHeight = 46;
    } else {
        m_topView->layoutViewsWithFlag(0);
        m_topView->leftImageView()->setImageUrl(info["avatar"].text(), "common_morentouxiang");
        m_topView->titleLabel()->setText(info["name"].text());
        m_rankButton->fillRankTitle(info["rank"].text(), "群内排名");
        m_integrationButton->fillRankTitle(info["score"].text(), "个人积分");
        m_topHeight = 67;
    }
    layoutSubviews();
}

void GroupDetailCell::layoutSubviews()
{
    const double w = width();
    m_topView->setFrame({0, 0, w, m_topHeight});
    m_rankButton->setFrame({0, m_topHeight, w / 2, buttonsHeight});
    m_integrationButton->setFrame({w / 2, m_topHeight, w / 2, buttonsHeight});
    // The line leaves out 25 at both ends of the 100 and is moved left by half its thickness to
    // sit on the middle.
    m_divider->setFrame({w / 2 - 0.25, m_topHeight + 25, 0.5, buttonsHeight - 50});
    const double descTop = m_rankButton->bottom() + 10;
    m_descLabel->setFrame({60, descTop, w - 120, descHeight});
    // Both lines lie at half the height of the text and end 10 short of it: the left one spans 20
    // to 50, and the text starts at 60.
    m_descLines[0]->setFrame({20, descTop + descHeight / 2, 30, 0.5});
    m_descLines[1]->setFrame({w - 50, descTop + descHeight / 2, 30, 0.5});
}
