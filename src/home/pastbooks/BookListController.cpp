/*
 * Fills one table from two independent requests: the plan's introduction, which takes section 0,
 * and the paged book list, which fills the sections after it. The table's source reads the members
 * at the moment it is asked, so a changed member shows only once the table reloads. Each book
 * reply passes through showPage, which stores the link and the unlock flag, picks the current
 * book, hands the month groups to the pager and then sets the foot of the list for a locked or an
 * unlocked reader. A locked reply stops the paging, and the unlock notification lifts that again
 * without dropping the months already shown.
 */
#include "home/pastbooks/BookListController.h"

#include "foundation/Notifications.h"
#include "home/pastbooks/BookListInfoCell.h"
#include "home/pastbooks/BookListInfoScrollView.h"
#include "home/plans/BookwCell.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageDots.h"
#include "platform/ui/TableView.h"
#include "services/network/NetWorkTools.h"
#include "sharing/cards/InviteCardShare.h"

namespace {

// Sections 0, 1 and 2 are the introduction, the current book and the link, so month group g sits
// in section g + 3: section 5 shows m_groups[2].
constexpr int firstMonth = 3; // The section of the first month group.
constexpr double bookRowHeight = 115;
// The 210 of the two-page pager plus the 33 of the page dots under it; changing either means
// changing this sum.
constexpr double currentBookHeight = 243;
constexpr double gap = 10;
const char *const failureText = "往期共读没有加载出来，请返回重试";

// A reused section footer: a line along its top.
class SectionFooter : public ui::View
{
public:
    // The table's separator under the section's last row is its top line; a second would double it.
    SectionFooter() : ui::View(theme::background) { setFrame({0, 0, ui::screenWidth, gap}); }
};

// The "解锁更多" button under the list of a reader who has not unlocked.
std::unique_ptr<ui::View> unlockFooter(Callback<> tap)
{
    const double W = ui::screenWidth;
    auto footer = std::make_unique<ui::View>(theme::white);
    // 94 is the 44 of the button and the 50 of the background strip below it.
    footer->setFrame({0, 0, W, 94});
    auto *button = footer->add<ui::Button>({0, 0, W, 44}, "解锁更多", ui::font(14), theme::darkText);
    button->setImage("common_arrow");
    button->setImagePlacement(Qt::RightEdge, 6);
    // The tap is bound to the footer itself, whose address stays the same when the unique_ptr is
    // handed on.
    button->onTap({footer.get(), [tap](QPointF) { tap(); }});
    footer->add<ui::View>({0, 44, W, 50}, theme::background);
    return footer;
}

} // namespace

BookListController::BookListController(const route::PastBooks &route)
    : m_planId(route.id), m_title(route.title)
{
    setTitle(m_title.isEmpty() ? QString("往期共读") : m_title);
}

BookListController::~BookListController()
{
    // Sent on destruction, so it counts the screen's end and not a moment when another screen
    // merely covers it.
    Analytics::event("Book_readListBack");
}

// Build

