/*
 * Draws the head of a pack: cover, reader count with avatars, abstract, and a row for an activity
 * when there is one. The constructor lays out grey placeholders; setBagModel() then fills and
 * resizes them and may be called again for another pack. The model is kept for noticeAction(),
 * which uses it to choose the page a tap on the activity row opens.
 */
#include "packs/page/BookPackHeadView.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"

namespace {

const QColor placeholder = theme::background;

} // namespace

BookPackHeadView::BookPackHeadView() : ui::View(theme::white)
{
    const double W = ui::screenWidth;
    setFrame({0, 0, W, 220});
    m_cover = add<ui::ImageView>({14, 20, 80, 120});
    m_cover->setBackgroundColor(placeholder);
    m_cover->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_cover->setShadow(ui::rgb(0xAAAAAA, 0.5), {5, 5}, 3);
    m_count = add<ui::Label>({114, 20, W - 128, 29}, QString(), ui::font(13), theme::lightText);
    m_count->setBackgroundColor(placeholder);
    m_abs = add<ui::Label>({114, 68, W - 128, 72}, QString(), ui::font(14), theme::darkText);
    m_abs->setBackgroundColor(placeholder);
    m_abs->setNumberOfLines(0);
    m_abs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tag = add<ui::Label>({}, "领读人说", ui::font(11), theme::red);
    m_tag->setAlignment(Qt::AlignCenter);
    m_tag->setBorder(0.5, theme::red);
    m_tag->setBackgroundColor(theme::white);
    m_tag->setVisible(false);
    add<ui::View>({14, 160, W - 28, 0.5}, theme::line);

    m_noticeIcon = add<ui::Button>({14, 170.5, 70, 30}, QString(), ui::font(13), theme::greyText);
    // The icon is a button just to have a picture beside its title; taps on the row belong to
    // m_noticeArea.
    m_noticeIcon->setTouches(Touches::Ignores);
    m_noticeIcon->setImagePlacement(Qt::LeftEdge, 5);
    m_divider = add<ui::View>({89, 175.5, 0.5, 20}, theme::line);
    m_noticeLab = add<ui::Label>({14, 170.5, W - 28, 30}, QString(), ui::font(14), theme::darkText);
    m_noticeLab->setBackgroundColor(placeholder);
    // Added after the label and later laid over it, so the arrow is drawn on top and the area
    // takes the tap. It has no frame until a pack with an activity comes.
    m_noticeArea = add<ui::Button>({}, QString(), ui::font(13), theme::darkText);
    m_noticeArea->setImage("common_arrow");
    m_noticeArea->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_noticeArea->setObjectName("notice");
    m_noticeArea->onTap({this, [this](QPointF) { noticeAction(); }});
    m_noticeArea->setVisible(false);
    m_noticeIcon->setVisible(false);
    m_divider->setVisible(false);
    m_strip = add<ui::View>({0, 210, W, 10}, theme::background);
}

// The activity row takes the 50 points between the line at 160 and the strip at 210. Without it
// the strip moves up to 160, right under the line.
double BookPackHeadView::heightFor(const BookBagModel &pack)
{
    return pack.act_data.exists() ? 220 : 170;
}

BookPackHeadView::ActivityLook BookPackHeadView::activityLook(const QString &type)
{
    if (type == "10")
        return {"公告", "notice_10", "领读者发起了一篇公告"};
    if (type == "20")
        return {"投票", "notice_20", "领读者发起了一个投票"};
    // Any type but "10" and "20" counts as a topic, and its picture is named after the type: "31"
    // asks for "notice_31". setBagModel() checks that such a picture exists.
    return {"话题PK", "notice_" + type, "领读者发起了一个话题"};
}

int BookPackHeadView::avatarCount() const
{
    return int(m_avatars.size());
}

