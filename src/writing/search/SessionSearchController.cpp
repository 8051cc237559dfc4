/*
 * Runs the circle search: a start table of hot words and recent books shares its area with a
 * results view, and only one of them shows at a time. A typed key or a hot word to search for goes
 * through searchAction, which resets the paging and asks for one kind; in the tabbed mode the
 * others are asked for when their tab is turned to. Answers gather in one list per paged kind, and
 * the whole list goes to the results view each time. Rows are built against the key held there, so
 * that key is set before the fetch starts.
 */
#include "writing/search/SessionSearchController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TagCloud.h"
#include "platform/ui/TextField.h"
#include "services/network/NetWorkTools.h"
#include "writing/search/ResultTableView.h"
#include "writing/search/SearchLogCell.h"
#include "writing/search/SearchRules.h"
#include "writing/search/SearchScrollView.h"

#include <QJsonDocument>
#include <QUrl>

namespace {

constexpr double headerHeight = 40;

// Outside the sandbox the public book service is only reached over https.
QString bookSearchAddress()
{
    const Deployment &deployment = Environment::current().deployment();
    QUrl host(deployment.setting("book_service_host"));
    if (!deployment.sandbox)
        host.setScheme("https");
    return host.toString(QUrl::StripTrailingSlash) + "/v2/book/search";
}

// The title strip above each section of the start table. It comes from dequeue and may have served
// the other section, so show sets the title each time and returns the header for the table to use
// directly.
class SectionHeader : public ui::View
{
public:
    SectionHeader() : ui::View(theme::white)
    {
        m_title = add<ui::Label>({14, 15, 200, 16}, QString(), ui::font(13), theme::lightText);
        insertTopLine(0, theme::line);
    }
    SectionHeader *show(const QString &title)
    {
        m_title->setText(title);
        return this;
    }

private:
    ui::Label *m_title;
};

// The backend's word for a list kind, sent as the request's type and also the field of the reply
// that holds the rows. Anything but 1 gives "plan", so only kinds 1 and 2 belong here.
const char *listKey(int kind)
{
    return kind == 1 ? "book_list" : "plan";
}

} // namespace

SessionSearchController::SessionSearchController(const route::SessionSearch &route)
    : m_searchCtrlType(route.type), m_searchBookClickBlock(route.onPickBook)
{
    setNavigationBarHidden(true);
}

// The order matters: resetPaging reaches the result tables through m_scroll, and the answer of
// loadHotWords fills the tag cloud that buildStartTable makes. The keyboard comes up last, once
// the screen is complete.
void SessionSearchController::viewDidLoad()
{
    // What lies behind shows through, dimmed to a light grey.
    setBackgroundColor(ui::rgb(0xF2F2F2, 0.94));
    m_bar = add<ui::SearchBar>({0, 0, width(), ui::SearchBar::height}, "请输入书名、群组、书友或随笔");
    // The text handed over is ignored. searchAction reads the field itself, so a tapped hot word
    // can fill the field and take the same path.
    m_bar->onSearch = {this, [this](const QString &) { searchAction(); }};
    m_bar->onTextChange = {this, &SessionSearchController::clearSearch};
    m_bar->onCancel = {this, [this] { cancelAction(); }};

    const ui::Rect below{0, ui::SearchBar::height, width(), height() - ui::SearchBar::height};
    m_scroll = add<SearchScrollView>(below, m_searchCtrlType);
    // This flag is also the state of the screen: showsResults reads it to tell results from the
    // start table.
    m_scroll->setHidden(true);
    m_scroll->SearchScrollBlock = {this, &SessionSearchController::tabChanged};
    m_scroll->SearchScrollloadMore = {this, &SessionSearchController::loadMore};
    m_scroll->BookTypeClickBlock = {this, [this](const Value &book) {
                                        if (m_searchBookClickBlock)
                                            m_searchBookClickBlock(book);
                                    }};
    buildStartTable();
    resetPaging();
    loadHotWords();
    NotificationCenter::observe(notice::CancleSearchKeyboard,
                                {this, [this] { m_bar->field()->endEditing(); }});
    m_bar->field()->beginEditing();
}

