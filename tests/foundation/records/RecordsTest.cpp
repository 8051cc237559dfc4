/*
 * Checks how records read server JSON: each record type gets through input of the wrong shape,
 * numbers turn into text, and values of a wrong type count as missing. The helper json() parses
 * the literals, and junkJson is the shared bad record, fed both to the typed suite and to checks
 * of single records. The last test follows a comment's reply name through emoji replacement and
 * measures the coloured run on the shown text.
 */
#include "foundation/records/BookBagModel.h"
#include "foundation/records/BookModel.h"
#include "foundation/records/ChannelModel.h"
#include "foundation/records/ColModel.h"
#include "foundation/records/CommentModel.h"
#include "foundation/records/GroupModel.h"
#include "foundation/records/PackActModel.h"
#include "foundation/records/PlanListModel.h"
#include "foundation/records/PlanModel.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/records/ReadHistoryModel.h"
#include "foundation/records/RowModel.h"
#include "foundation/records/ShuDanModel.h"
#include "foundation/records/SystemModel.h"
#include "foundation/records/UserModel.h"
#include "foundation/records/YuERecordModel.h"
#include "support/EnvironmentTest.h"

namespace {

// Text that does not parse yields an empty Value, not a failed test, so a literal passed here has
// to be valid JSON to exercise what its case intends.
Value json(const char *text)
{
    return Value::fromJson(text).value_or(Value());
}

// Keys that the server's records share, each with a value of a type that no record expects there.
const char junkJson[] = R"({
    "id": {"nested": [1, 2]}, "user_id": [], "title": {"x": 1}, "name": [[]], "content": {},
    "user_data": "not a record", "reply_user_data": 7, "list": "text", "data": 12, "imgs": {"a": "b"},
    "create_time": [], "start_time": {}, "end_time": "soon", "img": 3.5, "avatar": false,
    "pack_abs": [], "re_content": {}, "comment_type": [1], "read_user": "all", "share_data": "x",
    "unknown_key": {"deep": {"deeper": [null, 1, "a"]}}
})";

// A record joins the suite by being added to the type list below; the test body asks it only for a
// static from() and for use in record::list.
template <class R>
class AnyRecord : public EnvironmentTest
{
};

using Records = testing::Types<BookBagModel, BookModel, ChannelModel, ColModel, CommentModel, GroupModel,
                               PackActModel, PlanListModel, PlanModel, QuestionModel, ReadHistoryModel,
                               RowModel, ShuDanModel, SystemModel, UserModel, YuERecordModel>;
TYPED_TEST_SUITE(AnyRecord, Records);

TYPED_TEST(AnyRecord, ReadsAnyJsonWithoutComplaint)
{
    // Nothing is compared: a record passes by coming back from a null, an empty object, wrongly
    // typed keys, an array, a bare text and a bare number. The list after the loop mixes objects
    // with elements that are no records.
    for (const Value &input : {Value(), json("{}"), json(junkJson), json("[1, 2]"), Value("text"), Value(3)})
        (void)TypeParam::from(input);
    (void)record::list<TypeParam>(json(R"([{}, 1, "a", null, [], {"id": 5}])"));
}

using RecordTest = EnvironmentTest;

TEST_F(RecordTest, NumbersBecomeTextsAndWrongTypesBecomeEmpty)
{
    const UserModel user = UserModel::from(json(R"({
        "user_id": 17, "level": 3.0, "sex": [1], "avatar": {"url": "x"}, "fans_count": "12",
        "extra": "ignored"
    })"));
    EXPECT_EQ(user.user_id, "17");
    EXPECT_EQ(user.level, "3");
    EXPECT_EQ(user.sex, "");
    EXPECT_EQ(user.avatar, "");
    EXPECT_EQ(user.fans_count, "12");

    const CommentModel comment = CommentModel::from(json(junkJson));
    EXPECT_EQ(comment.commentId, "");
    EXPECT_EQ(comment.content, "");
    EXPECT_EQ(comment.user_data.user_id, "");
    // Wrongly typed fields read as empty, so this comment has to be exactly as tall as one built
    // from {}.
    EXPECT_EQ(comment.cellHeight(), CommentModel::from(json("{}")).cellHeight());

    const QuestionModel note = QuestionModel::from(json(junkJson));
    EXPECT_EQ(note.title, "");
    EXPECT_FALSE(note.isForward());
    EXPECT_GE(note.cellHeight(), 0);

    const BookBagModel pack = BookBagModel::from(json(junkJson));
    // pack_abs is optional; value_or lets an absent value and an empty text both pass.
    EXPECT_EQ(pack.pack_abs.value_or(QString()), "");
    EXPECT_TRUE(pack.read_user.isEmpty());
    EXPECT_GE(pack.height(), 0);
}

TEST_F(RecordTest, ANoteMarkedOneIsPrivate)
{
    EXPECT_TRUE(QuestionModel::from(json(R"({"is_pub": "1"})")).isPrivate());
    EXPECT_TRUE(QuestionModel::from(json(R"({"is_pub": 1})")).isPrivate());
    EXPECT_FALSE(QuestionModel::from(json(R"({"is_pub": "0"})")).isPrivate());
    EXPECT_FALSE(QuestionModel::from(json("{}")).isPrivate());
}

// The coloured name must cover the name as shown, where each emoji token is one picture.
TEST_F(RecordTest, TheRepliedNameIsColouredAfterItsEmojiBecomePictures)
{
    // Positions count characters of the shown text. In the second case @, two characters and a
    // space make 4, beginning at offset 2.
    struct Case {
        const char *json;
        int start;
        int length;
    };
    const QList<Case> cases = {
        // "@", the name and a space: the name's three emoji become three pictures.
        {R"({"comment_type": "1", "content": "", "reply_user_data": {"name": "[微笑脸][笑开怀][好喜欢]"}})",
         2, 5},
        {R"({"comment_type": "1", "content": "好", "reply_user_data": {"name": "小明"}})", 2, 4},
    };
    for (const Case &each : cases) {
        const CommentModel comment = CommentModel::from(json(each.json));
        const ui::StyledText text = comment.contentmustr();
        const auto coloured = std::find_if(text.runs().begin(), text.runs().end(),
                                           [](const auto &run) { return run.style.color == theme::green; });
        ASSERT_NE(coloured, text.runs().end()) << each.json;
        EXPECT_EQ(coloured->start, each.start) << each.json;
        EXPECT_EQ(coloured->length, each.length) << each.json;
        // Measured on the raw name, the first case would be 15 + 2 = 17 characters long instead of
        // 5.
        EXPECT_LE(coloured->start + coloured->length, text.length()) << each.json;
    }

    const CommentModel quoted = CommentModel::from(json(
        R"({"comment_type": "1", "re_content": "原文", "reply_user_data": {"name": "[微笑脸][笑开怀]"}})"));
    const ui::StyledText quote = quoted.reply_contentmustr();
    ASSERT_FALSE(quote.runs().isEmpty());
    // Two pictures and one more character make 3, where the raw tokens alone would take 10.
    EXPECT_EQ(quote.runs().last().start, 0);
    EXPECT_EQ(quote.runs().last().length, 3);
}

} // namespace
