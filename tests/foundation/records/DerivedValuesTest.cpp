/*
 * Builds records from short JSON texts and checks the values they derive for display: headings,
 * fallback texts, dates and layout heights. No screen or request is involved; the models' from
 * functions take the parsed JSON, and the tests compare the results with worked numbers. Many
 * cases set a missing field against an empty one, because the two can give different results.
 */
#include "foundation/records/BookBagModel.h"
#include "foundation/records/ChannelModel.h"
#include "foundation/records/GroupModel.h"
#include "foundation/records/PlanListModel.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/records/ReadHistoryModel.h"
#include "foundation/records/RowModel.h"
#include "foundation/records/ShuDanModel.h"
#include "foundation/records/YuERecordModel.h"
#include "support/EnvironmentTest.h"

namespace {

// Text that is not valid JSON becomes an empty value without a failure, so a slip in a test's JSON
// shows up only as default results.
Value json(const char *text)
{
    return Value::fromJson(text).value_or(Value());
}

} // namespace

using DerivedValuesTest = EnvironmentTest;

TEST_F(DerivedValuesTest, APackIsHeadedByItsKindItsPlanAndItsDay)
{
    // The JSON sent, the heading and the kind expected from it. The JSON also serves as the
    // failure message.
    struct Case {
        const char *json;
        const char *heading;
        const char *kind;
    };
    // 2017-05-09 was a Tuesday, 2017-05-03 a Wednesday.
    const QList<Case> cases = {
        {R"({"time_type": "5", "pack_show": "给的标题", "pub_time": "2017-05-09 06:00:00"})", "Tavro推荐",
         "名篇"},
        {R"({"time_type": "1", "pack_show": "给的标题", "pub_time": "2017-05-09 06:00:00"})", "给的标题",
         "早读"},
        {R"({"time_type": "3", "pub_time": "2017-05-09 06:00:00"})", "周二预告", "3"},
        {R"({"time_type": "2", "pub_time": "2017-05-03 20:00:00"})", "周三晚读", "晚读"},
        {R"({"time_type": 9, "plan_id": "7", "pub_time": "2017-05-03 20:00:00"})", "Tavro推荐", "9"},
        {R"({"time_type": "x", "pub_time": "2017-05-03 20:00:00"})", "周三", "x"},
        {R"({"time_type": "1", "plan_id": 2, "pub_time": "2017-05-09 06:00:00"})", "Day9", "早读"},
        {R"({"time_type": "1", "plan_id": "2", "pub_time": "2017-05-15 06:00:00"})", "Day15", "早读"},
        {R"({"time_type": "2", "plan_id": "4", "pub_time": "2017-05-09 06:00:00"})", "周二共读", "晚读"},
    };
    // The cases fix which source wins. Type 5 beats a given title, and a given title beats the
    // weekday. Plan 2 counts days, so the 9th gives Day9 and the 15th Day15, while plan 4 keeps
    // the weekday. A type without a name of its own is returned as its raw text, such as "x".
    for (const Case &each : cases) {
        const BookBagModel pack = BookBagModel::from(json(each.json));
        EXPECT_EQ(pack.prefixTitle(), each.heading) << each.json;
        EXPECT_EQ(pack.timeTypeTitle(), each.kind) << each.json;
    }
    const BookBagModel pack = BookBagModel::from(json(R"({"pub_time": "2017-05-03 06:00:00"})"));
    // pub_time is cut down to month and day, while pubTime keeps the full text.
    EXPECT_EQ(pack.pub_time, "05-03");
    EXPECT_EQ(pack.pubTime, "2017-05-03 06:00:00");
}

