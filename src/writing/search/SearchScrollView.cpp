/*
 * Shows search results by kind, either as four tabbed pages or, for a single scroll type, as one
 * view that fills the whole area. The owner hands in rows through the setters, which store them,
 * reload the table and switch the "nothing found" view of that page. Tables read the stored lists
 * directly, so a list and its table belong together. Taps open a detail screen or report a book
 * through BookTypeClickBlock, while page changes and requests for more rows go out through the
 * other callbacks.
 */
#include "writing/search/SearchScrollView.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/lists/Refresh.h"
#include "navigation/BaseController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/Addresses.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagedTabs.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "writing/search/ASimpleCell.h"
#include "writing/search/ResultTableView.h"
#include "writing/search/SearchRules.h"

#include <QUrl>

namespace {

constexpr double tabHeight = 44;

double rowHeightOf(int kind)
{
    switch (kind) {
    case SearchScrollView::Books:
        return 115;
    case SearchScrollView::BookLists:
        return 75;
    default:
        return 70;
    }
}

int cellTypeOf(int kind)
{
    switch (kind) {
    case SearchScrollView::Books:
        return ASimpleCell::PublicBook;
    case SearchScrollView::BookLists:
        return ASimpleCell::BookList;
    default:
        return ASimpleCell::Plan;
    }
}

// The picture and text are centred at layout, as the width is not known before. The picture ends
// at y 170 and the text starts at 185; at a width of 375 the text begins at x 112.5.
class EmptyResult : public ui::View
{
public:
    EmptyResult() : ui::View(theme::white)
    {
        m_image = add<ui::ImageView>({0, 82, 88, 88}, "session_search_null");
        m_text = add<ui::Label>({0, 0, 150, 15}, "无结果", ui::font(15), theme::lightText, Qt::AlignCenter);
    }

protected:
    void layoutSubviews() override
    {
        m_image->setCenterX(width() / 2);
        m_text->setFrame({(width() - 150) / 2, m_image->bottom() + 15, 150, 15});
    }

private:
    ui::ImageView *m_image;
    ui::Label *m_text;
};

} // namespace

SearchScrollView::SearchScrollView(int scrollType) : ui::View(theme::background), m_scrollType(scrollType)
{
    // The single form makes no tabs and no pages. m_pages stays null, and the other methods test
    // it to tell the two forms apart.
    if (m_scrollType != AllKinds) {
        if (m_scrollType == Others)
            m_resultView = add<ResultTableView>(ui::Rect{});
        else
            makeTable(this, m_scrollType);
        return;
    }
    ui::TabButtons::Style style{.height = tabHeight,
                                .buttonWidth = 75,
                                .packed = true,
                                .font = ui::font(15),
                                .selectedFont = ui::font(16),
                                .color = ui::rgb(0x333333),
                                .selectedColor = theme::matchGreen,
                                .underline = {0, 0}};
    m_toolBar = add<ui::TabButtons>({}, QStringList{"图书", "书单", "计划", "其他"}, style);
    for (int i = 0; i < m_toolBar->count(); ++i)
        m_toolBar->button(i)->setObjectName(QString::number(900 + i));
    m_pages = add<ui::PagedTabs>(ui::Rect{});
    m_pages->setTabs(m_toolBar);
    m_pages->scroller()->setBounces(false);
    m_pages->scroller()->setShowsScrollIndicator(false);
    // showEmpty finds a page by its kind, so the pages have to be added in the order of the kinds,
    // with the mixed results last, and in step with the tab titles.
    for (int kind = Books; kind <= Plans; ++kind)
        makeTable(m_pages->addPage(), kind);
    m_resultView = m_pages->addPage()->add<ResultTableView>(ui::Rect{});
    // The callback is looked up when a page settles, so the owner may set SearchScrollBlock after
    // construction.
    m_pages->didSettleOnPage = {this, [this](int page) {
                                    if (SearchScrollBlock)
                                        SearchScrollBlock(page);
                                }};
}

