/*
 * Shows the me tab as a table whose rows come from a fixed set of entries, and leads a tap to the
 * matching screen. dataSource() is the one source for row counts, cells, section edges and taps,
 * so they all agree on section and row numbers. An entry's value string decides what open does
 * with it, and also marks the wallet row that shows the balance. The table is reloaded whenever
 * the screen is about to appear. Sharing the app runs from shareApp through the share sheet to
 * shareTo, which gets its texts from shareTexts.
 */
#include "me/tab/MineController.h"

#include "foundation/text/Money.h"
#include "me/tab/MineItemCell.h"
#include "me/tab/MineUserCell.h"
#include "platform/standins/Analytics.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/bridges/UMManage.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/WeChatShareView.h"

namespace {

constexpr double itemHeight = 49;
constexpr double edgeHeight = 10;
constexpr QColor edgeLine = ui::rgb(0xE6E6E6);

const char *const shareTitle = "Tavro共读";
const char *const shareDescription = "我正在使用Tavro共读APP，推荐给你。 每周共读一本书，结伴坚持读书。";

} // namespace

MineController::MineController()
{
    setTitle("我的");
}

const QList<QList<MineController::Entry>> &MineController::dataSource()
{
    // The entries are built on the first call and then kept, so a later change of isShowAlarm()
    // does not add or remove the reminder row. Rows therefore cannot shift between drawing and a
    // tap.
    if (!m_dataSource) {
        QList<Entry> account{{"账户设置", "AccountSetController", "mine_setting"},
                             {"分享TavroAPP", "share", "mine_share"},
                             {"使用帮助", "NetsController", "mine_help"},
                             {"意见反馈", "FeedbackController", "mine_feedback"}};
        // Index 1 puts the reminder entry right after the account settings, and the section grows
        // from four rows to five.
        if (ConfigModel::shareInstance().isShowAlarm())
            account.insert(1, {"阅读提醒设置", "RemindController", "mine_tixing"});
        m_dataSource = QList<QList<Entry>>{{{"", "UserInfoController", ""}},
                                           {{"我的成就", "MineFruitsController", "mine_fruits"},
                                            {"我的钱包", "MyWalletController", "mine_wallet"}},
                                           {{"我的空间", "MyNotesController", "mine_space"},
                                            {"我的收藏", "CollectionController", "mine_collect"},
                                            {"我的离线", "MyOfflineController", "mine_offline"}},
                                           account};
    }
    return *m_dataSource;
}

void MineController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_tableView = add<ui::TableView>(bounds());
    m_tableView->setBackgroundColor(theme::background);
    m_tableView->setPinsHeaders(false);
    m_tableView->setSource(
        {.owner = this,
         .sections = [this] { return int(dataSource().size()); },
         .rows = [this](int section) { return int(dataSource()[section].size()); },
         .height = [](ui::IndexPath at) { return at.section == 0 ? MineUserCell::rowHeight : itemHeight; },
         .cell = [this](ui::IndexPath at) { return cellAt(at); },
         .headerHeight = [](int) { return edgeHeight; },
         .header = [this](int section) { return sectionEdge(section, true); },
         .footerHeight = [this](int section) { return section == dataSource().size() - 1 ? edgeHeight : 0; },
         .footer = [this](int section) { return sectionEdge(section, false); },
         .select = [this](ui::IndexPath at) { open(dataSource()[at.section][at.row]); }});
}

void MineController::viewWillAppear()
{
    // The head and the wallet balance are read from stored login data while cells are filled, so a
    // reload brings in what other screens have changed.
    m_tableView->reloadData();
}

