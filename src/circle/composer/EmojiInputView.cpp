/*
 * Shows a comment box over a view, moves it with the keyboard or the emoji panel, and sends what
 * was written. The vertical state is one number, m_bgTop, the line the box stands on: the keyboard
 * handlers, hidden() and layoutSubviews() change it, and placeBox() turns it into frames. Sending
 * runs from commit() through send() to a network reply, which posts a notification and, if the
 * composer still exists, calls sent(). Type, ids and the replied-to comment must be set before
 * that, because they choose the path and the form.
 */
#include "circle/composer/EmojiInputView.h"

#include "circle/composer/FaceScrollView.h"
#include "foundation/Notifications.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/CommentModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <QPointer>

namespace {

constexpr double slide = 0.25;
constexpr double editorHeight = 80;
constexpr double editorMaxHeight = 160;
constexpr QColor countColor = ui::rgb(0x989898);
constexpr QColor disabledColor = ui::rgb(0xB2B2B2);

// The comment as the lists show it until they load it from the backend.
std::shared_ptr<CommentModel> newComment(const QString &type, const QString &text, const Value &reply,
                                         const std::shared_ptr<CommentModel> &repliedTo)
{
    auto comment = std::make_shared<CommentModel>();
    // The backend's reply may carry the new id under either key, and "cid" wins when both are
    // there. With neither, commentId keeps its default.
    if (reply.has("cid"))
        comment->commentId = reply["cid"].text();
    else if (reply.has("id"))
        comment->commentId = reply["id"].text();
    comment->content = text;
    comment->setCreate_time(Clock::now().toString("yyyy-MM-dd HH:mm:ss"));
    comment->user_data = SaveInfo::getLoginModel();
    // A comment that answers another carries that comment's author and type "1"; a direct one has
    // type "0". The answered text is copied along for notes alone.
    if (repliedTo) {
        comment->reply_user_data = repliedTo->user_data;
        comment->comment_type = "1";
        if (type == InputViewTypeNote)
            comment->re_content = repliedTo->content;
    } else {
        comment->comment_type = "0";
    }
    // The counters are texts, not numbers, so a new comment starts at "0" rather than empty.
    comment->comment_count = comment->digg_count = comment->is_digg = "0";
    return comment;
}

} // namespace

EmojiInputView *EmojiInputView::make(ui::View *holder, const QString &type)
{
    // The size is that of the holder now; showInView() sets it again, so a holder that is resized
    // or not yet laid out does no harm.
    auto *composer = holder->add<EmojiInputView>(holder->bounds(), type);
    composer->hide();
    return composer;
}

EmojiInputView *EmojiInputView::forForum(const QString &type, const QString &forumId, const ui::View *owner)
{
    if (forumId.isEmpty())
        return nullptr;
    ui::View *host = &ui::keyWindow();
    // Type, id and owner must all match, so two pages writing under the same id keep separate
    // drafts. The search covers the window's direct subviews; a composer moved into another view
    // is not found here.
    for (ui::View *each : host->subviews())
        if (auto *made = dynamic_cast<EmojiInputView *>(each);
            made && made->inputType() == type && made->forumId() == forumId && made->m_owner == owner)
            return made;
    EmojiInputView *composer = make(host, type);
    composer->setForum_id(forumId);
    if (owner) {
        composer->m_owner = owner;
        // The composer is the context of the connection, so Qt drops it if the composer is
        // destroyed before its owner and the lambda never sees a dead pointer.
        connect(owner, &QObject::destroyed, composer, [composer] { composer->removeFromSuperview(); });
    }
    return composer;
}

