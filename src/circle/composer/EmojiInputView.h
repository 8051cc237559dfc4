// The one comment composer: a box over the screen with a text, a counter, the emoji keyboard and a send
// button, which sends what was written and tells the lists of the new comment.
#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPointer>

#include <memory>

namespace ui {
class Button;
class Label;
class TextEditor;
} // namespace ui

struct CommentModel;
class FaceScrollView;

// What the composer writes, and so where it sends it. Each is also the comment type that travels to the
// backend and that the comment tables use.
inline constexpr char InputViewTypeNote[] = "note";   // A comment on a note, or a reply under one.
inline constexpr char InputViewTypeComment[] = "com"; // A reply under a book pack's comment.
inline constexpr char InputViewTypePack[] = "bp";     // A comment on a book pack.
inline constexpr char InputViewTypeHomework[] = "";   // An answer to a class task.
inline constexpr char InputViewTypeLive[] = "live";   // A message that the live room sends itself.

// Made once by its caller and shown again for each comment; it keeps its text, its settings and its
// pictures between showings. Sent comments are announced as
//   "CommentAddNotification"  userInfo {"note_id": forum id}, payload the new std::shared_ptr<CommentModel>
//   "comCommentNotification"  userInfo {"bpc_id": forum id}, the same payload
// and a class task answer as "textHomeworkSuc" with the form that was sent as its userInfo.
class EmojiInputView : public ui::View, public ui::Dismissible
{
public:
    // Makes the composer, hidden, as a subview of `holder`, which owns it.
    static EmojiInputView *make(ui::View *holder, const QString &type);
    // The window's composer for what `owner` writes under `forumId`, made on first use: it keeps an
    // unsent text until it is shown again, and goes when the owner goes (without one, with the app).
    // Null without an id.
    static EmojiInputView *forForum(const QString &type, const QString &forumId,
                                    const ui::View *owner = nullptr);
    explicit EmojiInputView(const QString &type);
    ~EmojiInputView() override;

    QString inputType() const { return m_inputType; }
    QString forumId() const { return m_forumId; }

    // Set after making and before showing.
    void setForum_id(const QString &id) { m_forumId = id; }
    void setUser_id(const QString &id) { m_userId = id; }
    void setPlan_id(const QString &id) { m_planId = id; }
    void setPb_id(const QString &id) { m_pbId = id; }
    void setTask_id(const QString &id) { m_taskId = id; }
    void setGroup_id(const QString &id) { m_groupId = id; }
    // The comment replied to, or null.
    void setModel(std::shared_ptr<CommentModel> comment) { m_model = std::move(comment); }
    // The live room's: takes the finished text with its emoji as tokens.
    void setInputFinishBlock(Callback<const QString &> block) { m_finishBlock = std::move(block); }
    // The class task's: false for its voice button, true when a tap above the box closes the composer.
    void setClickVoiceBlock(Callback<bool> block) { m_voiceBlock = std::move(block); }

    // Lays the composer over the whole of `view` and opens the keyboard.
    void showInView(ui::View *view);
    // Closes it, keeping what it holds.
    void hidden();
    // Esc closes it as well.
    void goBack() override { hidden(); }
    void clearText();

    bool isShown() const { return m_shown; }
    int limit() const { return m_limit; }
    ui::TextEditor *textView() const { return m_textView; }
    ui::Button *sendButton() const { return m_sendButton; }
    ui::Button *emojiButton() const { return m_emojiButton; }
    ui::Button *syncButton() const { return m_syncButton; }
    ui::Label *countLabel() const { return m_countLabel; }
    FaceScrollView *faceView() const { return m_faceView; }
    ui::View *box() const { return m_box; }

protected:
    void layoutSubviews() override;
    // The live mode's send: hands the text over and says whether the composer closes now. Without a
    // finish callback it keeps the composer as it is.
    virtual bool handOver(const QString &text);
    void setSendEnabled(bool enabled);
    // What lies over the screen behind while a keyboard is up.
    void setShade(const QColor &color) { m_shade = color; }

private:
    static constexpr double keyboardHeight = 258;
    static constexpr double boxExtra = 71.5; // The box around the editor and the row under it.

    void keyboardWillShow(double height);
    void keyboardWillHide();
    void emojiTapped();
    void insertFace(const QString &imageName);
    void textDidChange();
    void placeBox();
    void commit();
    void send(const QString &text);
    void sent();

    QString m_inputType;
    QString m_forumId;
    QPointer<const QObject> m_owner;
    QString m_userId;
    QString m_planId;
    QString m_pbId;
    QString m_taskId;
    QString m_groupId;
    std::shared_ptr<CommentModel> m_model;
    Callback<const QString &> m_finishBlock;
    Callback<bool> m_voiceBlock;
    int m_limit = 500;
    QColor m_shade = ui::rgb(0x000000, 0.6);

    bool m_isFace = false;
    bool m_isFaceShowKeyboard = false;
    bool m_shown = false;
    double m_bgTop = 0;

    ui::View *m_box;
    ui::TextEditor *m_textView;
    ui::Label *m_countLabel;
    ui::Button *m_emojiButton;
    ui::Button *m_sendButton;
    ui::Button *m_syncButton = nullptr;
    ui::Button *m_voiceButton = nullptr;
    FaceScrollView *m_faceView = nullptr;
};
