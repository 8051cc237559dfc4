/*
 * Loads the first page of a group's members and builds the details page around it. The table is
 * created only in the reply to loadData, followed by its header and, for some members, a leave
 * button; hence the null checks on m_table. infoType and isClass decide which sections and
 * controls appear, and sectionCount, rowTitle, m_rows and selectRow must agree on the numbering.
 * Changes to the logo, the joining check and the user's own membership reach m_model only when
 * their request succeeds, while removals made elsewhere arrive as a notification.
 */
#include "groups/details/GroupInfoController.h"

#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/pictures/SquarePicturePicker.h"
#include "groups/details/GroupMembersView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double rowHeight = 49;

} // namespace

// With no group in the route an empty model takes its place, so m_model can be used without null
// checks.
GroupInfoController::GroupInfoController(const route::GroupInfo &route)
    : m_route(route), m_model(route.group ? route.group : std::make_shared<GroupModel>())
{
    setTitle(route.groupType == 0 ? "群组详情" : "班级详情");
}

void GroupInfoController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // The member page works on its own list, so this page has to drop the removed person from
    // m_userList itself. An id that is not in the list removes nothing. The header is rebuilt
    // because its height depends on the number of members; before the first reply there is no
    // table to put it in.
    NotificationCenter::observe(notice::TiRenNotification,
                                {this, [this](const Notification &note) {
                                     const QString uid = note.userInfo["uid"].text();
                                     for (qsizetype i = 0; i < m_userList.size(); ++i)
                                         if (m_userList[i]["user_id"].text() == uid) {
                                             m_userList.removeAt(i);
                                             break;
                                         }
                                     if (m_table)
                                         initTableHeadView();
                                 }});
    loadData();
}

void GroupInfoController::layoutSubviews()
{
    BaseController::layoutSubviews();
    if (m_table)
        m_table->setFrame(bounds());
}

void GroupInfoController::loadData()
{
    showActive();
    NetWorkTools::postRequest("group/users", {{"group_id", m_model->group_id}, {"page", "1"}},
                              {this,
                               [this](const Value &reply) {
                                   hiddenActive();
                                   m_adminUser = reply["admin_user"];
                                   m_userList = reply["data"].list();
                                   // The order matters: the header and footer builders both use
                                   // m_table, which initTableView creates.
                                   initTableView();
                                   initTableHeadView();
                                   // Leaving is offered only with infoType 0, for a group that is
                                   // not a class and that the user has joined.
                                   if (m_route.infoType == 0 && !isClass() && m_model->is_join == "1")
                                       initTableFootView();
                               }},
                              {this, [this](const RequestFailure &) { hiddenActive(); }});
}

// Only infoType 1 has more than the members row: a class adds the notice, and a group adds the
// notice and the two joining settings. The count is therefore 1, 2 or 3.
int GroupInfoController::sectionCount() const
{
    if (m_route.infoType != 1)
        return 1;
    return isClass() ? 2 : 3;
}

// The number shown is join_nums from the model, not the size of m_userList, which is filled from
// page 1 alone.
QString GroupInfoController::rowTitle(ui::IndexPath at) const
{
    if (at.section == 0)
        return formatText("%@(%@)", isClass() ? "全部班级成员" : "全部群成员", m_model->join_nums);
    if (at.section == 1)
        return isClass() ? "班级公告" : "群公告";
    return at.row == 0 ? "加群需要验证" : "入群审核";
}

