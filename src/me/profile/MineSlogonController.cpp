/*
 * Edits the signature in a text editor while a label shows how many characters are left. The
 * constructor takes the old text from the login record, and viewDidLoad puts it in the editor and
 * then calls textChanged by hand, so that the counter and the save button start out right. A later
 * insertion must first pass admits, and a change that goes through comes back to textChanged.
 * Saving hands the text to profile::saveAndClose, which also closes the page.
 */
#include "me/profile/MineSlogonController.h"

#include "foundation/widgets/Messages.h"
#include "me/profile/ProfileSave.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextEditor.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr QColor placeholderGrey = ui::rgb(0xE6E6E6);
constexpr QColor counterGrey = ui::rgb(0x999999);

} // namespace

MineSlogonController::MineSlogonController(const route::EditSignature &)
    : m_oldIntro(SaveInfo::getLoginInfo()["intro"].text())
{
    setTitle("个性签名");
}

bool MineSlogonController::admits(int currentLength, int replacedLength, const QString &incoming)
{
    if (incoming.contains('\n') || incoming.contains('\r'))
        return false;
    // The length after the edit is the current one less the selection plus the incoming text: 28
    // held, 3 selected and 5 coming in make exactly 30 and fit, while 6 would not. The first test
    // refuses any insertion into a text that is already too long, whatever it replaces.
    return currentLength <= limit && currentLength - replacedLength + int(incoming.size()) <= limit;
}

void MineSlogonController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");
    createRightBarWithTitle("保存");
    auto *scroll = add<ui::ScrollView>(bounds());
    scroll->setBackgroundColor(theme::background);
    scroll->setContentSize({width(), 101});
    ui::View *content = scroll->content();
    m_slogonTextView = content->add<ui::TextEditor>({0, 10, width(), 90}, ui::font(16), theme::darkText);
    m_slogonTextView->setBackgroundColor(theme::white);
    m_slogonTextView->setTextInsets({10, 7, 10, 0});
    m_slogonTextView->setPlaceholder("在此输入你喜欢的签名");
    m_slogonTextView->setPlaceholderColor(placeholderGrey);
    content->add({0, 9.5, width(), ui::hairline}, theme::line);
    content->add({0, 100.5, width(), ui::hairline}, theme::line);
    m_sumLabel = content->add<ui::Label>({width() - 42, 78, 30, 15}, QString::number(limit), ui::font(13),
                                         counterGrey, Qt::AlignRight);

    m_slogonTextView->setText(m_oldIntro);
    m_slogonTextView->onShouldChange(
        {this, [this](const QString &incoming, bool &allowed) {
             const int current = m_slogonTextView->length();
             // A deletion always fits; a typed or pasted text replaces the
             // selection.
             allowed = incoming.isEmpty() || admits(current, m_slogonTextView->selectedLength(), incoming);
             if (!allowed)
                 m_sumLabel->setText(QString::number(limit - current));
         }});
    m_slogonTextView->onChange({this, &MineSlogonController::textChanged});
    m_slogonTextView->onReturn({this, [] {}});
    // A stored signature over the limit is cut as soon as the caret is put in it.
    m_slogonTextView->onBeginEditing({this, [this] {
                                          if (m_slogonTextView->length() > limit) {
                                              // The cut is made in code, so textChanged is called
                                              // right after it to bring the counter to 0 and set
                                              // the save button.
                                              m_slogonTextView->setText(m_slogonTextView->text().left(limit));
                                              textChanged();
                                          }
                                      }});
    textChanged();
}

void MineSlogonController::viewWillAppear()
{
    m_slogonTextView->beginEditing();
}

void MineSlogonController::viewWillDisappear()
{
    m_slogonTextView->endEditing();
}

void MineSlogonController::textChanged()
{
    const QString text = m_slogonTextView->text();
    m_sumLabel->setText(QString::number(limit - m_slogonTextView->length()));
    // An empty text can't be saved, so a stored signature can be changed here but not removed.
    setRightItemEnabled(!text.isEmpty() && text != m_oldIntro);
}

void MineSlogonController::rightItemAction()
{
    profile::saveAndClose(this, {{"intro", m_slogonTextView->text()}});
}
