/*
 * Runs the home page of a group or class around one shared GroupModel record, which comes with the
 * route or is fetched by id. viewDidLoad() builds two note lists, each with its own head and
 * Pager, of which one is visible at a time. Notes and record load independently, so
 * groupInfoHandle() and createWriteButton() bring the page up to date whichever comes first.
 * Joining changes the same record in place and announces itself by a notice. The ids of
 * recommended notes are kept outside the page, in SaveInfo, and are rewritten from replies and
 * from the manage menu's notice.
 */
#include "groups/home/GroupSessionController.h"

#include "circle/note/NoteListTableView.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/alerts/CustomAlertView.h"
#include "groups/home/GroupHomeHead.h"
#include "groups/home/GroupSessionHeaderView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

// Used twice in layoutSubviews(), for the bar's own height and for what the lists give up to it,
// so the two must stay one value.
constexpr double joinBarHeight = 49;
constexpr int fullPage = 10;

} // namespace

// Turns the record's text codes into what the page shows, without touching the page. A group_type
// of "0" or "1" gives a group and all else, empty text included, gives a class. For example, type
// "1" with is_join "2" gives a join bar in its pending state and no write button, while type "2"
// with the same is_join gives neither bar nor button.
GroupHomeState groupHomeState(const GroupModel &group, const QString &loginId)
{
    GroupHomeState state;
    state.sessionType = group.group_type == "0" || group.group_type == "1" ? 0 : 1;
    state.title = state.sessionType == 0 ? "群组主页" : "班级主页";
    const bool member = group.is_join == "1";
    state.showsJoinBar = state.sessionType == 0 && !member;
    // Pending implies the join bar, so a class never counts as pending, whatever its is_join says.
    state.joinPending = state.showsJoinBar && group.is_join == "2";
    state.showsWriteButton = member;
    // Without the check for an empty id, a record that has no owner would match an empty login id
    // and offer the manage button.
    state.manages = !group.admin_user_info.user_id.isEmpty() && group.admin_user_info.user_id == loginId;
    return state;
}

// The id comes from the record when the route carries one and from the route's own id otherwise.
// m_groupId is therefore usable for requests even while m_group is still null.
GroupSessionController::GroupSessionController(const route::GroupSession &route)
    : m_route(route), m_group(route.group), m_groupId(route.group ? route.group->group_id : route.id)
{
    setTitle("群组主页");
}

void GroupSessionController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // The saved ids are shared state, so those left by another group are dropped before the first
    // reply brings this group's own.
    SaveInfo::saveRecNotes({});
    for (ListKind kind : {New, Rec}) {
        auto *list = add<NoteListTableView>(bounds());
        list->setObjectName(kind == New ? "group_new_notes" : "group_rec_notes");
        // The notes start without the manage button, since ownership is known only once
        // groupInfoHandle() has the record.
        list->setGroup(m_groupId, false);
        m_lists[kind] = list;
        m_heads[kind] = list->setTableHeaderView(std::make_unique<GroupHomeHead>());
        m_heads[kind]->setFrame({0, 0, width(), GroupHomeHead::barHeight});
        m_heads[kind]->onTab = {this, [this](bool recommended) { selectTab(recommended); }};
        m_heads[kind]->onFilter = {this, [this] { selectButtonAction(); }};
        // Both lists report their scrolling, but updatePinnedBar() reads the offset of the visible
        // one only.
        list->didScroll.add({this, [this] { updatePinnedBar(); }});
        m_pagers[kind].attach(
            list,
            {.pullsToRefresh = true,
             .fullPage = fullPage,
             .endMark = PagerRules::EndMark::Footer,
             .emptyImage = kind == New ? "session_null_firstessay" : "session_null_goodessay",
             .headHeight = 244,
             .showsFailure = true},
            {this, [this, kind] { loadList(kind); }});
    }
    m_lists[Rec]->setHidden(true);
    // The bar of the lists stays at the top once the group's header has scrolled away.
    m_pinnedBar = add<GroupHomeHead>(ui::Rect{0, 0, width(), GroupHomeHead::barHeight});
    m_pinnedBar->setObjectName("group_pinned_bar");
    m_pinnedBar->onTab = {this, [this](bool recommended) { selectTab(recommended); }};
    m_pinnedBar->onFilter = {this, [this] { selectButtonAction(); }};
    m_pinnedBar->setHidden(true);
    NotificationCenter::observe(notice::GroupTopNotification,
                                {this, [this](const Notification &note) { groupTopNotification(note); }});
    NotificationCenter::observe(notice::RefreshNoteListNotification, {this, [this] { loadNewData(); }});
    // A route that carries the record needs no details request. Otherwise the title, the bar
    // buttons and the join bar wait for loadGroupInfo().
    if (m_group)
        groupInfoHandle();
    else
        loadGroupInfo();
    // The newest notes are asked for at once, without waiting for the record. The recommended list
    // waits for the first visit to its tab in selectTab().
    m_pagers[New].refresh();
}

