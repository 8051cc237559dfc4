/*
 * Shows today's experience records in section 0 and a paged ranking in section 1. Today's and the
 * all-time ranking have separate lists and page counters, and m_isToday decides which pair rows()
 * and loadData use. Replies go through showPage, which appends to the list they were requested for
 * and advances its page. The records fold to a few rows, and their footer serves as expander,
 * empty notice or retry button according to m_datas, m_showMore and m_expFailed.
 */
#include "growth/chart/BookChartController.h"

#include "foundation/widgets/Messages.h"
#include "foundation/widgets/lists/Refresh.h"
#include "growth/chart/ExpListCell.h"
#include "growth/chart/FruitsCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double rowHeight = 64;
// Also the limit for the footer: a list no longer than this has nothing to unfold.
constexpr int collapsedRecords = 3;
constexpr QColor tabGrey = ui::rgb(0xB2B2B2);

} // namespace

BookChartController::BookChartController(const route::BookChart &)
{
    setTitle("Tavro榜");
}

void BookChartController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    m_table = add<ui::TableView>(bounds());
    m_table->setSeparator(theme::line);
    m_table->setPinsHeaders(false);
    // Built before the source is set, since its callbacks return these views. They are children of
    // the table's content, so the table must exist first.
    m_expHeader = expHeader();
    m_expFooter = expFooter();
    m_rankingHeader = rankingHeader();
    m_table->setSource(
        {.owner = this,
         .sections = [] { return 2; },
         .rows = [this](int section) { return section == 0 ? shownRecords() : int(rows().size()); },
         .height = [](ui::IndexPath) { return rowHeight; },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             if (at.section == 0) {
                 auto *cell = m_table->dequeue<ExpListCell>()->setData(m_datas.value(at.row));
                 cell->setBackgroundColor(at.row % 2 ? theme::bar : theme::white);
                 return cell;
             }
             auto *cell = m_table->dequeue<FruitsCell>()->setResourceDic(rows().value(at.row));
             // Row 0 of the ranking is the reader's own entry, shown in green and without a
             // number. The ranked readers follow, so the row index is the rank: row 5 shows 5.
             const bool own = at.row == 0;
             const QColor colour = own ? theme::green : ui::rgb(0x333333);
             cell->rankLabel()->setText(own ? QString() : QString::number(at.row));
             cell->rankLabel()->setTextColor(colour);
             cell->nameLabel()->setTextColor(colour);
             cell->timeLabel()->setTextColor(colour);
             return cell;
         },
         .headerHeight = [](int section) { return section == 0 ? 40.0 : 54.0; },
         .header = [this](int section) { return section == 0 ? m_expHeader : m_rankingHeader; },
         .footerHeight =
             [this](int section) {
                 // No records gives 40 for the notice, one to three give 0, and four or more give
                 // 40 for the expander.
                 return section == 0 && (m_datas.isEmpty() || m_datas.size() > collapsedRecords) ? 40.0 : 0.0;
             },
         .footer = [this](int section) { return section == 0 ? expFooter() : nullptr; },
         .select =
             [this](ui::IndexPath at) {
                 // Experience records do not react to a tap.
                 if (at.section == 1)
                     openRow(at.row);
             }});
    // Pulling up asks for the next page of whichever ranking is selected at that moment.
    addLoadMoreFooter(m_table, {this, &BookChartController::loadData});

    loadExperience();
    loadData();
}

void BookChartController::loadExperience()
{
    NetWorkTools::postRequest("day/exp", {{"is_all", "1"}},
                              {this,
                               [this](const Value &reply) {
                                   m_expFailed = false;
                                   m_datas = reply["data"].list();
                                   m_table->reloadData();
                               }},
                              {this, [this](const RequestFailure &) {
                                   // The records already held are kept; the reload is there to let
                                   // the footer offer the retry.
                                   m_expFailed = true;
                                   m_table->reloadData();
                               }});
}

int BookChartController::shownRecords() const
{
    // With five records this gives 3 when folded and 5 when unfolded.
    return m_showMore ? int(m_datas.size()) : int(std::min<qsizetype>(m_datas.size(), collapsedRecords));
}

ui::View *BookChartController::expHeader()
{
    const double W = ui::screenWidth;
    auto *header = m_table->content()->add<ui::View>({0, 0, W, 40}, theme::white);
    header->add<ui::View>({14, 13, 2, 14}, theme::green);
    header->add<ui::Label>({26, 10, 150, 20}, "今日经验值清单", ui::font(15), ui::rgb(0x646464));
    header->add<ui::View>({0, 39.75, W, 0.25}, theme::line);
    return header;
}

