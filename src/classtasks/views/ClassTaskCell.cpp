/*
 * Shows an answer as a reusable table row and keeps it current while it is on screen. show() takes
 * the shared model, fills the parts, has the block built if it is missing, and then sets heights
 * and frames. Likes and comments arrive as notices: the cell whose answer is meant changes the
 * model, reloads its block and posts ClassSessionRefresh so that a page can measure its rows
 * again. The voice animation follows the one shared player, so layout compares its media with the
 * row's own.
 */
#include "classtasks/views/ClassTaskCell.h"

#include "classtasks/views/DigComTableView.h"
#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "media/player/AudioPlayer.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/session/SaveInfo.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double headTop = 14;
constexpr double headHeight = 40;
constexpr double barHeight = 45;
constexpr double textBase = 119;
constexpr double voiceBase = 157; // 14 + 40 + 14 + 30 + 14 + 45.
constexpr double animationStep = 0.5;
constexpr QColor selectedGreen = ui::rgb(0x17C052);
constexpr QColor barGrey = ui::rgb(0x999999);

void pushUser(const ui::View *from, const QString &userId)
{
    // A view that is on no screen has nowhere to push to, and the tap is dropped.
    if (BaseController *screen = screenOf(from))
        screen->push(route::OtherUser{.id = userId});
}

} // namespace

ClassCellHeadView::ClassCellHeadView()
{
    m_avatar = add<ui::ImageView>({14, 0, 40, 40}, "common_morentouxiang");
    m_avatar->setCornerRadius(20, true);
    m_avatar->setBackgroundColor(ui::rgb(0xEEEEEE));
    m_name = add<ui::Label>({68, 2, 150, 20}, QString(), ui::font(16), ui::rgb(0x333333));
    m_created = add<ui::Label>({68, 25, 150, 15}, QString(), ui::font(12), ui::rgb(0xB2B2B2));
    // Lies over the avatar and the name as one tap area; it has no size until setModel() knows how
    // wide the name is.
    m_control = add<ui::View>(ui::Rect{});
    m_control->onTap({this, [this](QPointF) {
                          if (!m_user.user_id.isEmpty())
                              pushUser(this, m_user.user_id);
                      }});
}

void ClassCellHeadView::setModel(const UserModel &user)
{
    // m_hasUser tells a first call from a repeat, since a first user with empty fields would equal
    // the default one.
    const bool same = m_hasUser && user.user_id == m_user.user_id && user.avatar == m_user.avatar &&
                      user.rawName == m_user.rawName;
    // Written before the early return, because two answers by the same member can have different
    // times.
    m_created->setText(m_time);
    m_created->sizeToFit();
    // Showing the same member again neither sets the avatar's address anew nor measures the name.
    if (same)
        return;
    m_user = user;
    m_hasUser = true;
    m_avatar->setImageUrl(user.avatar, "common_morentouxiang");
    m_name->setText(user.rawName);
    m_name->sizeToFit();
    // Needs the name's fitted width: a name 60 wide, starting at 68, makes the area 128 wide.
    m_control->setFrame({0, 0, m_name->right(), height()});
}

ClassCellBottomView::ClassCellBottomView()
{
    const auto barButton = [this](const QString &title, const QString &image, int event) {
        auto *button = add<ui::Button>(ui::Rect{}, title, ui::font(12), barGrey);
        if (!image.isEmpty())
            button->setImage(image);
        button->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
        button->setImagePlacement(Qt::LeftEdge, 5);
        button->onTap({this, [this, event](QPointF) { click(event); }});
        return button;
    };
    m_delete = add<ui::Button>(ui::Rect{}, "删除", ui::font(12), barGrey);
    m_delete->setObjectName("answer_delete");
    m_delete->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Unlike the other buttons, this one reports its event only after the alert has been
    // confirmed.
    m_delete->onTap({this, [this](QPointF) { askDelete(); }});
    m_like = barButton("赞", "group_digg", Like);
    m_like->setObjectName("answer_like");
    m_like->setImage("group_digg_select", ui::Button::Selected);
    m_like->setTitle("取消", ui::Button::Selected);
    m_like->setTitleColor(selectedGreen, ui::Button::Selected);
    m_comment = barButton("评论", "group_com", Comment);
    m_comment->setObjectName("answer_comment");
    m_score = barButton("打分", "group_rating", Score);
    m_score->setObjectName("answer_score");
}

void ClassCellBottomView::layoutSubviews()
{
    // The three actions sit against the right edge, 65 wide each: in a bar 300 wide they start at
    // 105, 170 and 235.
    const double bar = width();
    m_delete->setFrame({0, 0, 50, barHeight});
    m_like->setFrame({bar - 195, 0, 65, barHeight});
    m_comment->setFrame({bar - 130, 0, 65, barHeight});
    m_score->setFrame({bar - 65, 0, 65, barHeight});
}

void ClassCellBottomView::askDelete()
{
    ui::showAlert("你确定要删除这条作业", {},
                  {ui::cancelAction(), {"确定", {this, [this] { click(Delete); }}}});
}