void GroupSessionController::viewDidAppear()
{
    BaseController::viewDidAppear();
    if (m_route.popTop)
        initBackButtonItem();
}

void GroupSessionController::layoutSubviews()
{
    BaseController::layoutSubviews();
    // The lists end where the join bar begins: on a page 700 high they get 651 with the bar and
    // 700 without it. Adding or removing the bar therefore has to be followed by a new layout.
    const double listHeight = height() - (m_joinButton ? joinBarHeight : 0);
    // The pointers start out null and are filled in viewDidLoad(), so a layout that comes earlier
    // passes over them.
    for (NoteListTableView *list : m_lists)
        if (list)
            list->setFrame({0, 0, width(), listHeight});
    if (m_joinButton)
        m_joinButton->setFrame({0, height() - joinBarHeight, width(), joinBarHeight});
    if (m_writeButton)
        m_writeButton->setFrame({width() - 64, height() - 98, 44, 44});
    if (m_pinnedBar)
        m_pinnedBar->setWidth(width());
}

void GroupSessionController::loadGroupInfo()
{
    // A reply without a group_info dictionary leaves m_group null. The notes can still be listed,
    // while the right bar item and the join action do nothing without a record.
    NetWorkTools::postRequest("group/details", {{"group_id", m_groupId}},
                              {this, [this](const Value &reply) {
                                   if (!reply["group_info"].isDict())
                                       return;
                                   m_group =
                                       std::make_shared<GroupModel>(GroupModel::from(reply["group_info"]));
                                   groupInfoHandle();
                               }});
}

// Applies the record to everything that was built without it, so m_group must be set before the
// call. It runs from viewDidLoad() when the route brought the record, or from the details reply,
// which may come after the first notes.
void GroupSessionController::groupInfoHandle()
{
    const GroupHomeState state = groupHomeState(*m_group, SaveInfo::getLoginID());
    m_sessionType = state.sessionType;
    setTitle(state.title);
    if (m_sessionType == 0)
        initRightNavigationBarWithImage("session_team");
    else
        initRightNavigationBarWithTitle("考勤");
    if (state.showsJoinBar)
        initFooterViewJoinType(m_group->is_join);
    // The placeholder is written into the shared record itself, so the header and the notice page,
    // which are given the same record, show it too.
    if (m_group->group_desc.isEmpty())
        m_group->group_desc =
            m_sessionType == 0 ? "暂无群公告" : "请在微信关注“Tavro共读”公众号，了解班级最新动态。";
    for (ListKind kind : {New, Rec}) {
        m_heads[kind]->setGroup(m_group, m_sessionType != 0);
        m_lists[kind]->setGroup(m_groupId, state.manages);
        // The notes that came before the record are drawn again with the cells that it calls for.
        m_lists[kind]->reloadData();
    }
    // If a page of notes came first, the write button exists but is hidden for want of a record;
    // this call decides its visibility anew.
    createWriteButton();
    layoutSubviews();
}

