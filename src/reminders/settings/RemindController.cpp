/*
 * Edits copies of two reminders, morning at index 0 and evening at index 1, and applies them when
 * "确定" is tapped. The records come from NotificationManage, are changed by the master switch or
 * the editor, and are drawn by showRows. rightItemAction then updates the local notifications,
 * saves the weekdays and posts the times; a successful reply updates ConfigModel and closes the
 * screen. However the screen goes away, finish or the destructor calls the route's onDismiss, and
 * m_toldDismissal keeps it to one call.
 */
#include "reminders/settings/RemindController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/system/AppLifecycle.h"
#include "platform/system/LocalNotifications.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "reminders/settings/RemindCell.h"
#include "reminders/settings/ReminderRecords.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"
#include "services/scheduling/NotificationManage.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double rowHeight = 50;
constexpr double headerHeight = 10;
constexpr double footerHeight = 120;
constexpr QColor noticeColor = ui::rgb(0x999999);

const char *const footerNotice =
    "因iOS系统限制，请注意：\n1、iPhone通知中心未允许Tavro共读的通知时，将无法接收到提醒\n"
    "2、需要您在iOS【设置】→【通知】找到【Tavro共读】开启“允许通知”";

} // namespace

RemindController::RemindController(const route::ReminderSettings &route) : m_route(route) {}

RemindController::~RemindController()
{
    // Reached without finish() when the screen is taken away by other means; the opener still has
    // to hear of it.
    if (!m_toldDismissal)
        m_route.onDismiss();
}

QString RemindController::permissionText(bool allowed)
{
    return allowed ? "已开启" : "未开启";
}

void RemindController::viewDidLoad()
{
    const List entries = NotificationManage::shareNotificationManage().getAllNotification();
    for (int index = 0; index < 2; ++index) {
        m_records[index] = reminders::recordAt(entries, index);
        // Remembered apart from the record, because loadCounts asks only about reminders that were
        // stored.
        m_stored[index] = reminders::isStored(entries, index);
        m_onoffArr[index] = m_records[index]["isOn"].text();
    }

    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");
    initRightNavigationBarWithTitle("确定");
    // With rightEnable the reader may confirm at once; otherwise the button waits for a first
    // change.
    setRightItemEnabled(m_route.rightEnable);

    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSeparator(theme::line, 14);
    m_table->setPinsHeaders(false);

    m_masterRow = makeRow("开启阅读提醒");
    m_switchView = m_masterRow->add<ui::Switch>({width() - 14 - 50, (rowHeight - 30) / 2, 50, 30});
    m_switchView->setObjectName("remindSwitch");
    // Set before the handler is attached, so the initial state cannot run switchChanged and count
    // as a change.
    m_switchView->setOn(reminders::isAnyOn(entries));
    m_switchView->onChange({this, &RemindController::switchChanged});
    for (int index = 0; index < 2; ++index)
        m_cells[index] = m_table->content()->add<RemindCell>(ui::Rect{});
    m_permissionRow = makeRow("接受通知");
    m_permission =
        m_permissionRow->add<ui::Label>({width() - 14 - 100, 0, 100, rowHeight}, QString(), ui::font(16),
                                        theme::lightText, Qt::AlignRight | Qt::AlignVCenter);
    m_footer = m_table->content()->add<ui::View>(ui::Rect{});
    ui::StyledText notice(footerNotice, {.font = ui::font(14), .color = noticeColor});
    notice.setLineSpacing(5);
    auto *noticeLabel = m_footer->add<ui::Label>({14, 10, width() - 28, footerHeight - 10});
    noticeLabel->setText(notice);
    noticeLabel->setNumberOfLines(0);
    noticeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The table's heights ask the switch each time, so a reload is enough to open or close the
    // section.
    const auto isMasterOn = [this] { return m_switchView->isOn(); };
    m_table->setSource(
        {.owner = this,
         .sections = [] { return 3; },
         .rows = [](int section) { return section == 1 ? 2 : 1; },
         .height =
             [isMasterOn](ui::IndexPath at) {
                 // While the switch is off the two rows stay in the table with no height, and
                 // their header goes too. The row count never changes, so the heights can be
                 // animated.
                 if (at.section == 1)
                     return isMasterOn() ? RemindCell::height : 0.0;
                 return rowHeight;
             },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             if (at.section == 0)
                 return m_masterRow;
             if (at.section == 2)
                 return m_permissionRow;
             return m_cells[at.row];
         },
         .headerHeight =
             [isMasterOn](int section) { return section == 1 && !isMasterOn() ? 0 : headerHeight; },
         .header = [](int) { return nullptr; },
         .footerHeight = [](int section) { return section == 2 ? footerHeight : 0; },
         .footer = [this](int section) { return section == 2 ? m_footer : nullptr; },
         .select =
             [this](ui::IndexPath at) {
                 if (at.section == 1)
                     openEditor(at.row);
             }});
    showRows();

    // Sent after a reminder was edited: openEditor's callback merely stores the record, and the
    // redraw and the enabling of "确定" happen here.
    NotificationCenter::observe(notice::RestRemindNotification, {this, [this] {
                                                                     showRows();
                                                                     setRightItemEnabled(true);
                                                                 }});
    // Notifications may have been allowed meanwhile.
    shared<AppLifecycle>().didBecomeActive.add({this, [this] { showRows(); }});
}

ui::View *RemindController::makeRow(const QString &title)
{
    auto *row = m_table->content()->add<ui::View>({}, theme::white);
    row->add<ui::Label>({14, 0, 200, rowHeight}, title, ui::font(16), theme::darkText,
                        Qt::AlignLeft | Qt::AlignVCenter);
    return row;
}

void RemindController::viewWillAppear()
{
    setNavigationBarHidden(false);
    loadCounts();
}