void ClassCellBottomView::click(int event)
{
    // Without a handler the click does nothing.
    if (m_clicked)
        m_clicked(event);
}

ClassTaskCell::ClassTaskCell() : ui::View(theme::white)
{
    m_head = add<ClassCellHeadView>({0, headTop, ui::screenWidth, headHeight});
    m_score = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0x17C052), Qt::AlignCenter);
    m_score->setBackgroundColor(ui::rgb(0xE7F8F0));
    m_score->setCornerRadius(12, true);
    m_content = add<ui::Label>(ui::Rect{});
    m_content->setNumberOfLines(0);
    m_content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_voice = add<ui::ImageView>(ui::Rect{}, "group_voice");
    m_voice->setObjectName("answer_voice");
    m_voice->onTap({this, [this](QPointF) { playVoice(); }});
    // A child of the voice bubble, so its frame is relative to the bubble and moves with it.
    m_wave = m_voice->add<ui::ImageView>({7, 9, 12, 15}, "group_voice_3");
    m_time = add<ui::Label>(ui::Rect{}, QString(), ui::font(12), ui::rgb(0x999999));
    m_bottom = add<ClassCellBottomView>(ui::Rect{});
    // The width matters from the start: show() lays the likes out against it before it calls
    // layoutSubviews().
    m_digCom = add<DigComTableView>({0, 0, ui::screenWidth - blockInset, 45});
    m_pointer = add<ui::ImageView>(ui::Rect{}, "group_commentjiao");
    m_pointer->setHidden(true);
    m_line = add<ui::View>(ui::Rect{}, theme::line);

    // Each cell hears these notices for whichever answer they concern, so the handlers first check
    // whether it is their own.
    NotificationCenter::observe(notice::AddTaskDiggNotification,
                                {this, [this](const Notification &note) { likeAdded(note); }});
    NotificationCenter::observe(notice::CancelTaskDiggNotification,
                                {this, [this](const Notification &note) { likeRemoved(note); }});
    NotificationCenter::observe(notice::AddTaskCommentNotification,
                                {this, [this](const Notification &note) { commentAdded(note); }});
    NotificationCenter::observe(notice::DelTaskCommentNotification,
                                {this, [this](const Notification &note) { commentRemoved(note); }});
    NotificationCenter::observe(notice::KAudioMediaFinishNotification,
                                {this, [this](const Notification &note) { mediaFinished(note); }});
}

// The bubble widens along a quarter of a sine wave, quickly at first and then slowly: 0 seconds
// give 40, 100 seconds give 40 + 170 × 0.5 = 125, and 300 seconds give the full 210.
double ClassTaskCell::voiceWidth(int seconds)
{
    const float angle = float(seconds) / 300.0F * std::numbers::pi_v<float> / 2.0F;
    return 40 + 170 * double(std::sin(angle));
}

double ClassTaskCell::heightFor(const ClassTaskModel &model, double blockHeight)
{
    const double base = model.isVoice() ? voiceBase : model.contentHeight() + textBase;
    // A block brings the gap of 10 that layoutSubviews() leaves above it and 14 below: a voice
    // answer with a block of 113 is 157 + 10 + 113 + 14 = 294 high, and 157 without one.
    return base + (blockHeight > 0 ? 10 + blockHeight + 14 : 0);
}

ClassTaskCell *ClassTaskCell::show(AnswerPointer model)
{
    // A null model leaves the row showing what it had.
    if (!model)
        return this;
    m_model = std::move(model);
    ClassTaskModel &answer = *m_model;
    // The time goes in first, because setModel() is what writes it to the label.
    m_head->setCreate_time(answer.create_time());
    m_head->setModel(answer.user_data());
    // Only the member's own answer can be deleted. The test for an empty id keeps an answer
    // without an author from matching an empty login id.
    m_bottom->delBtn()->setHidden(answer.user_id.isEmpty() || answer.user_id != SaveInfo::getLoginID());
    m_bottom->zanBtn()->setSelected(answer.likedByMe());
    m_score->setText(formatText("%@分", answer.avg_score));
    // Set both ways each time, since a reused row may have shown the other kind of answer before.
    m_content->setHidden(answer.isVoice());
    m_voice->setHidden(!answer.isVoice());
    m_time->setHidden(!answer.isVoice());
    if (!answer.isVoice()) {
        m_content->setText(answer.content_mustr());
    } else {
        m_time->setText(answer.media_time + "\"");
    }
    // Built once for each model; later likes and comments change it in place, so a reused row
    // finds it up to date.
    if (!answer.labList)
        answer.buildBlock(m_digCom->width() - 20);
    // Must come before the layout, which reads the block height set here.
    reloadBlock();
    layoutSubviews();
    return this;
}

// Brings the view in line with the model's block, and has to follow each change to it. An answer
// without a block, or with one emptied by removals, gets height 0, and the pointer is hidden.
void ClassTaskCell::reloadBlock()
{
    m_digCom->setInfo(m_model->labList);
    m_blockHeight = m_model->labList ? m_model->labList->height : 0;
    m_digCom->setHeight(m_blockHeight);
    m_pointer->setHidden(m_blockHeight <= 0);
    m_cellHeight = heightFor(*m_model, m_blockHeight);
}

