/*
 * Shows one book with its introduction as the table's header, a row for its reading package, and
 * below that the lists or plans it belongs to. viewDidLoad asks for the book, showBook fills the
 * header and the lists, and only then does searchPlans run, because it searches by the book's
 * title. m_selectIndex, 0 for lists and 1 for plans, decides what the second section counts, draws
 * and opens. The table can ask for rows before any reply, so its callbacks allow for m_book,
 * m_lists and m_plans being null.
 */
#include "booklists/book/BookDetailController.h"

#include "booklists/BookListRules.h"
#include "booklists/book/BookDetailHeadView.h"
#include "booklists/book/BookDetailListCell.h"
#include "foundation/widgets/Messages.h"
#include "home/plans/PlanListCell.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "services/log/CustomLog.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr QColor tabGreen = ui::rgb(0x17C052);
constexpr double headerStartHeight = 435;

} // namespace

BookDetailController::BookDetailController(const route::BookDetail &route) : m_route(route)
{
    setTitle("书籍详情");
}

Dict BookDetailController::infoParameters(const route::BookDetail &route)
{
    // The id wins when it is known. Otherwise the book goes by its isbn13, with the route's book
    // data added when there is some.
    if (!route.id.isEmpty())
        return {{"wish_book_id", route.id}};
    if (!route.bookJson.isEmpty())
        return {{"isbn13", route.isbn13}, {"douban_data", route.bookJson}};
    return {{"isbn13", route.isbn13}};
}

void BookDetailController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setPinsHeaders(false);
    // Section 0 is the reading package row, section 1 the entries of the chosen tab.
    m_table->setSource({
        .owner = this,
        .sections = [] { return 2; },
        .rows =
            [this](int section) {
                // The row is always counted. Without an href it has height 0 and leadReadingRow()
                // returns null, so nothing shows.
                if (section == 0)
                    return 1;
                // A null list counts as 0 rows, and that is why the cell callback can use m_lists
                // and m_plans unchecked.
                return int(m_selectIndex == 0 ? (m_lists ? m_lists->size() : 0)
                                              : (m_plans ? m_plans->size() : 0));
            },
        .height =
            [this](ui::IndexPath at) {
                if (at.section == 0)
                    return m_book && !m_book->href.isEmpty() ? 44.0 : 0.0;
                return m_selectIndex == 0 ? 70.0 : 113.0;
            },
        .cell = [this](ui::IndexPath at) -> ui::View * {
            if (at.section == 0)
                return leadReadingRow();
            if (m_selectIndex == 0) {
                auto *cell = m_table->dequeue<BookDetailListCell>();
                cell->ClickAddButtonBlock = {this, &BookDetailController::collect};
                const Value &list = m_lists->at(at.row);
                cell->setListInfo(list);
                // Cells are reused, so the button has to be set for each row, or it would keep the
                // state of the list shown there before.
                cell->setAddBtnSelect(isCollected(list["id"].text()));
                return cell;
            }
            auto *cell = m_table->dequeue<PlanListCell>();
            if (cell->type() != "list")
                cell->setType("list");
            return cell->setModel(m_plans->at(at.row));
        },
        .headerHeight =
            [this](int section) {
                if (section == 0)
                    return 10.0;
                // One filled list is enough for the tab bar. With neither, the header takes no
                // height.
                const bool hasEntries = (m_lists && !m_lists->isEmpty()) || (m_plans && !m_plans->isEmpty());
                return hasEntries ? 44.0 : 0.0;
            },
        .header = [this](int section) -> ui::View * {
            if (section == 0)
                return nullptr;
            return (m_lists || m_plans) ? tabBar() : nullptr;
        },
        .footerHeight =
            [this](int section) { return section == 0 && m_book && !m_book->href.isEmpty() ? 10.0 : 0.0; },
        .select = [this](ui::IndexPath at) { select(at); },
    });
    initRightNavigationBarWithTitle("分享卡片");
    showActive();
    NetWorkTools::postRequest("book/info", infoParameters(m_route), {this, &BookDetailController::showBook},
                              {this, [this](const RequestFailure &failure) {
                                   hiddenActive();
                                   m_table->reloadData();
                                   showLoadFailure(failure);
                               }});
}

void BookDetailController::showBook(const Value &reply)
{
    hiddenActive();
    m_book = record::sharedFrom<BookModel>(reply["data"]["book_info"]);
    CustomLog::info("bookInfo=========" + CustomLog::describe(reply["data"]["book_info"]));
    // The header is built on the first reply only. The table takes ownership of it, and m_head is
    // a plain pointer for resizing it later.
    if (!m_head) {
        auto head = std::make_unique<BookDetailHeadView>();
        head->setFrame({0, 0, width(), headerStartHeight});
        // Connected before setBook_model, so a height reported during that call isn't lost.
        m_head = head.get();
        // The table follows its header's height.
        head->onIntroHeight = {
            this, [this](double height) { m_head->setHeight(height + BookDetailHeadView::fixedHeight); }};
        m_head->setBook_model(m_book);
        m_table->setTableHeaderView(std::move(head));
    }
    m_lists = reply["data"]["book_fav_data"].list();
    // A list that the reader collects already shows so, and its button then sends nothing.
    for (const Value &list : *m_lists)
        if (list["is_fav"].text() == "1")
            m_collected.insert(list["id"].text());
    // The book and its lists show now, without waiting for the plans.
    m_table->reloadData();
    searchPlans();
}

