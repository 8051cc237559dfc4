/*
 * Runs the keyword search screen: the history table and one results view share the area under the
 * search bar, and whichever is raised last is seen. A search starts from the bar or from a tapped
 * history row. Both go through searchAction, which sends the request, raises the results and
 * stores the keyword. Mode 0 asks once for every kind and shows the answer in m_result, while the
 * other modes load groups or users page by page through m_pager into m_groups. Emptying the field
 * goes back to the history and clears the rows found.
 */
#include "writing/search/SearchController.h"

#include "foundation/Notifications.h"
#include "foundation/widgets/lists/EndFooters.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "services/network/NetWorkTools.h"
#include "writing/search/GroupSearchTableView.h"
#include "writing/search/ResultTableView.h"
#include "writing/search/SearchRules.h"

namespace {

// A first page of this many groups or users may have more behind it; later pages never end the list.
constexpr int fullFirstPage = 10;

const char *placeholderOf(int type)
{
    switch (type) {
    case 1:
        return "请输入群组关键字";
    case 2:
        return "请输入书友昵称";
    default:
        return "请输入书名、群组、书友或随笔";
    }
}

// Serves as the title row and as a keyword row alike. Cells are dequeued and may have played the
// other part before, so show() sets the text, font and colour every time.
class HistoryCell : public ui::View
{
public:
    HistoryCell() : ui::View(theme::white)
    {
        m_text = add<ui::Label>({14, 0, 300, 44}, QString(), ui::font(14), theme::darkText);
    }
    HistoryCell *show(const QString &text, bool isTitle)
    {
        m_text->setText(text);
        m_text->setFont(ui::font(isTitle ? 13 : 14));
        m_text->setTextColor(isTitle ? theme::lightText : theme::darkText);
        return this;
    }

protected:
    void layoutSubviews() override { m_text->setWidth(width() - 28); }

private:
    ui::Label *m_text;
};

} // namespace

SearchController::SearchController(const route::Search &route) : m_type(route.type)
{
    // The search bar sits at the very top of the view, at y 0, and brings its own cancel button.
    setNavigationBarHidden(true);
}

void SearchController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_historyList = search::historyStored();
    m_bar =
        add<ui::SearchBar>({0, 0, width(), ui::SearchBar::height}, placeholderOf(m_type), ui::rgb(0xEDEDED));
    m_bar->onSearch = {this, [this](const QString &) { searchAction(); }};
    // Typing alone starts no search: finishSearch acts only when the text has become empty.
    m_bar->onTextChange = {this, &SearchController::finishSearch};
    m_bar->onCancel = {this, [this] { cancelAction(); }};
    initTableView();
    m_bar->field()->beginEditing();
}

// The history table is added last over the same frame, so it covers the results at first, in
// keeping with m_showsResults starting as false.
void SearchController::initTableView()
{
    const ui::Rect below{0, ui::SearchBar::height, width(), height() - ui::SearchBar::height};
    // Exactly one of m_result and m_groups is made and the other stays null. showResults and
    // finishSearch test m_result to tell which one there is.
    if (m_type == 0) {
        m_result = add<ResultTableView>(below);
        m_result->onScroll = {this, [this] { m_bar->field()->endEditing(); }};
    } else {
        m_groups = add<GroupSearchTableView>(below);
        m_groups->setCellType(m_type == 1 ? 1 : 0);
        m_pager.attach(m_groups, {.fullPage = 0, .firstPageMinimum = fullFirstPage, .showsFailure = true},
                       {this, &SearchController::loadGroupDatas});
    }
    m_historyTable = add<ui::TableView>(below);
    m_historyTable->setBackgroundColor(theme::background);
    m_historyTable->setSeparator(theme::line, 14, 14);
    // Row 0 is the title, so keywords are shifted by one: three keywords make four rows, and row 1
    // shows entry 0. With no history there is no section at all, which takes the title and the
    // clear button away too.
    m_historyTable->setSource(
        {.owner = this,
         .sections = [this] { return m_historyList.isEmpty() ? 0 : 1; },
         .rows = [this](int) { return int(m_historyList.size()) + 1; },
         .height = [](ui::IndexPath) { return 44.0; },
         .cell =
             [this](ui::IndexPath at) {
                 return m_historyTable->dequeue<HistoryCell>()->show(
                     at.row == 0 ? QString("搜索历史") : m_historyList.value(at.row - 1), at.row == 0);
             },
         .footerHeight = [](int) { return 46.0; },
         .footer =
             [this](int) {
                 auto *clear = m_historyTable->dequeue<ui::Button>();
                 clear->setBackgroundColor(theme::white);
                 clear->setTitle("清除历史记录");
                 clear->setFont(ui::font(14));
                 clear->setTitleColor(theme::lightText);
                 clear->setImage("delete_qian");
                 clear->setImage("delete_hou", ui::Button::Highlighted);
                 clear->setImagePlacement(Qt::LeftEdge, 5);
                 clear->onTap({this, [this](QPointF) { clearAction(); }});
                 return clear;
             },
         .select =
             [this](ui::IndexPath at) {
                 if (at.row == 0)
                     return;
                 // The text goes into the bar first because searchAction reads its keyword from
                 // there.
                 m_bar->setText(m_historyList.value(at.row - 1));
                 searchAction();
             }});
    m_historyTable->didScroll.add({this, [this] { m_bar->field()->endEditing(); }});
}

