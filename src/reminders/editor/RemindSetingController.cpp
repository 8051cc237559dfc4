/*
 * Edits one reminder: whether it is on, its time and the weekdays on which it repeats. The record
 * from the route is never changed in place; the switch, the time picker and m_weeks hold the edits
 * until rightItemAction() builds a new record from them and passes it to onConfirm. The confirm
 * button starts disabled, and a new time, the switch or a tap on a row enables it. The views are
 * made once in viewDidLoad(), and the table's source hands out those same views on every reload.
 */
#include "reminders/editor/RemindSetingController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "reminders/editor/SelectTimePickView.h"

namespace {

constexpr double headerHeight = 49;
constexpr double footerHeight = 10;
constexpr double pickerHeight = 180;
constexpr double weekdayHeight = 44;
constexpr QColor greyLabel = ui::rgb(0x999999);

} // namespace

RemindSetingController::RemindSetingController(const route::RemindSetting &route) : m_route(route) {}

QString RemindSetingController::weekdayTitle(int position)
{
    static const char *const days[] = {"一", "二", "三", "四", "五", "六", "日"};
    // Position 0 is Monday and 6 Sunday, as in the record's "week"; any other gives an empty
    // string.
    return position >= 0 && position < 7 ? QString("每周") + days[position] : QString();
}

void RemindSetingController::viewDidLoad()
{
    const Value &record = m_route.record;
    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");
    createRightBarWithTitle("确定");
    setRightItemEnabled(false);
    // Reduced to 0 or 1, so that the sum in rightItemAction() counts days. This has to come before
    // the weekday rows are made, as they read m_weeks for their check marks.
    for (int position = 0; position < 7; ++position)
        m_weeks.append(record["week"][position].integer() != 0 ? 1 : 0);

    // The table comes before the headers, footers and rows, which are all created inside its
    // content.
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setPinsHeaders(false);

    // Anything but "am" counts as the evening reminder.
    m_headers[0] = makeHeader(record["apm"].text() == "am" ? "早读提醒开关" : "晚读提醒开关");
    m_switchView = m_headers[0]->add<ui::Switch>({width() - 14 - 50, (headerHeight - 30) / 2, 50, 30});
    m_switchView->setObjectName("remindSwitch");
    m_switchView->setOn(record["isOn"].text() == "1");
    m_headers[1] = makeHeader("铃声");
    m_headers[1]->add<ui::Label>({width() - 14 - 150, 0, 150, headerHeight}, "Tavro小助手提醒", ui::font(17),
                                 greyLabel, Qt::AlignRight | Qt::AlignVCenter);
    m_headers[2] = makeHeader("重复");
    // By reference, so that the loop fills the array itself.
    for (ui::View *&footer : m_footers)
        footer = m_table->content()->add<ui::View>({}, theme::background);

    m_timePickView = m_table->content()->add<SelectTimePickView>({0, 0, width(), pickerHeight});
    m_timePickView->setTimeStr(record["time"].text());
    // Matches the row's height, which is 0 while the switch is off.
    m_timePickView->setHidden(!m_switchView->isOn());
    m_timePickView->SelectTimeBlock = {this, [this] { setRightItemEnabled(true); }};
    for (int position = 0; position < 7; ++position)
        m_weekdayRows.append(weekdayRow(position));

    // Attached after setOn() has put in the record's value, so that filling in the screen does not
    // count as an edit.
    m_switchView->onChange({this, [this] {
                                setRightItemEnabled(true);
                                // Unhidden whichever way the switch went, before the reload: the
                                // row's height, 180 or 0, is what opens or closes it from here on.
                                m_timePickView->setHidden(false);
                                ui::animate(0.25, [this] { m_table->reloadData(); });
                            }});
    // Section 0 holds the time picker as its single row, section 1 is a header without rows, and
    // section 2 has the seven weekdays. Only the first two have a footer.
    m_table->setSource({.owner = this,
                        .sections = [] { return 3; },
                        .rows = [](int section) { return section == 0   ? 1
                                                         : section == 2 ? 7
                                                                        : 0; },
                        .height =
                            [this](ui::IndexPath at) {
                                if (at.section == 0)
                                    return m_switchView->isOn() ? pickerHeight : 0.0;
                                return weekdayHeight;
                            },
                        .cell = [this](ui::IndexPath at) -> ui::View * {
                            return at.section == 0 ? m_timePickView : m_weekdayRows[at.row];
                        },
                        .headerHeight = [](int) { return headerHeight; },
                        .header = [this](int section) { return m_headers[section]; },
                        .footerHeight = [](int section) { return section < 2 ? footerHeight : 0; },
                        .footer = [this](int section) { return section < 2 ? m_footers[section] : nullptr; },
                        .select =
                            [this](ui::IndexPath at) {
                                // A tap on the picker's row enables the button too, though it
                                // changes no weekday.
                                setRightItemEnabled(true);
                                if (at.section == 2)
                                    toggleWeekday(at.row);
                            }});
}

