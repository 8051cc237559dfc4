#include "discover/articles/TRArticlesController.h"

#include "discover/articles/ReadArticleCell.h"
#include "foundation/dates/DateTexts.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double headerHeight = 38;
constexpr double rowHeight = 90;
// A page of this many days may have another behind it.
constexpr int fullPage = 10;
const char *const hintText = "没有获取到推荐文章";

// A section's head: the day on grey.
class DayHeader : public ui::View
{
public:
    DayHeader() : ui::View(theme::background)
    {
        m_label = add<ui::Label>({15, 0, ui::screenWidth - 30, headerHeight}, QString(), ui::font(13),
                                 theme::lightText);
    }
    DayHeader *setDay(const QString &day)
    {
        m_label->setText(day);
        return this;
    }

private:
    ui::Label *m_label;
};

} // namespace

TRArticlesController::TRArticlesController(const route::Articles &)
{
    setTitle("推荐文章");
}

void TRArticlesController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_myTableView = add<ui::TableView>(bounds());
    m_myTableView->setBackgroundColor(ui::rgb(0xF0F0F0));
    m_myTableView->setAlwaysBounceVertical(true);
    m_myTableView->setSource({.owner = this,
                              .sections = [this] { return int(m_timeArray.size()); },
                              .rows = [this](int section) { return int(m_dataSource.value(section).size()); },
                              .height = [](ui::IndexPath) { return rowHeight; },
                              .cell = [this](ui::IndexPath at) -> ui::View * {
                                  const auto &group = m_dataSource[at.section];
                                  return m_myTableView->dequeue<ReadArticleCell>()
                                      ->setModel(group.value(at.row))
                                      ->setIsHiddenLine(at.row == group.size() - 1);
                              },
                              .headerHeight = [](int) { return headerHeight; },
                              .header = [this](int section) -> ui::View * {
                                  return m_myTableView->dequeue<DayHeader>()->setDay(
                                      m_timeArray.value(section));
                              },
                              .select =
                                  [this](ui::IndexPath at) {
                                      if (const auto pack = m_dataSource.value(at.section).value(at.row))
                                          openPack(*pack);
                                  }});
    fetchArticle();
}

// Load

void TRArticlesController::fetchArticle()
{
    showActive();
    NetWorkTools::postRequest("pack/reclist", {{"page", m_currentPage}},
                              {this, &TRArticlesController::showPage},
                              {this, [this](const RequestFailure &) { failed(); }});
}

// Every page adds its days after the others, so a day that spans two pages makes two sections.
void TRArticlesController::showPage(const Value &reply)
{
    hiddenActive();
    footerEndRefresh(m_myTableView);
    const List groups = reply["data"].list();
    // The footer that let the reader ask again for a first page that failed stays only where a page of
    // its own would set it.
    if (std::exchange(m_retries, false) && groups.size() < fullPage)
        removeFooterRefreshView(m_myTableView);
    if (!groups.isEmpty()) {
        if (m_currentPage == 1) {
            hiddenNullHintView(m_myTableView);
            m_hintLabel = nullptr;
        }
        ++m_currentPage;
        if (groups.size() >= fullPage && !m_hasFooter) {
            addLoadMoreFooter(m_myTableView, {this, &TRArticlesController::fetchArticle});
            m_hasFooter = true;
        }
        for (const Value &group : groups) {
            m_timeArray.append(getIntervalWithDateString(group["pub_time"].text()));
            m_dataSource.append(record::sharedList<BookBagModel>(group["bookdata"]));
        }
    } else {
        removeFooterRefreshView(m_myTableView);
        m_hasFooter = false;
        if (m_currentPage == 1)
            showHint();
    }
    m_myTableView->reloadData();
}

// The hint shows even over rows that are listed; the footer can be pulled again for the same page. A
// first page that failed gets a footer of its own, so that the reader can ask for it again.
void TRArticlesController::failed()
{
    showHint();
    if (!m_hasFooter && !m_retries) {
        addLoadMoreFooter(m_myTableView, {this, &TRArticlesController::fetchArticle});
        m_retries = true;
    }
    footerEndRefresh(m_myTableView);
    hiddenActive();
}

// Once shown, the hint stays until a first page brings days. It lies in the list's content, so that it
// shows over an empty page too.
void TRArticlesController::showHint()
{
    if (!m_hintLabel)
        m_hintLabel = showNullHintView(m_myTableView, hintText, ui::screenWidth / 2 - 60);
}

// Act

void TRArticlesController::openPack(const BookBagModel &pack)
{
    push(route::PackDetail{.id = pack.bookBag_id});
}
