/*
 * Lays out the form for a book list and posts it, with one request for both a new list and an
 * edited one. Each change of the description, and the end of editing the name, runs
 * updateDoneState(), which decides whether the done button can be tapped. finish() checks the
 * lengths, sends the texts and the privacy, and hands the list built from the reply to the route's
 * onSave. That callback is copied out of the form first, because the reply may come after the form
 * has closed.
 */
#include "booklists/mine/CreateShuDanController.h"

#include "booklists/BookListRules.h"
#include "foundation/records/ShuDanModel.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr QColor doneGreen = ui::rgb(0x13BF68);
constexpr QColor doneGrey = ui::rgb(0xCCCCCC);

} // namespace

CreateShuDanController::CreateShuDanController(const route::CreateShuDan &route) : m_route(route)
{
    // isEditing() goes by the route's name and description, not by its id, so m_route has to be
    // set before the title is chosen.
    setTitle(isEditing() ? "编辑书单" : "新建书单");
}

void CreateShuDanController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    const double w = width();
    m_form = add(bounds());
    m_form->onTap({this, [] { ui::keyWindow().endEditing(); }});

    m_form->add<ui::Label>({15, 5, w - 30, 33}, "输入书单名称", ui::font(14), theme::lightText);
    m_name = m_form->add<ui::TextField>({15, 38, w - 30, 44}, "20字以内", ui::font(15), theme::darkText);
    m_name->setBackgroundColor(theme::white);
    m_name->setTextInsets({10, 0, 0, 0});
    m_name->setObjectName("shudan_name");
    // The name is checked when its editing ends, the description at each change.
    m_name->onEndEditing({this, &CreateShuDanController::updateDoneState});

    m_form->add<ui::Label>({15, 87, w - 30, 33}, "输入书单简介", ui::font(14), theme::lightText);
    m_desc = m_form->add<ui::TextEditor>({15, 120, w - 30, 120}, ui::font(15), theme::darkText);
    m_desc->setBackgroundColor(theme::white);
    m_desc->setPlaceholder("150字以内");
    m_desc->setPlaceholderColor(theme::line);
    m_desc->setTextInsets({15, 15, 15, 15});
    m_desc->setObjectName("shudan_desc");
    m_desc->onChange({this, &CreateShuDanController::descriptionChanged});
    // The whole form moves up by 30 points while the description is edited, and back to 0
    // afterwards.
    m_desc->onBeginEditing({this, [this] { slideForm(-30); }});
    m_desc->onEndEditing({this, [this] { slideForm(0); }});
    // The counter lies inside the editor's lower right corner: the editor spans 120 to 240, the
    // counter 221 to 235, with its right edge 8 points inside the editor's.
    m_count = m_form->add<ui::Label>({w - 15 - 65 - 8, 221, 65, 14}, "0/150", ui::font(13), theme::darkText,
                                     Qt::AlignRight);

    m_hook = m_form->add<ui::Button>({10, 250, 28, 34}, "joinUsNormal");
    m_hook->setImage("joinUsSelected", ui::Button::Selected);
    m_hook->setObjectName("shudan_private");
    m_hook->onTap({this, [this] { setPrivate(!isPrivate()); }});
    ui::StyledText hint("设为私人书单（别人将看不到你的书单）",
                        {.font = ui::font(13), .color = theme::lightText});
    // The darker colour covers the first six characters, the words before the bracket. The range
    // has to follow the text if the hint is reworded.
    hint.setStyle(0, 6, {.color = theme::greyText});
    auto *hintLabel = m_form->add<ui::Label>({m_hook->right(), 250, w - 10 - m_hook->right(), 34});
    hintLabel->setText(hint);
    hintLabel->onTap({this, [this] { setPrivate(!isPrivate()); }});

    m_create = m_form->add<ui::Button>({(w - 195) / 2, m_hook->bottom() + 50, 195, 44}, "完成", ui::font(16),
                                       theme::white);
    m_create->setCornerRadius(5);
    m_create->onTap({this, &CreateShuDanController::finish});

    if (isEditing()) {
        m_name->setText(m_route.name);
        m_desc->setText(m_route.desc);
    }
    // A private list stays private while it is renamed.
    setPrivate(m_route.isPub == "0");
    // Counts the description just filled in from the route; for a new list the text is empty.
    m_count->setText(booklists::counterText(int(m_desc->text().size())));
    // The button starts disabled for an edit too and waits for updateDoneState(), even when the
    // texts from the route would pass.
    m_create->setEnabled(false);
    m_create->setBackgroundColor(doneGrey);
}

