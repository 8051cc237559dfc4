/*
 * Builds the page shown after publishing in one pass and then answers its taps: sharing the note,
 * ticking the rules, opening the rules page and contributing the note. The rules box holds the
 * state that decides whether a contribution goes out, read through isRuleTicked; paintContribute
 * only sets colours. A contribution disables its button until the server answers, and a success
 * leaves it disabled.
 */
#include "writing/publish/PublishSuccessController.h"

#include "foundation/records/QuestionModel.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/controls/CrossLineLabel.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "writing/publish/PublishShare.h"

namespace {

constexpr double sideMargin = 27.5;
constexpr double shareTop = 300; // Of the "分享到" label within the card.
constexpr QColor inactiveBackground = ui::rgb(0xE3E3E3);
constexpr QColor inactiveTitle = ui::rgb(0x9B9B9B);
constexpr QColor linkBlue = ui::rgb(0x4A90E2);

const std::pair<const char *, int> shareButtons[] = {{"common_weixin", publish::WechatFriends},
                                                     {"common_pengyouquang", publish::WechatMoments},
                                                     {"common_Sina", publish::Weibo},
                                                     {"common_qzone", publish::Qzone}};

} // namespace

// A route without a note gets an empty model, so the later dereferences of m_model need no null
// check.
PublishSuccessController::PublishSuccessController(const route::PublishSuccess &route)
    : m_model(route.note ? route.note : std::make_shared<QuestionModel>()), m_avatarImage(route.picture),
      m_avatarStr(route.pictureUrl), m_isFirstPub(route.isFirstPub)
{
    setTitle("发布成功");
    // The editor above it hides its bar; this page has one.
    setNavigationBarHidden(false);
}

void PublishSuccessController::viewDidLoad()
{
    // Leaving goes through leftItemAction, which chooses between dismiss and pop; a swipe back
    // would skip that choice.
    setInteractivePopDisabled(true);
    setBackgroundColor(theme::white);
    initLeftNavigationBarWithTitle("关闭");
    setupViews();
}

void PublishSuccessController::setupViews()
{
    m_scroll = add<ui::ScrollView>(bounds());
    m_scroll->setBackgroundColor(theme::white);
    m_scroll->setAlwaysBounceVertical(true);
    const double cardWidth = width() - 2 * sideMargin;
    // The height is 0 for now and is set at the end, once the last button's place is known.
    ui::View *card = m_scroll->content()->add<ui::View>({sideMargin, 0, cardWidth, 0}, theme::white);

    auto *avatar = card->add<ui::ImageView>({(cardWidth - 70) / 2, 55, 70, 70}, "logo");
    avatar->setCornerRadius(35, true);
    avatar->setObjectName("publish_avatar");
    // The picture here is the signed-in user's, not the note's; the logo stays when the user has
    // no avatar address.
    const QString avatarUrl = SaveInfo::getLoginModel().avatar;
    if (!avatarUrl.isEmpty())
        avatar->setImageUrl(avatarUrl, "logo");

    ui::View *hairline =
        card->add<ui::View>({(cardWidth - 33) / 2, avatar->bottom() + 30, 33, 0.5}, theme::line);
    card->add<ui::ImageView>({(cardWidth - 203) / 2, hairline->bottom() + 30, 203, 40},
                             "publish_SuccessDesc");

    auto *shareLabel = card->add<ui::Label>({(cardWidth - 70) / 2, shareTop, 70, 22}, "分享到", ui::font(11),
                                            theme::lightText, Qt::AlignCenter);
    // The label's centre, 300 + 11 = 311, carries the two lines beside it and is the base for the
    // buttons further down.
    const double lineY = shareLabel->centerY();
    card->add<ui::View>({50, lineY, shareLabel->left() - 50, 0.5}, theme::line);
    card->add<ui::View>({shareLabel->right(), lineY, cardWidth - 50 - shareLabel->right(), 0.5}, theme::line);

    // On a page 375 wide the card is 320, so each of the four buttons takes 80 and they fill the
    // row without gaps.
    const double buttonWidth = cardWidth / 4;
    for (int i = 0; i < 4; ++i) {
        const auto &[image, tag] = shareButtons[i];
        auto *button = card->add<ui::Button>({i * buttonWidth, lineY + 23, buttonWidth, 55}, QString(image));
        button->setObjectName(image);
        // The tag is copied into the handler, so each button keeps its own after the loop has
        // moved on.
        button->onTap({this, [this, tag = tag] { shareHandle(tag); }});
        m_buttons << button;
    }

    const ui::Button *first = m_buttons.first();
    m_ruleBtn = card->add<ui::Button>({first->centerX() - 20, first->bottom() + 44, 160, 17},
                                      "我已了解并遵守投稿须知", ui::font(12), theme::darkText);
    // Selected means not ticked here: the plain state shows rule_select, the selected one
    // rule_normal. The box starts selected, so the user has to tap it once before contributing.
    m_ruleBtn->setImage("rule_select");
    m_ruleBtn->setImage("rule_normal", ui::Button::Selected);
    m_ruleBtn->setImagePlacement(Qt::LeftEdge, 10);
    m_ruleBtn->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ruleBtn->setSelected(true);
    m_ruleBtn->onTap({this, &PublishSuccessController::ruleHandler});

    m_jumpLab = card->add<CrossLineLabel>({m_ruleBtn->right() + 20, m_ruleBtn->top(), 75, 18},
                                          CrossLineLabel::LineStyle::Under);
    m_jumpLab->setText("查看投稿须知");
    m_jumpLab->setFont(ui::font(12));
    m_jumpLab->setTextColor(linkBlue);
    m_jumpLab->setTouches(ui::View::Touches::Takes);
    m_jumpLab->onTap({this, [this](QPointF) { tapHandler(); }});

    m_contributeBtn = card->add<ui::Button>({(cardWidth - 118) / 2, lineY + 188, 118, 34}, "投稿到精选",
                                            ui::font(14), theme::white);
    m_contributeBtn->setCornerRadius(17);
    m_contributeBtn->onTap({this, &PublishSuccessController::contributeHandle});
    // Matches the unticked start. The grey button still takes taps, so that contributeHandle can
    // say what is missing.
    paintContribute(false);

    // The button's top is 311 + 188 = 499 and its bottom 533, which makes the card 593 high; that
    // becomes the scroll range.
    card->setHeight(m_contributeBtn->bottom() + 60);
    m_scroll->setContentSize({width(), card->bottom()});
}

