/*
 * Drives the article list and the user lists as a reader would, against a test backend. A test
 * opens a screen with showScreen, polls with eventually until rows or a text appear, then checks
 * the rows, the page number, the last request and the load-more footer. Answers and failures are
 * set up before the screen opens, since nothing after showScreen triggers the first request.
 * Pulling the footer asks for more, and a row tap is checked through the last route the Router
 * opened. Two rule tests call static functions and need no screen.
 */
#include "discover/articles/ReadArticleCell.h"
#include "discover/articles/TRArticlesController.h"
#include "discover/users/TalentCell.h"
#include "discover/users/TalentController.h"
#include "foundation/widgets/lists/ListAccessory.h"
#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "foundation/widgets/lists/Refresh.h"
#include "navigation/Router.h"
#include "platform/system/Reachability.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "support/Touch.h"
#include "support/Views.h"
#include "tests/discover/DiscoverScreens.h"

#include <QDate>

using namespace discover_test;

namespace {

bool hasFooter(const ui::ScrollView *list)
{
    // Asks only whether the list has such an accessory, not whether the footer is scrolled into
    // view.
    return ListAccessory::of<LoadMoreFooter>(list) != nullptr;
}

// Shown where the reader can see it: not hidden, and not cut away by a view around it.
bool onScreen(const QWidget *widget)
{
    // Null counts as not shown, so a test can poll a hint label that does not exist yet.
    return widget && widget->isVisible() && !widget->visibleRegion().isEmpty();
}

// Compares the whole text of each label under the screen. isVisibleTo leaves clipping out of
// account, so unlike onScreen this also accepts a label that is scrolled out of sight. The screen
// must not be null.
bool showsText(const ui::View *screen, const QString &text)
{
    for (const QWidget *widget : screen->findChildren<QWidget *>())
        if (const auto *label = dynamic_cast<const ui::Label *>(widget);
            label && label->text() == text && label->isVisibleTo(screen))
            return true;
    return false;
}

TEST(ArticleRules, TheTagIsFortyWideUnlessItsTextIsLonger)
{
    // 40 is the floor. Above it the width is that of the text in font 11 plus 12, so a text 77
    // wide gives a tag of 89.
    EXPECT_EQ(ReadArticleCell::tagWidth("早读"), 40);
    const QString longer = "一段很长的标签";
    EXPECT_DOUBLE_EQ(ReadArticleCell::tagWidth(longer), ui::textSize(longer, ui::font(11)).width() + 12);
    EXPECT_GT(ReadArticleCell::tagWidth(longer), 40);
}

TEST(UserListRules, TheSecondLineIsThePointsOrTheSignature)
{
    // Type 0 takes the points and leaves the line empty without them, even when a signature was
    // sent. Types 1 and 2 fall back to a fixed sentence instead, and type 1 ignores a score.
    EXPECT_EQ(TalentCell::secondLine(0, Dict{{"score", "128"}}), "本周积分：128");
    EXPECT_EQ(TalentCell::secondLine(0, Dict{{"intro", "读书"}}), "");
    EXPECT_EQ(TalentCell::secondLine(1, Dict{{"intro", "读书"}}), "读书");
    EXPECT_EQ(TalentCell::secondLine(1, Dict{{"score", 5}}), "还没有填写签名哦");
    EXPECT_EQ(TalentCell::secondLine(2, Dict{}), "还没有填写签名哦");
}

class ListsTest : public DiscoverTest
{
};

// Ten days make a footer; the next page adds its days as new sections, and an empty one ends the footer.
TEST_F(ListsTest, ArticlesComeByDayAPageAtATime)
{
    auto *articles = showScreen<TRArticlesController>();
    // timeArray holds one heading for each day and dataSource the packs of that day, under the
    // same section index.
    ASSERT_TRUE(eventually([&] { return articles->timeArray().size() == 10; }));
    EXPECT_EQ(articles->title(), "推荐文章");
    EXPECT_EQ(lastRequest("pack/reclist").field("page"), "1");
    EXPECT_EQ(articles->timeArray()[0], "今天");
    EXPECT_EQ(articles->timeArray()[1], "昨天");
    EXPECT_EQ(articles->timeArray()[2], QDate::currentDate().addDays(-2).toString("yyyy年MM月dd日"));
    EXPECT_TRUE(hasFooter(articles->tableView()));
    // currentPage is the page to ask for next, so it is already 2 once page 1 has come.
    EXPECT_EQ(articles->currentPage(), 2);
    advance(1);

    // Rows: the tag of the time of day and no line under the last row of a day.
    auto *first = dynamic_cast<ReadArticleCell *>(articles->tableView()->cellAt({2, 0}));
    ASSERT_TRUE(first);
    const auto &pack = articles->dataSource()[2][0];
    EXPECT_EQ(first->titleLabel()->text(), pack->title);
    EXPECT_EQ(first->tagLabel()->text(), pack->timeTypeTitle());
    EXPECT_EQ(first->tagLabel()->width(), ReadArticleCell::tagWidth(pack->timeTypeTitle()));
    // In a day with a single pack the first row is also the last, so its line is hidden too.
    EXPECT_EQ(first->lineView()->isHidden(), articles->dataSource()[2].size() == 1);
    auto *last = dynamic_cast<ReadArticleCell *>(
        articles->tableView()->cellAt({2, int(articles->dataSource()[2].size()) - 1}));
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->lineView()->isHidden());

