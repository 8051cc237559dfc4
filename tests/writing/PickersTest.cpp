/*
 * Tests the two pickers of the writing screens: topics, loaded page by page, and books, split into
 * a current and a past list. Each fixture opens its picker with callbacks that record what the
 * opener is told, so a test can compare the order and the exact values handed back. The book
 * picker keeps its two lists as optionals, where no value means not loaded and an empty list means
 * loaded with nothing in it. Much of the file rests on that difference, since it decides whether a
 * tab asks the backend again.
 */
#include "foundation/dates/DateTexts.h"
#include "foundation/widgets/lists/Refresh.h"
#include "platform/ui/TableView.h"
#include "support/Views.h"
#include "writing/WritingScreens.h"
#include "writing/books/SelectBookController.h"
#include "writing/topics/SelectTopicController.h"

#include <QJsonArray>

#include <future>

namespace {

using namespace writing_test;

class TopicPickerTest : public WritingScreenTest
{
protected:
    SelectTopicController *openPicker()
    {
        return open<SelectTopicController>(route::SelectTopic{
            .onSelect = {this, [this](const QString &topic) { m_told << "select " + topic; }},
            .onDismiss = {this, [this] {
                              // Notes whether a screen is still presented at the moment of the
                              // call: "shown: 0" means that the picker had already gone when the
                              // opener was told.
                              m_told << QString("dismiss, shown: %1")
                                            .arg(m_screen->presentedViewController() != nullptr);
                          }}});
    }

    QStringList m_told;
};

TEST_F(TopicPickerTest, PagesOnWithoutSkippingAFailedPageAndKeepsRepeatsAndItsFooter)
{
    SelectTopicController *picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "添加标签");
    ASSERT_TRUE(eventually([&] { return picker->topicArr().size() == 10; }));
    EXPECT_EQ(picker->topicArr().first(), "#每日共读#");
    EXPECT_TRUE(labelWith("热门话题"));
    ASSERT_TRUE(footerOf(picker->tableView()));

    backend().answer("hot/list", QByteArray("broken"), 500);
    footerBeginRefresh(picker->tableView());
    // A failed page leaves the number of topics as it was, so the wait watches the pager.
    ASSERT_TRUE(eventually([&] { return !picker->pager().isLoading(); }));
    EXPECT_EQ(picker->topicArr().size(), 10);
    backend().restore("hot/list");
    // The failure must not use up the page number. This pull asks for page 2 again and its three
    // topics make 13, where asking for page 3 would have lost them.
    footerBeginRefresh(picker->tableView());
    ASSERT_TRUE(eventually([&] { return picker->topicArr().size() == 13; }));
    EXPECT_EQ(lastRequest("hot/list").field("page"), "2");

    // An empty page adds nothing and the footer stays; a page that repeats a topic shows it twice.
    footerBeginRefresh(picker->tableView());
    // An empty page changes no count either, so both the page asked for and the end of loading are
    // checked.
    ASSERT_TRUE(eventually(
        [&] { return lastRequest("hot/list").field("page") == "3" && !picker->pager().isLoading(); }));
    EXPECT_EQ(picker->topicArr().size(), 13);
    EXPECT_TRUE(footerOf(picker->tableView()));
    answerWith("hot/list", Dict{{"code", "1"}, {"data", List{Dict{{"topic_title", "#每日共读#"}}}}});
    footerBeginRefresh(picker->tableView());
    ASSERT_TRUE(eventually([&] { return picker->topicArr().size() == 14; }));
    EXPECT_EQ(picker->topicArr().count("#每日共读#"), 2);
}

TEST_F(TopicPickerTest, ChoosingTellsTheTopicThenTheDismissalWhileCancellingTellsOnlyTheDismissal)
{
    SelectTopicController *picker = openPicker();
    ASSERT_TRUE(eventually([&] { return !picker->topicArr().isEmpty(); }));
    picker->selectTopic(1);
    advance(1);
    // The topic has to come first, and the dismissal is told only once the picker is off the
    // screen.
    EXPECT_EQ(m_told, (QStringList{"select #读书笔记#", "dismiss, shown: 0"}));

    // Removes the first picker's entries, so that the cancelled one is judged by its own.
    m_told.clear();
    openPicker();
    tapOn(buttonWith("取消"));
    advance(1);
    EXPECT_EQ(m_told, (QStringList{"dismiss, shown: 0"}));
}

TEST_F(TopicPickerTest, AFailedFirstPageSaysSo)
{
    backend().answer("hot/list", QByteArray("broken"), 500);
    SelectTopicController *picker = openPicker();
    // No topic arrives in this test, so the pager has to show that the first page has been tried.
    ASSERT_TRUE(eventually([&] { return picker->pager().page() == 1 && !picker->pager().isLoading(); }));
    EXPECT_TRUE(eventually([&] { return labelWith("热门话题没有加载出来，请稍后再试") != nullptr; }));
}