bool CreateShuDanController::isPrivate() const
{
    // There is no hook before viewDidLoad() has run, and the list then counts as not private.
    // setPrivate() needs the hook, so it belongs after loading.
    return m_hook && m_hook->isSelected();
}

void CreateShuDanController::setPrivate(bool isPrivate)
{
    m_hook->setSelected(isPrivate);
}

void CreateShuDanController::descriptionChanged()
{
    m_count->setText(booklists::counterText(int(m_desc->text().size())));
    updateDoneState();
}

void CreateShuDanController::updateDoneState()
{
    const bool enabled = booklists::canFinishList(m_name->text(), m_desc->text());
    m_create->setEnabled(enabled);
    m_create->setBackgroundColor(enabled ? doneGreen : doneGrey);
}

void CreateShuDanController::slideForm(double offset)
{
    ui::animate(0.25, [&] { m_form->setTop(offset); });
}

void CreateShuDanController::finish()
{
    const QString name = m_name->text();
    const QString desc = m_desc->text();
    // An empty refusal means that both lengths are accepted. Otherwise the reason is shown,
    // nothing is sent and the form stays open with its texts.
    if (const QString refusal = booklists::lengthRefusal(name, desc); !refusal.isEmpty()) {
        hud::show(refusal, this);
        return;
    }
    ui::keyWindow().endEditing();
    const bool editing = isEditing();
    // For a new list the route's name and description are both empty, so this can be true only
    // with both fields empty.
    const bool unchanged = name == m_route.name && desc == m_route.desc;
    // Privacy is the reverse of is_pub: a selected hook gives "0". The request carries it as a
    // number, onSave gets it as a string.
    const QString isPub = isPrivate() ? "0" : "1";
    Dict parameters{{"name", name}, {"desc", desc}, {"is_pub", isPub.toInt()}};
    if (editing)
        parameters["book_list_id"] = m_route.id;
    // Nothing edited but perhaps the privacy: the form goes at once, and the save still goes out.
    if (unchanged)
        pop();
    else
        hud::showBusy(editing ? "修改中" : "创建中", this);
    // The saved list reaches the opener even after the form has gone. A save that fails says so, and the
    // form keeps what was typed for the same tap to try again.
    const Callback<const ShuDanModel &, const QString &> onSave = m_route.onSave;
    // The success callback belongs to the application, not to the form, so it must reach the form
    // through the guarded pointer. The failure callback belongs to the form and can use it
    // directly.
    NetWorkTools::postForm("booklist/create", parameters,
                           {app(),
                            [self = QPointer(this), editing, desc, isPub, onSave](const Value &reply) {
                                if (self)
                                    hud::hideBusy(self);
                                hud::show(editing ? "修改成功" : "创建成功");
                                ShuDanModel saved = ShuDanModel::from(reply["data"]);
                                // The owner and the description are filled in from here, whatever
                                // the reply holds; the other fields come from the reply. The page
                                // of the reader's own lists compares user_id with the login id
                                // before it deletes a list, so a new list needs it at once.
                                saved.user_id = SaveInfo::getLoginID();
                                saved.desc = desc;
                                // The opener gets the list before the form closes here, so its
                                // rows are up to date when it shows again.
                                onSave(saved, isPub);
                                if (self)
                                    self->pop();
                            }},
                           {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}