void RemindController::loadCounts()
{
    for (int index = 0; index < 2; ++index)
        m_onoffArr[index] = m_records[index]["isOn"].text();
    // With nothing stored there is no chosen time to compare with other readers, so no request is
    // made.
    if (!m_stored[0] && !m_stored[1])
        return;
    Dict times;
    if (m_stored[0])
        times["atime"] = m_records[0]["time"].text();
    if (m_stored[1])
        times["ptime"] = m_records[1]["time"].text();
    // The rows are already on show without counts and are drawn again once the reply is in.
    NetWorkTools::postRequest("user/ctime", times, {this, [this](const Value &reply) {
                                                        m_countInfo = reply["array_count"];
                                                        showRows();
                                                    }});
}

void RemindController::switchChanged(bool on)
{
    // Switching off remembers each reminder's own state and then writes "0" to both; switching on
    // puts the remembered states back. Off must therefore read "isOn" before overwriting it.
    for (int index = 0; index < 2; ++index) {
        if (!on)
            m_onoffArr[index] = m_records[index]["isOn"].text();
        m_records[index] = m_records[index].with("isOn", on ? m_onoffArr[index] : "0");
    }
    // The reminders' rows open or close.
    ui::animate(0.25, [this] { showRows(); });
    setRightItemEnabled(true);
}

void RemindController::showRows()
{
    const bool masterOn = m_switchView->isOn();
    const char *countKeys[] = {"count_atime", "count_ptime"};
    const char *titles[] = {"早读提醒时间", "晚读提醒时间"};
    for (int index = 0; index < 2; ++index) {
        const Value &record = m_records[index];
        const bool on = reminders::isOn(record);
        // Null until the reply to loadCounts arrives, which leaves the line empty.
        const Value count = m_countInfo[countKeys[index]];
        const QString countLine =
            on && !count.isNull() ? QString("%1位书友和你选择了相同的共读时间").arg(count.text()) : QString();
        m_cells[index]->show(titles[index], on ? record["time"].text() : QString(), countLine);
        // Changed together with the row heights, so inside switchChanged's animation the rows fade
        // as they open or close.
        m_cells[index]->setAlpha(masterOn ? 1 : 0);
    }
    // Asked again on every redraw, which is how a return to the app brings the text up to date.
    m_permission->setText(permissionText(LocalNotifications::isAllowed()));
    m_table->reloadData();
}

void RemindController::openEditor(int index)
{
    // The editor gets the record and returns a changed one; the captured index says which of the
    // two it replaces. Nothing is scheduled at this point.
    push(route::RemindSetting{
        .record = m_records[index],
        .onConfirm = {this, [this, index](const Value &record) { m_records[index] = record; }}});
}

void RemindController::leftItemAction()
{
    Analytics::event(m_route.rightEnable ? "Book_Remind_close" : "Mine_Remind_close");
    finish();
}

void RemindController::rightItemAction()
{
    // Without permission nothing is scheduled, saved or sent, and the screen stays open with its
    // edits.
    if (!LocalNotifications::isAllowed()) {
        showPermissionAlert();
        return;
    }
    hud::showBusy({}, this);
    NotificationManage &scheduler = NotificationManage::shareNotificationManage();
    {
        // The inner block limits the batch to the loop: it is destroyed at the closing brace,
        // before anything is saved or posted.
        const LocalNotifications::Batch rebuild;
        for (int index = 0; index < 2; ++index) {
            // A reminder that is off has to be removed explicitly, or one scheduled earlier would
            // stay.
            if (reminders::isOn(m_records[index]))
                scheduler.creatNotificationIndex(index, m_records[index]);
            else
                scheduler.removeUserNotificationIndex(index);
        }
    }
    // The weekdays are saved for a reminder that is off as well, so its choice of days is kept.
    UserDefaults::set("KMorningWeek", m_records[0]["week"]);
    UserDefaults::set("KEveningWeek", m_records[1]["week"]);
    UserDefaults::synchronize();
    Analytics::event(m_route.rightEnable ? "Book_Remind_sure" : "Mine_Remind_sure");

    const Dict fields = reminders::setTimeFields(m_records[0], m_records[1]);
    // The set-up is the reader's whether or not the screen is still there to close.
    const QPointer<RemindController> screen(this);
    // The success handler belongs to the app and reaches the screen through a QPointer, which is
    // null once the screen is destroyed. The failure handler belongs to the screen, as all it does
    // is clear the busy sign and leave the screen open for another try.
    NetWorkTools::postRequest("set/time", fields,
                              {app(),
                               [screen, fields](const Value &) {
                                   // The captured fields are const, so the user id is added to a
                                   // copy; it goes to ConfigModel and is not part of the request.
                                   Dict setUp = fields;
                                   setUp["user_id"] = SaveInfo::getLoginID();
                                   ConfigModel::shareInstance().updateAlarmWithDictionary(setUp);
                                   if (screen) {
                                       hud::hideBusy(screen);
                                       screen->finish();
                                   }
                               }},
                              {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}

void RemindController::showPermissionAlert()
{
    // A desktop has no settings page of the app to open.
    ui::showAlert("还差一步！", "请在手机“设置 - 通知”中打开Tavro共读的所有通知权限，即可正常使用阅读提醒",
                  {{"去设置", {}}, ui::cancelAction("知道了")});
}

void RemindController::finish()
{
    // Set before dismissing, so that the destructor does not call onDismiss a second time.
    m_toldDismissal = true;
    // Copied because m_route is destroyed with the controller, while the closure run after the
    // dismissal may outlive it.
    Callback<> dismissed = m_route.onDismiss;
    dismiss(true, {app(), [dismissed] { dismissed(); }});
}
