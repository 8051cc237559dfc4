/*
 * Builds the head of a book list's page: three tappable columns in a row 88 points high, then the
 * description, the fold button and a grey band. The constructor fixes what depends on the screen's
 * width, and layoutSubviews places what depends on the view's height. show() fills the columns,
 * while setDescription() sets the text and with it the height of the whole view. Taps go straight
 * to the callbacks that the page assigns.
 */
#include "booklists/list/ShuDanHeaderView.h"

#include "booklists/BookListRules.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr QColor tagGreen = ui::rgb(0x2EB66A);

} // namespace

ShuDanHeaderView::ShuDanHeaderView() : View(theme::white)
{
    setObjectName("ShuDanHeaderView");
    const double w = ui::screenWidth;
    // The three columns take 3m + 102 of the width, which leaves m / 2 free at either side. At a
    // width of 402, m is 75: the owner column is 117 wide, the side columns are 105 each, and 37.5
    // stays free at each edge.
    const double m = (w - 102) / 4;
    const double ownerWidth = m + 42;
    const double ownerLeft = (w - ownerWidth) / 2;
    const double sideWidth = m + 30;

    ui::View *collect = add({ownerLeft - sideWidth, 0, sideWidth, 88});
    collect->setObjectName("shudan_collect");
    m_collectIcon =
        collect->add<ui::ImageView>({(sideWidth - 30) / 2, 21, 30, 30}, "shudandetail_collectionNormal");
    m_collectCount = collect->add<ui::Label>({0, 51, sideWidth, 36}, QString(), ui::font(12),
                                             theme::lightText, Qt::AlignCenter);
    // The callback is read when the tap comes, so the page can assign it after the header is
    // built.
    collect->onTap({this, [this] { onCollect(); }});

    ui::View *owner = add({ownerLeft, 0, ownerWidth, 88});
    owner->setObjectName("shudan_owner");
    m_avatar = owner->add<ui::ImageView>({(ownerWidth - 42) / 2, 10, 42, 42});
    m_avatar->setCornerRadius(21, true);
    m_owner = owner->add<ui::Label>({0, 52, ownerWidth, 33}, QString(), ui::font(14), theme::greyText,
                                    Qt::AlignCenter);
    owner->onTap({this, [this] { onOwner(); }});

    ui::View *share = add({ownerLeft + ownerWidth, 0, sideWidth, 88});
    share->setObjectName("shudan_share");
    share->add<ui::ImageView>({(sideWidth - 30) / 2, 21, 30, 30}, "shudandetail_share");
    share->add<ui::Label>({0, 51, sideWidth, 36}, "分享", ui::font(14), theme::greyText, Qt::AlignCenter);
    share->onTap({this, [this] { onShare(); }});

    add({0, 87.5, w, ui::hairline}, theme::line);
    m_desc = add<ui::Label>({20, 101, w - 40, 24}, QString(), ui::font(14), theme::darkText);
    m_desc->setNumberOfLines(0);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The tag is a child of the label, so it moves with the description and lies over the first 32
    // points of its first line.
    auto *tag = m_desc->add<ui::Label>({0, 1, 32, 15}, "简介", ui::font(12), tagGreen, Qt::AlignCenter);
    tag->setBorder(ui::hairline, tagGreen);
    tag->setCornerRadius(2);
    m_expand = add<ui::Button>({(w - 100) / 2, 0, 100, 27}, "book_detail_down");
    m_expand->setImage("book_detail_up", ui::Button::Selected);
    m_expand->setObjectName("shudan_expand");
    m_expand->onTap({this, [this] { onExpand(); }});
    m_band = add({0, 0, w, 10}, ui::rgb(0xF0F0F0));
}

void ShuDanHeaderView::layoutSubviews()
{
    // 98 is what heightFor() adds and 40 is the part of the area kept free of text. An area of 64
    // gives a height of 162 and a label of 24, which ends at 125, just where the 27-point button
    // begins. The clamp covers a view that has no height yet.
    m_desc->setHeight(std::max(0.0, height() - 98 - 40));
    m_expand->setBottom(height() - 10);
    m_band->setFrame({0, height() - 10, width(), 10});
}

void ShuDanHeaderView::show(const ShuDanModel &list, bool ownsList)
{
    m_avatar->setImageUrl(list.user_data.avatar, "common_morentouxiang");
    m_owner->setText(list.user_data.name());
    m_collectCount->setText(booklists::collectCountText(list.fav_count));
    // An empty image name means that the icon stays as it is.
    if (const QString image = booklists::collectImage(ownsList, list.is_fav); !image.isEmpty())
        m_collectIcon->setImage(image);
}

void ShuDanHeaderView::setDescription(const ui::StyledText &text, double areaHeight)
{
    m_desc->setText(text);
    setHeight(heightFor(areaHeight));
    // The same value that layoutSubviews derives, as (area + 98) - 98 - 40 is area - 40. It counts
    // on an area of at least 40.
    m_desc->setHeight(areaHeight - 40);
}
