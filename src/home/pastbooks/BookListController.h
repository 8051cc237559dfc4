// The books that a co-reading plan has read, month by month, under the plan's introduction and the book
// that it reads now. More months open once the reader has unlocked them by inviting friends.
#pragma once

#include "foundation/widgets/lists/Pager.h"
#include "home/plans/PastBookSections.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/ui/RecyclingView.h"

class BookListInfoCell;
class BookListInfoScrollView;

namespace ui {
class PageDots;
class TableView;
} // namespace ui

class BookListController : public BaseController
{
public:
    explicit BookListController(const route::PastBooks &route = {});
    ~BookListController() override;

    const QString &planId() const { return m_planId; }
    // Null until viewDidLoad has run.
    ui::TableView *tableView() const { return m_table; }
    const Pager &pager() const { return m_pager; }
    bool isUnlocked() const { return m_isUnlock; }
    const QList<MonthGroup> &datas() const { return m_groups; }
    const std::optional<ReadHistoryModel> &firstModel() const { return m_first; }
    const QImage &inviteImage() const { return m_inviteImage; }
    // Null, like pageCtrl(), until the table first asks for the current book's cell.
    BookListInfoScrollView *bookScroll() const { return m_bookScroll; }
    ui::PageDots *pageCtrl() const { return m_pageCtrl; }

    void selectRow(ui::IndexPath at);
    void share();
    // Answers the unlock notification. It changes the foot of the list and the paging, but
    // isUnlocked() keeps the value of the last reply.
    void unlockAction();

protected:
    void viewDidLoad() override;
    void rightItemAction() override { share(); }

private:
    void loadPlanInfo();
    void loadPage();
    void showPage(const Value &reply);
    void showLocked();
    void showUnlocked();
    void openCurrentBook();
    ui::View *currentBookCell();

    QString m_planId;
    QString m_title;
    // Also the owner to which the callbacks of the book list's requests are bound.
    Pager m_pager;
    bool m_isUnlock = false;
    // Null until "plan/info" has answered; the header, row and footer of section 0 collapse
    // meanwhile.
    Value m_planInfo;
    Value m_bookData;
    QList<MonthGroup> m_groups;
    // Set at most once, from the first book of the first month group; without it section 1 is 0
    // high.
    std::optional<ReadHistoryModel> m_first;
    QString m_sdName;
    QString m_sdUrl;
    QImage m_inviteImage;

    // Plain pointers to views that add() creates in the view tree; nothing here deletes them.
    ui::TableView *m_table = nullptr;
    BookListInfoCell *m_infoCell = nullptr;
    ui::View *m_bookCell = nullptr;
    BookListInfoScrollView *m_bookScroll = nullptr;
    ui::PageDots *m_pageCtrl = nullptr;
};
