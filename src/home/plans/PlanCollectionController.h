// A co-reading plan's page: the book that it reads now with the plan's actions, and two tabs over a pager,
// the plan's packs and the books of past months.
#pragma once

#include "foundation/records/PlanModel.h"
#include "foundation/widgets/lists/Pager.h"
#include "home/plans/PastBookSections.h"
#include "home/plans/ReadGoalTableView.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class MarkSelectedView;
class PastBookTableView;
class PlanHeadView;
class RecognizeSimultaneousTableView;

namespace ui {
class Button;
class PagedTabs;
class ScrollView;
} // namespace ui

class PlanCollectionController : public BaseController
{
public:
    explicit PlanCollectionController(const route::PlanCollection &route = {});

    // The head's buttons for a first page of packs: help, the chat when there is a code, the restart.
    static QList<std::pair<QString, QString>> actionButtons(const QString &chatCode, const QString &isStress);
    // The packs of a reply's "data", each marked checked in when "check" names it.
    static PlanPacks packsOf(const Value &reply);

    const PlanModel &planModel() const { return m_plan; }
    PlanHeadView *headerView() const { return m_head; }
    MarkSelectedView *sectionView() const { return m_tabs; }
    ui::ScrollView *contentScrollView() const;
    ReadGoalTableView *packList() const { return m_packList; }
    PastBookTableView *pastBookList() const { return m_bookList; }
    RecognizeSimultaneousTableView *tableView() const { return m_table; }
    const Pager &packPager() const { return m_packs; }
    const Pager &bookPager() const { return m_books; }
    bool isUnlocked() const { return m_isUnlock; }

    void planMoreFunction(ui::Button *button);
    void selectTab(int index);

protected:
    void viewDidLoad() override;

private:
    static void failed(Pager &pager);
    void fetchBookBagList();
    void showPacks(const Value &reply);
    void fetchPostBookInfo();
    void showBooks(const Value &reply);
    void restartPlan(ui::Button *button);
    void logTab(int index);
    void pageSettled(int index);

    PlanModel m_plan;
    Pager m_packs;
    Pager m_books;
    bool m_canRefreshBooklist = true;
    bool m_isUnlock = false;
    Value m_bookData;
    QString m_helpUrl;
    QString m_chatCode;

    RecognizeSimultaneousTableView *m_table = nullptr;
    PlanHeadView *m_head = nullptr;
    MarkSelectedView *m_tabs = nullptr;
    ui::PagedTabs *m_pages = nullptr;
    ReadGoalTableView *m_packList = nullptr;
    PastBookTableView *m_bookList = nullptr;
};