// Runs on each appearance, so a book stored since the last one is in the row on return. blurBehind
// does its work only once.
void SessionSearchController::viewWillAppear()
{
    blurBehind();
    m_logCell->setBooks(search::recentBooksStored());
    m_startTable->reloadData();
}

// What lies behind shows through a light blur, under the grey.
void SessionSearchController::blurBehind()
{
    // m_blur marks the work as done. Without a screen behind, or with an empty picture, it stays
    // null: the dim grey of viewDidLoad remains and the next appearance tries again.
    ui::ViewController *behind = presentingViewController();
    if (m_blur || !behind)
        return;
    const QImage picture = behind->snapshot();
    if (picture.isNull())
        return;
    // A light blur washes out as well as softens: a wide blur under a white veil, so that no shape of
    // the screen behind, a dark avatar say, stands out of the grey as a smudge.
    m_blur = add<ui::ImageView>(bounds());
    m_blur->setImage(ui::blurred(picture, 30));
    m_blur->setTouches(ui::View::Touches::Ignores);
    m_blur->lower();
    auto *veil = add<ui::View>(bounds(), ui::rgb(0xFFFFFF, 0.6));
    veil->setTouches(ui::View::Touches::Ignores);
    auto *grey = add<ui::View>(bounds(), ui::rgb(0xF2F2F2, 0.8));
    grey->setTouches(ui::View::Touches::Ignores);
    // Each layer goes under the one just placed, which gives picture, veil, grey and bar from back
    // to front. The bar was the first view added, so the layers also end up behind the start table
    // and the results.
    grey->stackUnder(m_bar);
    veil->stackUnder(grey);
    m_blur->stackUnder(veil);
    setBackgroundColor(theme::background);
}

// Each section has one row, and that row is a single view kept in a member instead of a dequeued
// cell. Words and books set on it therefore last through every reloadData.
void SessionSearchController::buildStartTable()
{
    m_startTable = add<ui::TableView>({0, ui::SearchBar::height, width(), height() - ui::SearchBar::height});
    // The row is white below the words too, for the 15 points it adds to them.
    m_hotRow = m_startTable->content()->add<ui::View>({0, 0, width(), 45}, theme::white);
    m_labelView = m_hotRow->add<ui::TagCloud>({0, 0, width(), 30});
    m_labelView->tapped = {this, &SessionSearchController::tapHotWord};
    m_logCell = m_startTable->content()->add<SearchLogCell>({0, 0, width(), 100});
    m_logCell->TapBookBlock = {this, &SessionSearchController::tapRecentBook};
    m_startTable->setSource({.owner = this,
                             .sections = [] { return 2; },
                             .rows = [](int) { return 1; },
                             .height =
                                 [this](ui::IndexPath at) {
                                     // A cloud 30 high gives a row of 45 and one of 60 a row of
                                     // 75, so the table must be reloaded when the cloud's height
                                     // changes.
                                     if (at.section == 0)
                                         return m_labelView->height() + 15;
                                     // A cover is five wide to seven high, with 30 points added: a
                                     // width of 100 gives 100 * 7 / 5 + 30 = 170.
                                     return SearchLogCell::coverWidth(width()) * 7 / 5 + 30;
                                 },
                             .cell = [this](ui::IndexPath at) -> ui::View * {
                                 if (at.section == 0)
                                     return m_hotRow;
                                 return m_logCell;
                             },
                             .headerHeight = [](int) { return headerHeight; },
                             .header =
                                 [this](int section) {
                                     return m_startTable->dequeue<SectionHeader>()->show(
                                         section == 0 ? "热门搜索" : "历史记录");
                                 }});
}

// A tap brings only an index, so the words must match m_hotwordArr in order and length; a word
// without text is added all the same. reloadData comes after setWords because the row takes its
// height from the cloud.
void SessionSearchController::loadHotWords()
{
    NetWorkTools::postRequest("search/gethot", {}, {this, [this](const Value &reply) {
                                                        m_hotwordArr = reply["data"].list();
                                                        QStringList words;
                                                        for (const Value &word : m_hotwordArr)
                                                            words << word["hotword"].text();
                                                        m_labelView->setWords(words);
                                                        m_startTable->reloadData();
                                                    }});
}

