/*
 * Shows the lists that the reader created and those they collected as two folding sections, and
 * lets them open, add and remove lists. m_lists holds both and is indexed by section number; after
 * a change refreshSection() brings the section's title, which carries the count, and the rows back
 * in step with it. Lists are added by the form opened from the drop-down menu, and leave through
 * removeList(), called after a deletion here or from the detail page's callbacks. Whether the page
 * is in managing mode is kept only in the table's editing flag.
 */
#include "booklists/mine/MineShuDanController.h"

#include "booklists/mine/CustomToolBar.h"
#include "booklists/mine/ShuDanCell.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/lists/FoldTableViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

namespace {

constexpr QColor finishRed = ui::rgb(0xF43936);

} // namespace

MineShuDanController::MineShuDanController(const route::MineShuDan &)
{
    setTitle("我的书单");
}

MineShuDanController::~MineShuDanController() = default;

QString MineShuDanController::sectionTitle(int section, qsizetype count)
{
    // A section other than Created gets the title for collected lists. Three created lists read
    // "我创建的书单（3）".
    return QString(section == Created ? "我创建的书单（%1）" : "我收藏的书单（%1）").arg(count);
}

void MineShuDanController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    auto items = std::make_unique<ui::View>();
    items->setSize({70, 44});
    auto *search = items->add<ui::Button>({0, 0, 44, 44}, "shudanSearch");
    search->setObjectName("shudanSearch");
    search->onTap({this, [this] { open(route::SessionSearch{.type = 4}); }});
    auto *more = items->add<ui::Button>({44, 0, 26, 44}, "session_dian");
    more->setObjectName("session_dian");
    more->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
    more->onTap({this, &MineShuDanController::showMenu});
    navigationBar().setRightItem(std::move(items));

    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    // The table stays hidden until showLists() has the lists and their sections.
    m_table->hide();
    // This source describes only the rows. The sections, with their titles, are added to the
    // accordion in showLists().
    m_accordion = std::make_unique<FoldTableViewController>(
        m_table,
        ui::TableSource{
            .rows = [this](int section) { return int(m_lists[section].size()); },
            .height = [](ui::IndexPath) { return 75.0; },
            .cell = [this](ui::IndexPath at) -> ui::View * {
                auto *cell = m_table->dequeue<ShuDanCell>();
                cell->showArrow();
                cell->setModel(m_lists[at.section][at.row]);
                cell->hiddenBottomLine(at.row + 1 == m_lists[at.section].size());
                return cell;
            },
            .select = [this](ui::IndexPath at) { openList(at); },
            .canRemove = [](ui::IndexPath) { return true; },
            .remove = [this](ui::IndexPath at) { deleteRow(at); },
        },
        FoldTableViewController::Options{.closedSectionIcon = "shudanDetailRight",
                                         .openedSectionIcon = "book_detail_down"});
    NetWorkTools::postRequest("booklist/user", {{"ta_user_id", SaveInfo::getLoginID()}},
                              {this, &MineShuDanController::showLists},
                              {this, &MineShuDanController::showLoadFailure});
}

void MineShuDanController::showLists(const Value &reply)
{
    // Both lists are filled before the sections are added, because the titles below take their
    // counts from them.
    m_lists[Created] = record::list<ShuDanModel>(reply["data"]["created_book_list"]);
    m_lists[Collected] = record::list<ShuDanModel>(reply["data"]["fav_book_list"]);
    // The order matters: the section numbers that the table hands back are used as indexes into
    // m_lists, so the created lists have to come first.
    for (int section : {Created, Collected})
        m_accordion->addAccordionSection({.title = sectionTitle(section, m_lists[section].size()),
                                          .titleColor = ui::rgb(0x888888),
                                          .titleFont = ui::font(13),
                                          .backgroundColor = theme::background},
                                         true);
    m_loaded = true;
    m_table->setVisible(true);
    m_table->reloadData();
}

void MineShuDanController::refreshSection(int section)
{
    m_accordion->setSectionTitle(section, sectionTitle(section, m_lists[section].size()));
    m_table->reloadData();
}

void MineShuDanController::removeList(int section, const QString &id)
{
    // The index equals the size when no list has this id, and then nothing is removed. That can
    // happen when a list has already left the section, so calling this twice for one id does no
    // harm.
    const qsizetype index =
        std::ranges::find(m_lists[section], id, &ShuDanModel::shuDanID) - m_lists[section].begin();
    if (index < m_lists[section].size())
        m_lists[section].removeAt(index);
    refreshSection(section);
}

