/*
 * Loads a plan's attendance and shows it as a table of up to two sections, each a heading row
 * followed by its members. fetchData fills both lists and the tip, then derives m_sections from
 * their sizes; the table's callbacks read section numbers through m_sections, so it must be set
 * before reloadData. A leader gets a reminder button under the first section, whose tap sends one
 * request at a time. Heading rows and footer are built once and kept, while member rows are
 * dequeued from the table.
 */
#include "groups/classes/AttendanceController.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "groups/classes/AttendanceCell.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double footerHeight = 128;

} // namespace

// Empty lists get no section, so with 0 checked and 5 unchecked the unchecked list is section 0.
// Callers must therefore look up the kind stored here instead of taking section 1 to mean
// unchecked.
AttendanceSections attendanceSections(int checked, int unchecked, bool isLeader)
{
    AttendanceSections result;
    if (checked > 0)
        result.sections << AttendanceSections::Checked;
    if (unchecked > 0)
        result.sections << AttendanceSections::Unchecked;
    // The footer hangs on the first section, whichever list that is; a leader with 3 checked and 0
    // unchecked has nobody to remind and gets none.
    result.remindFooterAfterFirst = isLeader && unchecked > 0;
    return result;
}

// A route without a group gets an empty model, so later reads through m_model need no null check.
AttendanceController::AttendanceController(const route::Attendance &route)
    : m_route(route), m_model(route.group ? route.group : std::make_shared<GroupModel>())
{
    setTitle("考勤");
}

void AttendanceController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    // Settled before fetchData, because the reply handler passes this flag to attendanceSections.
    m_isLeader = m_model->admin_user_info.user_id == SaveInfo::getLoginID();
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    auto header = std::make_unique<ui::View>(theme::white);
    header->setFrame({0, 0, width(), 172});
    auto *image = header->add<ui::ImageView>({(width() - 82) / 2, 25, 82, 82});
    image->setCornerRadius(9, true);
    image->setImageUrl(m_model->group_img, "attClassImg");
    header->add<ui::Label>({0, image->bottom() + 15, width(), 57}, m_model->group_name, ui::font(17),
                           theme::darkText, Qt::AlignCenter);
    header->insertBottomLine(0, theme::line);
    m_table->setTableHeaderView(std::move(header));
    // The callbacks read m_sections at the moment they run; until the reply arrives it is empty
    // and the table has no sections. Each section reports one row more than its list has members,
    // for the heading.
    m_table->setSource({.owner = this,
                        .sections = [this] { return int(m_sections.sections.size()); },
                        .rows = [this](int section) { return int(listOf(section).size()) + 1; },
                        .height = [](ui::IndexPath) { return AttendanceCell::rowHeight; },
                        .cell = [this](ui::IndexPath at) -> ui::View * {
                            if (at.row == 0)
                                return headingRow(at.section);
                            // Row 0 is the heading, so row 3 shows the member at index 2.
                            const Value &member = listOf(at.section)[at.row - 1];
                            // Each kind dequeues its own class, because marksFor is virtual and a
                            // row of the other class would draw the wrong marks.
                            if (m_sections.sections[at.section] == AttendanceSections::Checked)
                                return m_table->dequeue<AttendanceCell>()->setInfoDic(member);
                            return m_table->dequeue<AttendanceUncheckCell>()->setInfoDic(member);
                        },
                        .headerHeight = [](int section) { return section == 1 ? 10.0 : 0.0; },
                        .footerHeight =
                            [this](int section) {
                                return section == 0 && m_sections.remindFooterAfterFirst ? footerHeight : 0.0;
                            },
                        .footer = [this](int section) -> ui::View * {
                            return section == 0 && m_sections.remindFooterAfterFirst ? remindFooter()
                                                                                     : nullptr;
                        },
                        .select =
                            [this](ui::IndexPath at) {
                                // Heading rows open nothing, and member rows need the same offset
                                // of one as in the cell callback.
                                if (at.row > 0)
                                    push(route::OtherUser{listOf(at.section)[at.row - 1]["user_id"].text()});
                            }});
    fetchData();
}

void AttendanceController::layoutSubviews()
{
    BaseController::layoutSubviews();
    // m_table stays null until viewDidLoad has run, so a layout pass before that has nothing to
    // size.
    if (m_table)
        m_table->setFrame(bounds());
}

const List &AttendanceController::listOf(int section) const
{
    // The result is a reference, so the fallback has to outlive the call; a static empty list
    // does.
    static const List none;
    if (section < 0 || section >= m_sections.sections.size())
        return none;
    return m_sections.sections[section] == AttendanceSections::Checked ? m_checks : m_unChecks;
}

