/*
 * Drives the forward editor from its first layout to the request that closes it. Each text change
 * updates the counter and decides whether "发布" can be tapped; a tap then goes either to a new
 * forward or to a save of an existing one, by the type fixed at construction. Success handlers run
 * in the app's context and reach the screen only through a guarded pointer, while failure handlers
 * belong to the screen and turn sending on again. The system keyboard and the emoji panel share
 * the bottom edge, and one flag, m_isface, tells the keyboard handlers which of them should stand
 * there.
 */
#include "writing/forward/NoteShareController.h"

#include "circle/composer/FaceScrollView.h"
#include "circle/note/BookInternalView.h"
#include "foundation/Notifications.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double slide = 0.25;
// Also the side of the square emoji button.
constexpr double toolbarHeight = 40;
// Both the panel's height and the distance it rises, so raised it ends exactly at the screen's
// bottom edge.
constexpr double faceHeight = 258;
constexpr QColor typedColor = ui::rgb(0x323232);

} // namespace

// The counter's limit is read once here and kept as text, as it is only ever printed; the limit
// that decides sending is maximumLength.
NoteShareController::NoteShareController(const route::NoteShare &route)
    : m_type(route.isEdit ? 1 : 0), m_shareData(route.shareData), m_shareType(route.shareType),
      m_bookId(route.bookId), m_model(route.note), m_noteshareSuccessBlock(route.onSuccess),
      m_comWords(QString::number(ConfigModel::shareInstance().maxinputCharWithType(InputLimit::Comment)))
{
    setTitle("转发随笔");
}

NoteShareController::~NoteShareController() = default;

void NoteShareController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    initLeftNavigationBarWithTitle("取消");
    createRightBarWithTitle("发布");
    enableSending(false);
    // Must come before the keyboard handlers are registered, since they use the text view and the
    // toolbar without a null check.
    createView();
    ui::keyWindow().keyboardWillShow.add({this, &NoteShareController::keyboardWillShow});
    ui::keyWindow().keyboardWillHide.add({this, &NoteShareController::keyboardWillHide});
}

void NoteShareController::createView()
{
    // The card hangs from the text's bottom edge, so this height moves all below it: the card
    // starts at 110 on screens up to 568 high, at 180 on taller ones.
    const double textHeight = ui::screenHeight <= 568 ? 100 : 170;
    m_textView = add<ui::TextEditor>({0, 0, width(), textHeight}, ui::font(15), typedColor);
    m_textView->setObjectName("forward_text");
    m_textView->setLineSpacing(5);
    m_textView->setTextInsets({10, 15, 5, 0});
    m_textView->setPlaceholder("说说你的想法吧...");
    m_textView->setPlaceholderFont(ui::font(14));
    m_textView->setPlaceholderColor(theme::lightText);
    m_textView->onChange({this, &NoteShareController::textViewDidChange});

    // The card only shows what goes along here; with no kind set, a tap on it opens nothing.
    m_card = add<BookInternalView>({14, m_textView->bottom() + 10, width() - 28, BookInternalView::height});
    m_card->setData(m_shareData);

    m_countLabel =
        add<ui::Label>({width() - 14 - 80, m_card->bottom(), 80, 20}, formatText("0/%@", m_comWords),
                       ui::font(12), theme::lightText, Qt::AlignRight);

    // Starts just below the bottom edge, out of sight until a keyboard handler lifts it.
    m_toolbar = add<ui::View>({0, height(), width(), toolbarHeight}, ui::rgb(0xF7F7F7));
    m_toolbar->insertTopLine(0, theme::line);
    auto *emoji = m_toolbar->add<ui::Button>({0, 0, toolbarHeight, toolbarHeight}, "book_emoji");
    emoji->setObjectName("book_emoji");
    emoji->onTap({this, &NoteShareController::faceBtnAction});

    // An edit starts from the forward's own text; the counter and "发布" wait for the first change.
    if (m_type == 1 && m_model)
        m_textView->setText(EmojiManage::emojisWithString(m_model->content, 15, typedColor, 5, 14));
}

void NoteShareController::viewWillAppear()
{
    m_textView->beginEditing();
}

void NoteShareController::viewDidAppear()
{
    // The screen can appear more than once, but the panel is built only the first time. Until then
    // m_faceView is null, which is why the keyboard handlers test it: editing already begins in
    // viewWillAppear.
    if (m_faceView)
        return;
    m_faceView = add<FaceScrollView>({0, height(), width(), faceHeight});
    m_faceView->setFaceBlock({this, &NoteShareController::insertEmoji});
}

// Serves as "取消" and as the way out after a successful send, so it must not ask anything or assume
// the text is unsent.
void NoteShareController::leftItemAction()
{
    m_textView->endEditing();
    dismiss();
}