void MineShuDanController::showMenu()
{
    // The menu is built at the first tap and kept. It ends 5 points before the page's right edge
    // and is 6 + 3 * 40 = 126 points high; a further entry needs that factor raised too.
    if (!m_menu) {
        m_menu = add<CustomToolBar>(
            {width() - 155, 0, 150, CustomToolBar::pointerHeight + 3 * CustomToolBar::rowHeight});
        // The order of the titles and icons has to match NewList, Scan and Manage, since
        // chooseMenuItem() gets the row's index.
        m_menu->setTitleArr({"新建书单", "扫一扫", "管理书单"});
        m_menu->setIconArr(QStringList{"manage_add", "manage_scan", "manage_set"});
        m_menu->clickItemAtIndex = {this, &MineShuDanController::chooseMenuItem};
    }
    m_menu->show();
}

void MineShuDanController::chooseMenuItem(int index)
{
    if (index == NewList) {
        push(route::CreateShuDan{.onSave = {this, [this](const ShuDanModel &list, const QString &) {
                                                // A new list goes to the end of the created ones,
                                                // and the title's count grows with it.
                                                m_lists[Created].append(list);
                                                refreshSection(Created);
                                            }}});
    } else if (index == Scan) {
        push(route::Capture{});
    } else if (index == Manage) {
        setManaging(true);
    }
    // The menu doesn't close by itself after a choice. If leaving the page has already started to
    // hide it, this second call does nothing.
    if (m_menu)
        m_menu->hidden();
}

void MineShuDanController::setManaging(bool managing)
{
    // leftItemAction() reads this flag to tell whether the left button ends managing or leaves the
    // page, so the flag and the button change together.
    m_table->setEditing(managing);
    if (managing) {
        ui::Button *finish = initLeftNavigationBarWithTitle("完成");
        finish->setSize({44, 44});
        finish->setTitleColor(finishRed);
    } else {
        initLeftNavigationBarWithImage("common_back")->setSize({44, 44});
    }
}

void MineShuDanController::leftItemAction()
{
    // While lists are managed, the left button only ends that mode; the next tap leaves the page.
    if (m_table && m_table->isEditing())
        setManaging(false);
    else
        pop();
}

void MineShuDanController::viewWillDisappear()
{
    // Otherwise the menu would still be open when the reader comes back.
    if (m_menu && m_menu->isVisible())
        m_menu->hidden();
}

void MineShuDanController::deleteRow(ui::IndexPath at)
{
    // Rows can go while a request runs, so the position is checked before it is used as an index.
    if (at.section < 0 || at.section > 1 || at.row < 0 || at.row >= m_lists[at.section].size())
        return;
    const ShuDanModel &list = m_lists[at.section][at.row];
    // The reply handler works with a copy of the id, not with the row, because rows may have moved
    // by the time the reply comes.
    const QString id = list.shuDanID;
    const int section = at.section;
    if (section == Created) {
        // Among the created lists only the reader's own can be deleted; for others nothing is sent
        // or said.
        if (list.user_id != SaveInfo::getLoginID())
            return;
        // Lists of these three types can't be deleted, and the reader is told so. Collected lists
        // skip both checks.
        if (list.type == "1" || list.type == "2" || list.type == "3") {
            hud::show("想读、已读、自选的书不可删除", this);
            return;
        }
    }
    hud::showBusy("正在删除", this);
    // A collected list belongs to the section but isn't deleted itself: its id goes to
    // booklist/fav instead of booklist/del. In both cases the row leaves only after the request
    // succeeds, and a failure keeps it.
    NetWorkTools::postRequest(section == Created ? "booklist/del" : "booklist/fav", {{"book_list_id", id}},
                              {this,
                               [this, section, id](const Value &) {
                                   hud::hideBusy(this);
                                   removeList(section, id);
                               }},
                              {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}

void MineShuDanController::openList(ui::IndexPath at)
{
    if (at.section < 0 || at.section > 1 || at.row < 0 || at.row >= m_lists[at.section].size())
        return;
    // The id is copied so that the callbacks below still name this list after the rows have
    // changed.
    const QString id = m_lists[at.section][at.row].shuDanID;
    const int section = at.section;
    push(route::ShuDanDetail{
        .id = id,
        .onDelete = {this, [this, section](const QString &deleted) { removeList(section, deleted); }},
        .onDisappear = {this, [this, section, id](bool collected) {
                            // A list opened from the collected section and no longer collected
                            // when its page disappears loses its row here. Created lists stay
                            // whatever their collected state, and only onDelete removes them.
                            if (section != Collected || collected)
                                return;
                            removeList(Collected, id);
                        }}});
}
