/*
 * Checks the home tab's decisions as plain function calls first, then the widgets that display
 * them. The rule tests pass models or fact structs in and compare what comes back; several loop
 * over a table of cases and stream a name or value so that a failing row can be found. The tests
 * on the HomeViews fixture build a cell or view directly, hand it a model and read back text,
 * visibility and geometry. One helper makes the packs for both groups, and its check and media
 * arguments steer the counting and the playlist cases.
 */
#include "home/tab/HomeRules.h"
#include "foundation/text/TextStyles.h"
#include "home/channels/RecBookView.h"
#include "home/plans/PlanListCell.h"
#include "home/tab/HomeCountersView.h"
#include "home/tab/ReadContainerCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/EnvironmentTest.h"

namespace {

// The target is built from the id, so a description such as "目标1" can be traced to the pack it
// came from. The default media is not empty, which makes a pack playable unless a test passes "".
std::shared_ptr<BookBagModel> pack(const QString &id, const QString &isCheck, const QString &media = "m.mp3")
{
    auto made = std::make_shared<BookBagModel>();
    made->bookBag_id = id;
    made->is_check = isCheck;
    made->media = media;
    made->target = "目标" + id;
    return made;
}

TEST(HomeCardRules, MarkProgressDatesAndHeights)
{
    using Kind = ReadContainerCell::Mark::Kind;
    struct Case {
        QString notify;
        QList<std::shared_ptr<BookBagModel>> packs;
        Kind kind;
        QString badge;
        QString description;
    };
    // The rows show the order of precedence. A notice beats any count of packs. Otherwise the
    // packs whose is_check is "0" are counted: packs 1 and 3 of three give "2篇". With none of them
    // left the mark is Complete without a badge, and with no packs at all it is None. The
    // description is the first pack's target, whether or not that pack is checked.
    const QList<Case> cases = {
        {"下周一开课", {pack("1", "0")}, Kind::NotStarted, "未开始", "下周一开课"}, // packs are not counted
        {"", {pack("1", "0"), pack("2", "1"), pack("3", "0")}, Kind::Unchecked, "2篇", "目标1"},
        {"", {pack("1", "1"), pack("2", "1")}, Kind::Complete, "", "目标1"},
        {"", {pack("1", ""), pack("2", "x")}, Kind::Complete, "", "目标1"}, // only "0" counts as unchecked
        {"", {}, Kind::None, "", ""},
    };
    for (const Case &each : cases) {
        PlanModel plan;
        plan.pack_notify = each.notify;
        plan.bp_data = each.packs;
        const ReadContainerCell::Mark mark = ReadContainerCell::markFor(plan);
        EXPECT_EQ(mark.kind, each.kind) << each.badge.toStdString();
        EXPECT_EQ(mark.badge, each.badge);
        EXPECT_EQ(mark.description, each.description);
    }

    // The reached number is emphasised: the base style is 11 points, and the single run at 15
    // points has length 1, which is the "3" of "3/30".
    const ui::StyledText progress = ReadContainerCell::convertCurNum("3", "30");
    EXPECT_EQ(progress.text(), "3/30");
    ASSERT_EQ(progress.runs().size(), 1);
    EXPECT_EQ(progress.runs()[0].length, 1);
    EXPECT_EQ(ui::fontSize(*progress.runs()[0].style.font), 15);
    EXPECT_EQ(ui::fontSize(*progress.baseStyle().font), 11);
    // Without a total the whole text is empty, not "3/".
    EXPECT_TRUE(ReadContainerCell::convertCurNum("3", "").isEmpty());

    // A date-time loses its clock part and gets dots; text that is no date comes back unchanged.
    EXPECT_EQ(ReadContainerCell::convertTime("2017-03-05 08:00:00"), "2017.03.05");
    EXPECT_EQ(ReadContainerCell::convertTime("下周一"), "下周一");

    PlanModel plan;
    plan.is_show_renew = "1";
    // The renewal strip accounts for 45 points, 245 against 200. The flag is a string, compared
    // here as "1" and "0".
    EXPECT_EQ(ReadContainerCell::heightFor(plan), 245);
    plan.is_show_renew = "0";
    EXPECT_EQ(ReadContainerCell::heightFor(plan), 200);
}

TEST(HomeCardRules, CounterDigitsAreLargerThanTheirUnits)
{
    // Gathers the characters that lie in a 13-point run. It cuts them out of the input by the
    // run's start and length, so the styled text must keep the same characters in the same places.
    const auto smallOnes = [](const QString &text) {
        QString small;
        const ui::StyledText styled = counterFigureText(text);
        for (const ui::StyledText::Run &run : styled.runs())
            if (run.style.font && ui::fontSize(*run.style.font) == 13)
                small += text.mid(run.start, run.length);
        return small;
    };
    // Only the digits 1 and 4 keep the large base size; the decimal point is set small together
    // with the unit.
    EXPECT_EQ(smallOnes("1.4小时"), ".小时");
    EXPECT_EQ(smallOnes("3856"), "");
    EXPECT_EQ(smallOnes(""), "");
    EXPECT_EQ(ui::fontSize(*counterFigureText("12").baseStyle().font), 20);
}

TEST(HomePlaylist, NextAndPreviousSkipPacksWithoutAudio)
{
    const QList<std::shared_ptr<BookBagModel>> three = {pack("a", "0"), pack("b", "0"), pack("c", "0")};
    // The middle pack has no media, so a step from either end has to pass over index 1.
    const QList<std::shared_ptr<BookBagModel>> gap = {pack("a", "0"), pack("b", "0", ""), pack("c", "0")};
    using D = PlaylistDirection;
    struct Case {
        QList<std::shared_ptr<BookBagModel>> packs;
        QString playing;
        D direction;
        // An index into packs, or nothing when no playable pack lies in that direction.
        std::optional<qsizetype> plays;
    };
    // The ends do not wrap round: next from "c" and previous from "a" give nothing. In the gap
    // list "a" leads to index 2. An unknown id is taken as index 0, so its next is 1 and it has no
    // previous. A last neighbour without audio also gives nothing.
    const QList<Case> cases = {
        {three, "b", D::Next, 2},
        {three, "c", D::Next, std::nullopt},
        {three, "a", D::Previous, std::nullopt},
        {three, "b", D::Previous, 0},
        {gap, "a", D::Next, 2},
        {gap, "c", D::Previous, 0},
        {three, "x", D::Next, 1}, // not in the list: counted as the first
        {three, "x", D::Previous, std::nullopt},
        {{pack("a", "0"), pack("b", "0", "")}, "a", D::Next, std::nullopt},
        {{}, "a", D::Next, std::nullopt},
    };
    for (const Case &each : cases)
        EXPECT_EQ(playlistNeighbour(each.packs, each.playing, each.direction), each.plays)
            << each.playing.toStdString() << (each.direction == D::Next ? " next" : " previous");
}

TEST(LaunchPrompts, OneAtMostInTheirOrder)
{
    using P = LaunchPrompt;
    // The tabs must be marked uncovered even in the plainest case, because covered tabs give None
    // whatever else is due.
    const LaunchFacts clear{.tabsUncovered = true};
    struct Case {
        const char *name;
        LaunchFacts facts;
        P prompt;
    };
    // Read from the top, the rows give the priority: a waiting push or covered tabs silence
    // everything, then comes the new version, then the server alert, then the rating. A new
    // version needs both its text and the store's confirmation, and drops out once shown; if
    // either is lacking, the due alert takes its place.
    const QList<Case> cases = {
        {"nothing due", clear, P::Rating},
        {"a push waits", {.pushWaits = true, .tabsUncovered = true, .alertDue = true}, P::None},
        {"covered", {.tabsUncovered = false, .alertDue = true}, P::None},
        {"new version",
         {.tabsUncovered = true, .hasUpdateText = true, .storeHasNewVersion = true, .alertDue = true},
         P::NewVersion},
        {"no update text",
         {.tabsUncovered = true, .hasUpdateText = false, .storeHasNewVersion = true, .alertDue = true},
         P::ServerAlert},
        {"store has none",
         {.tabsUncovered = true, .hasUpdateText = true, .storeHasNewVersion = false, .alertDue = true},
         P::ServerAlert},
        {"shown for this version",
         {.tabsUncovered = true, .newVersionShown = true, .hasUpdateText = true, .storeHasNewVersion = true},
         P::Rating},
        {"rating on screen", {.tabsUncovered = true, .ratingOnScreen = true}, P::None},
    };
    for (const Case &each : cases)
        EXPECT_EQ(launchPrompt(each.facts), each.prompt) << each.name;
}

TEST(LaunchPrompts, OnlyAnAlertWithAButtonHandsOnItsLinkAndCode)
{
    // Link, code and button title are all filled in while show_button is "0", so whatever the
    // route leaves out is left out because of that flag and not for want of data.
    Value alert = Dict{{"id", "7"},
                       {"img", "http://h/a.png"},
                       {"show_button", "0"},
                       {"button", "去看看"},
                       {"button_action_type", "link"},
                       {"link_info", Dict{{"url", "http://h/l"}}},
                       {"show_qr_code", "1"},
                       {"qr_code_info", Dict{{"text", "q"}}}};
    route::ServerAlert popup = serverAlertRoute(alert);
    EXPECT_EQ(popup.url, "http://h/a.png");
    EXPECT_TRUE(popup.alertInfo.isNull() && popup.codeInfo.isNull());
    EXPECT_TRUE(popup.actionType.isEmpty() && popup.buttonTitle.isEmpty());

    popup = serverAlertRoute(alert.with("show_button", "1"));
    EXPECT_EQ(popup.alertInfo["url"].text(), "http://h/l");
    EXPECT_EQ(popup.codeInfo["text"].text(), "q");
    EXPECT_EQ(popup.buttonTitle, "去看看");
    // The dictionary still holds link_info and qr_code_info here. The link is dropped because the
    // action type is no longer "link", and the code because show_qr_code is "0".
    popup = serverAlertRoute(
        alert.with("show_button", "1").with("button_action_type", "h5").with("show_qr_code", "0"));
    EXPECT_TRUE(popup.alertInfo.isNull() && popup.codeInfo.isNull());
    EXPECT_EQ(popup.actionType, "h5");

    // An alert is due until its flag is set, and an empty value is not due.
    EXPECT_TRUE(isAlertDue(alert));
    EXPECT_FALSE(isAlertDue(alert.with("flag", true)));
    EXPECT_FALSE(isAlertDue(Value()));
}

TEST(PlanListRow, PriceLinesBadgeAndNameHeights)
{
    PlanListModel plan;
    plan.plan_id = "1";
    plan.money_type = "¥29.90";
    plan.end_time = "2017-03-05 08:00:00";
    // Plan "1" reads as long-term under "mine" and "join" although it has an end time. The other
    // info type gives no text, and outside "mine" the price is shown.
    EXPECT_EQ(PlanListCell::priceText(plan, "mine", "join"), "长期");
    EXPECT_EQ(PlanListCell::priceText(plan, "mine", "recommend"), "");
    EXPECT_EQ(PlanListCell::priceText(plan, "list", "join"), "¥29.90");
    // Only the id changes, which is enough to turn "长期" into the date of end_time.
    plan.plan_id = "8";
    EXPECT_EQ(PlanListCell::priceText(plan, "mine", "join"), "有效期：2017.03.05");
    EXPECT_EQ(PlanListCell::priceText(plan, {}, {}), "¥29.90");

    // Names of 6 to 10 characters get 30 points, shorter and longer ones 43. The samples sit on
    // both sides of each limit: 5 and 6, 10 and 11. The length is in characters, hence the
    // conversion from UTF-8, where six of these take 18 bytes.
    for (const auto &[name, height] : {std::pair{"五个字的人", 43.0},
                                       {"六个字的读者", 30.0},
                                       {"十个字的读者名字很长", 30.0},
                                       {"十一个字的读者名字很长", 43.0}})
        EXPECT_EQ(PlanListCell::nameHeight(QString::fromUtf8(name)), height) << name;
}

class HomeViews : public EnvironmentTest
{
};

TEST_F(HomeViews, ACardReusedForAnotherPlanKeepsNothingOfTheFormer)
{
    // This plan switches on what the second one lacks: a renewal button and, as its one pack is
    // checked, the postmark. Whatever the second setModel fails to reset would show up below.
    auto renewing = std::make_shared<PlanModel>();
    renewing->plan_name = "道德经共读营";
    renewing->is_show_renew = "1";
    renewing->plan_renew_name = "续费";
    renewing->bp_data = {pack("1", "1")};
    auto plain = std::make_shared<PlanModel>();
    plain->plan_name = "论语";
    plain->bp_data = {pack("2", "0")};

    ReadContainerCell cell;
    cell.setModel(renewing);
    // The cell is never put on screen, so visibility is asked relative to the cell itself; a plain
    // isVisible() would be false for every child.
    EXPECT_TRUE(cell.renewBtn()->isVisibleTo(&cell));
    EXPECT_TRUE(cell.postmarkImgView()->isVisibleTo(&cell));
    EXPECT_FALSE(cell.newBadgeLab()->isVisibleTo(&cell));
    cell.setModel(plain);
    EXPECT_FALSE(cell.renewBtn()->isVisibleTo(&cell));
    EXPECT_FALSE(cell.postmarkImgView()->isVisibleTo(&cell));
    EXPECT_TRUE(cell.newBadgeLab()->isVisibleTo(&cell));
    EXPECT_EQ(cell.newBadgeLab()->text(), "1篇");
    EXPECT_EQ(cell.bookBagDescLab()->text(), "目标2");
    EXPECT_TRUE(cell.stepperLab()->text().isEmpty());
    EXPECT_TRUE(cell.durationLab()->text().isEmpty());

    // A title too long for its line keeps both of its marks and gives up its middle.
    plain->book_title = "额尔古纳河右岸与我与地坛与平凡的世界与人间词话与乡土中国";
    cell.setModel(plain);
    const QString shown = cell.bookNameLab()->text();
    EXPECT_TRUE(shown.startsWith("《额尔古纳河")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("乡土中国》")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u'…'));
    // Back to a short title, to see that no ellipsis remains from the long one.
    plain->book_title = "论语";
    cell.setModel(plain);
    EXPECT_EQ(cell.bookNameLab()->text(), "《论语》");
}

