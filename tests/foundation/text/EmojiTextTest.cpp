/*
 * Checks the way from typed text with bracketed tokens to styled text with pictures, and back
 * again. Each known token becomes one U+FFFC character with an image attached, while sourceText()
 * restores the tokens. The later tests follow the conversion into system messages and their
 * heights, and check when a pack counts as having an activity.
 */
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/BookBagModel.h"
#include "foundation/records/SystemModel.h"
#include "support/EnvironmentTest.h"

namespace {

using EmojiTextTest = EnvironmentTest;

constexpr QChar picture(0xFFFC);

// The spacing of 3 and the dark colour given here are what the style test reads back.
ui::StyledText convert(const QString &text, double fontSize = 14)
{
    return EmojiManage::emojisWithString(text, fontSize, theme::darkText, 3);
}

TEST_F(EmojiTextTest, KnownTokensBecomePicturesAndTheRestStaysAsTyped)
{
    // Only a known name makes a picture: [ab] keeps its brackets, and so does an unclosed token.
    // In [[微笑脸] the first bracket stays as text and the inner token is still found.
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"[微笑脸]", "\uFFFC"},
        {"[微笑脸][笑开怀]", "\uFFFC\uFFFC"},
        {"[[微笑脸]", "[\uFFFC"},
        {"一[微笑脸]二[笑开怀]三", "一\uFFFC二\uFFFC三"},
        {"[没有的]", "[没有的]"},
        {"[ab]", "[ab]"},
        {"[a|b]", "[a|b]"},
        {"[a.b]", "[a.b]"},
        {"[abcd]", "[abcd]"},
        {"[😊好]", "[😊好]"},
        {"末尾[微笑", "末尾[微笑"},
    };
    for (const auto &[input, shown] : cases) {
        const ui::StyledText text = convert(QString::fromUtf8(input));
        EXPECT_EQ(text.text(), QString::fromUtf8(shown)) << input;
        EXPECT_EQ(text.sourceText(), QString::fromUtf8(input)) << "the way back gives the tokens";
    }
}

TEST_F(EmojiTextTest, TheWholeTextTakesTheStyleAndPicturesTheFontSize)
{
    const ui::StyledText text = convert("[微笑脸]好", 12);
    EXPECT_EQ(ui::fontSize(*text.baseStyle().font), 12);
    EXPECT_EQ(text.baseStyle().color, theme::darkText);
    EXPECT_EQ(text.lineSpacing(), 3);
    ASSERT_EQ(text.images().size(), 1);
    EXPECT_EQ(text.images()[0].size, QSizeF(EmojiManage::pictureSide(12), EmojiManage::pictureSide(12)));
    EXPECT_FALSE(text.images()[0].picture.isNull());
    EXPECT_EQ(text.text()[0], picture);

    EXPECT_EQ(EmojiManage::tokenFor("emoji_1f60a"), "[微笑脸]");
    EXPECT_EQ(EmojiManage::imageNameFor("[微笑脸]"), "emoji_1f60a");
    // The index counts shown characters: 1 lies right behind the picture, though its token takes 5
    // characters in the source.
    const ui::StyledText inserted = EmojiManage::insertEmoji(convert("[微笑脸]好"), "emoji_1f604", 1);
    EXPECT_EQ(inserted.sourceText(), "[微笑脸][笑开怀]好");
}

TEST_F(EmojiTextTest, AMessageIsReadFromAPayloadOrAnInboxRow)
{
    // Both forms fill the same record from different keys: the user to open comes from
    // notify_user_id in a payload and from uid in a row.
    const Value payload =
        Dict{{"id", "12"},      {"type", "note"}, {"notify_user_id", "7"}, {"content", "好[微笑脸]"},
             {"right", "短评"}, {"href", ""},     {"is_show_msg", "1"},    {"push_title", "x"}};
    const SystemModel message = SystemModel::from(payload);
    EXPECT_EQ(message.note_id, "12");
    EXPECT_EQ(message.notify_user_id, "7");
    EXPECT_EQ(message.conmustr().text(), QString("好") + picture);
    EXPECT_EQ(message.conmustr().images()[0].size.width(), EmojiManage::pictureSide(16));

    const SystemModel row = SystemModel::from(Dict{{"sid", 3}, {"uid", "9"}, {"id", "5"}});
    EXPECT_EQ(row.sid, "3");
    EXPECT_EQ(row.notify_user_id, "9") << "a tap on the sender opens this user";
}

TEST_F(EmojiTextTest, AMessageWithAPictureIsTallerByThePicture)
{
    SystemModel message = SystemModel::from(Dict{{"content", "一条系统消息"}, {"right", "短评"}});
    EXPECT_EQ(message.content_mustr().text(), "一条系统消息") << "no link, nothing appended";
    EXPECT_GT(message.contentHeight(), 0);
    EXPECT_DOUBLE_EQ(message.cellHeight(), message.contentHeight() + 85);

    // An address in right adds 215 for the picture; the plain text 短评 above left the height at
    // content plus 85.
    message.right = "http://127.0.0.1/p.png";
    EXPECT_DOUBLE_EQ(message.cellHeight(), message.contentHeight() + 85 + 215);

    // The link is appended as a run of its own in green, so the last run is the one to look at.
    message.href = "http://127.0.0.1/page";
    EXPECT_EQ(message.content_mustr().text(), "一条系统消息http://127.0.0.1/page");
    EXPECT_EQ(message.content_mustr().runs().last().style.color, theme::green);
}

TEST_F(EmojiTextTest, APackHasAnActivityOnlyWithItsId)
{
    // A type and a title without act_id do not make an activity, nor does an act_data that is a
    // text.
    const std::pair<const char *, bool> cases[] = {
        {R"({})", false},
        {R"({"act_data": {"type": "10", "title": "公告"}})", false},
        {R"({"act_data": "none"})", false},
        {R"({"act_data": {"act_id": 4, "type": "20", "title": "投票"}})", true},
    };
    for (const auto &[json, exists] : cases)
        EXPECT_EQ(BookBagModel::from(Value::fromJson(json).value_or(Value())).act_data.exists(), exists)
            << json;
}

} // namespace