TEST_F(DerivedValuesTest, APacksAbstractAndTitleHeightFollowWhatWasSent)
{
    // An abstract that was not sent stays absent and gives no text; one sent empty gives the
    // placeholder.
    EXPECT_FALSE(BookBagModel::from(json("{}")).pack_abs.has_value());
    EXPECT_EQ(BookBagModel::from(json("{}")).abs_mustr().sourceText(), "");
    EXPECT_EQ(BookBagModel::from(json(R"({"pack_abs": ""})")).abs_mustr().sourceText(),
              "-------        暂无内容");

    const ui::StyledText abstract = BookBagModel::from(json(R"({"pack_abs": "读#好书#吧"})")).abs_mustr();
    // The topic is found by its colour. Its start and length count within sourceText, and the run
    // includes both # signs.
    const auto topic = std::find_if(abstract.runs().begin(), abstract.runs().end(),
                                    [](const auto &run) { return run.style.color == ui::rgb(0x59A1CD); });
    ASSERT_NE(topic, abstract.runs().end());
    EXPECT_EQ(abstract.sourceText().mid(topic->start, topic->length), "#好书#");

    // No title takes no height, one line gives 107 and a second line adds 25, which makes 132.
    EXPECT_EQ(BookBagModel::from(json("{}")).height(), 0);
    EXPECT_EQ(BookBagModel::from(json(R"({"title": "第一章"})")).height(), 107);
    EXPECT_EQ(BookBagModel::from(json(R"({"title": "一个很长很长的标题，长到一行放不下，只好折到第二行去"})"))
                  .height(),
              132);
}

TEST_F(DerivedValuesTest, RowsAndBlocksTakeTheirSizesFromTheirType)
{
    struct Case {
        const char *type;
        QSizeF item;
        double heightWithSubtitle;
        double heightWithout;
        int perScreen;
    };
    const QList<Case> cases = {
        {"c-1", {355, 133}, 188, 148, 1},
        {"c-2", {172, 97}, 152, 112, 2},
        {"c-3", {113, 113}, 168, 128, 3},
        {"c-4", {68, 95}, 147, 110, 4},
        {"c-1-book", {355, 110}, 140, 140, 1},
        {"c-1-topic", {295, 110}, 125, 125, 1},
        {"c-9", {0, 0}, 0, 0, 0},
    };
    for (const Case &each : cases) {
        RowModel row;
        row.row_type = each.type;
        EXPECT_EQ(row.itemSize(), each.item) << each.type;
        // An unknown type such as "c-9" gives zero for every size, so such a row takes no room.
        EXPECT_EQ(row.numberOfLine(), each.perScreen) << each.type;
        EXPECT_DOUBLE_EQ(row.rowHeight(), each.heightWithout) << each.type;
        row.has_subtitle = "1";
        // A subtitle adds 40 to c-1, c-2 and c-3 but 37 to c-4 (147 - 110). The book and topic
        // rows keep their height with or without one.
        EXPECT_DOUBLE_EQ(row.rowHeight(), each.heightWithSubtitle) << each.type;
    }

    // The part above the rows is 48 high when show_title is missing and 10 when it is 0.
    EXPECT_DOUBLE_EQ(ChannelModel::from(json("{}")).channelHeight(), 48);
    EXPECT_DOUBLE_EQ(ChannelModel::from(json(R"({"show_title": 0})")).channelHeight(), 10);
    const ChannelModel block = ChannelModel::from(json(
        R"({"rows": [{"row_type": "c-1", "has_subtitle": 1}, {"row_type": "odd"}, {"row_type": "c-4"}]})"));
    // The rows are simply added up: 48 for the title, 188 for c-1 with its subtitle, 0 for the
    // unknown type and 110 for c-4, together 346.
    EXPECT_DOUBLE_EQ(block.channelHeight(), 48 + 188 + 0 + 110);
}

TEST_F(DerivedValuesTest, CountsDefaultAndPurchaseRowsFollowTheirState)
{
    // Only a missing note_num becomes "0"; an empty one stays empty. book_count below turns an
    // empty text into "0" as well.
    EXPECT_EQ(GroupModel::from(json("{}")).note_num, "0");
    EXPECT_EQ(GroupModel::from(json(R"({"note_num": ""})")).note_num, "");
    EXPECT_EQ(ShuDanModel::from(json(R"({"book_count": ""})")).book_count, "0");
    EXPECT_EQ(ShuDanModel::from(json(R"({"book_count": 12})")).book_count, "12");
    EXPECT_EQ(ShuDanModel::from(json("{}")).fav_count, "0");
    const ShuDanModel list = ShuDanModel::from(json(R"({"book_list_data": [{"id": 5}, {"id": "6"}]})"));
    ASSERT_EQ(list.book_list_data.size(), 2);
    EXPECT_EQ(list.book_list_data[1].book_id, "6");
    // plan_id is filled from "id", even when the JSON has a "plan_id" of its own.
    EXPECT_EQ(PlanListModel::from(json(R"({"id": "1", "plan_id": "9"})")).plan_id, "1");

    const YuERecordModel waiting =
        YuERecordModel::from(json(R"({"status": "1", "create_time": "1500000000"})"));
    EXPECT_EQ(waiting.cellHeight(), 122);
    EXPECT_EQ(waiting.sectionHeaderHeight(), 10);
    // The expected text is formatted in local time too, so the test holds in any time zone. A
    // missing time counts as second 0.
    EXPECT_EQ(waiting.create_time(), QDateTime::fromSecsSinceEpoch(1500000000).toString("yyyy.MM.dd HH:mm"));
    EXPECT_EQ(YuERecordModel::from(json("{}")).create_time(),
              QDateTime::fromSecsSinceEpoch(0).toString("yyyy.MM.dd HH:mm"));
    const YuERecordModel cancelled = YuERecordModel::from(json(R"({"status": "100"})"));
    EXPECT_EQ(cancelled.cellHeight(), 90);
    // The header is next to nothing but need not be exactly zero, hence the comparison with a
    // small bound.
    EXPECT_LT(cancelled.sectionHeaderHeight(), 0.001);

    ReadHistoryModel history =
        ReadHistoryModel::from(json(R"({"start_time": "2017-05-03", "end_time": "2017-12-25"})"));
    EXPECT_EQ(history.start_time, "5月3日");
    EXPECT_EQ(history.end_time, "12月25日");
}

TEST_F(DerivedValuesTest, ANotesImageGridGrowsByRowsOfThree)
{
    const auto grid = [](int images) {
        // Repeats one image entry as often as asked; zero gives an empty array.
        QStringList entries(images, R"({"small": "s", "large": "l"})");
        return QuestionModel::from(json(("{\"img\": [" + entries.join(',') + "]}").toUtf8()));
    };
    EXPECT_DOUBLE_EQ(grid(0).imgsHeight(), 0);
    // One row of three is 337 / 3 + 5, about 117.33, and 14 is added once for the whole grid.
    // Without images the 14 goes too. A fourth image starts a second row: 2 * 117.33 + 14, about
    // 248.67.
    EXPECT_DOUBLE_EQ(grid(3).imgsHeight(), 337.0 / 3 + 5 + 14);
    EXPECT_DOUBLE_EQ(grid(4).imgsHeight(), 2 * (337.0 / 3 + 5) + 14);
    // The cell grows by 216 for four images, not by the 248.67 of imgsHeight, so the two heights
    // must not be derived from each other.
    EXPECT_DOUBLE_EQ(grid(4).myNoteCellHeight() - grid(0).myNoteCellHeight(), 216);
}
