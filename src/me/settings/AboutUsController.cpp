/*
 * Shows the about table and hides a way to change the host in its header. The table's shape hangs
 * on m_isPass, read once in viewDidLoad: two version rows and then the agreement, or the agreement
 * alone. The row counts, rowTitles and isAgreement each spell out that layout and must agree. The
 * new-version flag is read at each appearance and steers both cellAt and select. Apart from the
 * table, tapCorner counts taps and passes the dialog's answer to useDeveloperHost.
 */
#include "me/settings/AboutUsController.h"

#include "me/settings/AccountRules.h"
#include "navigation/AppState.h"
#include "platform/core/Clock.h"
#include "platform/core/Environment.h"
#include "platform/system/Addresses.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr double rowHeight = 49;
constexpr double headerHeight = 273;
constexpr int tapsToOpen = 10;
constexpr double tapWindow = 0.6; // Seconds between two taps of one run.
constexpr QColor tableGrey = ui::rgb(0xF0F0F0);
constexpr QColor titleColor = ui::rgb(0x333333);
constexpr QColor detailColor = ui::rgb(0x999999);

} // namespace

AboutUsController::AboutUsController()
{
    setTitle("关于Tavro");
}

void AboutUsController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_isPass = ConfigModel::shareInstance().reviewStatus();
    m_tableView = add<ui::TableView>(bounds());
    m_tableView->setBackgroundColor(tableGrey);
    m_tableView->setBounces(false);
    m_tableView->setSeparator(theme::line);
    m_tableView->setPinsHeaders(false);

    auto header = std::make_unique<ui::View>(theme::white);
    header->setFrame({0, 0, width(), headerHeight});
    const QSizeF logo = ui::imageSize("login_logo");
    auto *picture = header->add<ui::ImageView>({{}, logo}, "login_logo");
    picture->setCenter({width() / 2, headerHeight / 2});
    // A view of 50 by 50 points with no picture or colour of its own, laid over the header's right
    // corner to catch the taps.
    auto *corner = header->add({width() - 50, 0, 50, 50});
    corner->setObjectName("developerCorner");
    corner->onTap({this, &AboutUsController::tapCorner});
    // The header is given away here, so everything inside it has to be added before.
    m_tableView->setTableHeaderView(std::move(header));

    m_tableView->setSource({.owner = this,
                            .sections = [this] { return m_isPass ? 2 : 1; },
                            .rows = [this](int section) { return m_isPass && section == 0 ? 2 : 1; },
                            .height = [](ui::IndexPath) { return rowHeight; },
                            .cell = [this](ui::IndexPath at) { return cellAt(at); },
                            .headerHeight = [this](int section) { return m_isPass && section == 1 ? 20 : 0; },
                            .select = [this](ui::IndexPath at) { select(at); }});
}

void AboutUsController::viewWillAppear()
{
    // Read at each appearance and before the reload, so that the rows are built with the current
    // flag.
    m_hasNewVersion = UserDefaults::get("hasNewVersion").text() == "1";
    m_tableView->reloadData();
}

QList<QStringList> AboutUsController::rowTitles() const
{
    if (!m_isPass)
        return {{"Tavro用户协议"}};
    return {{"当前版本", "版本更新"}, {"Tavro用户协议"}};
}

bool AboutUsController::isAgreement(ui::IndexPath at) const
{
    // Without m_isPass the agreement sits in section 0, where the version rows are otherwise, so
    // the section number alone does not tell.
    return !m_isPass || at.section == 1;
}

ui::View *AboutUsController::cellAt(ui::IndexPath at)
{
    auto *cell = m_tableView->dequeue<ui::View>(theme::white);
    cell->removeAllSubviews();
    const QString title = rowTitles()[at.section][at.row];
    cell->setAccessibleName(title);
    cell->add<ui::Label>({15, 0, 160, rowHeight}, title, ui::font(15), titleColor);
    if (isAgreement(at)) {
        cell->add<ui::ArrowView>({cell->width() - 37, 0, 22, rowHeight}, "common_detail");
        return cell;
    }
    QString detail = "v" + app()->deployment().appVersion;
    if (at.row == 1)
        detail = m_hasNewVersion ? "新版本" : "当前已是最新版本";
    // With a new version the text ends at the width less 25, leaving 6 points before the red dot
    // at the width less 19. Otherwise it ends 15 points from the edge.
    const double right = at.row == 1 && m_hasNewVersion ? cell->width() - 25 : cell->width() - 15;
    cell->add<ui::Label>({right - 200, 0, 200, rowHeight}, detail, ui::font(12), detailColor, Qt::AlignRight);
    if (at.row == 1 && m_hasNewVersion)
        cell->add({cell->width() - 19, 11, 5, 5}, theme::red)->setCornerRadius(2.5);
    return cell;
}

void AboutUsController::select(ui::IndexPath at)
{
    if (isAgreement(at))
        return void(push(route::WebPage{.url = SaveInfo::getHost() + "/share/xieyi"}));
    // The version row, and the update row when nothing is new, do nothing on a tap.
    if (at.row == 1 && m_hasNewVersion) {
        // The store's address comes from outside: only a web page opens, never a file.
        const QUrl address(shared<AppState>().appStoreUrl);
        if (addresses::isHttp(address))
            UrlOpener::open(address);
    }
}

void AboutUsController::tapCorner()
{
    const double now = Clock::uptime();
    // A tap goes on with the run when it comes within 0.6 seconds of the one before. Taps at 5.0,
    // 5.5 and 6.0 count 1, 2, 3, and one at 6.7 starts again at 1. The window is measured between
    // neighbours, so ten taps may take up to 5.4 seconds. The start value of -1 keeps the very
    // first tap from joining a run.
    m_cornerTaps = m_lastCornerTap >= 0 && now - m_lastCornerTap <= tapWindow ? m_cornerTaps + 1 : 1;
    m_lastCornerTap = now;
    if (m_cornerTaps < tapsToOpen)
        return;
    // Cleared before the dialog opens, so that the next dialog takes ten new taps.
    m_cornerTaps = 0;
    // The host field starts with the current host. A field missing from the answer reads as an
    // empty string through value(), and useDeveloperHost turns that down.
    ui::showAlertWithFields(
        "Warning", "===非战斗人员请撤离===", {{SaveInfo::getHost()}, {{}, true}}, "OK",
        {this, [](const QStringList &fields) { useDeveloperHost(fields.value(0), fields.value(1)); }});
}

// The code never leaves this function: it is compared by its digest and neither kept nor logged.
void AboutUsController::useDeveloperHost(const QString &host, const QString &code)
{
    // All three tests must hold; otherwise the host stays as it was and no message is shown.
    if (!host.isEmpty() && account::acceptsHost(host) && account::isDeveloperCode(code))
        SaveInfo::saveHost(host);
}