void NoteShareController::textViewDidChange()
{
    const int length = m_textView->length();
    m_countLabel->setText(formatText("%lu/%@", length, m_comWords));
    // With maximumLength at 140, lengths 1 to 140 enable "发布"; 0 and 141 disable it.
    enableSending(length >= 1 && length <= maximumLength);
}

void NoteShareController::enableSending(bool enabled)
{
    // The flag mirrors the bar item for isRightItemEnabled(), so changes to the item should go
    // through here.
    m_rightItemEnabled = enabled;
    setRightItemEnabled(enabled);
}

void NoteShareController::rightItemAction()
{
    // Turned off before the request so that a second tap can't send twice. A failed request turns
    // it on again; after the length message, the next change to an allowed length does.
    enableSending(false);
    if (m_textView->length() > maximumLength) {
        hud::show("字数超出上限", this);
        return;
    }
    const QString content = m_textView->text().trimmed();
    // Matters to a new forward only: an edit sends the book id of its model instead.
    if (m_bookId.isEmpty())
        m_bookId = "0";
    if (m_type == 0)
        sendForward(content);
    else
        sendEdit(content);
}

// What the forward changes for the whole app is the app's to finish, also once the screen has gone.
void NoteShareController::sendForward(const QString &content)
{
    const QPointer<NoteShareController> screen(this);
    // Copied out because leftItemAction dismisses the screen before the callback runs, and the
    // member could be gone by then.
    const Callback<> succeeded = m_noteshareSuccessBlock;
    NetWorkTools::postForm("note/zf",
                           {{"content", content},
                            {"book_id", m_bookId},
                            {"share_id", m_shareData["id"].text()},
                            {"share_type", m_shareType},
                            {"is_comment", "0"}},
                           {app(),
                            [screen, succeeded](const Value &) {
                                hud::show("转发成功");
                                ConfigModel::shareInstance().increasingAlertWechatCount();
                                NotificationCenter::post(notice::RefreshNoteListNotification);
                                if (screen)
                                    screen->leftItemAction();
                                succeeded();
                            }},
                           {this, [this](const RequestFailure &) { enableSending(true); }});
}

void NoteShareController::sendEdit(const QString &content)
{
    hud::showBusy({}, this);
    const QPointer<NoteShareController> screen(this);
    // A save that fails says so and leaves the text as it was, with "发布" ready to try again.
    NetWorkTools::postForm("note/save",
                           {{"id", m_model ? m_model->forum_id : QString()},
                            {"content", content},
                            {"book_id", m_model ? m_model->book_id : QString()}},
                           {app(),
                            [screen](const Value &) {
                                NotificationCenter::post(notice::RefreshNoteDetailNotification);
                                if (!screen)
                                    return;
                                // The busy sign was shown on this screen, so it is taken down
                                // before the screen is dismissed; the failure path takes it down
                                // too.
                                hud::hideBusy(screen);
                                screen->leftItemAction();
                            }},
                           {this, [this](const RequestFailure &) {
                                hud::hideBusy(this);
                                enableSending(true);
                            }});
}

void NoteShareController::insertEmoji(const QString &imageName)
{
    EmojiManage::insertInto(*m_textView, imageName);
}

void NoteShareController::faceBtnAction()
{
    // The flag flips before the keyboard is touched, because keyboardWillHide reads it to choose
    // between raising the panel and lowering everything.
    m_isface = !m_isface;
    if (!m_isface) {
        m_textView->beginEditing();
        return;
    }
    // Ending the edit brings the hide notice, which raises the panel. With no keyboard up no such
    // notice would come, so the handler is called directly.
    if (m_textView->isEditing())
        m_textView->endEditing();
    else
        keyboardWillHide();
}

// The toolbar rides on whichever keyboard shows, and waits below the screen when none does.
void NoteShareController::keyboardWillShow(double height)
{
    // The notice comes from the window, so a keyboard opened for some other field is ignored.
    if (!m_textView->isEditing())
        return;
    m_isface = false;
    ui::animate(slide, [this, height] {
        // The parameter hides the method height(), hence this->height(). In a view 667 high with a
        // keyboard of 300, the toolbar's top lands at 667 - 300 - 40 = 327.
        m_toolbar->setTop(this->height() - height - toolbarHeight);
        if (m_faceView)
            m_faceView->setTop(this->height());
    });
}

void NoteShareController::keyboardWillHide()
{
    ui::animate(slide, [this] {
        if (m_isface) {
            // In a view 667 high the panel's top goes to 409 and the toolbar's to 369, directly
            // above it.
            m_toolbar->setTop(height() - faceHeight - toolbarHeight);
            if (m_faceView)
                m_faceView->setTop(height() - faceHeight);
        } else {
            m_toolbar->setTop(height());
            if (m_faceView)
                m_faceView->setTop(height());
        }
    });
}
