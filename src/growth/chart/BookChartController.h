// "Tavro榜": the experience that the reader earned today, and the rankings of today and of all time,
// which page on as the list is pulled up; a ranked reader opens their profile.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Value.h"

namespace ui {
class Button;
class TableView;
} // namespace ui

class BookChartController : public BaseController
{
public:
    explicit BookChartController(const route::BookChart &route = {});

    ui::TableView *tableView() const { return m_table; }
    bool isToday() const { return m_isToday; }
    bool showsMore() const { return m_showMore; }
    const List &rows() const { return m_isToday ? m_todayArray : m_sumArray; }
    int nextPage() const { return m_isToday ? m_nowPage : m_sumPage; }
    ui::Button *moreButton() const { return m_more; }

    void changeChart(bool today);
    void moreAction();
    void loadData();
    // Asks for today's experience records again, as a tap on the footer of a list that did not come does.
    void loadExperience();

protected:
    void viewDidLoad() override;

private:
    int shownRecords() const;
    ui::View *expHeader();
    ui::View *expFooter();
    ui::View *rankingHeader();
    void showPage(bool today, int page, const Value &reply);
    void openRow(int row);

    ui::TableView *m_table = nullptr;
    bool m_isToday = true;
    bool m_showMore = false;
    int m_nowPage = 1;
    int m_sumPage = 1;
    List m_datas;
    bool m_expFailed = false;
    List m_todayArray;
    List m_sumArray;
    ui::View *m_expHeader = nullptr;
    ui::View *m_expFooter = nullptr;
    ui::Button *m_more = nullptr;
    ui::View *m_rankingHeader = nullptr;
    ui::Button *m_todayTab = nullptr;
    ui::Button *m_sumTab = nullptr;
    ui::View *m_underline = nullptr;
};
