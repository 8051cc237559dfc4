/*
 * Edits a single value, the job when the type is 1 and the nickname otherwise. While typing,
 * updateSaveButton() only compares the raw text with the old one. The length and emptiness checks
 * wait for save(), which the return key also reaches, and text that passes goes to saveAndClose().
 */
#include "me/profile/InputNameController.h"

#include "foundation/widgets/Messages.h"
#include "me/profile/ProfileSave.h"
#include "platform/ui/TextField.h"

namespace {

constexpr QColor fieldText = ui::rgb(0x323232);

} // namespace

InputNameController::InputNameController(const route::EditName &route)
    : m_type(route.type), m_oldName(route.oldName)
{
    setTitle(m_type == 1 ? "职业" : "名字");
}

void InputNameController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");
    createRightBarWithTitle("保存");
    m_nickName =
        add<ui::TextField>({0, 10, width(), 44}, m_type == 1 ? "请填写从事的职业，在校可填写为学生" : "昵称",
                           ui::font(16), fieldText);
    m_nickName->setBackgroundColor(theme::white);
    m_nickName->setTextInsets({15, 0, 0, 0});
    m_nickName->setShowsClearButton(true, "mine_name_delete");
    m_nickName->setText(m_oldName);
    m_nickName->insertTopLine(0, theme::line);
    m_nickName->insertBottomLine(0, theme::line);
    m_nickName->onChange({this, &InputNameController::updateSaveButton});
    m_nickName->onReturn({this, &InputNameController::save});
    onTap({this, [this] { m_nickName->endEditing(); }});
    // Gives the button its first state: with the old name still in the field, there is nothing to
    // save.
    updateSaveButton();
}

void InputNameController::viewWillAppear()
{
    m_nickName->beginEditing();
}

void InputNameController::viewWillDisappear()
{
    m_nickName->endEditing();
}

void InputNameController::leftItemAction()
{
    m_nickName->endEditing();
    dismiss();
}

void InputNameController::updateSaveButton()
{
    const QString text = m_nickName->text();
    setRightItemEnabled(!text.isEmpty() && text != m_oldName);
}

void InputNameController::save()
{
    const QString text = profile::trimmedField(m_nickName->text());
    // Put back so that the field shows the very text that is checked and sent.
    m_nickName->setText(text);
    const bool isJob = m_type == 1;
    // Ten pass and eleven are refused. QString counts UTF-16 units, so an emoji outside the basic
    // plane counts as at least two.
    if (text.size() >= 11)
        return hud::show(isJob ? "职业不要超过10个字符" : "昵称不要超过10个字符", this);
    // Reached when trimming leaves nothing, although the raw text had enabled the button.
    if (text.isEmpty())
        return hud::show(isJob ? "职业不能为空" : "昵称不能为空", this);
    m_nickName->endEditing();
    profile::saveAndClose(this, {{isJob ? "job" : "name", text}});
}
