/*
 * Shows a record's counts and flags in a row of buttons and carries out the taps on them. The
 * record is shared with whoever calls setQuestionModel, so a like changes it in place and the
 * buttons are then set from its fields. The mode chosen at construction decides the icons, which
 * of three actions the like button takes, and how sharing goes: notes and comments post a
 * notification, while a pack opens the share sheet here. Writing and the comment count are handed
 * to the owner through the pressed callback.
 */
#include "circle/detail/OperationBar.h"

#include "circle/comments/CommentList.h"
#include "circle/note/NoteActions.h"
#include "foundation/Notifications.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "navigation/Router.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Images.h"
#include "platform/ui/Window.h"
#include "services/bridges/UMManage.h"
#include "services/network/NetWorkTools.h"
#include "sharing/sheets/WeChatShareView.h"

OperationBar::OperationBar(Mode mode, Pressed pressed)
    : ui::View(theme::white), m_mode(mode), m_pressed(std::move(pressed))
{
    setShadow(ui::rgb(0x000000, 0.15), {0, -4}, 4);
    // The three buttons scale with the screen and the write field takes the rest. At width 375
    // each button is 58 wide and the field is 375 - 174 - 28 = 173, so the buttons start at 201,
    // 259 and 317 and end at the screen's edge.
    const double a = ui::screenWidth / 375 * 58;
    const double height = 49;
    m_write = add<ui::Button>({14, (height - 32) / 2, ui::screenWidth - 3 * a - 28, 32}, "写评论...",
                              ui::font(15), theme::lightText);
    m_write->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_write->setContentInsets({12, 0, 0, 0});
    m_write->setBackgroundColor(theme::background);
    m_write->setBorder(0.5, theme::line);
    m_write->setCornerRadius(16);
    m_write->onTap({this, [this](QPointF) {
                        if (m_pressed)
                            m_pressed(0);
                    }});

    double x = m_write->right() + 14;
    // Each call moves x on by one button, so the order of the calls is the order from left to
    // right.
    const auto place = [&](const QString &image) {
        auto *button = add<BadgeButton>({x, 0, a, height}, image);
        button->setFont(ui::font(10));
        x += a;
        return button;
    };
    m_comments = place("session_xiaoxi");
    m_comments->onTap({this, [this](QPointF) {
                           if (m_pressed)
                               m_pressed(1);
                       }});
    m_like = place(m_mode == Mode::Pack ? "session_collect_normal" : "common_good_da");
    m_like->setImage(m_mode == Mode::Pack ? "session_collect_selected" : "common_goodhou_da",
                     ui::Button::Selected);
    m_like->onTap({this, [this](QPointF) {
                       if (m_mode == Mode::Pack)
                           keepPack();
                       else if (m_mode == Mode::Note)
                           likeNote();
                       else
                           likeComment();
                   }});
    m_share = place(m_mode == Mode::Note ? "common_share" : "session_share_gai");
    m_share->onTap({this, [this](QPointF) { share(); }});

    // The comments table holds the same record and has counted the change by the time these arrive.
    for (const char *name : {notice::CommentAddNotification, notice::comCommentNotification,
                             notice::CommentDeleteNotification, notice::ComDeleteNotification})
        NotificationCenter::observe(name, {this, [this](const Notification &) { showCommentCount(); }});
}

void OperationBar::setQuestionModel(std::shared_ptr<QuestionModel> record)
{
    m_record = std::move(record);
    showRecord();
}

void OperationBar::showRecord()
{
    // Without a record the buttons keep what they last showed.
    if (!m_record)
        return;
    m_like->setSelected((m_mode == Mode::Pack ? m_record->is_fav : m_record->is_digg) == "1");
    const bool liked = m_record->digg_count.toLongLong() > 0;
    // A count of 0 gives no badge here, and a pack shows none at all, since its button stands for
    // keeping and not for likes.
    m_like->setBadgeNum(liked && m_mode != Mode::Pack ? m_record->digg_count : QString());
    const qint64 comments = m_record->comment_count.toLongLong();
    // Unlike the likes, the comment count shows "0" when it is zero, negative or not a number.
    m_comments->setBadgeNum(comments > 0 ? m_record->comment_count : QString("0"));
}

void OperationBar::showCommentCount()
{
    if (m_record)
        m_comments->setBadgeNum(QString::number(m_record->comment_count.toLongLong()));
}

// Shows at once; the button takes no taps until the answer, and a failure keeps what shows.
void OperationBar::likeNote()
{
    if (!m_record || m_record->forum_id.isEmpty())
        return;
    // Disabled before the call, so that the completion callback is what enables it again.
    m_like->setEnabled(false);
    circle::toggleLike(*m_record, "note", {this, [this] { m_like->setEnabled(true); }}, "BBDigg");
    // After a tap the count shows even when it is back at 0.
    m_like->setSelected(m_record->is_digg == "1");
    m_like->setBadgeNum(QString::number(m_record->digg_count.toLongLong()));
}