void GroupSessionController::loadNewData()
{
    m_pagers[m_showsRec ? Rec : New].refresh();
}

// Both lists page through "group/info"; a first page of either starts at page 1 with no last id.
void GroupSessionController::loadList(ListKind kind)
{
    Pager &pager = m_pagers[kind];
    if (m_lists[New]->notes().isEmpty())
        showActive();
    NetWorkTools::postRequest("group/info",
                              {{"page", pager.page()},
                               {"type", kind == New ? "new" : "rec"},
                               {"group_id", m_groupId},
                               {"last_id", pager.lastId()}},
                              {&pager,
                               [this, kind](const Value &reply) {
                                   hiddenActive();
                                   // A reply without a rec_note list leaves the saved ids as they
                                   // are instead of emptying them.
                                   if (reply["rec_note"].isList())
                                       SaveInfo::saveRecNotes(reply["rec_note"].list());
                                   // Only a first page that has arrived settles the pending
                                   // reload. After a failure m_loadRec stays set, and the next
                                   // visit to the tab asks again.
                                   if (kind == Rec && m_pagers[Rec].isFirstPage())
                                       m_loadRec = false;
                                   m_pagers[kind].accept(m_lists[kind]->notes(),
                                                         record::sharedList<QuestionModel>(reply["data"]),
                                                         &QuestionModel::forum_id);
                                   // The first page to arrive, of either list, is what allows the
                                   // write button to be created.
                                   createWriteButton();
                               }},
                              {&pager, [this, kind](const RequestFailure &) {
                                   hiddenActive();
                                   m_pagers[kind].fail();
                               }});
}

// Shows the pinned bar once the visible list has scrolled by at least its header's height. With a
// header of 200, an offset of 199 hides it and 200 shows it. Without a header the limit is 0, so
// the bar shows at rest and hides while the list is pulled down.
void GroupSessionController::updatePinnedBar()
{
    // The lists are already reporting their scrolling in viewDidLoad() before the pinned bar is
    // created.
    if (!m_pinnedBar)
        return;
    const ListKind shown = m_showsRec ? Rec : New;
    const GroupHomeHead *head = m_heads[shown];
    const double headerHeight = head && head->header() ? head->header()->height() : 0;
    m_pinnedBar->setHidden(m_lists[shown]->contentOffset().y() < headerHeight);
}

// Keeps three bars in step, the head of each list and the pinned one, whichever of them was
// tapped. m_showsRec changes before the bars are told, so a call coming back with the same tab
// ends at the first check.
void GroupSessionController::selectTab(bool recommended)
{
    if (recommended == m_showsRec)
        return;
    m_showsRec = recommended;
    for (GroupHomeHead *head : m_heads)
        head->selectTab(recommended);
    m_pinnedBar->selectTab(recommended);
    m_lists[New]->setHidden(recommended);
    m_lists[Rec]->setHidden(!recommended);
    // Each list has its own scroll offset, so the bar may have to appear or vanish with the switch
    // alone.
    updatePinnedBar();
    // An empty recommended list is asked for again at every visit: the owner may have recommended since.
    if (recommended && (m_lists[Rec]->notes().isEmpty() || m_loadRec))
        m_pagers[Rec].refresh();
}

