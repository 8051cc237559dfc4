// "排行榜": a reading group's members by their points, and the group among all groups of the current
// period, under the period's book and dates; the points rules and the past rankings are web pages.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class GroupScoreTableView;

namespace ui {
class Button;
class ImageView;
class Label;
class SegmentedControl;
} // namespace ui

// "共读时间:%@-%@", each date's "-" read as ".".
QString periodDates(const QString &start, const QString &end);

class GroupRankingController : public BaseController
{
public:
    explicit GroupRankingController(const route::GroupRanking &route);

    GroupScoreTableView *tableView() const { return m_table; }
    ui::SegmentedControl *segment() const { return m_segment; }
    ui::Label *periodLab() const { return m_period; }
    ui::Label *datesLab() const { return m_dates; }
    const List &userData() const { return m_userData; }
    void segmentChangeAction(int index);
    void jumpToGroupHistoryController();

protected:
    void viewDidLoad() override;
    void layoutSubviews() override;
    void rightItemAction() override;

private:
    void buildHeader();
    void getGroupOutInfo();
    void getGroupInInfo();
    void showMembers();
    void showGroups();
    void showGroupData();
    void fillHeaderView();
    void showTabFailure(int tab, const RequestFailure &failure);
    void showBook(bool shown);

    route::GroupRanking m_route;
    GroupScoreTableView *m_table = nullptr;
    ui::SegmentedControl *m_segment = nullptr;
    ui::ImageView *m_cover = nullptr;
    ui::Label *m_bookTitle = nullptr;
    ui::Label *m_period = nullptr;
    ui::Label *m_dates = nullptr;
    ui::Button *m_history = nullptr;
    Value m_memberData;
    Value m_classData;
    Value m_bookInfo;
    List m_userData;
    Pager m_pager;
    bool m_loadingGroups = false;
    bool m_hasBook = false; // The header has been filled from an answer.
};