ui::View *MineController::cellAt(ui::IndexPath at)
{
    if (at.section == 0) {
        auto *head = m_tableView->dequeue<MineUserCell>();
        // The counter's index is ignored: both counters lead to the same screen.
        head->touchUpBottomBtnBlock = {this, [this](int) { push(route::Experience{}); }};
        head->fill();
        return head;
    }
    const QList<Entry> &rows = dataSource()[at.section];
    const Entry &entry = rows[at.row];
    auto *cell = m_tableView->dequeue<MineItemCell>();
    cell->itemLabel()->setText(entry.key);
    cell->leftButton()->setImage(entry.img);
    cell->setAccessibleName(entry.key);
    // Starts empty and is written for all rows, because a reused cell could otherwise still show
    // the balance.
    QString detail;
    if (entry.value == "MyWalletController")
        detail = moneyText(SaveInfo::getLoginInfo()["yuE"]);
    cell->rightLab()->setText(detail);
    // The argument means hidden. In a section of three rows, row 2 loses its line, as the grey
    // edge below brings its own hairline.
    cell->showLine(at.row == rows.size() - 1);
    return cell;
}

// Grey with a hairline at the top (not over the head) and, for headers, one at the bottom.
ui::View *MineController::sectionEdge(int section, bool isHeader)
{
    if (!isHeader && section != dataSource().size() - 1)
        return nullptr;
    auto *edge = m_tableView->dequeue<ui::View>(theme::background);
    // A reused edge still carries the hairlines of its earlier place, which may have been of
    // another kind, so they are removed before new ones are added.
    edge->removeAllSubviews();
    if (!isHeader || section != 0)
        edge->add({0, 0, width(), ui::hairline}, edgeLine);
    if (isHeader)
        edge->add({0, edgeHeight - ui::hairline, width(), ui::hairline}, edgeLine);
    return edge;
}

// Chooses by the entry's value, not by its title or position, so rows can be moved or renamed
// freely. A value without a branch here does nothing when tapped, so a new entry needs one.
void MineController::open(const Entry &entry)
{
    if (entry.value == "share")
        return shareApp();
    if (entry.value == "NetsController") {
        push(route::WebPage{.url = QString("%1/userguide?uid=%2")
                                       .arg(SaveInfo::getHost(), addresses::urlPart(SaveInfo::getLoginID())),
                            .title = "使用帮助"});
        return Analytics::event("Help");
    }
    if (entry.value == "UserInfoController") {
        Analytics::event("Mine_joinUserInfo");
        push(route::UserInfo{});
    } else if (entry.value == "RemindController") {
        // The qualifier is needed: the open of this class hides the base class's method of the
        // same name.
        BaseController::open(route::ReminderSettings{});
        Analytics::event("Mine_readSetting");
    } else if (entry.value == "MineFruitsController") {
        push(route::MineFruits{});
    } else if (entry.value == "MyWalletController") {
        push(route::MyWallet{});
    } else if (entry.value == "MyNotesController") {
        push(route::MyNotes{});
    } else if (entry.value == "CollectionController") {
        push(route::Collection{});
    } else if (entry.value == "MyOfflineController") {
        push(route::MyOffline{});
    } else if (entry.value == "AccountSetController") {
        push(route::AccountSettings{});
    } else if (entry.value == "FeedbackController") {
        push(route::Feedback{});
    }
}

// Weibo gets the usual title and a longer description. For the WeChat timeline the description
// takes the place of the title and the content stays empty. Other codes get both texts unchanged.
MineController::AppShare MineController::shareTexts(int platform)
{
    if (platform == int(SocialPlatform::Weibo))
        return {shareTitle, QString(shareDescription) + "来自@Tavro共读。"};
    if (platform == int(SocialPlatform::WechatTimeline))
        return {shareDescription, QString()};
    return {shareTitle, shareDescription};
}

void MineController::shareApp()
{
    Analytics::event("Mine_shareApp");
    // The sheet hands the chosen platform's code to shareTo, so nothing is shared until a choice
    // is made.
    WeChatShareView::showInView(nullptr, {this, &MineController::shareTo});
}

void MineController::shareTo(int platform)
{
    const AppShare texts = shareTexts(platform);
    // The code is cast to the same enum whose values shareTexts compares against, so the texts and
    // the target always belong to the same platform.
    UMManage::shareToSocialPlatform(SocialPlatform(platform),
                                    {.url = SaveInfo::getHost() + "/share/app",
                                     .title = texts.title,
                                     .content = texts.content,
                                     .placeholderImage = ui::image("logo", {60, 60}).toImage(),
                                     .type = SharedItem::Other});
}