class BookPickerTest : public WritingScreenTest
{
protected:
    // The flag sets both the route's isPresented and the way the router shows the picker. The two
    // must agree, because the picker closes differently when it is presented.
    SelectBookController *openPicker(bool presented = false)
    {
        route::SelectBook route{
            .onPick = {this,
                       [this](const QString &id, const QString &title, const QString &list) {
                           m_picked = {id, title, list};
                       }},
            .isPresented = presented};
        auto *picker = dynamic_cast<SelectBookController *>(shared<Router>().open(
            route, m_screen, presented ? route::Shown::Presented : route::Shown::OverRoot));
        advance(1);
        return picker;
    }

    // Reduces month groups to their dates, so two lists can be compared for the same months in the
    // same order.
    static QStringList dates(const List &groups)
    {
        QStringList shown;
        for (const Value &group : groups)
            shown << group["date"].text();
        return shown;
    }

    // Holds id, title and list as handed back by the last pick, with "0" where there is no book or
    // no list.
    QStringList m_picked;
};

TEST_F(BookPickerTest, TheCurrentBooksLeadWithOtherWhichHandsBackNoBook)
{
    SelectBookController *picker = openPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(eventually([&] { return picker->readings().has_value(); }));
    const List books = picker->showBooks().value(0)["bookdate"].list();
    // Three current books plus the entry for other books, which takes the first place.
    ASSERT_EQ(books.size(), 4);
    EXPECT_EQ(books[0], SelectBookController::otherBook());
    EXPECT_EQ(books[1]["book_title"].text(), "活着");
    EXPECT_TRUE(labelWith("请选择图书"));

    picker->chooseBook(books[0]);
    EXPECT_EQ(m_picked, (QStringList{"0", "其它", "0"}));
    advance(1);
    EXPECT_FALSE(isShown<SelectBookController>());

    // A book without a pack collection goes back with "0" for it; presented, the picker dismisses.
    picker = openPicker(true);
    ASSERT_TRUE(eventually([&] { return picker->readings().has_value(); }));
    picker->chooseBook(Dict{{"book_id", "101"}, {"book_title", "活着"}});
    EXPECT_EQ(m_picked, (QStringList{"101", "活着", "0"}));
    advance(1);
    EXPECT_FALSE(m_screen->presentedViewController());

    // With no current book the picker still offers the other entry. The list counts as loaded
    // although the reply was empty.
    answerWith("plan/pblist", Dict{{"code", "1"}, {"data", List{}}});
    picker = openPicker();
    ASSERT_TRUE(eventually([&] { return picker->readings().has_value(); }));
    EXPECT_EQ(picker->showBooks(), (List{Dict{{"bookdate", List{SelectBookController::otherBook()}}}}));
}

TEST_F(BookPickerTest, PastBooksShowThreeMonthsThenSixAPullWhileAnyRemain)
{
    SelectBookController *picker = openPicker();
    ASSERT_TRUE(eventually([&] { return picker->readings().has_value(); }));
    // 901 selects the past books and 900 the current ones. The past list is asked for only on this
    // change.
    picker->barItemAction(901);
    ASSERT_TRUE(eventually([&] { return picker->historys().has_value(); }));
    EXPECT_EQ(lastRequest("plan/pblist").field("type"), "history");
    ASSERT_EQ(picker->historys()->size(), 11);
    EXPECT_EQ(picker->showBooks().size(), 3);
    EXPECT_TRUE(picker->tab(false)->isSelected());
    ASSERT_TRUE(footerOf(picker->tableView()));
    advance(1);
    EXPECT_TRUE(labelWith(convertTimeToYYMM(picker->showBooks()[0]["date"].text()) + "图书"));

    // Each pull adds up to six months: 3 and 6 make 9, and of the next six only two are left,
    // which gives 11. The footer goes when nothing remains to be shown.
    picker->loadMoreData();
    EXPECT_EQ(picker->showBooks().size(), 9);
    EXPECT_TRUE(footerOf(picker->tableView())) << "the tenth and eleventh months stay within reach";
    picker->loadMoreData();
    EXPECT_EQ(picker->showBooks().size(), 11);
    EXPECT_EQ(dates(picker->showBooks()), dates(*picker->historys()));
    EXPECT_FALSE(footerOf(picker->tableView()));

    // Both lists are kept: switching asks for nothing more.
    picker->barItemAction(900);
    EXPECT_EQ(picker->showBooks(), *picker->readings());
    picker->barItemAction(901);
    // Coming back to the past books starts again at three months, although all eleven were shown
    // before.
    EXPECT_EQ(picker->showBooks().size(), 3);
    advance(1);
    // One request for each tab, despite four changes of what is shown.
    EXPECT_EQ(backend().requests("plan/pblist").size(), 2);
}