void GroupInfoController::initTableView()
{
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSeparator(theme::line);
    // The rows are fixed, so they are made up front in section order, and the cell callback finds
    // them by arithmetic: section 0 is index 0, section 1 is index 1, and the two rows of section
    // 2 are 2 and 3. A further row in section 0 or 1 would shift the later ones and break that
    // lookup.
    for (int section = 0; section < sectionCount(); ++section)
        for (int row = 0; row < (section == 2 ? 2 : 1); ++row) {
            const ui::IndexPath at{section, row};
            auto *cell = m_table->content()->add<ui::View>({0, 0, width(), rowHeight}, theme::white);
            cell->add<ui::Label>({14, 0, width() - 100, rowHeight}, rowTitle(at), ui::font(15),
                                 theme::darkText, Qt::AlignLeft | Qt::AlignVCenter);
            if (section == 2 && row == 0) {
                m_switch = cell->add<ui::Switch>({width() - 63, 10, 51, 31});
                m_switch->setObjectName("join_check");
                // Set before onChange is attached, so showing the stored value cannot send a
                // request.
                m_switch->setOn(m_model->is_need_check == "1");
                m_switch->onChange({this, [this](bool on) { checkSwitchAction(on); }});
            } else {
                cell->add<ui::ArrowView>({width() - 29, (rowHeight - 15) / 2, 15, 15},
                                         "session_arrow_normal");
            }
            m_rows << cell;
        }
    m_table->setSource(
        {.owner = this,
         .sections = [this] { return sectionCount(); },
         .rows = [](int section) { return section == 2 ? 2 : 1; },
         .height = [](ui::IndexPath) { return rowHeight; },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             return m_rows.value(at.section == 2 ? 2 + at.row : at.section);
         },
         .headerHeight = [](int section) { return section == 0 ? 0.01 : 10.0; },
         .footerHeight = [this](int section) { return (sectionCount() == 1 || section == 2) ? 40.0 : 0.01; },
         .select = [this](ui::IndexPath at) { selectRow(at); }});
}

// Runs after loading and again after a removal, each time making a whole new header. The parts
// above the member strip take 40 + 63 + 20 + 20 + 20 + 0.5 + 30 = 193.5, so the extra 203 leaves
// 9.5 below it.
void GroupInfoController::initTableHeadView()
{
    const int columns = GroupMembersView::columnsFor(width());
    const double strip = GroupMembersView::heightFor(int(m_userList.size()), columns);
    auto header = std::make_unique<ui::View>(theme::white);
    header->setFrame({0, 0, width(), strip + 203});
    m_logo = header->add<ui::ImageView>({(width() - 63) / 2, 40, 63, 63});
    m_logo->setCornerRadius(7, true);
    m_logo->setImageUrl(m_model->group_img, "session_head-protrait");
    if (m_route.infoType == 1) {
        // The button has the logo's own frame and a half-transparent black ground, so the picture
        // shows through and a tap anywhere on it opens the choice of source.
        auto *change = header->add<ui::Button>(m_logo->frame(), "session_camera");
        change->setObjectName("change_logo");
        change->setBackgroundColor(QColor(0, 0, 0, 120));
        change->setCornerRadius(7, true);
        change->onTap({this, [this](QPointF) { choseLogoAction(); }});
    }
    auto *name = header->add<ui::Label>({0, m_logo->bottom() + 20, width(), 20}, m_model->group_name,
                                        ui::font(15), theme::darkText, Qt::AlignCenter);
    auto *line = header->add<ui::View>({(width() - 30) / 2, name->bottom() + 20, 30, 0.5}, theme::lightText);
    m_members = header->add<GroupMembersView>({0, line->bottom() + 30, width(), strip}, columns);
    m_members->setDataSource(m_userList);
    m_members->onSelectMember = {this, [this](const QString &id) { push(route::OtherUser{id}); }};
    // Ownership of the header moves to the table here. m_logo and m_members are plain pointers
    // into it, which is why each rebuild has to set them anew.
    m_table->setTableHeaderView(std::move(header));
}

void GroupInfoController::initTableFootView()
{
    auto footer = std::make_unique<ui::View>(theme::background);
    footer->setFrame({0, 0, width(), 100});
    m_leave = footer->add<ui::Button>({0, 0, width(), 49}, "退出群组", ui::font(15), theme::darkText);
    m_leave->setBackgroundColor(theme::white);
    // The tap only asks; logoutGroup runs once the user confirms.
    m_leave->onTap({this, [this](QPointF) {
                        ui::showAlert("是否要退出该群组？", QString(),
                                      {ui::cancelAction(), {"确定", {this, [this] { logoutGroup(); }}}});
                    }});
    m_table->setTableFooterView(std::move(footer));
}