ui::View *RemindSetingController::makeHeader(const QString &title)
{
    auto *header = m_table->content()->add<ui::View>({0, 0, width(), headerHeight}, theme::white);
    header->add({0, 0, width(), 0.5}, theme::line);
    // Ends flush with the header, 48.5 + 0.5 = 49, and the green bar is centred with 17.5 above
    // and below its 14. Both have to follow if headerHeight changes.
    header->add({0, 48.5, width(), 0.5}, theme::line);
    header->add({14, 17.5, 2, 14}, theme::green);
    header->add<ui::Label>({26, 0, 200, headerHeight}, title, ui::font(17), theme::darkText,
                           Qt::AlignLeft | Qt::AlignVCenter);
    return header;
}

ui::View *RemindSetingController::weekdayRow(int position)
{
    auto *row = m_table->content()->add<ui::View>({0, 0, width(), weekdayHeight}, theme::white);
    row->add<ui::Label>({14, 0, 200, weekdayHeight}, weekdayTitle(position), ui::font(17), theme::darkText,
                        Qt::AlignLeft | Qt::AlignVCenter);
    auto *check =
        row->add<ui::ImageView>({width() - 14 - 18, (weekdayHeight - 18) / 2, 18, 18}, "mine_remind_check");
    // toggleWeekday() looks the check mark up by this name.
    check->setObjectName("weekCheck");
    check->setHidden(m_weeks[position].integer() == 0);
    row->insertBottomLine(14, theme::line);
    return row;
}

void RemindSetingController::toggleWeekday(int position)
{
    ui::View *check = m_weekdayRows[position]->findChild<ui::View *>("weekCheck");
    // The check mark's visibility is the state that gets flipped, and m_weeks is set along with
    // it. A hidden mark makes `shown` true, so the mark appears and the day becomes 1; the two
    // must stay in step.
    const bool shown = check->isHidden();
    check->setHidden(!shown);
    m_weeks[position] = shown ? 1 : 0;
}

void RemindSetingController::leftItemAction()
{
    // The screen may be in a stack that was itself presented, which is then dismissed as a whole;
    // otherwise, or without a stack, it is popped.
    const ui::NavigationController *stack = navigationController();
    if (stack && stack->presentingViewController())
        dismiss();
    else
        pop();
}

void RemindSetingController::rightItemAction()
{
    int sum = 0;
    for (const Value &flag : std::as_const(m_weeks))
        sum += int(flag.integer());
    // Without a weekday nothing is handed over and the screen stays open. This holds even when the
    // switch is off.
    if (sum == 0) {
        hud::show("你还未选择重复的日期");
        return;
    }
    // The switch is stored as the text "1" or "0", the form that viewDidLoad() compares with.
    const Value record = m_route.record.with("week", m_weeks)
                             .with("time", m_timePickView->timeStr())
                             .with("isOn", m_switchView->isOn() ? "1" : "0");
    // The caller gets the new record before the notification goes out, so whatever it does with it
    // in that call is done when observers hear of the change.
    m_route.onConfirm(record);
    NotificationCenter::post(notice::RestRemindNotification);
    pop();
}