bool SessionSearchController::showsResults() const
{
    return !m_scroll->isHidden();
}

void SessionSearchController::tapHotWord(int index)
{
    m_bar->field()->endEditing();
    // An index outside the list gives a default value, whose type fits none of the branches, so
    // nothing happens.
    const Value word = m_hotwordArr.value(index);
    const QString type = word["type"].text();
    // Type 0 is searched for as if it had been typed. Types 1 and 2 skip the search and open a
    // detail page by relevant_id.
    if (type == "0") {
        m_bar->setText(word["hotword"].text());
        searchAction();
    } else if (type == "1") {
        push(route::ShuDanDetail{.id = word["relevant_id"].text()});
    } else if (type == "2") {
        push(route::BookDetail{.id = word["relevant_id"].text()});
    }
}

void SessionSearchController::tapRecentBook(const Value &entry)
{
    m_bar->field()->endEditing();
    const QString isbn = entry["isbn13"].text();
    // Outside mode 0 the isbn13 is enough to open the book's page. In mode 0 the opener is handed
    // a whole record, so the backend is first asked for the book_info behind that isbn13.
    if (m_searchCtrlType != 0) {
        push(route::BookDetail{.isbn13 = isbn});
        return;
    }
    NetWorkTools::postRequest("book/info", {{"isbn13", isbn}},
                              {this, [this](const Value &reply) {
                                   if (m_searchBookClickBlock)
                                       m_searchBookClickBlock(reply["data"]["book_info"]);
                               }});
}

// A search starts every kind afresh and turns back to the books.
void SessionSearchController::searchAction()
{
    // The keyboard goes away even when the field is empty, but then whatever is showing stays as
    // it is.
    m_bar->field()->endEditing();
    const QString key = m_bar->text();
    if (key.isEmpty())
        return;
    // The answers read this key back when they build their rows, and load-more and retry ask with
    // it, so it is set before any request of the new search.
    m_scroll->setSearchKey(key);
    m_scroll->setHidden(false);
    m_scroll->raise();
    m_startTable->setHidden(true);
    // This must come before the fetch below: it silences the previous search and empties the lists
    // by which tabChanged decides whether there is anything to ask for.
    resetPaging();
    // Turning back to the first tab is not reported to tabChanged, so the first request has to be
    // started explicitly below.
    m_scroll->initScrollAction();
    // A screen of one kind asks for that kind only.
    if (m_searchCtrlType >= BookLists && m_searchCtrlType <= Others)
        tabChanged(m_searchCtrlType);
    else
        fetchBooks(key);
}

// Puts all four kinds back to the state before their first request. Books count pages from 0
// because the service takes an offset worked out from the page; the two lists count from 1 because
// the backend is sent the page number itself.
void SessionSearchController::resetPaging()
{
    m_bookPage = 0;
    m_booklistPage = 1;
    m_planPage = 1;
    m_otherPage = false;
    m_searchType = Books;
    m_bookData.clear();
    m_booklistData.clear();
    m_planData.clear();
    for (int kind = 0; kind < 4; ++kind) {
        // A dropped callback can no longer clear its loading flag, so the flag is cleared here.
        // Left true, it would make the next fetch of that kind return at once.
        m_fetches[kind].dropCallbacks();
        m_loading[kind] = false;
        showAnswered(kind);
    }
    // The silenced callbacks would have hidden the activity sign, so it is hidden here in their
    // place.
    hiddenActive();
}

// Called on every change of the field, but acts only once the field is empty: it then brings the
// start table back with freshly read recent books.
void SessionSearchController::clearSearch(const QString &text)
{
    if (!text.isEmpty())
        return;
    hiddenNullText();
    m_startTable->setHidden(false);
    m_logCell->setBooks(search::recentBooksStored());
    m_startTable->reloadData();
    m_startTable->raise();
    m_scroll->setHidden(true);
    // Comes before setBookArr, which hands over the list just emptied here. Answers still under
    // way are dropped as well, so none can fill the results after they are hidden.
    resetPaging();
    m_scroll->setBookArr(m_bookData);
    m_scroll->initScrollAction();
}