void BookListController::viewDidLoad()
{
    const double W = ui::screenWidth;
    setBackgroundColor(theme::background);
    initRightNavigationBarWithImage("book_packShare")->setObjectName("book_packShare");
    NotificationCenter::observe(notice::UnlockNotification,
                                {this, [this](const Notification &) { unlockAction(); }});

    m_table = add<ui::TableView>(bounds());
    m_table->setBackgroundColor(theme::background);
    m_table->setSeparator(theme::line, 14, 14);
    m_table->setShowsScrollIndicator(false);
    // Stays hidden until the first book reply or failure; both paths in loadPage's callbacks show
    // it again.
    m_table->setHidden(true);
    // One cell made here and kept, not dequeued, because section 0 has a single row. It starts 0
    // high and grows with the plan's text.
    m_infoCell = m_table->content()->add<BookListInfoCell>({0, 0, W, 0});
    m_table->setSource(
        {.owner = this,
         .sections = [this] { return firstMonth + int(m_groups.size()); },
         .rows =
             [this](int section) {
                 // The fixed sections have one row even with nothing to show; a height of 0 hides
                 // them, so the section numbers never shift.
                 return section < firstMonth ? 1 : int(m_groups[section - firstMonth].books.size());
             },
         .height =
             [this](ui::IndexPath at) {
                 switch (at.section) {
                 case 0:
                     return BookListInfoCell::heightFor(m_planInfo);
                 case 1:
                     return m_first ? currentBookHeight : 0.0;
                 case 2:
                     return m_sdName.isEmpty() ? 0.0 : 44.0;
                 default:
                     return bookRowHeight;
                 }
             },
         .cell = [this](ui::IndexPath at) -> ui::View * {
             switch (at.section) {
             case 0:
                 // setInfo returns the cell itself even for a null plan, so the table gets a view
                 // in either case.
                 return m_infoCell->setInfo(m_planInfo);
             case 1:
                 return currentBookCell();
             case 2:
                 return m_table->dequeue<BookListLinkCell>()->show(m_sdName);
             default:
                 return pastbooks::showBook(m_table, m_groups[at.section - firstMonth].books[at.row]);
             }
         },
         // Without the plan's information its row is 0 high, and its heading and gap go with it.
         .headerHeight =
             [this](int section) {
                 if (section == 0)
                     return m_planInfo.dict().isEmpty() ? 0.0 : 35.0;
                 return section < firstMonth ? 0.0 : 30.0;
             },
         .header = [this](int section) -> ui::View * {
             if (section == 0 && m_planInfo.dict().isEmpty())
                 return nullptr;
             if (section == 0) {
                 MonthHeaderView *header = m_table->dequeue<MonthHeaderView>()->show(
                     QString("%1简介").arg(m_planInfo["plan_name"].text()));
                 // Set on every showing, because a reused header may come from a month section,
                 // where the label's top is 5.
                 header->label()->setTop(7.5);
                 return header;
             }
             if (section < firstMonth)
                 return nullptr;
             MonthHeaderView *header =
                 m_table->dequeue<MonthHeaderView>()->show(m_groups[section - firstMonth].mouth);
             header->label()->setTop(5);
             return header;
         },
         .footerHeight =
             [this](int section) {
                 // These conditions follow those of the content above, so that a collapsed section
                 // leaves no gap behind. Month sections have the gap in every case.
                 if (section == 0)
                     return m_planInfo.dict().isEmpty() ? 0.0 : gap;
                 if (section == 1)
                     return m_first ? gap : 0.0;
                 if (section == 2)
                     return m_sdName.isEmpty() ? 0.0 : gap;
                 return gap;
             },
         .footer = [this](int) -> ui::View * { return m_table->dequeue<SectionFooter>(); },
         .select = [this](ui::IndexPath at) { selectRow(at); }});
    // Only an empty page is the last, and it says so; the footer comes only once the reader has unlocked.
    m_pager.attach(m_table, {.endMark = PagerRules::EndMark::NoMoreData},
                   {this, &BookListController::loadPage});
    loadPlanInfo();
    // Comes after attach, which gives the pager its table and loadPage.
    m_pager.refresh();
}

// Builds the cell the first time the table asks for section 1 and returns the same one afterwards,
// so a reload keeps the page the reader has swiped to. Until then m_bookScroll and m_pageCtrl are
// null.
ui::View *BookListController::currentBookCell()
{
    if (!m_bookCell) {
        const double W = ui::screenWidth;
        m_bookCell = m_table->content()->add<ui::View>({0, 0, W, currentBookHeight}, theme::white);
        m_bookScroll =
            m_bookCell->add<BookListInfoScrollView>({0, 0, W, BookListInfoScrollView::pagerHeight}, 0);
        // The pager reports its own taps, and selectRow has no branch for section 1, so this is
        // the way from the current book to its collection.
        m_bookScroll->onTap({this, [this](QPointF) { openCurrentBook(); }});
        // Only the pager's own rest moves the dot, not a fling of the table around it.
        m_bookScroll->didEndScrolling.add({this, [this] {
                                               // Rounds to the nearer page: on a width of 375, an
                                               // offset of 375 gives page 1, and one of 180 gives
                                               // 0.
                                               m_pageCtrl->setCurrentPage(int(std::lround(
                                                   m_bookScroll->contentOffset().x() / ui::screenWidth)));
                                           }});
        m_pageCtrl = m_bookCell->add<ui::PageDots>({0, BookListInfoScrollView::pagerHeight, W, 33},
                                                   theme::line, ui::rgb(0x3DD571));
        m_pageCtrl->setNumberOfPages(2);
        // The dots only show the page; the swipe alone changes it.
        m_pageCtrl->setTouches(ui::View::Touches::Ignores);
    }
    // Runs on each call, not just the first, since the book may become known after the cell was
    // built. setModel ignores a book that it already shows.
    if (m_first)
        m_bookScroll->setModel(*m_first);
    return m_bookCell;
}

// Load

void BookListController::loadPlanInfo()
{
    // No failure callback is passed: without a reply m_planInfo stays null, section 0 stays
    // collapsed, and the book list loads regardless.
    NetWorkTools::postRequest("plan/info", {{"plan_id", m_planId}}, {this, [this](const Value &reply) {
                                                                         m_planInfo = reply["data"];
                                                                         m_table->reloadData();
                                                                     }});
}