TEST_F(HomeViews, APlanRowShowsItsKindsValues)
{
    PlanListModel plan;
    plan.plan_id = "1";
    plan.plan_name = "21天共读";
    plan.join_nums = "12";
    plan.money_type = "¥29.90";
    PlanListCell row;
    // The width of 375 is the base of the right-edge sums below.
    row.setFrame({0, 0, 375, 113});
    row.setModel(plan);
    EXPECT_TRUE(row.tuijianLab()->isVisibleTo(&row));
    EXPECT_EQ(row.planPriceLab()->text(), "¥29.90");
    EXPECT_EQ(row.planPriceLab()->textColor(), ui::rgb(0x666666));
    EXPECT_EQ(row.planJoinNumberLab()->text(), "12人已加入");
    // The label is exactly as wide as its text and ends 15 points from the edge, at 360.
    EXPECT_DOUBLE_EQ(row.planJoinNumberLab()->width(), row.planJoinNumberLab()->sizeThatFits().width());
    EXPECT_DOUBLE_EQ(row.planJoinNumberLab()->right(), 375 - 15);

    // The badge stands 90 points into the title's line, after a longer name, and a name too long for
    // the line gives way to it.
    const double titleLeft = row.planTitleLab()->left();
    EXPECT_DOUBLE_EQ(row.tuijianLab()->left(), titleLeft + 90);
    for (const QString name : {"21天共读《小王子》", "21天共读《小王子》与《人间词话》与《乡土中国》"}) {
        SCOPED_TRACE(name.toStdString());
        plan.plan_name = name;
        row.setModel(plan);
        // Measures the text within the label's own width, so the check concerns what is drawn and
        // not the label's frame.
        EXPECT_LE(titleLeft + row.planTitleLab()->sizeThatFits(row.planTitleLab()->width()).width(),
                  row.tuijianLab()->left());
        EXPECT_LE(row.tuijianLab()->right(), 375 - 20);
    }

    // Both types are set before the model is handed over again; the price text, its colour and the
    // badge then follow the pair.
    row.setType("mine");
    row.setInfoType("join");
    row.setModel(plan);
    EXPECT_FALSE(row.tuijianLab()->isVisibleTo(&row));
    EXPECT_EQ(row.planPriceLab()->text(), "长期");
    EXPECT_EQ(row.planPriceLab()->textColor(), ui::rgb(0x999999));
}

TEST_F(HomeViews, ABookViewKeepsItsBookWhenGivenNone)
{
    BookModel book;
    book.title = "论语";
    book.author = "孔子";
    book.intro = "学而时习之";
    RecBookView view;
    view.setFrame({0, 0, 355, 110});
    view.setModel(&book);
    // A null model must leave the labels as the previous call filled them.
    view.setModel(nullptr);
    EXPECT_EQ(view.titleLabel()->text(), "论语");
    EXPECT_EQ(view.authorLabel()->text(), "孔子 著");
    EXPECT_EQ(view.introLabel()->text(), "学而时习之");
    EXPECT_DOUBLE_EQ(view.introLabel()->top(), 65);
    EXPECT_DOUBLE_EQ(view.introLabel()->bottom(), 110);
    // The book was given no cover, and this is the picture shown in its place.
    EXPECT_EQ(view.coverView()->shownImageName(), "common_morenfengmian");
}

} // namespace