EmojiInputView::EmojiInputView(const QString &type)
    : m_inputType(type), m_limit(ConfigModel::shareInstance().maxinputCharWithType(
                             type == InputViewTypeHomework ? InputLimit::Task : InputLimit::Comment))
{
    // These numbers are a starting position for a 375 by 667 screen. layoutSubviews() and
    // placeBox() replace them with the real width, height and top.
    m_box = add<View>({0, 667, 375, editorHeight + boxExtra}, theme::background);

    m_textView =
        m_box->add<ui::TextEditor>({14, 17.5, 375 - 28, editorHeight}, ui::font(15), ui::rgb(0x333333));
    m_textView->setObjectName("comment_text");
    m_textView->setBackgroundColor(theme::white);
    m_textView->setBorder(0.5, theme::line);
    m_textView->setCornerRadius(3);
    m_textView->setLineSpacing(5);
    // The editor grows with its text from 80 to 160 points and scrolls beyond that. Each change
    // reaches textDidChange(), whose placeBox() call makes the box grow with it.
    m_textView->setGrowing(editorHeight, editorMaxHeight);
    m_textView->onChange({this, &EmojiInputView::textDidChange});

    m_countLabel =
        m_box->add<ui::Label>({}, formatText("0/%@", m_limit), ui::font(12), countColor, Qt::AlignRight);

    // The buttons and the counter get empty frames here because their places depend on the
    // editor's bottom edge, which moves; placeBox() sets them.
    m_emojiButton = m_box->add<ui::Button>({}, "book_emoji");
    m_emojiButton->setObjectName("book_emoji");
    m_emojiButton->onTap({this, &EmojiInputView::emojiTapped});

    m_sendButton = m_box->add<ui::Button>({}, "发表", ui::font(14), theme::white);
    m_sendButton->setCornerRadius(3);
    m_sendButton->onTap({this, &EmojiInputView::commit});
    setSendEnabled(true);

    // The voice button and the sync button exist for one type each. For the others the pointers
    // stay null, so code that uses them has to check first, as placeBox() and send() do.
    if (m_inputType == InputViewTypeHomework) {
        m_voiceButton = m_box->add<ui::Button>({}, "group_selectvoice");
        m_voiceButton->setObjectName("group_selectvoice");
        m_voiceButton->onTap({this, [this] { m_voiceBlock(false); }});
    }
    if (m_inputType == InputViewTypePack) {
        m_syncButton = m_box->add<ui::Button>({}, "同步到我的随笔", ui::font(12), ui::rgb(0x646464));
        m_syncButton->setImage("book_bookUnchosen");
        m_syncButton->setImage("book_bookChosen", ui::Button::Selected);
        m_syncButton->setImagePlacement(Qt::LeftEdge, 4);
        m_syncButton->onTap({this, [this] { m_syncButton->setSelected(!m_syncButton->isSelected()); }});
    }

    // A tap above the box closes the composer; the box and the keyboard take their own taps.
    onTap({this, [this](QPointF point) {
               if (point.y() >= m_box->top())
                   return;
               m_voiceBlock(true);
               hidden();
           }});

    // The window tells every composer that was made, not just the open one. Both handlers
    // therefore return at once unless m_shown is set; otherwise a closed composer would slide in
    // with another field's keyboard.
    ui::keyWindow().keyboardWillShow.add({this, &EmojiInputView::keyboardWillShow});
    ui::keyWindow().keyboardWillHide.add({this, &EmojiInputView::keyboardWillHide});
}

EmojiInputView::~EmojiInputView() = default;

void EmojiInputView::showInView(ui::View *view)
{
    if (!view)
        return;
    // Already open in this view: the focus goes back to the editor, while placeholder and position
    // stay as they are.
    if (m_shown && superview() == view) {
        m_textView->beginEditing();
        return;
    }
    // A reply names whom it answers; a composer shown again for a comment of its own names nobody.
    m_textView->setPlaceholder(m_model ? "@" + m_model->user_data.name() : QString());
    m_textView->setPlaceholderFont(ui::font(16));
    m_textView->setPlaceholderColor(countColor);
    if (superview() != view)
        view->adopt(this);
    setFrame(view->bounds());
    raise();
    show();
    // Must be set before keyboardWillShow(0) below, which does nothing for a closed composer.
    m_shown = true;
    // The emoji panel is built at the first showing and then kept. It starts just under the bottom
    // edge, from where keyboardWillHide() slides it up.
    if (!m_faceView) {
        m_faceView = add<FaceScrollView>({0, height(), width(), keyboardHeight});
        m_faceView->setFaceBlock({this, &EmojiInputView::insertFace});
    }
    // The box comes up at once, over the bottom of the screen; the keyboard, when it shows, lifts it.
    keyboardWillShow(0);
    m_textView->beginEditing();
}

void EmojiInputView::hidden()
{
    if (!m_shown)
        return;
    // Cleared before endEditing(), because the keyboard going down leads to keyboardWillHide(),
    // which would otherwise call back into hidden().
    m_shown = false;
    m_isFaceShowKeyboard = false;
    m_textView->endEditing();
    ui::animate(slide,
                [this] {
                    m_bgTop = height();
                    m_box->setTop(height());
                    if (m_faceView)
                        m_faceView->setTop(height());
                    setBackgroundColor(theme::clear);
                },
                {this, [this] {
                     // The composer may be shown again during the quarter second of the slide.
                     // Hiding it regardless would make the reopened box vanish.
                     if (!m_shown)
                         hide();
                 }});
}