bool PublishSuccessController::isRuleTicked() const
{
    // The box is null until viewDidLoad has built it, and that counts as not ticked.
    return m_ruleBtn && !m_ruleBtn->isSelected();
}

void PublishSuccessController::leftItemAction()
{
    // After a publish the editor and this page leave together.
    if (m_isFirstPub)
        dismiss();
    else
        pop();
}

void PublishSuccessController::shareHandle(int tag)
{
    const UserModel user = SaveInfo::getLoginModel();
    // The picture that came with the route is preferred, else the logo, so the share has a
    // thumbnail without one too.
    const QImage thumbnail = !m_avatarImage.isNull() ? m_avatarImage : ui::image("logo").toImage();
    const QString link = publish::noteLink(SaveInfo::getHost(), m_model->forum_id);
    UMManage::shareToSocialPlatform(publish::platformFor(tag),
                                    publish::successShare(tag, *m_model, user.name(), link, thumbnail));
}

void PublishSuccessController::ruleHandler()
{
    // The flip comes first, because the repaint reads the new state.
    m_ruleBtn->setSelected(!m_ruleBtn->isSelected());
    paintContribute(isRuleTicked());
}

void PublishSuccessController::paintContribute(bool active)
{
    m_contributeBtn->setBackgroundColor(active ? theme::green : inactiveBackground);
    m_contributeBtn->setTitleColor(active ? theme::white : inactiveTitle);
}

void PublishSuccessController::tapHandler()
{
    push(route::WebPage{.url = SaveInfo::getHost() + "/Share/tougao"});
}

void PublishSuccessController::contributeHandle()
{
    if (!isRuleTicked()) {
        hud::show("需要勾选投稿须知才能投稿哟");
        return;
    }
    hud::showBusy("请稍等", this);
    // Disabled while the request runs, so a second tap can't send the note twice; the failure
    // branch turns it on again for a retry.
    m_contributeBtn->setEnabled(false);
    NetWorkTools::postRequest("note/tougao", {{"note_id", m_model->forum_id}},
                              {this,
                               [this](const Value &) {
                                   hud::hideBusy(this);
                                   // Submitted: the button stays inert until the page is closed.
                                   ui::animate(0.25, [this] {
                                       // Narrows the button from 118 to 95 about the same centre:
                                       // with the centre at 160, the left edge goes from 101 to
                                       // 112.5.
                                       m_contributeBtn->setFrame({m_contributeBtn->centerX() - 47.5,
                                                                  m_contributeBtn->top(), 95, 34});
                                       paintContribute(false);
                                   });
                                   m_contributeBtn->setTitle("待审核");
                               }},
                              {this, [this](const RequestFailure &) {
                                   hud::hideBusy(this);
                                   m_contributeBtn->setEnabled(true);
                               }});
}