// A tab that has nothing of this search yet asks for it with the field's text as it is now.
void SessionSearchController::tabChanged(int tab)
{
    m_searchType = tab;
    const QString keyword = m_bar->text();
    // Books go by the page counter and not by rows. A search without hits still moves m_bookPage
    // from 0 to 1, so coming back to the tab does not repeat it.
    if (tab == Books && m_bookPage == 0)
        fetchBooks(keyword);
    else if (tab == BookLists && m_booklistData.isEmpty())
        fetchList(BookLists, keyword);
    else if (tab == Plans && m_planData.isEmpty())
        fetchList(Plans, keyword);
    else if (tab == Others && !m_otherPage)
        fetchOther(keyword);
}

// A further page is of the keyword whose rows show.
void SessionSearchController::loadMore(int tab)
{
    // The other results come in a single answer, so a call for their tab matches neither branch
    // and does nothing.
    const QString keyword = m_scroll->searchKey();
    if (tab == Books)
        fetchBooks(keyword);
    else if (tab == BookLists || tab == Plans)
        fetchList(Kind(tab), keyword);
}

// Only a first page brings up the activity sign. Later pages are asked for by pulling the footer,
// which the fetches bring to rest themselves.
void SessionSearchController::spin(bool first)
{
    if (first)
        showActive();
}

void SessionSearchController::fetchBooks(const QString &keyword)
{
    // One request per kind at a time: a second one sent before the answer would ask for the same
    // page and append its rows twice.
    if (m_loading[Books] || keyword.isEmpty())
        return;
    m_loading[Books] = true;
    spin(m_bookPage == 0);
    // The start is counted in books, not pages: page 0 asks from 0, page 1 from 20 and page 2 from
    // 40.
    NetWorkTools::getRequest(bookSearchAddress(),
                             {{"q", keyword},
                              {"start", QString::number(m_bookPage * bookPageSize)},
                              {"count", QString::number(bookPageSize)}},
                             {&m_fetches[Books],
                              [this](const Value &reply) {
                                  m_loading[Books] = false;
                                  hiddenActive();
                                  showAnswered(Books);
                                  const List books = reply["books"].list();
                                  for (const Value &book : books)
                                      if (!book["isbn13"].text().isEmpty())
                                          m_bookData.append(
                                              search::resultRow(book, "title", m_scroll->searchKey()));
                                  // Moves on only after an answer, so a page that failed is asked
                                  // for again under the same number.
                                  ++m_bookPage;
                                  m_scroll->setBookArr(m_bookData);
                                  if (ui::TableView *table = m_scroll->bookView()) {
                                      // The size is that of the raw answer, before books without
                                      // an isbn13 are left out. Twenty books of which three lack
                                      // one add 17 rows and still get a load-more footer, while 19
                                      // books end the list.
                                      if (books.size() >= bookPageSize) {
                                          addLoadMoreFooter(table, {m_scroll, [this] { loadMore(Books); }});
                                      } else {
                                          footerEndRefresh(table);
                                          endRefreshingWithNoMoreData(table);
                                      }
                                  }
                                  if (!books.isEmpty())
                                      saveBooks(books);
                              }},
                             {&m_fetches[Books], [this](const RequestFailure &) {
                                  m_loading[Books] = false;
                                  hiddenActive();
                                  if (m_scroll->bookView())
                                      footerEndRefresh(m_scroll->bookView());
                                  // Only a failed first page puts a failure sign on the tab. After
                                  // a later one the rows stay, and the next pull tries that page
                                  // again.
                                  if (m_bookPage == 0)
                                      showFailure(Books);
                              }});
}

// Sends the page of books as it came, including those that got no row. Writing, parsing and
// writing again turns the value into indented JSON. No callback is passed, so the outcome does not
// touch the screen.
void SessionSearchController::saveBooks(const List &books)
{
    const QByteArray pretty = QJsonDocument::fromJson(Value(books).toJson()).toJson(QJsonDocument::Indented);
    NetWorkTools::postRequest("book/save", {{"douban_data", QString::fromUtf8(pretty)}});
}