// An empty field only closes the keyboard: nothing is requested, raised or stored.
void SearchController::searchAction()
{
    m_bar->field()->endEditing();
    const QString key = m_bar->text();
    if (key.isEmpty())
        return;
    searchForKey(key);
    showResults(true);
    // Kept before the answer, whatever it is.
    m_historyList = search::withKeyword(m_historyList, key);
    // The whole list is written back at once, and the reload then shows the keyword just searched
    // in the first row under the title.
    search::storeHistory(m_historyList);
    m_historyTable->reloadData();
}

void SearchController::showResults(bool shown)
{
    // Only the stacking order changes and neither view is hidden, so the flag is what tells
    // showNothingFound which one lies on top.
    m_showsResults = shown;
    if (shown)
        (m_result ? static_cast<ui::View *>(m_result) : m_groups)->raise();
    else
        m_historyTable->raise();
}

// The notice needs the results on top; an empty answer that arrives while the history shows must
// not put it over the keywords.
void SearchController::showNothingFound(bool nothing)
{
    if (nothing && m_showsResults)
        showNullViewWithText("无结果");
    else
        hiddenNullText();
}

void SearchController::searchForKey(const QString &key)
{
    hiddenNullText();
    showActive();
    // Set before the refresh below, since loadGroupDatas sends m_shownKey and not the text of the
    // field.
    m_shownKey = key;
    removeFailureFooter(m_result);
    if (m_type == 0)
        loadAllWithParams(key);
    else
        m_pager.refresh();
}

void SearchController::loadAllWithParams(const QString &key)
{
    // Silences the request still under way, so a late answer to an older keyword cannot replace
    // the rows of the newer one.
    m_allSearch.dropCallbacks();
    NetWorkTools::postRequest(
        "search/data", {{"keyword", key}},
        {&m_allSearch,
         [this, key](const Value &reply) {
             const Value data = reply["data"];
             Dict found;
             for (const char *kind : {"book", "user", "group", "note"})
                 found[kind] = data[kind].list();
             removeFailureFooter(m_result);
             m_result->setData(found);
             m_result->setSearchKey(key);
             hiddenActive();
             // Asked after setData, because isEmpty counts the lists the view holds by then.
             showNothingFound(m_result->isEmpty());
         }},
        {&m_allSearch, [this, key](const RequestFailure &) {
             hiddenActive();
             // Said under the results, and asked again on a tap.
             showFailureFooter(m_result, {this, [this, key] { loadAllWithParams(key); }});
         }});
}

// The keyword is the one whose rows show, whatever the field holds now.
void SearchController::loadGroupDatas()
{
    // The same word is sent as the type and read back as the key of the list: mode 1 sends "group"
    // and takes its rows from data.group.
    const char *kind = m_type == 1 ? "group" : "user";
    NetWorkTools::postRequest("search/data",
                              {{"keyword", m_shownKey}, {"type", kind}, {"page", m_pager.page()}},
                              {&m_pager,
                               [this, kind](const Value &reply) {
                                   // The pager takes the page in first; the test for an empty
                                   // result then looks at all rows held, not at this page alone.
                                   m_pager.accept(m_groups->datas(), reply["data"][kind].list());
                                   hiddenActive();
                                   showNothingFound(m_groups->datas().isEmpty());
                               }},
                              {&m_pager, [this](const RequestFailure &) {
                                   m_pager.fail();
                                   hiddenActive();
                               }});
}

void SearchController::finishSearch(const QString &text)
{
    if (!text.isEmpty())
        return;
    showResults(false);
    hiddenNullText();
    // A mode 0 answer still on its way would otherwise fill the view again after it has been
    // cleared.
    m_allSearch.dropCallbacks();
    if (m_result) {
        removeFailureFooter(m_result);
        m_result->setData(Dict());
    } else {
        m_groups->datas().clear();
        m_groups->reloadData();
    }
    // The dropped callbacks would have hidden the activity indicator, so it has to be done here.
    hiddenActive();
}

void SearchController::clearAction()
{
    m_historyList.clear();
    // Storing the empty list overwrites the saved one, so the keywords do not come back the next
    // time the screen opens.
    search::storeHistory(m_historyList);
    m_historyTable->reloadData();
}

void SearchController::cancelAction()
{
    m_bar->field()->endEditing();
    dismiss(true);
}
