#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "support/AppTest.h"

#include <QApplication>
#include <QTest>

namespace {

// The load-more footer of real lists in the real app, dragged slowly past their end by the driver.
class LoadMoreDragTest : public AppTest
{
protected:
    // Whether a load-more footer shows under a list, or one that is loading.
    static bool footerShows(bool loading)
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *footer = dynamic_cast<LoadMoreFooter *>(widget);
                footer && footer->isVisible() && (!loading || footer->isRefreshing()))
                return true;
        return false;
    }

    // The pages asked for on the path during each of so many slow drags up.
    QList<QStringList> pagesOfDrags(const QString &path, int drags)
    {
        QList<QStringList> pages;
        for (int drag = 0; drag < drags; ++drag) {
            backend().forgetRequests();
            run("swipe up 300");
            [&] { ASSERT_TRUE(QTest::qWaitFor([] { return !footerShows(true); }, 5000)); }();
            run("settle");
            QStringList asked;
            for (const sandbox::Request &request : backend().requests(path))
                asked << request.field("page");
            pages << asked;
        }
        return pages;
    }
};

// Whether a page brings rows or none, a drag that reaches the end asks for one page only, and the next
// drag at the end asks for the next. The group search and the members' ranking take no page for the last.
TEST_F(LoadMoreDragTest, ADragThatReachesTheEndAsksForOnePage)
{
    struct Case {
        QStringList lines;
        QString path;
    };
    const Case cases[] = {
        {{"open GroupSearchController", "tap 请输入群组关键字", "type 读\\n"}, "search/data"},
        {{"open GroupSessionController 1", "wait 动态", "tap #group_score", "wait 战胜对手比率", "tap 成员"},
         "group/groupMemRank"},
    };
    run("login");
    for (const Case &each : cases) {
        SCOPED_TRACE(each.path.toStdString());
        for (const QString &line : each.lines)
            run(line);
        ASSERT_TRUE(QTest::qWaitFor([] { return footerShows(false); }, 5000));
        run("settle");
        // The first drags may still be on their way to the end; the last three start at it.
        const QList<QStringList> pages = pagesOfDrags(each.path, 6);
        QStringList asked;
        for (const QStringList &ofDrag : pages) {
            EXPECT_LE(ofDrag.size(), 1) << ofDrag.join(", ").toStdString();
            asked += ofDrag;
        }
        for (qsizetype drag = 3; drag < pages.size(); ++drag)
            EXPECT_EQ(pages[drag].size(), 1) << "drag " << drag + 1;
        for (qsizetype page = 0; page < asked.size(); ++page)
            EXPECT_EQ(asked[page], QString::number(page + 2));
        run("back");
    }
}

} // namespace