ui::View *BookChartController::expFooter()
{
    // The views are made on the first call. Later calls, one for each time the table asks for the
    // footer, just bring the button up to date.
    if (!m_expFooter) {
        const double W = ui::screenWidth;
        m_expFooter = m_table->content()->add<ui::View>({0, 0, W, 40}, theme::white);
        m_more = m_expFooter->add<ui::Button>({14, 10, W - 28, 20});
        m_more->setTitleColor(ui::rgb(0x979797));
        // The flag is read at the time of the tap, so one handler serves both the retry and the
        // folding.
        m_more->onTap({this, [this](QPointF) { m_expFailed ? loadExperience() : moreAction(); }});
    }
    const bool hasMore = m_datas.size() > collapsedRecords;
    // Disabled when a tap would have nothing to do, as with an empty list that did arrive.
    m_more->setEnabled(hasMore || m_expFailed);
    m_more->setImagePlacement(Qt::RightEdge, 6);
    if (m_datas.isEmpty()) {
        // A list that did not come is not said to be empty.
        m_more->setFont(ui::font(13));
        m_more->setTitle(m_expFailed ? "加载失败，轻触重试" : "还没有完成任务");
        // The button is reused, so an arrow from an earlier state has to be removed.
        m_more->setImage({});
    } else if (hasMore) {
        m_more->setFont(ui::font(15));
        // Unfolded, the button shows the upward arrow alone.
        m_more->setTitle(m_showMore ? QString() : QString("查看更多详情"));
        m_more->setImage(m_showMore ? "book_upDetail" : "book_downDetail");
    }
    return m_expFooter;
}

ui::View *BookChartController::rankingHeader()
{
    const double W = ui::screenWidth;
    auto *header = m_table->content()->add<ui::View>({0, 0, W, 54}, theme::white);
    header->add<ui::View>({0, 0, W, 10}, theme::background);
    const auto tab = [&](const QString &title, double left, bool today) {
        auto *button = header->add<ui::Button>({left, 10, W / 2, 44}, title, ui::font(14), tabGrey);
        button->setTitleColor(theme::green, ui::Button::Selected);
        // today is copied into the handler, which outlives this call; a reference to the parameter
        // would dangle.
        button->onTap({this, [this, today](QPointF) { changeChart(today); }});
        return button;
    };
    m_todayTab = tab("今日排行", 0, true);
    m_sumTab = tab("总排行", W / 2, false);
    m_todayTab->setSelected(true);
    m_underline = header->add<ui::View>({0, 0, 80, 2}, theme::green);
    // Centred at 53 with a height of 2, the line covers 52 to 54, the bottom edge of the header.
    m_underline->setCenter({m_todayTab->centerX(), 53});
    return header;
}

void BookChartController::moreAction()
{
    m_showMore = !m_showMore;
    m_table->reloadData();
}

void BookChartController::changeChart(bool today)
{
    // A tap on the selected tab must not reload or request anything.
    if (today == m_isToday)
        return;
    m_isToday = today;
    m_todayTab->setSelected(today);
    m_sumTab->setSelected(!today);
    m_underline->setCenter({(today ? m_todayTab : m_sumTab)->centerX(), 53});
    // The all-time ranking is first fetched when its tab is opened, through the footer whose
    // handler is loadData. Today's needs no such step, as viewDidLoad has already asked for it.
    if (!today && m_sumArray.isEmpty())
        footerBeginRefresh(m_table);
    else
        m_table->reloadData();
}

void BookChartController::loadData()
{
    // Both values are fixed at the time of the request. If the reader changes tabs while all-time
    // page 1 is on its way, the reply still goes to m_sumArray and sets m_sumPage to 2.
    const bool today = m_isToday;
    const int page = today ? m_nowPage : m_sumPage;
    hud::showBusy({}, this);
    NetWorkTools::postRequestCode("user/rank",
                                  {{"type", today ? "now" : "sum"}, {"page", QString::number(page)}},
                                  {this,
                                   [this, today, page](const Value &reply) {
                                       hud::hideBusy(this);
                                       showPage(today, page, reply);
                                   }},
                                  {this, [this](const RequestFailure &) {
                                       hud::hideBusy(this);
                                       footerEndRefresh(m_table);
                                   }});
}

void BookChartController::showPage(bool today, int page, const Value &reply)
{
    const List list = reply["data"]["list"].list();
    // The page counter stays put on an error or an empty page, so the next pull asks for the same
    // page again.
    if (reply["code"].integer() != 1 || list.isEmpty()) {
        footerEndRefresh(m_table);
        return;
    }
    // Chosen by the request's flag. The local name hides the rows() method, which follows the
    // selected tab and could return the other list.
    List &rows = today ? m_todayArray : m_sumArray;
    rows += list;
    // The reader's own entry opens page 1, and its paihang comes separately in the reply, so it is
    // merged into row 0. The index is valid because an empty list has returned above.
    if (page == 1)
        rows[0] = list.first().with("paihang", reply["data"]["paihang"].text());
    (today ? m_nowPage : m_sumPage) = page + 1;
    m_table->reloadData();
    footerEndRefresh(m_table);
}

void BookChartController::openRow(int row)
{
    const QString id = rows().value(row)["user_id"].text();
    // An entry without an id, or a row past the end, opens nothing.
    if (!id.isEmpty())
        push(route::OtherUser{id});
}