    footerBeginRefresh(articles->tableView());
    // The second page brings four more days: 10 + 4 = 14.
    ASSERT_TRUE(eventually([&] { return articles->timeArray().size() == 14; }));
    EXPECT_EQ(lastRequest("pack/reclist").field("page"), "2");
    EXPECT_TRUE(hasFooter(articles->tableView())) << "a short page keeps the footer";
    footerBeginRefresh(articles->tableView());
    // Waiting for the third request first ties the loss of the footer to the empty third answer,
    // not to the short second one.
    ASSERT_TRUE(eventually([&] { return backend().requests("pack/reclist").size() == 3; }));
    ASSERT_TRUE(eventually([&] { return !hasFooter(articles->tableView()); }));
    EXPECT_FALSE(articles->hintLabel());

    tapOn(articles->tableView()->cellAt({0, 0}));
    advance(1);
    const auto *opened = shared<Router>().lastOpened<route::PackDetail>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->id, articles->dataSource()[0][0]->bookBag_id);
}

TEST_F(ListsTest, AShortFirstPageHasNoFooterAndNothingShowsTheHint)
{
    // One day with one pack, well under the ten days that make a footer. Its date is neither today
    // nor yesterday, so the heading is the written date.
    answerWith("pack/reclist",
               Dict{{"code", "1"},
                    {"data", List{Dict{{"pub_time", "2020-05-03"},
                                       {"bookdata",
                                        List{Dict{{"id", "9"}, {"title", "一篇"}, {"time_type", "1"}}}}}}}});
    auto *articles = showScreen<TRArticlesController>();
    ASSERT_TRUE(eventually([&] { return articles->timeArray().size() == 1; }));
    EXPECT_EQ(articles->timeArray()[0], "2020年05月03日");
    EXPECT_FALSE(hasFooter(articles->tableView()));
    EXPECT_FALSE(articles->hintLabel());

    // The new answer serves the second screen only, as the first has already loaded its page.
    answerWith("pack/reclist", Dict{{"code", "1"}, {"data", List{}}});
    auto *empty = showScreen<TRArticlesController>();
    ASSERT_TRUE(eventually([&] { return onScreen(empty->hintLabel()); }));
    EXPECT_EQ(empty->hintLabel()->text(), "没有获取到推荐文章");
}

// A first page that does not come leaves a list without rows, and the hint lies over the empty page
// where the reader sees it.
TEST_F(ListsTest, AFailedFirstPageShowsTheHintOverTheEmptyPage)
{
    // Three ways to lose the first page that must look the same to the reader. Each function runs
    // just before its screen opens.
    const std::vector<std::pair<const char *, std::function<void()>>> failures{
        {"offline", [] { Reachability::simulate(NetworkStatus::None); }},
        {"HTTP 500", [&] { backend().answer("pack/reclist", "{}", 500); }},
        {"cut", [&] { backend().cut("pack/reclist"); }},
    };
    for (const auto &[name, fail] : failures) {
        SCOPED_TRACE(name);
        fail();
        auto *failed = showScreen<TRArticlesController>();
        ASSERT_TRUE(eventually([&] { return onScreen(failed->hintLabel()); }));
        EXPECT_EQ(failed->hintLabel()->text(), "没有获取到推荐文章");
        EXPECT_FALSE(busy(failed));
        // The page number stays at 1, so the next pull asks for the first page again and not for
        // the second.
        EXPECT_EQ(failed->currentPage(), 1);
        EXPECT_TRUE(failed->timeArray().isEmpty());

        // A pull asks again, and the page shows without the hint.
        Reachability::simulate(NetworkStatus::WiFi);
        // Network and backend are both put right whichever of them failed, so the pull can succeed
        // and the next case starts with its own failure alone.
        backend().restore();
        // The footer must be there although the list has no rows, because pulling it is how this
        // test asks again.
        ASSERT_TRUE(hasFooter(failed->tableView()));
        footerBeginRefresh(failed->tableView());
        ASSERT_TRUE(eventually([&] { return !failed->timeArray().isEmpty(); }));
        EXPECT_EQ(failed->currentPage(), 2);
        advance(1);
        EXPECT_FALSE(showsText(failed->tableView(), "没有获取到推荐文章"));
    }
}