void EmojiInputView::clearText()
{
    m_textView->setText(QString());
    // Called by hand to bring everything in line with the empty text: the counter returns to 0,
    // the box shrinks, and the send button that commit() switched off is enabled again.
    textDidChange();
}

void EmojiInputView::layoutSubviews()
{
    // While closed, the base line follows the new height so the box stays out of sight. While
    // open, m_bgTop is left as the last keyboard move set it.
    if (!m_shown)
        m_bgTop = height();
    m_box->setWidth(width());
    m_textView->setWidth(width() - 28);
    if (m_faceView)
        m_faceView->setFrame({0, m_shown ? m_faceView->top() : height(), width(), keyboardHeight});
    placeBox();
}

void EmojiInputView::keyboardWillShow(double height)
{
    if (!m_shown)
        return;
    m_isFaceShowKeyboard = false;
    ui::animate(slide, [this, height] {
        // On a view 667 high, a keyboard of 258 puts the line at 409. With the editor at its
        // smallest the box is 80 + 71.5 = 151.5 high, so its top lands at 257.5. A height of 0
        // rests the box on the bottom edge.
        m_bgTop = this->height() - height;
        placeBox();
        if (m_faceView)
            m_faceView->setTop(this->height());
        setBackgroundColor(m_shade);
    });
}

void EmojiInputView::keyboardWillHide()
{
    if (!m_shown)
        return;
    // The keyboard goes down for two reasons. If emojiTapped() asked for it, the panel takes its
    // place; in any other case the composer closes.
    if (!m_isFaceShowKeyboard)
        return hidden();
    ui::animate(slide, [this] {
        m_bgTop = height() - keyboardHeight;
        placeBox();
        if (m_faceView)
            m_faceView->setTop(height() - keyboardHeight);
        setBackgroundColor(m_shade);
    });
}

void EmojiInputView::emojiTapped()
{
    // Flips the flag and yields its former value: a tap while the flag was set asks for the
    // keyboard, otherwise for the emoji panel.
    const bool wasFace = std::exchange(m_isFace, !m_isFace);
    if (wasFace) {
        m_textView->beginEditing();
        return;
    }
    // Set before endEditing(), since keyboardWillHide() reads it to tell a change to the panel
    // from a close.
    m_isFaceShowKeyboard = true;
    // With no editing under way, no keyboard will go down and report it, so the handler is called
    // directly.
    if (m_textView->isEditing())
        m_textView->endEditing();
    else
        keyboardWillHide();
}

void EmojiInputView::insertFace(const QString &imageName)
{
    EmojiManage::insertInto(*m_textView, imageName);
}

void EmojiInputView::textDidChange()
{
    placeBox();
    const int length = m_textView->length();
    m_countLabel->setText(formatText("%lu/%@", length, m_limit));
    // Text of exactly the limit may still be sent. This length is the editor's own; send()
    // measures again with the pictures written out as tokens, so it can refuse a text that passed
    // here.
    setSendEnabled(length <= m_limit);
}

void EmojiInputView::placeBox()
{
    const double editorBottom = m_textView->bottom();
    // The extra 71.5 is the 17.5 above the editor plus the 54 of the button row below it. Changing
    // either frame means changing boxExtra too.
    m_box->setHeight(m_textView->height() + boxExtra);
    m_box->setTop(m_shown ? m_bgTop - m_box->height() : height()); // A closed box waits below the screen.
    m_countLabel->setFrame({m_textView->right() - 10 - 60, editorBottom - 8 - 15, 60, 15});
    m_emojiButton->setFrame({m_voiceButton ? 70.0 : 14.0, editorBottom, 54, 54});
    if (m_voiceButton)
        m_voiceButton->setFrame({14, editorBottom, 54, 54});
    if (m_syncButton)
        m_syncButton->setFrame({60, editorBottom + 12.5, 120, 30});
    m_sendButton->setFrame({m_box->width() - 14 - 60, editorBottom + 13, 60, 26});
}

void EmojiInputView::setSendEnabled(bool enabled)
{
    m_sendButton->setEnabled(enabled);
    m_sendButton->setBackgroundColor(enabled ? theme::green : disabledColor);
}