// The manage menu of a note recommended it ("1") or took the recommendation back.
void GroupSessionController::groupTopNotification(const Notification &notification)
{
    const QString noteId = notification.userInfo["note_id"].text();
    List recommended = SaveInfo::getRecNotes();
    // Taking the id out first keeps it from being listed twice. With 5 and 7 saved, recommending 7
    // again leaves 5 and 7, and taking 7 back leaves 5.
    recommended.removeAll(Value(noteId));
    if (!m_showsRec) {
        // The hidden recommended list is now out of date. It is not loaded here but marked, and
        // selectTab() refreshes it at the next visit even if it has notes.
        m_loadRec = true;
        if (notification.userInfo["type"].text() == "1")
            recommended << Value(noteId);
    } else {
        QList<NotePointer> &notes = m_lists[Rec]->notes();
        // On the recommended tab the note leaves the visible list directly, without a request. The
        // loop stops at the match because removing an entry shifts those after it.
        for (qsizetype i = 0; i < notes.size(); ++i)
            if (notes[i]->forum_id == noteId) {
                notes.removeAt(i);
                break;
            }
        m_lists[Rec]->reloadData();
    }
    SaveInfo::saveRecNotes(recommended);
}

// Creates the join bar on the first call and afterwards only switches its state, so it can be
// called again when an application has been sent. An isJoin of "2" selects the button, which shows
// the pending title and makes joinBtnAction() ignore taps.
void GroupSessionController::initFooterViewJoinType(const QString &isJoin)
{
    if (m_writeButton)
        m_writeButton->setHidden(true);
    if (!m_joinButton) {
        m_joinButton = add<ui::Button>(ui::Rect{}, "+ 加入群组", ui::font(15), theme::green);
        m_joinButton->setObjectName("group_join");
        m_joinButton->setBackgroundColor(theme::white);
        m_joinButton->setTitle("审核中...", ui::Button::Selected);
        m_joinButton->setTitleColor(theme::lightText, ui::Button::Selected);
        m_joinButton->insertTopLine(0, theme::line);
        m_joinButton->setShadow(ui::rgb(0x000000, 0.8), {0, -3}, 3);
        m_joinButton->onTap({this, [this](QPointF) { joinBtnAction(); }});
    }
    const bool pending = isJoin == "2";
    m_joinButton->setSelected(pending);
    // The button was created with an empty frame; the layout places it and shortens the lists to
    // make room.
    layoutSubviews();
}

// Chooses between applying and joining at once. The choice travels on as the message: a group that
// checks its members always gets a non-empty text, the default one if the user typed none, while
// an open group gets an empty one.
void GroupSessionController::joinBtnAction()
{
    if (!m_group || m_joining || (m_joinButton && m_joinButton->isSelected()))
        return;
    if (m_group->is_need_check == "1") {
        CustomAlertView::ask("申请加入", "我想加入你们的群组",
                             {this, [this](const QString &text) {
                                  joinGroupWithMessage(text.isEmpty() ? "我想加入你们的群组" : text);
                              }});
        return;
    }
    joinGroupWithMessage({});
}

// Sends both kinds of request to one endpoint; an empty message means joining at once. The reply
// handler changes m_group, so the record has to be there before a direct join.
void GroupSessionController::joinGroupWithMessage(const QString &message)
{
    // Checked again here because the text of the alert comes back later than the check in
    // joinBtnAction(), and other callers can reach this method directly.
    if (m_joining)
        return;
    m_joining = true;
    if (!m_route.joinEvent.isEmpty())
        Analytics::event(m_route.joinEvent);
    Dict parameters{{"group_id", m_groupId}};
    if (!message.isEmpty())
        parameters.insert("content", message);
    // Remembered for the reply, which has to tell a sent application from a completed join.
    const bool applies = !message.isEmpty();
    NetWorkTools::postRequest("group/apply", parameters,
                              {this,
                               [this, applies](const Value &) {
                                   m_joining = false;
                                   if (applies) {
                                       initFooterViewJoinType("2");
                                       hud::show("申请成功，正在审核中");
                                       return;
                                   }
                                   if (m_joinButton) {
                                       m_joinButton->removeFromSuperview();
                                       // The pointer is cleared along with the view, since
                                       // layoutSubviews() takes a non-null pointer as a bar that
                                       // needs room.
                                       m_joinButton = nullptr;
                                   }
                                   m_group->is_join = "1";
                                   createWriteButton();
                                   // ClassRecController adds this dictionary to its list as it is,
                                   // so the keys are those of a group entry there; "id" is the one
                                   // removeGroup() later compares.
                                   NotificationCenter::post(
                                       notice::JoinGroupSuccess,
                                       {.userInfo = Dict{{"group_name", m_group->group_name},
                                                         {"id", m_group->group_id},
                                                         {"is_jihuo", "1"}}});
                                   hud::show("入群成功");
                                   // The count is kept as text, so "12" becomes "13", and empty
                                   // text counts as 0 and becomes "1". The heads are given the
                                   // record again below to show it.
                                   m_group->join_nums = QString::number(m_group->join_nums.toInt() + 1);
                                   for (GroupHomeHead *head : m_heads)
                                       if (head->header())
                                           head->header()->setModel(m_group);
                                   layoutSubviews();
                               }},
                              {this, [this](const RequestFailure &) { m_joining = false; }});
}