void ClassTaskCell::layoutSubviews()
{
    const double w = width();
    m_head->setFrame({0, headTop, w, headHeight});
    m_score->setFrame({w - 74, headTop, 60, 24});
    // Runs down the row as the bottom of what is placed so far. For a voice answer the head ends
    // at 54, the bubble spans 68 to 98, the bar 112 to 157, and the block starts at 167.
    double below = m_head->bottom();
    if (m_model && !m_model->isVoice()) {
        m_content->setFrame({left, below + 5, w - blockInset, m_model->contentHeight() + 10});
        below = m_content->bottom() + 10;
    } else {
        // Before the first show() there is no model, and the row is laid out as a voice answer of
        // 0 seconds. A media_time that is not a number also counts as 0.
        const int seconds = m_model ? m_model->media_time.toInt() : 0;
        m_voice->setFrame({left, below + 14, voiceWidth(seconds), 30});
        m_time->setFrame({m_voice->right() + 10, m_voice->top(), 50, 30});
        below = m_voice->bottom() + 14;
    }
    m_bottom->setFrame({left, below, w - blockInset, barHeight});
    m_digCom->setFrame({left, m_bottom->bottom() + 10, w - blockInset, m_blockHeight});
    // As high as its offset, so its lower edge touches the top of the block.
    m_pointer->setFrame({m_digCom->left() + 10, m_digCom->top() - 9, 15, 9});
    m_line->setFrame({0, height() - 1, w, 1});
    // A reused row shows the animation for the answer that plays, and for no other.
    if (m_model && !m_model->media.isEmpty() && AudioPlayer::shareInstance().media() == m_model->media)
        startAnimation();
    else
        stopAnimation();
}

void ClassTaskCell::playVoice()
{
    if (!m_model || m_model->media.isEmpty())
        return;
    AudioPlayer::shareInstance().playVoiceWithMedia(m_model->media);
    startAnimation();
}

void ClassTaskCell::startAnimation()
{
    // Layout calls this again while the voice plays; a running timer is kept, and only the picture
    // sequence starts over.
    m_count = 0;
    if (!m_timer.isActive()) {
        m_timer.startRepeating(animationStep, {this, &ClassTaskCell::tick});
        // Shows the first picture at once instead of after the first interval.
        tick();
    }
}

void ClassTaskCell::stopAnimation()
{
    m_timer.stop();
    // The picture at rest, the same one that the constructor sets.
    m_wave->setImage("group_voice_3");
}

void ClassTaskCell::tick()
{
    // The remainder cycles through four pictures: counts 0, 1, 2, 3 and 4 show 1, 2, 3, 4 and 1.
    m_wave->setImage(formatText("group_voice_%@", m_count % 4 + 1));
    ++m_count;
}

bool ClassTaskCell::isMine(const Notification &notification) const
{
    // False without a model, so the handlers may use m_model once this has passed.
    return m_model && notification.userInfo["tresId"].text() == m_model->forum_id;
}

void ClassTaskCell::likeAdded(const Notification &notification)
{
    // The order matters: addLike() changes the model, so it may run only for this row's answer. A
    // like that is already there ends here, without a refresh.
    if (!isMine(notification) || !m_model->addLike(notification.userInfo["info"], m_digCom->width() - 20))
        return;
    m_bottom->zanBtn()->setSelected(true);
    reloadBlock();
    // Posted last, when the model already holds the new height that the table is to pick up.
    NotificationCenter::post(notice::ClassSessionRefresh);
}

void ClassTaskCell::likeRemoved(const Notification &notification)
{
    if (!isMine(notification))
        return;
    // Reports no result, so the row and the table are refreshed even if that user had no like
    // here.
    m_model->removeLike(notification.userInfo["user_id"].text(), m_digCom->width() - 20);
    m_bottom->zanBtn()->setSelected(false);
    reloadBlock();
    NotificationCenter::post(notice::ClassSessionRefresh);
}

void ClassTaskCell::commentAdded(const Notification &notification)
{
    // The notice carries the comment as a shared pointer, and the block keeps that same object.
    if (!isMine(notification) || !m_model->addComment(notification.get<TaskCommentPointer>()))
        return;
    reloadBlock();
    NotificationCenter::post(notice::ClassSessionRefresh);
}

void ClassTaskCell::commentRemoved(const Notification &notification)
{
    // Works only with the object that the block holds; for another one the row stays as it is.
    if (!isMine(notification) || !m_model->removeComment(notification.get<TaskCommentPointer>()))
        return;
    reloadBlock();
    NotificationCenter::post(notice::ClassSessionRefresh);
}

void ClassTaskCell::mediaFinished(const Notification &notification)
{
    // The notice reaches each cell, so the media is compared to leave other rows' animations
    // alone.
    if (m_model && notification.userInfo["media"].text() == m_model->media)
        stopAnimation();
}
