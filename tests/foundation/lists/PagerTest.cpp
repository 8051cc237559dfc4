#include "foundation/widgets/lists/Pager.h"
#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "support/EnvironmentTest.h"
#include "support/Views.h"

namespace {

// A table of numbered rows that counts which rows it was asked about.
class PagerTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        tablePointer = std::make_unique<ui::TableView>();
        ui::TableView &table = *tablePointer;
        table.setFrame({0, 0, 375, 600});
        table.setSource({.owner = &owner,
                         .rows = [this](int) { return int(rows.size()); },
                         .height =
                             [this](ui::IndexPath at) {
                                 asked.append(rows.at(at.row));
                                 return 44.0;
                             },
                         .cell =
                             [this](ui::IndexPath at) {
                                 auto *cell = tablePointer->dequeue<ui::Label>();
                                 cell->setText(QString::number(rows.at(at.row)));
                                 return cell;
                             }});
        pager.attach(tablePointer.get(), {.fullPage = 10}, {&owner, [this] { ++requests; }});
        pager.refresh();
    }

    // The page that the pager asks for, numbered from `first`.
    void answer(int first, int count)
    {
        QList<int> page;
        for (int i = 0; i < count; ++i)
            page.append(first + i);
        asked.clear();
        pager.accept(rows, page, QString::number(page.value(count - 1)));
    }

    void TearDown() override
    {
        tablePointer.reset();
        EnvironmentTest::TearDown();
    }

    Owner owner;
    std::unique_ptr<ui::TableView> tablePointer;
    Pager pager;
    QList<int> rows;
    QList<int> asked;
    int requests = 0;
};

TEST_F(PagerTest, ALaterPageAsksOnlyAboutItsOwnRows)
{
    answer(0, 10);
    EXPECT_EQ(asked.size(), 10);
    EXPECT_TRUE(pager.hasMore());

    pager.loadMore();
    EXPECT_EQ(pager.page(), 2);
    EXPECT_EQ(pager.lastId(), "9");
    answer(10, 10);
    EXPECT_EQ(asked, (QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(tablePointer->rectForRow({0, 19}).top(), 19 * 44);

    // The last, short page ends the list; a refresh puts a new first page in place of all rows.
    pager.loadMore();
    answer(20, 3);
    EXPECT_FALSE(pager.hasMore());
    EXPECT_EQ(tablePointer->rectForRow({0, 22}).top(), 22 * 44);
    pager.refresh();
    answer(100, 4);
    EXPECT_EQ(asked.size(), 4);
    EXPECT_EQ(rows.size(), 4);
    EXPECT_TRUE(tablePointer->rectForRow({0, 4}).isEmpty());
    EXPECT_EQ(requests, 4);
}

// An empty list that says "no more" at its end shows its picture alone; a list with rows keeps the footer.
TEST_F(PagerTest, AnEmptyListShowsItsPictureWithoutTheNoMoreFooter)
{
    const auto shows = [this](const auto *kind) {
        using View = std::remove_cvref_t<decltype(*kind)>;
        for (QWidget *widget : tablePointer->findChildren<QWidget *>())
            if (dynamic_cast<View *>(widget) && widget->isVisibleTo(tablePointer.get()))
                return true;
        return false;
    };
    const ui::ImageView *picture = nullptr;
    const LoadMoreFooter *footer = nullptr;

    Pager ending;
    ending.attach(tablePointer.get(),
                  {.fullPage = 10, .endMark = PagerRules::EndMark::NoMoreData, .emptyImage = "records_empty"},
                  {&owner, [] {}});
    ending.refresh();
    ending.accept(rows, QList<int>{}, QString());
    EXPECT_TRUE(shows(picture));
    EXPECT_FALSE(shows(footer));
    EXPECT_EQ(tablePointer->contentInset().bottom(), 0);

    ending.refresh();
    ending.accept(rows, QList<int>{1, 2, 3}, "3");
    EXPECT_FALSE(shows(picture));
    EXPECT_TRUE(shows(footer)) << "a short last page says that all is loaded";
}

// A first page that fails leaves a footer that asks again when tapped; once a page has come, a failed
// refresh keeps the rows and says nothing more.
TEST_F(PagerTest, AFailedFirstPageOffersARetryUntilAPageComes)
{
    const auto failure = [this] {
        auto *footer = viewOf<ui::View>(tablePointer.get(), "list_failure");
        return footer && footer->isVisibleTo(tablePointer.get()) ? footer : nullptr;
    };
    int asks = 0;
    Pager failing;
    failing.attach(tablePointer.get(), {.fullPage = 10, .showsFailure = true}, {&owner, [&] { ++asks; }});
    failing.refresh();
    failing.fail();
    ui::View *footer = failure();
    ASSERT_TRUE(footer);
    EXPECT_TRUE(viewOf<ui::Label>(footer) && viewOf<ui::Label>(footer)->text() == "加载失败，轻触重试");
    ASSERT_TRUE(footer->gestures());
    footer->gestures()->tap(QPointF());
    EXPECT_EQ(asks, 2) << "the tap asks for the first page again";

    failing.accept(rows, QList<int>{1, 2, 3}, "3");
    EXPECT_FALSE(failure());
    failing.refresh();
    failing.fail();
    EXPECT_FALSE(failure()) << "the rows that came stay without a failure under them";
}

} // namespace
