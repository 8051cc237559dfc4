/*
 * Fetches a group's details and pushes one of three pages, chosen by the activation flag and the
 * owner. openGroupByState() checks the reply, and openGroup() builds the model that the pushed
 * page shares. The caller's done callback is told the outcome after the push, or at once when
 * there is nothing to push.
 */
#include "navigation/GroupOpening.h"

#include "foundation/records/GroupModel.h"
#include "foundation/widgets/Messages.h"
#include "platform/standins/Analytics.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

GroupPage groupPageFor(const QString &isJihuo, const QString &ownerId, const QString &loginId)
{
    if (isJihuo == "1")
        return GroupPage::Home;
    // Ownership counts only for an inactive group: owner "12" with login "12" gives Gathering,
    // with login "7" Respond.
    return ownerId == loginId ? GroupPage::Gathering : GroupPage::Respond;
}

namespace {

void openGroup(BaseController *from, const Value &info, const GroupOpening &opening)
{
    auto group = std::make_shared<GroupModel>(GroupModel::from(info));
    // The list's flag wins whenever it is set, even as an empty text, which counts as inactive.
    const QString activation = opening.listedActivation.value_or(group->is_jihuo);
    switch (groupPageFor(activation, group->admin_user_info.user_id, SaveInfo::getLoginID())) {
    case GroupPage::Home:
        from->push(
            route::GroupSession{.id = group->group_id, .group = group, .joinEvent = opening.joinEvent});
        if (!opening.homeEvent.isEmpty())
            Analytics::event(opening.homeEvent);
        break;
    case GroupPage::Gathering:
        from->push(route::GroupGathering{.group = group});
        break;
    case GroupPage::Respond:
        from->push(route::GroupRespond{.group = group, .responseEvent = opening.responseEvent});
        break;
    }
}

} // namespace

void openGroupByState(BaseController *from, const QString &groupId, GroupOpening opening)
{
    // The reply comes after this function has returned, so both callbacks share one copy of the
    // opening on the heap.
    auto shared = std::make_shared<GroupOpening>(std::move(opening));
    const auto finish = [shared](bool opened) {
        if (shared->done)
            shared->done(opened);
    };
    NetWorkTools::postRequest("group/details", {{"group_id", groupId}},
                              {from,
                               [from, shared, finish](const Value &reply) {
                                   // Without its group a reply leaves nothing to open.
                                   const Value info = reply["group_info"];
                                   // An empty id counts as no group, and is caught before a model
                                   // is built from it.
                                   if (!info.isDict() || info["id"].text().isEmpty()) {
                                       hud::show("没有找到这个群组");
                                       finish(false);
                                       return;
                                   }
                                   openGroup(from, info, *shared);
                                   finish(true);
                               }},
                              {from, [finish](const RequestFailure &) { finish(false); }});
}