// Row 0 of section 2 matches no branch, because its switch handles the change itself.
void GroupInfoController::selectRow(ui::IndexPath at)
{
    // isMaster is false for a class whatever infoType says, so the member page of a class offers
    // no removal.
    if (at.section == 0)
        push(route::GroupMembers{.id = m_model->group_id,
                                 .members = Value(m_userList),
                                 .owner = m_adminUser,
                                 .isClass = isClass(),
                                 .isMaster = !isClass() && m_route.infoType == 1});
    else if (at.section == 1)
        push(route::GroupNotice{.group = m_model, .isClass = isClass()});
    else if (at.row == 1)
        push(route::InGroupReview{m_model->group_id});
}

void GroupInfoController::choseLogoAction()
{
    // The sheet's actions hold a copy of this lambda, because they run after the method has
    // returned and its locals are gone.
    const auto pick = [this](PictureSource source) {
        pickSquarePicture(source, {this, [this](const QImage &picture) { uploadLogo(picture); }});
    };
    ui::showActionSheet({}, {{"相册", {this, [pick] { pick(PictureSource::Album); }}},
                             {"相机", {this, [pick] { pick(PictureSource::Camera); }}},
                             ui::cancelAction()});
}

// The cover shows the picture at once; a refused upload puts the one before back.
void GroupInfoController::uploadLogo(const QImage &picture)
{
    const QString before = m_model->group_img;
    m_logo->setImage(picture);
    NetWorkTools::uploadImages(
        "group/set", {{"group_id", m_model->group_id}}, {picture}, "img",
        {this,
         [this, picture](const Value &reply) {
             // The address to keep comes from the reply. The notification carries it together with
             // the picture itself, so a listener can show the new logo without loading it.
             const QString logo = reply["group_img"].text();
             m_model->group_img = logo;
             NotificationCenter::post(
                 notice::SetGroupLogoNotification,
                 {.userInfo = Dict{{"groupId", m_model->group_id}, {"logo", logo}}, .payload = picture});
         }},
        {this,
         [this, before](const RequestFailure &) { m_logo->setImageUrl(before, "session_head-protrait"); }});
}

// A refused change returns the switch to what the record says.
void GroupInfoController::checkSwitchAction(bool on)
{
    // The switch has already moved when this runs, so the model is what still holds the accepted
    // state. It is written only on success, which lets the failure handler read the old value from
    // it.
    NetWorkTools::postRequest(
        "group/set", {{"group_id", m_model->group_id}, {"is_need_check", on ? 1 : 0}},
        {this, [this, on](const Value &) { m_model->is_need_check = on ? "1" : "0"; }},
        {this, [this](const RequestFailure &) { m_switch->setOn(m_model->is_need_check == "1", true); }});
}

void GroupInfoController::logoutGroup()
{
    // A second confirmation while the request is under way is ignored; both handlers clear the
    // flag, so a failed attempt can be repeated.
    if (m_leaving)
        return;
    m_leaving = true;
    // Leaving uses the same call as removing a member, with the user's own id as the one to take
    // out.
    NetWorkTools::postRequest(
        "group/out", {{"group_id", m_model->group_id}, {"ti_user_id", SaveInfo::getLoginID()}},
        {this,
         [this](const Value &) {
             m_leaving = false;
             hud::show("已退出该群组");
             // Set before the notification, so a listener that shares this model already finds the
             // group left.
             m_model->is_join = "0";
             NotificationCenter::post(notice::OutGroupSuccess,
                                      {.userInfo = Dict{{"group_id", m_model->group_id}}});
             // A page outside a navigation stack has no controller to pop, so this is checked
             // first.
             if (navigationController())
                 navigationController()->popToRootViewController(true);
         }},
        {this, [this](const RequestFailure &) { m_leaving = false; }});
}