// Safe to call repeatedly: the button is created once, after a page of either list has loaded, and
// its visibility is decided anew at each call. Without a record, or for someone who is not a
// member, it stays hidden.
void GroupSessionController::createWriteButton()
{
    if (!m_writeButton && (m_pagers[New].hasLoaded() || m_pagers[Rec].hasLoaded())) {
        m_writeButton = add<ui::Button>(ui::Rect{}, "session_write_bottom");
        m_writeButton->setObjectName("group_write");
        m_writeButton->setCornerRadius(22);
        m_writeButton->setAlpha(0);
        m_writeButton->onTap({this, [this](QPointF) { writeNoteAction(); }});
        ui::animate(0.6, [this] { m_writeButton->setAlpha(1); });
        layoutSubviews();
    }
    if (m_writeButton)
        m_writeButton->setHidden(!m_group || m_group->is_join != "1");
}

void GroupSessionController::writeNoteAction()
{
    present(route::WriteNote{});
}

void GroupSessionController::selectButtonAction()
{
    // The picked book opens as a page limited by this group's id, which is how the filter works;
    // the lists here are not changed.
    open(route::SelectBook{.screenShot = screenViewWithSize(size()),
                           .onPick = {this,
                                      [this](const QString &bookId, const QString &title, const QString &) {
                                          push(route::BookSession{
                                              .id = bookId, .title = title, .groupId = m_groupId});
                                      }},
                           .isPresented = true});
}

void GroupSessionController::rightItemAction()
{
    if (!m_group)
        return;
    // m_sessionType was set by groupInfoHandle() from the same record, so the page opened agrees
    // with the bar item shown. A class leads to its attendance, a group to its details, where
    // infoType 1 marks the owner.
    if (m_sessionType != 0) {
        Analytics::event("Group_TaskAtten", m_group->plan_id);
        push(route::Attendance{.planId = m_group->plan_id, .group = m_group});
        return;
    }
    push(route::GroupInfo{.group = m_group,
                          .infoType = m_group->admin_user_info.user_id == SaveInfo::getLoginID() ? 1 : 0,
                          .groupType = m_sessionType});
}

// The page leaves, whether it sits on a presented stack or was pushed on the one below: those that
// observe the notice may have taken it away already.
void GroupSessionController::leftItemAction()
{
    if (!m_route.popTop) {
        BaseController::leftItemAction();
        return;
    }
    // Posting the notice can end with this object deleted. The guarded pointer turns null in that
    // case, and no member may be touched until it has been checked.
    QPointer<GroupSessionController> self(this);
    NotificationCenter::post(notice::PopToGroupSession);
    if (!self)
        return;
    ui::NavigationController *stack = navigationController();
    // If the page has already left the stack, or is no longer on top of it, a further pop would
    // take away some other page.
    if (!stack || stack->topViewController() != this)
        return;
    if (stack->presentingViewController())
        dismiss(true);
    else
        stack->popViewController(true);
}