TEST_F(BookPickerTest, RowsAreOneOrTwoRowsOfCoversAndAFewMonthsNeedNoFooter)
{
    // At a width of 375 a cover is about 92.33 high. Four books fit in one row, which gives about
    // 144.33, and a fifth starts a second row, which gives about 278.66.
    const double height = BookCoverSize::forScreen(375).height;
    EXPECT_DOUBLE_EQ(height, 70.25 * 92 / 70);
    EXPECT_DOUBLE_EQ(SelectBookController::rowHeight(4, height), height + 52);
    EXPECT_DOUBLE_EQ(SelectBookController::rowHeight(5, height), 2 * height + 94);

    List months;
    // Three months are just what the first view shows, so no footer is needed. Nine books a month
    // is one more than a cell shows.
    for (int i = 1; i <= 3; ++i) {
        List books;
        for (int b = 0; b < 9; ++b)
            books << Dict{
                {"id", QString("pb%1").arg(b)}, {"book_id", QString::number(b)}, {"book_title", "书"}};
        months << Dict{{"bookdate", books}, {"date", QString("2026-0%1").arg(i)}};
    }
    answerWith("plan/pblist", Dict{{"code", "1"}, {"data", months}});
    SelectBookController *picker = openPicker();
    picker->barItemAction(901);
    ASSERT_TRUE(eventually([&] { return picker->historys().has_value(); }));
    EXPECT_EQ(picker->showBooks().size(), 3);
    EXPECT_FALSE(footerOf(picker->tableView()));
    advance(1);
    QList<int> shownCounts;
    for (const SelectBookCellView *grid : viewsOf<SelectBookCellView>(picker->tableView()))
        if (grid->isVisible())
            shownCounts << grid->shownCount();
    // Without a visible grid the comparison below would be 0 with 0 and pass without having
    // checked anything.
    ASSERT_FALSE(shownCounts.isEmpty());
    EXPECT_EQ(shownCounts.count(SelectBookCellView::maximumShown),
              shownCounts.size()); // nine books, eight shown
}

TEST_F(BookPickerTest, AFailedListSaysSoAndIsAskedForAgainOnItsTab)
{
    backend().answer("plan/pblist", QByteArray("broken"), 500);
    SelectBookController *picker = openPicker();
    ASSERT_TRUE(eventually([&] { return labelWith("图书没有加载出来，请稍后再试") != nullptr; }));
    // The failed list stays without a value instead of becoming empty, so its tab knows to ask
    // again.
    EXPECT_FALSE(picker->readings().has_value());

    backend().restore("plan/pblist");
    picker->barItemAction(901);
    ASSERT_TRUE(eventually([&] { return picker->historys().has_value(); }));
    picker->barItemAction(900);
    ASSERT_TRUE(eventually([&] { return picker->readings().has_value(); }));
    // The failed request, the one for the past books and the second try for the current ones.
    EXPECT_EQ(backend().requests("plan/pblist").size(), 3);
    advance(1);
    EXPECT_FALSE(labelWith("图书没有加载出来，请稍后再试"));
}

// The reply to the first tab may come after the reader has gone on to the second: it fills its own list.
TEST_F(BookPickerTest, ALateReplyFillsItsOwnTab)
{
    // The sandbox holds the current books back until the past ones have come.
    auto pastBooksShown = std::make_shared<std::promise<void>>();
    // The transform may run for more than one reply, and a shared_future can be copied and waited
    // on repeatedly where a plain future cannot.
    std::shared_future<void> shown = pastBooksShown->get_future().share();
    backend().transform("plan/pblist", [shown](QJsonObject reply) {
        const QJsonArray groups = reply["data"].toArray();
        // Both lists come from the same path and are told apart by their groups: past ones carry a
        // date, current ones do not. The wait ends after ten seconds, so a past list that never
        // comes makes the test fail and not hang.
        if (groups.isEmpty() || !groups.first().toObject().contains("date"))
            shown.wait_for(std::chrono::seconds(10));
        return reply;
    });
    SelectBookController *picker = openPicker();
    picker->barItemAction(901);
    ASSERT_TRUE(eventually([&] { return picker->historys().has_value(); }));
    EXPECT_FALSE(picker->readings().has_value());
    // Lets the held reply go, now that the second tab has its books.
    pastBooksShown->set_value();
    ASSERT_TRUE(eventually([&] { return picker->readings().has_value(); }));
    // The late reply has filled the current list, yet the screen must still show the three past
    // months of the chosen tab.
    EXPECT_EQ(picker->showBooks().size(), 3);
    EXPECT_EQ(dates(picker->showBooks()), dates(picker->historys()->mid(0, 3)));
    picker->barItemAction(900);
    EXPECT_EQ(picker->showBooks().value(0)["bookdate"].list().value(0), SelectBookController::otherBook());
}

} // namespace
