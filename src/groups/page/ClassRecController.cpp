/*
 * Lists the user's groups and classes together with recommended cards, and opens, adds or removes
 * groups. Two independent requests feed one table, and showFooter() works out the end of the list
 * from flags that their replies set. Notices about created, joined and left groups edit the
 * table's own list without a new request. m_retrying and m_opening keep repeated taps from
 * starting the same work twice.
 */
#include "groups/page/ClassRecController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "groups/page/GroupListTableView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"

ClassRecController::ClassRecController(const route::Groups &)
{
    setTitle("群组");
}

void ClassRecController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<GroupListTableView>(bounds());
    m_table->setCreatesGroups(ConfigModel::shareInstance().isShowCreateGroupIn());
    // The table asks for a further batch of cards through this callback, which goes the same way
    // as the first ones.
    m_table->onUpdateGroup = {this, [this] { loadRecommended(); }};
    m_table->onSelectClass = {this, [this](const QString &id) {
                                  Analytics::event("Session_ClickGroup");
                                  // A class is opened directly by its id, while groups and cards
                                  // pass through openGroup() and its wait for the details.
                                  push(route::GroupSession{.id = id});
                              }};
    m_table->onSelectGroup = {this, [this](const QString &id) { openGroup(id, "Session_ClickGroup"); }};
    // A card decides by the activation of its own record.
    m_table->onSelectCard = {
        this, [this](const GroupModel &group) {
            openGroup(group.group_id, "Session_RecGroup",
                      {.listedActivation = group.is_jihuo, .joinEvent = "Session_RecGroup_join"});
        }};
    m_table->onJoin = {this, [this] {
                           Analytics::event("Session_ClickJoinGroup");
                           push(route::JoinGroup{});
                       }};
    m_table->onCreate = {this, [this] { present(route::CreateGroup{}); }};
    // Both notices carry a dictionary that serves as a list entry, so one handler adds a new group
    // and a joined one alike.
    for (const char *name : {notice::CreateGroupSuccess, notice::JoinGroupSuccess})
        NotificationCenter::observe(name,
                                    {this, [this](const Notification &note) { appendGroup(note.userInfo); }});
    NotificationCenter::observe(notice::OutGroupSuccess, {this, [this](const Notification &note) {
                                                              removeGroup(note.userInfo["group_id"].text());
                                                          }});
    loadIndex();
    // Two requests on purpose: the table holds one batch to show and one in reserve, and retry()
    // counts on the same pair.
    loadRecommended();
    loadRecommended();
}

void ClassRecController::layoutSubviews()
{
    BaseController::layoutSubviews();
    if (m_table)
        m_table->setFrame(bounds());
}

void ClassRecController::loadIndex()
{
    NetWorkTools::postRequest("group/index", {},
                              {this,
                               [this](const Value &reply) {
                                   // Any answer ends the retry, so the footer can be tapped again
                                   // after a later failure.
                                   m_indexFailed = m_retrying = false;
                                   m_table->setGroups(reply["data"]["my_group"].list());
                                   m_table->setClasss(reply["data"]["ban_list"].list());
                                   m_table->reloadData();
                                   showFooter();
                               }},
                              {this, [this](const RequestFailure &) {
                                   // The groups already in the table stay; only the footer
                                   // changes, to the one that offers a retry.
                                   m_indexFailed = true;
                                   m_retrying = false;
                                   showFooter();
                               }});
}

void ClassRecController::loadRecommended()
{
    NetWorkTools::postRequest("group/rec", {{"type", "hot"}},
                              {this, [this](const Value &reply) {
                                   // A reply without a list changes nothing, and the request has
                                   // no failure handler, so missing cards by themselves never
                                   // bring up the failure footer.
                                   if (!reply["data"].isList())
                                       return;
                                   m_table->setDatas(record::list<GroupModel>(reply["data"]));
                                   m_table->reloadData();
                                   m_recommendedCame = true;
                                   showFooter();
                               }});
}

// The user's own groups that did not come are said at the end of the list, under whatever recommended
// cards came, and a tap asks for them again, with the cards if they are not there yet.
void ClassRecController::showFooter()
{
    // The failure comes first because the end mark would claim that the list is complete. Before
    // either request has settled anything there is no footer at all.
    if (m_indexFailed)
        showFailureFooter(m_table, {this, [this] { retry(); }});
    else if (m_recommendedCame)
        m_table->setTableFooterView(endFooter());
    else
        m_table->removeTableFooterView();
}

// The footer stays until the answers come: it is the view being tapped.
void ClassRecController::retry()
{
    if (m_retrying)
        return;
    m_retrying = true;
    loadIndex();
    // The cards show from the second batch on.
    const RecommendedBatches &batches = m_table->batches();
    // Asks only for the batches still missing: two when none is shown, one when the reserve is
    // empty, and none when both are there.
    for (int i = batches.shown ? (batches.reserve ? 2 : 1) : 0; i < 2; ++i)
        loadRecommended();
}

// One tap opens one page: the next waits until the details have answered.
void ClassRecController::openGroup(const QString &id, const QString &event, GroupOpening opening)
{
    if (m_opening)
        return;
    m_opening = true;
    Analytics::event(event);
    // The flag is cleared whatever the result, so a failed opening does not block the next tap.
    // Only done is replaced; the activation and join event set by the caller go on unchanged.
    opening.done = {this, [this](bool) { m_opening = false; }};
    openGroupByState(this, id, std::move(opening));
}

void ClassRecController::appendGroup(const Value &group)
{
    // The list is taken out, changed and set again, so the table gets the whole list and is then
    // redrawn; the new group goes last.
    List groups = m_table->groups();
    groups << group;
    m_table->setGroups(groups);
    m_table->reloadData();
}

void ClassRecController::removeGroup(const QString &id)
{
    List groups = m_table->groups();
    // Entries are matched by "id", although the notice itself names the group "group_id". An id
    // that is not listed leaves the groups as they were.
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (groups[i]["id"].text() == id) {
            groups.removeAt(i);
            break;
        }
    m_table->setGroups(groups);
    m_table->reloadData();
}