// A failed request only takes the busy sign away; the lists, and with them the table, stay as they
// were.
void AttendanceController::fetchData()
{
    hud::showBusy("加载中", this);
    NetWorkTools::postRequest("group/check", {{"plan_id", m_route.planId}, {"group_id", m_model->group_id}},
                              {this,
                               [this](const Value &reply) {
                                   hud::hideBusy(this);
                                   m_checks = reply["data"]["check_user"].list();
                                   m_unChecks = reply["data"]["no_check_user"].list();
                                   m_tip = reply["tip"].text();
                                   m_sections = attendanceSections(int(m_checks.size()),
                                                                   int(m_unChecks.size()), m_isLeader);
                                   m_table->reloadData();
                               }},
                              {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}

ui::View *AttendanceController::headingRow(int section)
{
    // Headings are made on demand and kept by section number; a first request for section 1 makes
    // both 0 and 1. Their texts are set on each call, since section 0 can hold either list.
    while (m_headings.size() <= section) {
        auto *row =
            m_table->content()->add<ui::View>({0, 0, width(), AttendanceCell::rowHeight}, theme::white);
        row->add<ui::Label>({14, 0, 200, AttendanceCell::rowHeight}, QString(), ui::font(13), theme::greyText,
                            Qt::AlignLeft | Qt::AlignVCenter);
        row->add<ui::Label>({width() - 114, 0, 100, AttendanceCell::rowHeight}, QString(), ui::font(13),
                            theme::greyText, Qt::AlignRight | Qt::AlignVCenter);
        row->insertBottomLine(0, theme::line);
        m_headings << row;
    }
    ui::View *row = m_headings[section];
    const bool checked = m_sections.sections[section] == AttendanceSections::Checked;
    // The labels are found by the order in which they were added, title first and count second.
    // Both casts rely on that order.
    auto labels = row->subviews();
    static_cast<ui::Label *>(labels[0])->setText(checked ? "已完成今日阅读目标" : "未完成今日阅读目标");
    const QString count = QString::number(listOf(section).size());
    // For 12 members this reads 12人, with the number larger and green.
    ui::StyledText text(count, {.font = ui::font(17), .color = theme::green});
    text.append("人", {.font = ui::font(13), .color = theme::greyText});
    static_cast<ui::Label *>(labels[1])->setText(text);
    return row;
}

// Built at the first request and kept, so m_tip is read only once. The table gets here only when
// remindFooterAfterFirst is set, and the reply handler sets that after m_tip.
ui::View *AttendanceController::remindFooter()
{
    if (m_footer)
        return m_footer;
    m_footer = m_table->content()->add<ui::View>({0, 0, width(), footerHeight}, theme::white);
    m_remind =
        m_footer->add<ui::Button>({(width() - 162) / 2, 23, 162, 40}, "消息提醒", ui::font(15), theme::white);
    m_remind->setBackgroundColor(theme::green);
    m_remind->setCornerRadius(20, true);
    m_remind->onTap({this, [this](QPointF) { remindHandle(); }});
    auto *tip = m_footer->add<ui::Label>({14, m_remind->bottom() + 15, width() - 28, 58});
    tip->setNumberOfLines(2);
    tip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ui::StyledText text(m_tip, {.font = ui::font(12), .color = theme::lightText});
    if (!m_tip.isEmpty())
        text.setLineSpacing(5);
    tip->setText(text);
    m_footer->insertBottomLine(0, theme::line);
    return m_footer;
}

void AttendanceController::remindHandle()
{
    // m_remind is null until the footer has been built, and this method is public, so that case is
    // checked too. The disabled button doubles as the flag for a request under way: a second call
    // before the reply ends here.
    if (!m_remind || !m_remind->isEnabled())
        return;
    Analytics::event("Group_AttenRemind", m_route.planId);
    // Both handlers must enable it again; a path that left it disabled would block reminders for
    // as long as this page lives.
    m_remind->setEnabled(false);
    hud::showBusy("正在发送提醒", this);
    NetWorkTools::postRequest("group/remind", {{"group_id", m_model->group_id}, {"plan_id", m_route.planId}},
                              {this,
                               [this](const Value &) {
                                   m_remind->setEnabled(true);
                                   hud::hideBusy(this);
                                   hud::show("提醒成功");
                               }},
                              {this, [this](const RequestFailure &) {
                                   hud::hideBusy(this);
                                   m_remind->setEnabled(true);
                               }});
}