TEST_F(ListsTest, TheLikersOfANoteHaveAFooterOnlyAtExactlyTwenty)
{
    auto *likers = showScreen<TalentController>(route::Talent{.id = "1", .type = 1});
    ASSERT_TRUE(eventually([&] { return likers->rowCount() > 0; }));
    EXPECT_EQ(likers->title(), "赞过的人");
    EXPECT_EQ(lastRequest("note/diggall").field("note_id"), "1");
    // The expected count comes from the backend's own table, so the test does not depend on how
    // many likers the test data holds.
    EXPECT_EQ(likers->rowCount(), query("SELECT * FROM note_diggs WHERE note_id = 1").list().size());
    EXPECT_FALSE(hasFooter(likers->tableView()));
    advance(1);
    auto *row = dynamic_cast<TalentCell *>(likers->tableView()->cellAt({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->nameLabel()->text().isEmpty());

    // A row opens its reader's page.
    tapOn(row);
    advance(1);
    ASSERT_TRUE(shared<Router>().lastOpened<route::OtherUser>());
    EXPECT_EQ(shared<Router>().lastOpened<route::OtherUser>()->id, likers->userIdAt(0));

    // Twenty rows are a full page here: 19 give no footer and 20 do. The page number moves to 2 in
    // both cases, because it follows any answer with rows.
    for (const int count : {19, 20}) {
        List rows;
        for (int i = 0; i < count; ++i)
            rows.append(Dict{{"user_id", QString::number(i + 1)}, {"name", "书友"}, {"intro", ""}});
        answerWith("note/diggall", Dict{{"code", "1"}, {"data", rows}});
        auto *list = showScreen<TalentController>(route::Talent{.id = "1", .type = 1});
        ASSERT_TRUE(eventually([&] { return list->rowCount() == count; }));
        EXPECT_EQ(hasFooter(list->tableView()), count == 20) << count;
        EXPECT_EQ(list->page(), 2);
    }
    answerWith("note/diggall", Dict{{"code", "1"}, {"data", List{}}});
    auto *none = showScreen<TalentController>(route::Talent{.id = "1", .type = 1});
    ASSERT_TRUE(eventually([&] { return showsText(none, "没有赞过的人"); }));
    // An empty first answer does not move the page number, unlike the answers with 19 or 20 rows.
    EXPECT_EQ(none->page(), 1);
}

TEST_F(ListsTest, FollowedReadersPageOnUntilAnAnswerBringsNobody)
{
    // Readers 2 to 12 are eleven people, one more than a page of ten. OR IGNORE leaves follows
    // that are already stored as they are.
    for (int id = 2; id <= 12; ++id)
        query("INSERT OR IGNORE INTO follows (user_id, fuser_id) VALUES ('1', ?)", {QString::number(id)});
    auto *followed = showScreen<TalentController>(route::Talent{.type = 2});
    ASSERT_TRUE(eventually([&] { return followed->rowCount() == 10; }));
    EXPECT_EQ(followed->title(), "我关注的人");
    EXPECT_TRUE(hasFooter(followed->tableView()));
    footerBeginRefresh(followed->tableView());
    ASSERT_TRUE(eventually([&] { return followed->rowCount() == 11; }));
    EXPECT_EQ(lastRequest("user/flist").field("page"), "2");
    // A page with a single row keeps the footer; only an answer without rows takes it away.
    EXPECT_TRUE(hasFooter(followed->tableView()));
    footerBeginRefresh(followed->tableView());
    ASSERT_TRUE(eventually([&] { return !hasFooter(followed->tableView()); }));
    EXPECT_EQ(followed->rowCount(), 11);
    // Answers of 10, 1 and 0 rows take the number from 1 to 2, 3 and 4. The empty one counts here
    // because rows are already listed.
    EXPECT_EQ(followed->page(), 4) << "the page moves on after every answer while there are rows";
    // Other screens may have logged page views as well, so the whole record is searched for one
    // that carries this title.
    bool paged = false;
    for (const Value &call : OutsideCalls::of("analytics", "beginLogPageView"))
        paged = paged || call["name"].text() == "我关注的人";
    EXPECT_TRUE(paged);
}

TEST_F(ListsTest, TalentsComeInOneRequestAndAnUnknownTypeShowsNothing)
{
    auto *talents = showScreen<TalentController>(route::Talent{.type = 0});
    ASSERT_TRUE(eventually([&] { return talents->rowCount() > 0; }));
    EXPECT_EQ(talents->title(), "Tavro达人");
    // The type in the request is not the type of the route: route type 0 is sent as type 1.
    EXPECT_EQ(lastRequest("find/exportNewer").field("type"), "1");
    EXPECT_EQ(talents->rowCount(), query("SELECT id FROM readers WHERE level >= 6").list().size());
    EXPECT_FALSE(hasFooter(talents->tableView()));

    answerWith("find/exportNewer", Dict{{"code", "1"}, {"data", List{}}});
    auto *none = showScreen<TalentController>(route::Talent{.type = 0});
    ASSERT_TRUE(eventually([&] { return showsText(none, "没有更多达人"); }));

    auto *unknown = showScreen<TalentController>(route::Talent{.type = 7});
    // An unknown type gives no text or row to wait for, so the test lets time pass and then checks
    // that the screen stayed empty.
    advance(1);
    EXPECT_EQ(unknown->title(), "");
    EXPECT_EQ(unknown->rowCount(), 0);
}

// A first page that does not come leaves no blank list: it says whether the network or the server failed.
// A later page that fails keeps the readers already listed.
TEST_F(ListsTest, AUserListWhoseFirstPageFailsSaysSo)
{
    // One user list and the way its first page fails: refused means the server answers with an
    // error code, otherwise the connection is cut.
    struct Case {
        QString path;
        unsigned type;
        bool refused;
    };
    for (const Case &each :
         {Case{"find/exportNewer", 0, false}, Case{"note/diggall", 1, true}, Case{"user/flist", 2, false}}) {
        SCOPED_TRACE(each.path.toStdString());
        if (each.refused)
            backend().answer(each.path, R"({"code":"0","msg":"没有这条随笔"})");
        else
            backend().cut(each.path);
        auto *list = showScreen<TalentController>(route::Talent{.id = "1", .type = int(each.type)});
        // A refusal does arrive, as an answer with code 0, so the text speaks of the data; a cut
        // request brings no answer, so the text speaks of the network.
        const QString text = each.refused ? "获取数据失败" : "网络不给力，请稍后再试";
        ASSERT_TRUE(eventually([&] { return showsText(list, text); }));
        EXPECT_EQ(list->rowCount(), 0);
        EXPECT_EQ(list->page(), 1);
        backend().restore(each.path);
    }

    for (int id = 2; id <= 12; ++id)
        query("INSERT OR IGNORE INTO follows (user_id, fuser_id) VALUES ('1', ?)", {QString::number(id)});
    auto *followed = showScreen<TalentController>(route::Talent{.type = 2});
    ASSERT_TRUE(eventually([&] { return followed->rowCount() == 10; }));
    backend().cut("user/flist");
    // Counted before the pull, so that the wait below ends with the request that the pull causes.
    const qsizetype asked = backend().requests("user/flist").size();
    footerBeginRefresh(followed->tableView());
    ASSERT_TRUE(eventually([&] { return backend().requests("user/flist").size() == asked + 1; }));
    // The checks below expect nothing to change and would pass too early if the failure had not
    // been handled yet.
    advance(1);
    EXPECT_EQ(followed->rowCount(), 10);
    // The number stays at 2, so another pull asks for the page that failed.
    EXPECT_EQ(followed->page(), 2);
    EXPECT_FALSE(showsText(followed, "网络不给力，请稍后再试"));
    EXPECT_FALSE(showsText(followed, "没有关注的人"));
}

} // namespace
