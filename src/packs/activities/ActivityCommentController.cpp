/*
 * Builds the comment card, checks the text on confirm, posts it and turns the reply into a
 * finished record for the host's callback. Focus in the text box raises the card, and losing it
 * lowers the card again. The backdrop, the close button, going back and a successful post all end
 * in closeHandler(), whose m_closing flag stops a second close and makes submitted() ignore a late
 * reply.
 */
#include "packs/activities/ActivityCommentController.h"

#include "foundation/widgets/Messages.h"
#include "packs/activities/ActivityRecords.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double cardWidth = 300;
constexpr double cardHeight = 400;
constexpr double closeSide = 50;
constexpr QColor opinionBlue = ui::rgb(0x000333);
constexpr QColor confirmGreen = ui::rgb(0x13BF6D);

} // namespace

ActivityCommentController::ActivityCommentController(const route::ActivityComment &route) : m_route(route)
{
    setNavigationBarHidden(true);
}

ActivityCommentController::Check ActivityCommentController::check(const QString &text)
{
    // Exactly 140 units may be sent and 141 may not; a character outside the basic plane, such as
    // most emoji, counts as two.
    if (text.isEmpty())
        return Check::Empty;
    return text.size() > maxLength ? Check::TooLong : Check::Sendable;
}

void ActivityCommentController::viewDidLoad()
{
    setupViews();
}

double ActivityCommentController::restingScale() const
{
    return ui::screenWidth == 320 ? 0.9 : 1;
}

void ActivityCommentController::setupViews()
{
    setBackgroundColor(theme::clear);
    m_background = add<ui::View>(bounds(), theme::backdrop);
    m_background->onTap({this, [this](QPointF) { closeHandler(); }});

    m_card = add<ui::View>({(width() - cardWidth) / 2, m_cardTop, cardWidth, cardHeight}, theme::white);
    if (restingScale() != 1)
        m_card->setScale(restingScale());
    // A tap on the card beside its controls puts the keyboard away.
    m_card->onTouchDown({this, [this](QPointF point) {
                             if (!m_text->frame().contains(point))
                                 m_text->endEditing();
                         }});
    m_card->add<ui::ImageView>({0, 0, cardWidth, 140}, "common_topBgPic");
    m_avatar = m_card->add<ui::ImageView>({(cardWidth - 100) / 2, 66, 100, 100}, "common_morentouxiang");
    m_avatar->setCornerRadius(50, true);
    m_avatar->setImageUrl(SaveInfo::getLoginModel().avatar, "common_morentouxiang");

    // The avatar ends at 166, so the text box starts at 186, or at 216 below an opinion line. The
    // confirm button then ends at 349 or 379, still inside the card's 400.
    double textTop = m_avatar->bottom() + 20;
    if (!m_route.isHiddenOpinion) {
        auto *flag = m_card->add<ui::ImageView>({15, m_avatar->bottom() + 16, 15, 15}, "common_commentFlag");
        m_opinion = m_card->add<ui::Label>(
            {flag->right() + 4, flag->centerY() - 10, cardWidth - flag->right() - 24, 20}, m_route.opinion,
            ui::font(15), opinionBlue);
        textTop = m_avatar->bottom() + 50;
    }
    m_text = m_card->add<ui::TextEditor>({25, textTop, cardWidth - 50, 105}, ui::font(15), theme::darkText);
    m_text->setObjectName("activityCommentText");
    m_text->setBorder(0.5, ui::rgb(0xB6B6B6));
    m_text->onBeginEditing({this, [this] { keyboardWillShow(); }});
    m_text->onEndEditing({this, [this] { keyboardWillHide(); }});
    m_placeholder =
        m_text->add<ui::Label>({5, 8, 170, 12}, "输入你的评论（140字以内）", ui::font(12), ui::rgb(0xCCCCCC));
    // The placeholder lies over the text box, so it has to let taps through for the box to take
    // the focus.
    m_placeholder->setTouches(Touches::Ignores);
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_sure = m_card->add<ui::Button>({(cardWidth - 60) / 2, m_text->bottom() + 33, 60, 25}, "确认",
                                     ui::font(12), theme::white);
    m_sure->setBackgroundColor(confirmGreen);
    m_sure->setCornerRadius(2);
    m_sure->onTap({this, [this](QPointF) { sureHandler(); }});

    // The close button is a child of the screen and not of the card, so it does not move along
    // with the card; both keyboard handlers set its top as well.
    m_close = add<ui::Button>(
        {m_card->left() - closeSide / 2, m_card->top() - closeSide / 2, closeSide, closeSide}, "medal_close");
    m_close->onTap({this, [this](QPointF) { closeHandler(); }});
}