ui::TableView *SearchScrollView::makeTable(ui::View *host, int kind)
{
    auto *table = host->add<ui::TableView>(ui::Rect{});
    table->setBackgroundColor(theme::background);
    table->setSeparator(theme::line, 0);
    // Points at the member list itself and not at a copy. The setters assign into that same
    // member, so the table finds the new rows on its next reload.
    const List *rows = kind == Books ? &m_bookArr : kind == BookLists ? &m_booklistArr : &m_planArr;
    table->setSource({.owner = this,
                      .rows = [rows](int) { return int(rows->size()); },
                      .height = [kind](ui::IndexPath) { return rowHeightOf(kind); },
                      .cell =
                          [table, rows, kind](ui::IndexPath at) {
                              return table->dequeue<ASimpleCell>()
                                  ->setType(cellTypeOf(kind))
                                  ->setInfo(rows->value(at.row));
                          },
                      .headerHeight = [](int) { return 10.0; },
                      .select =
                          [this, kind](ui::IndexPath at) {
                              if (kind == Books)
                                  selectBook(at.row);
                              else if (kind == BookLists)
                                  selectBooklist(at.row);
                              else
                                  selectPlan(at.row);
                          }});
    (kind == Books ? m_bookView : kind == BookLists ? m_booklistView : m_planView) = table;
    return table;
}

void SearchScrollView::layoutSubviews()
{
    if (!m_pages) {
        // Without pages the only subview is the one table or result view, and it takes all the
        // room.
        for (ui::View *view : subviews())
            view->setFrame(bounds());
        return;
    }
    m_toolBar->setFrame({0, 0, width(), tabHeight});
    m_pages->setFrame({0, tabHeight, width(), height() - tabHeight});
    for (int i = 0; i < m_pages->pageCount(); ++i)
        for (ui::View *view : m_pages->page(i)->subviews())
            view->setFrame(m_pages->page(i)->bounds());
}

void SearchScrollView::setSearchKey(const QString &key)
{
    m_searchKey = key;
    if (m_resultView)
        m_resultView->setSearchKey(key);
}

void SearchScrollView::setBookArr(const List &rows)
{
    // The list is replaced before the reload, since the table reads its rows from it. It is kept
    // even when this form has no table of books.
    m_bookArr = rows;
    if (m_bookView)
        m_bookView->reloadData();
    showEmpty(Books, rows.isEmpty());
}

void SearchScrollView::setBooklistArr(const List &rows)
{
    m_booklistArr = rows;
    if (m_booklistView) {
        // Judged anew for each list: one of at least fullList rows gets the footer that asks for
        // more, and a shorter one loses it.
        if (rows.size() >= fullList)
            addLoadMoreFooter(m_booklistView, {this, &SearchScrollView::loadMoreDatas});
        else
            removeFooterRefreshView(m_booklistView);
        m_booklistView->reloadData();
    }
    showEmpty(BookLists, rows.isEmpty());
}

// A plan table keeps its footer once it has had one.
void SearchScrollView::setPlanArr(const List &rows)
{
    m_planArr = rows;
    if (m_planView) {
        // The flag keeps a second footer from being added when another long list arrives.
        if (rows.size() >= fullList && !m_planFooter) {
            addLoadMoreFooter(m_planView, {this, &SearchScrollView::loadMoreDatas});
            m_planFooter = true;
        }
        m_planView->reloadData();
    }
    showEmpty(Plans, rows.isEmpty());
}

void SearchScrollView::setResultData(const Value &data)
{
    // Kept even if there is no view to show it in.
    m_resultData = data;
    if (!m_resultView)
        return;
    m_resultView->setData(data);
    // The view is asked rather than the data, because it leaves out kinds it does not show: an
    // answer with books alone counts as empty here.
    showEmpty(Others, m_resultView->isEmpty());
}