// The pages count from 0.
void BookListController::loadPage()
{
    showActive();
    // The pager's page 1 is sent as 0 and its page 2 as 1. Both callbacks are bound to the pager
    // rather than to the screen.
    NetWorkTools::postRequestCode("find/bookList", {{"page", m_pager.page() - 1}, {"plan_id", m_planId}},
                                  {&m_pager, [this](const Value &reply) { showPage(reply); }},
                                  {&m_pager, [this](const RequestFailure &) {
                                       hiddenActive();
                                       m_table->setHidden(false);
                                       // The failure text appears only while no page has loaded; a
                                       // later page that fails leaves the books in view.
                                       if (!m_pager.hasLoaded())
                                           showNullViewWithText(failureText);
                                       m_pager.fail();
                                   }});
}

// Takes one page's reply. The current book is picked before the pager merges the page, and the
// foot of the list is settled after it.
void BookListController::showPage(const Value &reply)
{
    hiddenActive();
    hiddenNullText();
    m_table->setHidden(false);
    m_isUnlock = reply["is_unlock"].flag();
    // Taken before accept(), so that the choice at the end goes by the page that this reply
    // answers.
    const bool isFirst = m_pager.isFirstPage();
    m_bookData = reply["book"];
    // Each reply overwrites the link, so a page that carries no sd_name collapses section 2 again.
    m_sdUrl = reply["sd_url"].text();
    m_sdName = reply["sd_name"].text();
    const QList<MonthGroup> page = pastbooks::monthGroups(m_bookData);
    // While "is_end" is "0", the very first book of the list is the one being read. On the first
    // page m_groups is still empty, so the book comes from the page itself; on a later page it
    // comes from the groups already held. Once set, m_first is not replaced by later replies.
    if (!m_first && reply["is_end"].text() == "0" && (!m_groups.isEmpty() || !page.isEmpty())) {
        // Refers into m_groups or page without copying, so the book must be copied into m_first
        // before accept() changes the groups.
        const MonthGroup &first = m_groups.isEmpty() ? page.first() : m_groups.first();
        if (!first.books.isEmpty())
            m_first = first.books.first();
    }
    m_pager.accept(m_groups, page);
    // A locked reply shows the unlock footer whatever its page. For an unlocked reader only the
    // first page resets footer and inset; later pages leave them alone.
    if (!m_isUnlock)
        showLocked();
    else if (isFirst)
        showUnlocked();
}

void BookListController::showLocked()
{
    // Ends the paging so that scrolling to the foot asks for nothing more; unlockAction resumes
    // it.
    m_pager.stop();
    m_table->setTableFooterView(unlockFooter({this, [this] {
                                                  push(route::PrivilegeRule{});
                                                  Analytics::event("Book_readListMore");
                                              }}));
    // Here and in showUnlocked the whole inset is set, so the latest call decides and neither
    // builds on the other's value.
    m_table->setContentInset({0, 0, -10, 0});
}

void BookListController::showUnlocked()
{
    m_table->setContentInset({0, 0, -54, 0});
    // Also reached on the first page of a reader who was never locked, where there may be no
    // footer to remove.
    m_table->removeTableFooterView();
}

// The pages shown stay; the load-more footer asks for the next, or again for a first page that failed.
void BookListController::unlockAction()
{
    showUnlocked();
    // Resumes only a pager that has stopped; one that still expects pages carries on undisturbed.
    // m_isUnlock is left as it is and follows the next reply.
    if (!m_pager.hasMore())
        m_pager.resume();
    m_table->reloadData();
}

// Act

void BookListController::selectRow(ui::IndexPath at)
{
    // Section 1 has no branch here, because the current book's own pager handles its taps.
    if (at.section == 0) {
        // Plan "1" opens no introduction page, and BookListInfoCell hides its arrow for the same
        // id; the two checks must agree.
        if (m_planId == "1")
            return;
        push(route::WebPage{.url = m_planInfo["plan_url"].text(), .planID = m_planId});
        Analytics::event("Book_PlanIntro");
    } else if (at.section == 2) {
        if (!m_sdUrl.isEmpty())
            push(route::WebPage{.url = m_sdUrl});
    } else if (at.section >= firstMonth) {
        const int group = at.section - firstMonth;
        // The method is public, so an index beyond the groups held must be dropped before it is
        // used on the lists.
        if (group >= m_groups.size() || at.row >= m_groups[group].books.size())
            return;
        push(route::BookCollection{.id = m_groups[group].books[at.row].pb_id});
        Analytics::event("Book_readListJoinDetail");
    }
}

void BookListController::openCurrentBook()
{
    if (!m_first)
        return;
    // Leads to the same place, and counts as the same event, as a tap on a book in a month.
    push(route::BookCollection{.id = m_first->pb_id});
    Analytics::event("Book_readListJoinDetail");
}

// The poster drawn by one share serves the next.
void BookListController::share()
{
    InviteCardShare invite(m_planId, m_inviteImage);
    // Set before requestPack(), so that the callback is in place when the poster is drawn. On the
    // first share m_inviteImage is still a null image.
    invite.setInviteImageBlock({this, [this](const QImage &image) { m_inviteImage = image; }});
    invite.requestPack();
    Analytics::event("Home_per_blistShare");
}