// Needs m_book, so it may run only after showBook has set it. When the search fails the page stays
// as it is, with m_plans unset and no message to the reader.
void BookDetailController::searchPlans()
{
    const Dict parameters{{"keyword", m_book->title}, {"type", "plan"}, {"page", 1}};
    CustomLog::info("param======+" + CustomLog::describe(parameters));
    showActive();
    NetWorkTools::postRequest("search/data", parameters, {this, &BookDetailController::showPlans},
                              {this, [this](const RequestFailure &) { hiddenActive(); }});
}

void BookDetailController::showPlans(const Value &reply)
{
    hiddenActive();
    m_plans = record::list<PlanListModel>(reply["data"]["plan"]);
    CustomLog::info("planlist=======" + CustomLog::describe(reply));
    // With plans but no lists, the page opens on the plans; otherwise the chosen tab stays.
    if ((!m_lists || m_lists->isEmpty()) && !m_plans->isEmpty())
        m_selectIndex = 1;
    // The bar may have been built before the plans were known, so its tabs can be out of date.
    // Clearing the pointer along with the removal makes tabBar() build a new one on the reload.
    if (m_tabBar)
        std::exchange(m_tabBar, nullptr)->removeFromSuperview();
    m_table->reloadData();
}

QStringList BookDetailController::tabTitles() const
{
    return booklists::bookTabs(m_lists && !m_lists->isEmpty(), m_plans && !m_plans->isEmpty());
}

ui::View *BookDetailController::tabBar()
{
    // Kept between reloads. Whoever changes the tabs or the choice must drop it first, as
    // showPlans and selectTab do.
    if (m_tabBar)
        return m_tabBar;
    auto *bar = m_table->content()->add({0, 0, width(), 44}, theme::white);
    const QStringList tabs = tabTitles();
    const double tabWidth = booklists::bookTabWidth(int(tabs.size()), width());
    ui::View *line = nullptr;
    for (int index = 0; index < tabs.size(); ++index) {
        auto *tab = bar->add<ui::Button>({index * tabWidth, 0, tabWidth, 44}, tabs[index], ui::font(15),
                                         theme::darkText);
        tab->setTitleColor(tabGreen, ui::Button::Selected);
        // With the one tab "共读", its index is already the chosen one.
        const int tag = tabs.size() == 1 && m_selectIndex == 1 ? 1 : index;
        const bool chosen = tag == m_selectIndex;
        tab->setSelected(chosen);
        tab->setFont(chosen ? ui::boldFont(15) : ui::font(15));
        tab->onTap({this, [this, tag] { selectTab(tag); }});
    }
    // A lone "共读" tab stands in the first place although m_selectIndex is 1. With two tabs of 75
    // and the second chosen, the line starts at 75 + 12.5 = 87.5.
    const int chosenTab = tabs.size() == 1 ? 0 : m_selectIndex;
    line = bar->add({chosenTab * tabWidth + (tabWidth - 50) / 2, 42.5, 50, 1.5}, tabGreen);
    line->setObjectName("book_tab_line");
    m_tabBar = bar;
    return bar;
}

void BookDetailController::selectTab(int index)
{
    // A tap on the chosen tab, or on the only one, changes nothing and saves a reload.
    if (index == m_selectIndex || tabTitles().size() < 2)
        return;
    m_selectIndex = index;
    if (m_tabBar)
        std::exchange(m_tabBar, nullptr)->removeFromSuperview();
    m_table->reloadData();
}

ui::View *BookDetailController::leadReadingRow()
{
    if (!m_book || m_book->href.isEmpty())
        return nullptr;
    // Built once and handed out again on later reloads.
    if (m_leadRow)
        return m_leadRow;
    auto *row = m_table->content()->add({0, 0, width(), 44}, theme::white);
    auto *title = row->add<ui::Button>({14, 0, 100, 44}, "领读包", ui::font(15), theme::darkText);
    title->setImage("discover_bookdetail_bag");
    title->setImagePlacement(Qt::LeftEdge, 6);
    title->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The button only serves to show icon and text side by side. It and the arrow ignore touches,
    // so a tap on them counts as a tap on the row and reaches select().
    title->setTouches(ui::View::Touches::Ignores);
    auto *arrow = row->add<ui::ArrowView>({width() - 14 - 44, 0, 44, 44}, "session_arrow_normal");
    arrow->setTouches(ui::View::Touches::Ignores);
    m_leadRow = row;
    return row;
}

void BookDetailController::select(ui::IndexPath at)
{
    if (!m_book)
        return;
    // The first section opens the book's web page, whichever tab is chosen.
    if (at.section == 0) {
        push(route::WebPage{.url = m_book->href, .addUserID = true});
        return;
    }
    // The row is checked against the current size, so a row that no longer exists opens nothing.
    if (m_selectIndex == 0 && m_lists && at.row < m_lists->size())
        push(route::ShuDanDetail{.id = m_lists->at(at.row)["id"].text()});
    else if (m_selectIndex == 1 && m_plans && at.row < m_plans->size())
        push(route::WebPage{.url = m_plans->at(at.row).plan_info_url, .addUserID = true});
}

void BookDetailController::collect(const QString &listId)
{
    NetWorkTools::postRequest("booklist/fav", {{"book_list_id", listId}},
                              {this, [this, listId](const Value &) {
                                   // Noted only once the server has accepted it, so a failed
                                   // request doesn't mark the list as collected. The set outlives
                                   // the cells, which are reused while scrolling.
                                   m_collected.insert(listId);
                                   hud::show("收藏成功", this);
                               }});
}

void BookDetailController::rightItemAction()
{
    // Until the book has loaded there is nothing to share, and the tap does nothing.
    if (m_book)
        push(route::BookShare{.id = m_book->book_id, .title = m_book->title});
}