// The card rises above the keyboard; on a desktop the keyboard is the text box's focus. The close button
// stands out of the card's corner, so the card rises no higher than keeps the whole button on screen.
void ActivityCommentController::keyboardWillShow()
{
    // With the card at 110 the limit is 110 - 25 = 85, less than either 150 or 100: the card stops
    // at 25 and the button at 0.
    const double rise = std::min(ui::screenWidth == 320 ? 150.0 : 100.0, m_cardTop - closeSide / 2);
    m_placeholder->setHidden(true);
    ui::animate(0.25, [this, rise] {
        m_card->setTop(m_cardTop - rise);
        // Reads the card's new top, so it must follow the line that sets it.
        m_close->setTop(m_card->top() - closeSide / 2);
    });
}

void ActivityCommentController::keyboardWillHide()
{
    // Text that was typed keeps the placeholder hidden; it returns for an empty box only.
    m_placeholder->setHidden(!m_text->text().isEmpty());
    ui::animate(0.25, [this] {
        m_card->setTop(m_cardTop);
        m_close->setTop(m_card->top() - closeSide / 2);
    });
}

void ActivityCommentController::sureHandler()
{
    // The request carries this copy on to submitted(), so the record holds what was sent even if
    // the box is edited before the reply.
    const QString text = m_text->text();
    switch (check(text)) {
    case Check::Empty:
        return;
    case Check::TooLong:
        hud::show("请将文字控制在140字内", this);
        return;
    case Check::Sendable:
        break;
    }
    // A comment that does not go leaves the card open with its text, and says why.
    NetWorkTools::postForm("pack/act_comment",
                           {{"act_id", m_route.id}, {"point_id", m_route.pointId}, {"content", text}},
                           {this, [this, text](const Value &reply) { submitted(reply, text); }});
}

void ActivityCommentController::submitted(const Value &reply, const QString &text)
{
    if (m_closing)
        return;
    // Only the ID comes from the reply. The text, author, time and zero likes are filled in here,
    // so the host can show the comment without loading the list again.
    auto comment = std::make_shared<PrivateCommentModel>();
    // ActivityController::commentHandler() sets isHiddenOpinion from its own notice flag, so it
    // can serve as that flag here.
    comment->is_notice = m_route.isHiddenOpinion;
    comment->comment_id = reply["id"].text();
    comment->act_id = m_route.id;
    comment->point_id = m_route.pointId;
    comment->content = text;
    comment->setCreate_time(Clock::now().toString("yyyy-MM-dd HH:mm:ss"));
    comment->is_digg = "0";
    comment->digg_count = "0";
    comment->user_data = SaveInfo::getLoginModel();
    // The host must be told before closeHandler() runs, because that clears the callback.
    if (m_route.onSubmit)
        m_route.onSubmit(comment);
    closeHandler();
}

// The host hears nothing once closing has begun, whatever answers later.
void ActivityCommentController::closeHandler()
{
    if (m_closing)
        return;
    m_closing = true;
    m_route.onSubmit = {};
    m_text->endEditing();
    // The screen may be destroyed during the quarter second of fading, so the completion runs in
    // the application's context and holds the screen weakly.
    ui::animate(0.25,
                [this] {
                    m_card->setScale(1.1);
                    m_card->setAlpha(0.1);
                    m_background->setAlpha(0.1);
                },
                {app(), [screen = QPointer<ActivityCommentController>(this)] {
                     if (screen)
                         screen->removeFromParent();
                 }});
}