// Only the tabbed form has these views. One is made the first time its kind comes up empty, and
// after that it is just hidden or shown.
void SearchScrollView::showEmpty(int kind, bool empty)
{
    if (!m_pages)
        return;
    if (empty && !m_emptyViews[kind])
        m_emptyViews[kind] = m_pages->page(kind)->add<EmptyResult>(m_pages->page(kind)->bounds());
    if (m_emptyViews[kind]) {
        m_emptyViews[kind]->setHidden(!empty);
        // Raised because it shares the page with the table and has to lie above it.
        m_emptyViews[kind]->raise();
    }
}

// A kind that has never been empty has no view yet and counts as not showing one.
bool SearchScrollView::showsEmpty(int kind) const
{
    return m_emptyViews.value(kind) && !m_emptyViews[kind]->isHidden();
}

void SearchScrollView::initScrollAction()
{
    if (!m_pages)
        return;
    // The callback is set aside while page 0 is selected and put back afterwards, so that this
    // jump is not reported to SearchScrollBlock like a page the user moved to.
    const Callback<int> told = std::move(m_pages->didSettleOnPage);
    m_pages->selectPage(0, false);
    m_pages->didSettleOnPage = told;
}

// A single form answers with its scroll type, so loadMoreDatas can name the kind to the owner in
// either form.
int SearchScrollView::currentPage() const
{
    return m_pages ? m_pages->currentPage() : m_scrollType;
}

void SearchScrollView::loadMoreDatas()
{
    if (SearchScrollloadMore)
        SearchScrollloadMore(currentPage());
}

// The keyboard notice goes out before any check, so it is posted even for a row that cannot be
// opened. In the tabbed form the book opens on its own screen; in a single form its details are
// requested and handed to BookTypeClickBlock.
void SearchScrollView::selectBook(int row)
{
    NotificationCenter::post(notice::CancleSearchKeyboard);
    const Value book = m_bookArr.value(row);
    BaseController *screen = screenOf(this);
    // A row outside the list yields a value that is no dictionary, and the tap ends here.
    if (!book.isDict() || !screen)
        return;
    const QString isbn = book["isbn13"].text();
    const QString json = search::bookJson(book);
    if (m_scrollType == AllKinds) {
        screen->push(route::BookDetail{.isbn13 = isbn, .bookJson = json});
    } else {
        NetWorkTools::postRequest("book/info", {{"isbn13", isbn}, {"douban_data", json}},
                                  {this, [this](const Value &reply) {
                                       // Tested when the reply arrives, not when the request is
                                       // sent.
                                       if (BookTypeClickBlock)
                                           BookTypeClickBlock(reply["data"]["book_info"]);
                                   }});
    }
    // Remembered in both forms and without waiting for the reply. The picture is stored under
    // "cover", the name that SearchLogCell reads.
    search::rememberBook(
        Dict{{"title", book["title"].text()}, {"cover", book["image"].text()}, {"isbn13", isbn}});
}

void SearchScrollView::selectBooklist(int row)
{
    NotificationCenter::post(notice::CancleSearchKeyboard);
    // The screen is looked up from the view at the time of the tap; without one nothing is pushed.
    if (BaseController *screen = screenOf(this))
        screen->push(route::ShuDanDetail{.id = m_booklistArr.value(row)["id"].text()});
}

// Only a web address opens; the page screen itself gives the token to the service's own hosts alone.
void SearchScrollView::selectPlan(int row)
{
    NotificationCenter::post(notice::CancleSearchKeyboard);
    const QString address = m_planArr.value(row)["plan_info_url"].text();
    BaseController *screen = screenOf(this);
    // An address that is refused ends the tap without a message; the keyboard notice has been
    // posted by then.
    if (!screen || !addresses::isHttp(QUrl(address)))
        return;
    screen->push(route::WebPage{.url = address, .addUserID = true});
}