void EmojiInputView::commit()
{
    // Sending with nothing written closes the composer instead of posting an empty comment.
    if (m_textView->length() == 0)
        return hidden();
    // Switched off until the outcome is known, so that a second tap cannot post the same comment
    // twice.
    setSendEnabled(false);
    const QString text = m_textView->text(); // With each picture as its token.
    // Live text goes to the owner's callback and never reaches send() or the network here.
    if (m_inputType == InputViewTypeLive) {
        if (!handOver(text))
            return;
        setSendEnabled(true);
        return hidden();
    }
    send(text);
}

bool EmojiInputView::handOver(const QString &text)
{
    if (!m_finishBlock)
        return false;
    m_finishBlock(text);
    return true;
}

void EmojiInputView::send(const QString &written)
{
    const QString text = written.trimmed();
    if (text.isEmpty())
        return;
    // Each emoji counts five characters here, as the backend counts them.
    if (text.size() > m_limit) {
        hud::show(formatText("不能超过%@个字", m_limit), superview());
        setSendEnabled(true);
        return;
    }
    // The composer stays open with its text until the comment has gone, so that a failed one can be sent
    // again; a failure is always told, a refusal by the backend's own message.
    QString sync = "0";
    if (m_syncButton && m_syncButton->isSelected()) {
        sync = "1";
        Analytics::event("Book_CommentAsyn");
    }

    // Shared by both requests below. It is bound to the composer, unlike the success callbacks,
    // which are bound to the app.
    const FailureCallback failed{this, [this] { setSendEnabled(true); }};
    if (m_inputType == InputViewTypeHomework) {
        // The form is copied into the callback and announced as it was sent, even if the setters
        // have changed the ids by the time the reply comes.
        const Dict form{{"group_id", m_groupId},
                        {"task_id", m_taskId},
                        {"res_content", text},
                        {"media", QString()},
                        {"plan_id", m_planId}};
        NetWorkTools::postForm("task/subtask", form,
                               {app(),
                                [self = QPointer(this), form] {
                                    Notification notification;
                                    notification.userInfo = form;
                                    NotificationCenter::post(notice::textHomeworkSuc, notification);
                                    hud::show("提交成功");
                                    if (self)
                                        self->sent();
                                }},
                               failed);
        return;
    }

    QString path = "comment/add";
    Dict parameters;
    if (m_inputType == InputViewTypeComment) {
        path = "comment/comadd";
        parameters = {{"bpc_id", m_forumId}, {"content", text}};
        // A reply names the comment and its author as receiver; without one, the receiver is the
        // user id that the owner set.
        if (m_model) {
            parameters.insert("id", m_model->commentId);
            parameters.insert("receive_user", m_model->user_data.user_id);
        } else {
            parameters.insert("receive_user", m_userId);
        }
    } else if (m_inputType == InputViewTypePack) {
        parameters = {{"id", m_forumId},
                      {"type", m_inputType},
                      {"content", text},
                      {"is_note", sync},
                      {"pb_id", m_pbId}};
    } else {
        parameters = {{"id", m_forumId}, {"type", m_inputType}, {"content", text}, {"is_zf", sync}};
    }
    // The other types name the replied-to comment under "cid", since their "id" already holds what
    // is commented on.
    if (m_model && m_inputType != InputViewTypeComment)
        parameters.insert("cid", m_model->commentId);

    // The new comment is announced even when the composer has gone by the time the reply comes.
    NetWorkTools::postForm(path, parameters,
                           {app(),
                            [self = QPointer(this), type = m_inputType, forumId = m_forumId,
                             planId = m_planId, repliedTo = m_model, text](const Value &reply) {
                                if (reply["level_is_up"].text() == "1")
                                    NotificationCenter::post(notice::levelUp);
                                Notification notification;
                                notification.payload = newComment(type, text, reply, repliedTo);
                                if (type == InputViewTypeComment) {
                                    notification.userInfo = Dict{{"bpc_id", forumId}};
                                    NotificationCenter::post(notice::comCommentNotification, notification);
                                } else {
                                    notification.userInfo = Dict{{"note_id", forumId}};
                                    NotificationCenter::post(notice::CommentAddNotification, notification);
                                }
                                if (type == InputViewTypeNote)
                                    Analytics::event("NoteComment");
                                else if (type == InputViewTypePack)
                                    Analytics::event("BBComment_" + planId);
                                else
                                    Analytics::event("Com_comment");
                                if (self)
                                    self->sent();
                            }},
                           failed);
}

void EmojiInputView::sent()
{
    hidden();
    // Clears the draft after success alone; hidden() by itself keeps it for the next showing.
    clearText();
}
