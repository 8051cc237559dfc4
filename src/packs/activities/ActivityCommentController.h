// The card in which a reader writes a comment on a pack activity, over the whole window: their avatar,
// the option they chose, a text box and a confirm button. It posts the comment and hands the new record
// to its host.
#pragma once

#include "navigation/BaseController.h"
#include "platform/ui/Window.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TextEditor;
} // namespace ui

// It lies over the whole window beside the screens, so Esc finds it as an overlay and closes it.
class ActivityCommentController : public BaseController, public ui::Dismissible
{
public:
    static constexpr int maxLength = 140; // UTF-16 units.

    explicit ActivityCommentController(const route::ActivityComment &route = {});

    ui::View *card() const { return m_card; }
    ui::TextEditor *textBox() const { return m_text; }
    ui::Label *placeholder() const { return m_placeholder; }
    ui::Label *opinionLabel() const { return m_opinion; }
    ui::Button *sureButton() const { return m_sure; }
    ui::Button *closeButton() const { return m_close; }

    // Whether a text may be sent: not empty, and within the limit.
    enum class Check { Empty, TooLong, Sendable };
    static Check check(const QString &text);

    void sureHandler();
    void closeHandler();

protected:
    void viewDidLoad() override;
    // Back closes the card, as its close mark does.
    void goBack() override { closeHandler(); }

private:
    void setupViews();
    void keyboardWillShow();
    void keyboardWillHide();
    double restingScale() const;
    void submitted(const Value &reply, const QString &text);

    route::ActivityComment m_route;
    ui::View *m_background = nullptr;
    ui::View *m_card = nullptr;
    ui::ImageView *m_avatar = nullptr;
    ui::Label *m_opinion = nullptr;
    ui::TextEditor *m_text = nullptr;
    ui::Label *m_placeholder = nullptr;
    ui::Button *m_sure = nullptr;
    ui::Button *m_close = nullptr;
    double m_cardTop = 110;
    bool m_closing = false;
};
