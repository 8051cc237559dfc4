// The forward editor "转发随笔": a short text of one's own over the card of the note or book list that
// goes into the circle with it; opened on a forward, it edits that forward's text.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Value.h"

#include <memory>

namespace ui {
class Button;
class Label;
class TextEditor;
class View;
} // namespace ui

class BookInternalView;
class FaceScrollView;

class NoteShareController : public BaseController
{
public:
    // However long the counter's limit, a forward says at most this much.
    static constexpr int maximumLength = 140;

    explicit NoteShareController(const route::NoteShare &route = {});
    ~NoteShareController() override;

    // 0 forwards a thing, 1 edits an existing forward.
    unsigned type() const { return m_type; }
    const QString &comWords() const { return m_comWords; }
    bool isRightItemEnabled() const { return m_rightItemEnabled; }

    ui::TextEditor *textView() const { return m_textView; }
    BookInternalView *cardView() const { return m_card; }
    ui::Label *countLabel() const { return m_countLabel; }
    ui::View *toolbar() const { return m_toolbar; }
    FaceScrollView *faceView() const { return m_faceView; }

    // The emoji keyboard's choice, by the emoji's image name.
    void insertEmoji(const QString &imageName);
    void faceBtnAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void leftItemAction() override;
    void rightItemAction() override;

private:
    void createView();
    void textViewDidChange();
    void enableSending(bool enabled);
    void keyboardWillShow(double height);
    void keyboardWillHide();
    void sendForward(const QString &content);
    void sendEdit(const QString &content);

    unsigned m_type = 0;
    Value m_shareData;
    QString m_shareType;
    QString m_bookId;
    std::shared_ptr<QuestionModel> m_model;
    Callback<> m_noteshareSuccessBlock;
    QString m_comWords;
    bool m_isface = false;
    bool m_rightItemEnabled = false;

    ui::TextEditor *m_textView = nullptr;
    BookInternalView *m_card = nullptr;
    ui::Label *m_countLabel = nullptr;
    ui::View *m_toolbar = nullptr;
    FaceScrollView *m_faceView = nullptr;
};
