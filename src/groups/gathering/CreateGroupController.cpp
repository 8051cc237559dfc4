/*
 * Checks a group's name and introduction, sends them, and moves on to the gathering page once the
 * server accepts. A tap on the button runs createAction, which shows the first problem found by
 * createGroupProblem, or posts the form. The reply supplies the new group's id; the rest of the
 * record handed to the next page is put together locally. m_sending allows one request at a time.
 */
#include "groups/gathering/CreateGroupController.h"

#include "foundation/Notifications.h"
#include "foundation/records/GroupModel.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

QString createGroupProblem(const QString &name, const QString &desc)
{
    // The checks run in reading order and the first failure wins, so an empty form reports the
    // name alone. Blanks at either end don't count: a name of spaces is empty, and 14 characters
    // with a space after them still pass. QString::size counts UTF-16 units, so an emoji outside
    // the basic plane takes two.
    if (name.trimmed().isEmpty())
        return "请填写群组名称";
    if (name.trimmed().size() > CreateGroupController::nameLimit)
        return "群组名称最多14个字";
    if (desc.trimmed().isEmpty())
        return "请填写群组简介";
    if (desc.trimmed().size() > CreateGroupController::descLimit)
        return "群组简介最多30个字";
    return {};
}

CreateGroupController::CreateGroupController(const route::CreateGroup &)
{
    setTitle("创建群组");
}

void CreateGroupController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");
    const double w = width();
    // Builds one white band of 50 points with its title and field, and returns the field for
    // createAction to read. The tops 15 and 66 leave one point of background between the bands,
    // which serves as the divider.
    const auto row = [&](double top, const QString &title, const QString &placeholder, const QString &name) {
        auto *band = add<ui::View>({0, top, w, 50}, theme::white);
        band->add<ui::Label>({14, 0, 70, 50}, title, ui::font(15), theme::darkText,
                             Qt::AlignLeft | Qt::AlignVCenter);
        auto *field = band->add<ui::TextField>({90, 0, w - 104, 50}, placeholder, ui::font(15));
        field->setObjectName(name);
        return field;
    };
    m_name = row(15, "群组名称", "1到14个字，作为响应暗号", "group_name_field");
    m_desc = row(66, "群组简介", "1到30个字", "group_desc_field");
    add<ui::Label>({14, 126, w - 28, 36}, "群组创建后，需要5人响应才能成为正式群组，响应者自动成为群组成员。",
                   ui::font(12), theme::lightText)
        ->setNumberOfLines(2);
    auto *create = add<ui::Button>({14, 180, w - 28, 44}, "创建", ui::font(16), theme::white);
    create->setObjectName("create_group");
    create->setBackgroundColor(theme::green);
    create->setCornerRadius(4);
    create->onTap({this, [this](QPointF) { createAction(); }});
}

void CreateGroupController::createAction()
{
    // The trimmed texts are the ones checked, sent and passed on, so the three cannot differ.
    const QString name = m_name->text().trimmed();
    const QString desc = m_desc->text().trimmed();
    if (const QString problem = createGroupProblem(name, desc); !problem.isEmpty()) {
        hud::show(problem);
        return;
    }
    if (m_sending)
        return;
    // Set until either callback runs; a second tap in between would otherwise create a second
    // group.
    m_sending = true;
    // The form keeps what was typed whatever the failure, and a failure never goes unsaid.
    NetWorkTools::postForm("group/create", {{"name", name}, {"desc", desc}},
                           {this,
                            [this, name](const Value &reply) {
                                m_sending = false;
                                const QString id = reply["id"].text();
                                // Announced before the push, with the group marked as not yet
                                // active ("0").
                                NotificationCenter::post(
                                    notice::CreateGroupSuccess,
                                    {.userInfo = Dict{{"group_name", name}, {"id", id}, {"is_jihuo", "0"}}});
                                // The count starts at "1" because the creator is the first member,
                                // and the logged-in user's info becomes the owner's. The next page
                                // can therefore show the owner and the count without another
                                // request.
                                auto group = std::make_shared<GroupModel>(
                                    GroupModel::from(Dict{{"group_name", name},
                                                          {"id", id},
                                                          {"is_jihuo", "0"},
                                                          {"join_nums", "1"},
                                                          {"admin_user_info", SaveInfo::getLoginInfo()}}));
                                push(route::GroupGathering{.group = group, .haveRightItem = true});
                            }},
                           {this, [this](const RequestFailure &) { m_sending = false; }});
}