void BookPackHeadView::setBagModel(const BookBagModel &pack)
{
    const double W = ui::screenWidth;
    m_pack = pack;
    setHeight(heightFor(pack));
    m_strip->setFrame({0, height() - 10, W, 10});

    m_cover->setBackgroundColor(theme::clear);
    m_cover->setImageUrl(pack.book_cover);

    // Old avatars leave the label before new ones are added, or a second pack would draw its own
    // over them.
    for (ui::View *avatar : std::as_const(m_avatars))
        avatar->removeFromSuperview();
    m_avatars.clear();
    const QString count = formatText("   当前共读%@人", pack.join_nums);
    const double w = ui::textSize(count, ui::font(13)).width();
    const int n = std::min(int(pack.read_user.size()), 3);
    // Each avatar takes 24 points, 19 for itself and 5 for the gap, after the text and 14 more.
    // With a text 100 wide and three avatars, 196 points are visible.
    const double shown = w + 14 + 24 * n + 10;
    m_count->setText(count);
    m_count->setBackgroundColor(placeholder);
    // The label is 15 points wider than its visible part and runs off the right edge, so just its
    // left end looks rounded. The radius is half the height of 29.
    m_count->setFrame({W - shown, 20, shown + 15, 29});
    m_count->setCornerRadius(14.5, true);
    for (int i = 0; i < n; ++i) {
        auto *avatar = m_count->add<ui::ImageView>({w + 14 + 24 * i, 5, 19, 19});
        avatar->setCornerRadius(9.5, true);
        avatar->setImageUrl(pack.read_user[i]["avatar"].text(), "common_morentouxiang");
        m_avatars.append(avatar);
    }

    const bool hasActivity = pack.act_data.exists();
    m_noticeIcon->setVisible(hasActivity);
    m_divider->setVisible(hasActivity);
    m_noticeArea->setVisible(hasActivity);
    m_noticeLab->setVisible(hasActivity);
    if (hasActivity) {
        const ActivityLook look = activityLook(pack.act_data.type);
        m_noticeIcon->setTitle(look.title);
        // A kind of PK without a picture of its own takes the topic's.
        m_noticeIcon->setImage(ui::hasImage(look.image) ? look.image : "notice_30");
        m_noticeIcon->setFrame({14, 170.5, 70, 30});
        m_divider->setFrame({m_noticeIcon->right() + 5, m_noticeIcon->top() + 5, 0.5, 20});
        // With the divider at 89, this puts the sentence at 89.5 + 24.5 = 114, in line with the
        // abstract. The tap area starts there too but is 18 points wider, which leaves the arrow
        // room after the text.
        m_noticeLab->setFrame({m_divider->right() + 24.5, 170.5, W - 148, 30});
        m_noticeLab->setBackgroundColor(theme::white);
        m_noticeLab->setText(look.sentence);
        m_noticeArea->setFrame({m_noticeLab->left(), m_noticeLab->top(), W - 130, 30});
    }

    // The record's text begins with a lead-in that the tag covers.
    ui::StyledText abstract = pack.abs_mustr();
    abstract.setLineSpacing(3);
    // Counts the dashes and spaces at the front: "---- Text" gives 5. The text itself is not cut,
    // since the lead-in holds the room in which the tag sits.
    qsizetype start = 0;
    while (start < abstract.length() && (abstract.text()[start] == '-' || abstract.text()[start] == ' '))
        ++start;
    const QFont abstractFont = abstract.baseStyle().font.value_or(ui::font(13));
    // The tag is 3 points narrower than the lead-in, kept between 46 and 52: a lead-in of 53 gives
    // 50, one of 60 gives 52, and one of 30 gives 46.
    const double tagWidth =
        std::clamp(ui::textSize(abstract.text().left(start), abstractFont).width() - 3, 46.0, 52.0);
    const double h = abstract.size(W - 128, 80).height();
    m_abs->setText(abstract);
    m_abs->setBackgroundColor(theme::white);
    // Text higher than 20 points gets 5 more: 18 stays 18, while 54 becomes 59.
    m_abs->setFrame({114, m_count->bottom() + 19, W - 128, h > 20 ? h + 5 : h});
    m_tag->setVisible(!abstract.isEmpty());
    m_tag->setFrame({m_abs->left(), m_abs->top() + 2, tagWidth, 15});
    // The tag must stay above the abstract, as its white background is what hides the dashes.
    m_tag->raise();
}

// The page sets tryRead on the model before handing it over, so the refusal works here without
// asking the page. Type "10" opens the notice page and any other type the page for votes and
// topics. If the view is on no screen, nothing opens.
void BookPackHeadView::noticeAction()
{
    if (m_pack.tryRead) {
        hud::show("您还未加入该共读计划");
        return;
    }
    Analytics::event("Home_Intro_Pk_Cast", m_pack.plan_id);
    BaseController *screen = screenOf(this);
    if (!screen)
        return;
    if (m_pack.act_data.type == "10")
        screen->push(route::PublicNotice{
            .id = m_pack.act_data.act_id, .packId = m_pack.bookBag_id, .planId = m_pack.plan_id});
    else
        screen->push(route::VoteAndPK{
            .id = m_pack.act_data.act_id, .packId = m_pack.bookBag_id, .planId = m_pack.plan_id});
}