// Serves book lists and plans alike; the kind picks the counter, the row list, the table and the
// title field.
void SessionSearchController::fetchList(Kind kind, const QString &keyword)
{
    if (m_loading[kind])
        return;
    m_loading[kind] = true;
    int &page = kind == BookLists ? m_booklistPage : m_planPage;
    spin(page == 1);
    const QString key = listKey(kind);
    NetWorkTools::postRequest(
        "search/data", {{"keyword", keyword}, {"type", key}, {"page", page}},
        {&m_fetches[kind],
         [this, kind, key](const Value &reply) {
             m_loading[kind] = false;
             hiddenActive();
             showAnswered(kind);
             List &rows = kind == BookLists ? m_booklistData : m_planData;
             for (const Value &row : reply["data"][key].list())
                 rows.append(
                     search::resultRow(row, kind == BookLists ? "name" : "plan_name", m_scroll->searchKey()));
             // The counter is picked from the members again, since the reference above is local to
             // the call and has gone when the answer arrives.
             ++(kind == BookLists ? m_booklistPage : m_planPage);
             ui::TableView *table = kind == BookLists ? m_scroll->booklistView() : m_scroll->planView();
             if (kind == BookLists)
                 m_scroll->setBooklistArr(rows);
             else
                 m_scroll->setPlanArr(rows);
             if (table)
                 footerEndRefresh(table);
         }},
        {&m_fetches[kind], [this, kind](const RequestFailure &) {
             m_loading[kind] = false;
             hiddenActive();
             ui::TableView *table = kind == BookLists ? m_scroll->booklistView() : m_scroll->planView();
             if (table)
                 footerEndRefresh(table);
             // The counter leaves 1 only on an answer, so 1 here means that no page of this search
             // has come yet.
             if ((kind == BookLists ? m_booklistPage : m_planPage) == 1)
                 showFailure(kind);
         }});
}

// There is no page number here: m_otherPage only records that the one answer has arrived, which
// keeps tabChanged from asking again.
void SessionSearchController::fetchOther(const QString &keyword)
{
    if (m_loading[Others])
        return;
    m_loading[Others] = true;
    spin(!m_otherPage);
    NetWorkTools::postRequest("search/data", {{"keyword", keyword}},
                              {&m_fetches[Others],
                               [this](const Value &reply) {
                                   m_loading[Others] = false;
                                   hiddenActive();
                                   showAnswered(Others);
                                   const Value data = reply["data"];
                                   Dict found;
                                   // Only these three lists are passed on; whatever else the reply
                                   // holds is left out.
                                   for (const char *kind : {"user", "group", "note"})
                                       found[kind] = data[kind].list();
                                   m_scroll->setResultData(found);
                                   m_otherPage = true;
                               }},
                              {&m_fetches[Others], [this](const RequestFailure &) {
                                   m_loading[Others] = false;
                                   hiddenActive();
                                   if (!m_otherPage)
                                       showFailure(Others);
                               }});
}

// Any value beyond the first three gives the table of the other results, so resetPaging can walk
// the kinds 0 to 3 by number.
ui::TableView *SessionSearchController::tableOf(int kind) const
{
    switch (kind) {
    case Books:
        return m_scroll->bookView();
    case BookLists:
        return m_scroll->booklistView();
    case Plans:
        return m_scroll->planView();
    default:
        return m_scroll->resultView();
    }
}

// A first page that did not come says so on its tab, and a tap asks for it again with the keyword shown.
void SessionSearchController::showFailure(int kind)
{
    // The counters have not moved after a failed first page, so the same fetches ask for that
    // first page again.
    showFailureFooter(tableOf(kind), {this, [this, kind] {
                                          const QString keyword = m_scroll->searchKey();
                                          if (kind == Others)
                                              fetchOther(keyword);
                                          else if (kind == Books)
                                              fetchBooks(keyword);
                                          else
                                              fetchList(Kind(kind), keyword);
                                      }});
}

// Takes back what showFailure put up. It runs on each answer and for every kind on a reset, so a
// failure sign does not outlast its search.
void SessionSearchController::showAnswered(int kind)
{
    removeFailureFooter(tableOf(kind));
}

void SessionSearchController::cancelAction()
{
    m_bar->field()->endEditing();
    dismiss(true);
}