void OperationBar::likeComment()
{
    if (!m_record)
        return;
    m_like->setEnabled(false);
    // An empty flag counts as not liked, so the first tap on a record without one adds a like.
    const bool liked = m_record->is_digg != "0" && !m_record->is_digg.isEmpty();
    // The old flag decides the step: a comment not yet liked gets 1 added, and a liked one gets 1
    // taken off. The flag itself is turned over on the next line.
    m_record->digg_count = comments::addedTo(m_record->digg_count, liked ? -1 : 1);
    m_record->is_digg = liked ? "0" : "1";
    m_like->setSelected(!liked);
    if (!liked)
        Analytics::event("Com_Digg");
    m_like->setBadgeNum(m_record->digg_count);
    // Posted before the request is sent, with the new count and flag, so listeners change at the
    // same time as this button and do not wait for the server.
    NotificationCenter::post(notice::ComDiggNotification,
                             {.userInfo = Dict{{"count", m_record->digg_count},
                                               {"is_digg", m_record->is_digg},
                                               {"comment_id", m_record->forum_id}}});
    // Success and failure both just enable the button again; the count and flag set above stay in
    // either case.
    const auto done = [this] { m_like->setEnabled(true); };
    NetWorkTools::postRequest("comment/comdigg", {{"bpc_id", m_record->forum_id}},
                              {this, [done](const Value &) { done(); }},
                              {this, [done](const RequestFailure &) { done(); }});
}

// One request keeps the pack and lets it go; only "1" says that it is kept now.
void OperationBar::keepPack()
{
    if (!m_record || m_record->forum_id.isEmpty())
        return;
    // The callbacks hold this record themselves, so the answer sets the flag on the pack that was
    // asked about even if the bar has been given another record meanwhile.
    const auto record = m_record;
    const auto show = [this, record](bool kept) {
        record->is_fav = kept ? "1" : "0";
        m_like->setSelected(kept);
    };
    NetWorkTools::postRequest("pack/fav", {{"pack_id", record->forum_id}},
                              {this,
                               [show](const Value &) {
                                   ui::Hud::show(nullptr, ui::Hud::Mode::Text, "收藏成功")->dismiss(1.5);
                                   Analytics::event("Book_readDetailShouCang");
                                   show(true);
                               }},
                              {this, [show](const RequestFailure &failure) {
                                   // A refusal by the server is read as the pack having been let
                                   // go. A transport failure says nothing about the pack, so the
                                   // flag and the button stay as they were.
                                   if (!failure.isTransport())
                                       show(false);
                               }});
}

void OperationBar::share()
{
    // A comment's share is posted without any data and needs no record here, while a note's
    // carries its id and is dropped when no record is set.
    if (m_mode == Mode::Comment)
        NotificationCenter::post(notice::ComShareNotification);
    else if (m_mode == Mode::Pack)
        BottomShareClickAction();
    else if (m_record)
        NotificationCenter::post(notice::NoteZhuanfaNotification,
                                 {.userInfo = Dict{{"note_id", m_record->forum_id}}});
}

void OperationBar::BottomShareClickAction()
{
    if (!m_record)
        return;
    // Written into the shared record, so everyone holding it sees the title from now on; a title
    // already there is kept.
    if (m_record->book_title.isEmpty())
        m_record->book_title = m_title;
    PageShare page{.url = m_shareUrl,
                   .title = formatText("%@《%@》", m_weekTitle, m_record->book_title),
                   .content = m_record->title,
                   .placeholderImage = ui::image("logo").toImage(),
                   .type = SharedItem::BookPack};
    Analytics::event(m_packType != 0 ? "BBShare" : "Home_per_share");
    // The choice of image runs from weakest to strongest: the avatar counts only without pictures,
    // and an image given through setShareImage replaces either one.
    if (!m_record->img.isEmpty())
        page.imageUrl = m_record->img.first()["small"].text();
    else if (!m_record->user_data.avatar.isEmpty())
        page.imageUrl = m_record->user_data.avatar;
    if (!m_shareImage.isEmpty())
        page.imageUrl = m_shareImage;
    // The sheet's callback takes copies, so the share says what stood here when the sheet opened,
    // even if the bar's titles change before a platform is chosen.
    const QString week = m_weekTitle;
    const QString book = m_record->book_title;
    WeChatShareView::showInView(
        &ui::keyWindow(), {this, [page, week, book](int platform) {
                               // Each choice starts from its own copy of the page, so the sentence
                               // for platform 0 does not carry over to another choice.
                               PageShare shared = page;
                               if (platform == 0)
                                   shared.content =
                                       formatText("推荐Tavro共读%@--《%@》，来自@Tavro共读。", week, book);
                               UMManage::shareToSocialPlatform(SocialPlatform(platform), shared);
                           }});
}
