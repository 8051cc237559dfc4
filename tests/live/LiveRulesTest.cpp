/*
 * Checks the rules of a live broadcast screen with literal inputs and the exact results they must
 * give. The earlier tests call free functions that turn counts, codes, times, addresses and
 * channel frames into texts, phases or yes-no answers. The later ones send records from a Dict
 * through MovieModel::from into a MovieCell, or feed the like strip, and read back heights, texts
 * and snapshots. Each test builds its own data; the control bar test also uses the shared key
 * window and takes its view out again.
 */
#include "live/LiveRules.h"
#include "foundation/emoji/EmojiManage.h"
#include "live/MovieModel.h"
#include "live/views/LiveControlBar.h"
#include "live/views/LiveDiggView.h"
#include "live/views/MovieCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/Printers.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

namespace {

using live::Phase;

class LiveRules : public EnvironmentTest
{
};

TEST_F(LiveRules, CountdownTexts)
{
    // Seconds are dropped, not rounded: 7230 s reads 2 hours 0 minutes. Leading units that are
    // zero vanish, yet the minutes stay once hours are shown. Under a minute the text changes to
    // "about to start", and below one whole second there is no text at all.
    const std::pair<double, std::optional<QString>> cases[] = {
        {86400 + 2 * 3600 + 3 * 60, "距离直播开始：1天2小时3分钟"},
        {2 * 3600 + 30, "距离直播开始：2小时0分钟"},
        {59 * 60 + 59, "距离直播开始：59分钟"},
        {59, "直播马上开始"},
        {1, "直播马上开始"},
        {0.5, std::nullopt},
        {-600, std::nullopt},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(live::countdownText(seconds), text) << seconds;

    const QDateTime now = QDateTime::fromString("2026-05-01 10:00:00", "yyyy-MM-dd HH:mm:ss");
    // From 10:00:00 to 12:03:00 on the next day is 93780 s, the same span as the first case above.
    // Passing the current time in keeps the result independent of the clock.
    EXPECT_EQ(live::countdownText("2026-05-02 12:03:00", now), "距离直播开始：1天2小时3分钟");
    // An empty or unreadable start time gives no text, rather than one computed from a default
    // date.
    EXPECT_EQ(live::countdownText("", now), std::nullopt);
    EXPECT_EQ(live::countdownText("明天", now), std::nullopt);
}

TEST_F(LiveRules, StatusPhasesDependOnWhetherAPushBroughtThem)
{
    // The pairs sit on the borders: Prepare up to 29, Live from 30 to 49. Both of those phases are
    // tried with and without a push, so the flag must not matter there; from 50 on it alone
    // chooses between Ended and Replay.
    const std::tuple<int, bool, Phase> cases[] = {
        {0, false, Phase::Prepare}, {29, true, Phase::Prepare}, {30, false, Phase::Live},
        {49, true, Phase::Live},    {50, false, Phase::Replay}, {50, true, Phase::Ended},
        {60, true, Phase::Ended},   {99, false, Phase::Replay},
    };
    for (const auto &[status, isPush, phase] : cases)
        EXPECT_EQ(live::phaseFor(status, isPush), phase) << status << isPush;
}

TEST_F(LiveRules, LikeCountsAreCappedInTensOfThousands)
{
    // Counts stay as they are below 100000, then round down to full steps of 100000: 499999 shows
    // 40w+, not 49w+. From 500000 on the text no longer changes, and an empty count stays empty.
    const std::pair<QString, QString> cases[] = {
        {"99999", "99999"}, {"100000", "10w+"}, {"199999", "10w+"},  {"200000", "20w+"},
        {"499999", "40w+"}, {"500000", "50w+"}, {"2000000", "50w+"}, {"", ""},
    };
    for (const auto &[count, shown] : cases)
        EXPECT_EQ(live::filterDiggNums(count), shown) << count.toStdString();
}

TEST_F(LiveRules, ParticipantTextColoursItsNumber)
{
    const ui::StyledText text = live::settingJoinNumsString(live::joinNumsText("88"));
    EXPECT_EQ(text.text(), "参与人数：\n88人");
    ASSERT_EQ(text.runs().size(), 1);
    // The label takes indexes 0 to 4, so the run starts at the line break and the closing 人 at
    // index 8 keeps the base colour.
    EXPECT_EQ(text.runs()[0].start, 5);
    EXPECT_EQ(text.runs()[0].length, 3); // The line break and the two digits.
    EXPECT_EQ(text.runs()[0].style.color, ui::rgb(0xF8F706));
}

TEST_F(LiveRules, PlayerErrorsAndClockTexts)
{
    // These two codes yield no error value, while 900 below still gets the general message, so
    // callers must test the optional before reading it.
    EXPECT_EQ(live::playerError(401), std::nullopt);
    EXPECT_EQ(live::playerError(500), std::nullopt);
    EXPECT_EQ(live::playerError(402)->message, "未授权");
    EXPECT_FALSE(live::playerError(402)->hidesSpinner);
    EXPECT_EQ(live::playerError(504)->message, "无法打开");
    EXPECT_TRUE(live::playerError(504)->hidesSpinner);
    EXPECT_EQ(live::playerError(507)->message, "网络超时");
    EXPECT_EQ(live::playerError(900)->message, "未知错误");

    EXPECT_EQ(live::clockText(0), "00:00:00");
    // 3725.9 s is 1 hour, 2 minutes and 5.9 seconds; the fraction is cut, not rounded up to 06.
    EXPECT_EQ(live::clockText(3725.9), "01:02:05");
}

TEST_F(LiveRules, RateLimitCountsWholeSeconds)
{
    const QDateTime last = QDateTime::fromSecsSinceEpoch(1000);
    // With no earlier time nothing can be too soon. A gap of 4.9 s must not round up to 5, a gap
    // of exactly the limit is allowed, and a limit of 0 lets even the same instant through.
    EXPECT_FALSE(live::isTooSoon(std::nullopt, last, 5));
    EXPECT_TRUE(live::isTooSoon(last, last.addMSecs(4900), 5));
    EXPECT_FALSE(live::isTooSoon(last, last.addSecs(5), 5));
    EXPECT_FALSE(live::isTooSoon(last, last, 0));
}

TEST_F(LiveRules, FramesAreReadByTheTypeOfEachKey)
{
    // Only a JSON object makes a frame. The array on the next line is valid JSON and is still
    // refused.
    EXPECT_FALSE(live::parseFrame("not json"));
    EXPECT_FALSE(live::parseFrame("[1, 2]"));
    EXPECT_FALSE(live::parseFrame(""));

    const auto chat = live::parseFrame(R"({"type": 50, "join_nums": 88, "messages": [{"a": 1}, 7, "x"]})");
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->type, 50);
    // The number 88 is turned into text, since joinNums holds text in either case.
    EXPECT_EQ(chat->joinNums, "88");
    EXPECT_EQ(chat->items.size(), 1); // Only the dictionaries.

    // A number may come as decimal text; any other text is no type.
    EXPECT_EQ(live::parseFrame(R"({"type": "99"})")->type, 99);
    EXPECT_EQ(live::parseFrame(R"({"type": "50.5"})")->type, 0);
    // A value of the wrong kind costs only its own key. The frame still exists, with type 0, no
    // joinNums and no items.
    const auto wrong = live::parseFrame(R"({"type": "99 条", "join_nums": [1], "messages": {"a": 1}})");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->type, 0);
    EXPECT_FALSE(wrong->joinNums);
    EXPECT_TRUE(wrong->items.isEmpty());

    // Text for join_nums is kept as sent, comma included, and is never parsed as a number. A
    // missing type does not reject the frame.
    EXPECT_EQ(live::parseFrame(R"({"join_nums": "1,024"})")->joinNums, "1,024");
}

TEST_F(LiveRules, LikeEventsAndComments)
{
    // A like needs a non-zero numeric digg_count, and msg_type must be 10 if it is there. An
    // unreadable msg_type is not treated as an absent one: "1O", with a letter O, fails although
    // the same count without the key would pass.
    const std::pair<const char *, bool> cases[] = {
        {R"({"msg_type": 10, "digg_count": 120000})", true},
        {R"({"digg_count": 3})", true},
        {R"({"digg_count": 0})", false},
        {R"({"msg_type": 2, "digg_count": 5})", false},
        {R"({"msg_type": "10", "digg_count": 5})", true},
        {R"({"digg_count": "5"})", true},
        {R"({"digg_count": "0"})", false},
        {R"({"msg_type": "1O", "digg_count": 5})", false},
        {R"({"digg_count": "5 个"})", false},
        {R"({"digg_count": [5]})", false},
        {R"({"content": "hi"})", false},
    };
    for (const auto &[json, isLike] : cases)
        EXPECT_EQ(live::isLikeEvent(*Value::fromJson(json)), isLike) << json;
}

// The channel opens on the service's own hosts only; pushed media come over http(s) only.
class LiveAddresses : public SandboxTest
{
};

TEST_F(LiveAddresses, ChannelAndMediaAddresses)
{
    EXPECT_TRUE(live::isChannelAddress(QUrl("ws://127.0.0.1:4000/live/1")));
    // This is a loopback address too, so the host itself has to match; being local is not enough.
    EXPECT_FALSE(live::isChannelAddress(QUrl("ws://127.0.0.3:4000/live/1")));
    EXPECT_FALSE(live::isChannelAddress(QUrl("http://127.0.0.1:4000/live/1")));
    // The scheme is right here but the host is empty, so both parts must be checked.
    EXPECT_FALSE(live::isChannelAddress(QUrl("ws:///live/1")));
    EXPECT_TRUE(live::isMediaAddress("https://example.org/a.m3u8"));
    // Without the scheme check a pushed address could name a local file.
    EXPECT_FALSE(live::isMediaAddress("file:///etc/passwd"));
    EXPECT_FALSE(live::isMediaAddress("rtmp://example.org/live"));
    EXPECT_FALSE(live::isMediaAddress(""));
}

// The emoji text of a message

TEST_F(LiveRules, EmojiTokensBecomePicturesOnlyWhenKnown)
{
    const QString known = "[微笑脸]";
    const QString other = "[笑开怀]";
    // The arguments are the font size, the colour and the line spacing; the checks below expect
    // the same 6 and 0x666666 back, even for empty text.
    const auto convert = [](const QString &text) {
        return EmojiManage::emojisWithString(text, 12, ui::rgb(0x666666), 6);
    };
    struct Case {
        QString text;
        QString shown; // With U+FFFC for each picture.
    };
    const QString picture(QChar(0xFFFC));
    // In "[" plus a known token the first bracket stays as text, so matching has to go on from the
    // inner one. The U+1F600 case takes two QChars for one character, making its token three
    // characters but four units long.
    const Case cases[] = {
        {"", ""},
        {known, picture},
        {known + other, picture + picture},
        {"[" + known, "[" + picture},
        {"[abc]", "[abc]"},
        {"[ab]", "[ab]"},
        {"[a|b]", "[a|b]"},
        {"[a.b]", "[a.b]"},
        {"[abcd]", "[abcd]"},
        {"plain text", "plain text"},
        {QString("[") + QString::fromUcs4(U"\U0001F600") + "ab]",
         QString("[") + QString::fromUcs4(U"\U0001F600") + "ab]"},
        {"前" + known + "后", "前" + picture + "后"},
    };
    for (const Case &each : cases) {
        const ui::StyledText text = convert(each.text);
        EXPECT_EQ(text.text(), each.shown) << each.text.toStdString();
        // The source text keeps the token behind each picture: 前[微笑脸]后 shows three characters and
        // still gives back all seven.
        EXPECT_EQ(text.sourceText(), each.text) << each.text.toStdString();
        EXPECT_EQ(text.lineSpacing(), 6);
        EXPECT_EQ(text.baseStyle().color, ui::rgb(0x666666));
    }
    const ui::StyledText sized = convert(known);
    ASSERT_EQ(sized.images().size(), 1);
    EXPECT_EQ(sized.images()[0].size, QSizeF(EmojiManage::pictureSide(12), EmojiManage::pictureSide(12)));
}

// The message record and its row

TEST_F(LiveRules, MessageRowsTakeTheirHeightFromTheirLayout)
{
    const auto model = [](const Dict &item) { return MovieModel::from(Value(item)); };
    EXPECT_EQ(model({{"type", "3"}, {"content", ""}})->cellHeight(), MovieModel::shortestRow);
    // A record with no role, or with an unknown one such as 7, gets height 0 and so takes no room
    // in the list.
    EXPECT_EQ(model({{"content", "没有角色"}})->cellHeight(), 0);
    EXPECT_EQ(model({{"type", "7"}, {"content", "x"}})->cellHeight(), 0);

    const auto host = model({{"type", "1"}, {"content", "主持人的话"}});
    EXPECT_FALSE(host->isPicture());
    // The row adds 43 points around the text and is never lower than 55, so any text up to 12
    // points high gives 55.
    EXPECT_EQ(host->cellHeight(), std::max(host->contentHei() + 43, 55.0));

    // Many lines grow past the shortest row by their own height.
    const auto long_ = model({{"type", 4}, {"content", QString("很长的一段话").repeated(30)}});
    // Above 40 points of text the sum passes 83, well clear of the 55 minimum, so the next check
    // can do without std::max. The role is a number here and text elsewhere; both are read.
    EXPECT_GT(long_->contentHei(), 40);
    EXPECT_EQ(long_->cellHeight(), long_->contentHei() + 43);

    // A participant's picture address is not a picture message.
    const auto participant =
        model({{"type", "3"}, {"share_img", "http://127.0.0.1:1/x.jpg"}, {"content", "字"}});
    EXPECT_FALSE(participant->isPicture());
    EXPECT_GT(participant->contentHei(), 0);
    EXPECT_EQ(participant->cellHeight(), std::max(participant->contentHei() + 43, 55.0));

    // The row's own layout, with its tighter lines, measures the text as the record's spacing would.
    for (const auto &record : {host, long_}) {
        const double measured = record->attributedString().size(375 - MovieModel::textInset).height();
        EXPECT_NEAR(record->contentHei(), measured, 1e-9);
    }

    // The picture is 375 - 122 = 253 points wide. At 800 by 400 its height is half of that, 126.5,
    // and the 43 points around it make 169.5.
    EXPECT_EQ(pictureRowHeight({800, 400}), (375 - 122) / 2.0 + 43);
    EXPECT_DOUBLE_EQ(pictureRowHeight({800, 400}), 169.5);
}

TEST_F(LiveRules, RowsShowTheRoleFlagAndTheRightContent)
{
    EXPECT_EQ(roleFlag("1").text, "主持人");
    EXPECT_EQ(roleFlag("1").color, ui::rgb(0xF45C5C));
    EXPECT_EQ(roleFlag("2").text, "分享人");
    EXPECT_EQ(roleFlag("2").color, ui::rgb(0x3ED186));
    EXPECT_TRUE(roleFlag("3").text.isEmpty());
    EXPECT_TRUE(roleFlag("4").text.isEmpty());

    const auto record = [](QString type, QString msgType, QString picture) {
        MovieModel model;
        model.type = type;
        model.msg_type = msgType;
        model.share_img = picture;
        return showsPicture(model);
    };
    // A picture shows for roles 1 and 2 when there is an address, even if msg_type is empty. Roles
    // 3 and 4 show none, whatever the address.
    EXPECT_FALSE(record("1", "", ""));
    EXPECT_TRUE(record("2", "2", "http://x/p.jpg"));
    EXPECT_FALSE(record("1", "1", ""));
    EXPECT_TRUE(record("1", "", "http://x/p.jpg"));
    EXPECT_FALSE(record("3", "2", "http://x/p.jpg"));
    EXPECT_FALSE(record("4", "", "http://x/p.jpg"));

    // A reused row keeps nothing of the record before.
    MovieCell cell;
    cell.setFrame({0, 0, 375, 80});
    // The host comes first because its visible flag is what the participant shown next in the same
    // cell must clear.
    cell.show(MovieModel::from(Value(Dict{{"type", "1"}, {"name", "顾南山"}, {"content", "大家好"}})));
    EXPECT_FALSE(cell.flag()->isHidden());
    EXPECT_EQ(cell.flag()->text(), "主持人");
    EXPECT_EQ(cell.contentLabel()->text(), "大家好");
    cell.show(MovieModel::from(Value(Dict{{"type", "3"}, {"name", "陆远舟"}, {"content", "来了"}})));
    EXPECT_TRUE(cell.flag()->isHidden());
    EXPECT_TRUE(cell.picture()->isHidden());
    EXPECT_EQ(cell.contentLabel()->text(), "来了");
    EXPECT_EQ(cell.avatar()->shownImageName(), "common_morentouxiang");

    // The row draws the layout that measured its record, and it looks as one that the row made itself.
    const auto measured = MovieModel::from(
        Value(Dict{{"type", "3"}, {"content", QString("学而时习之，不亦说乎[鼓鼓掌]").repeated(3)}}));
    cell.setFrame({0, 0, 375, measured->cellHeight()});
    cell.show(measured);
    // The layout is handed over once. show() has already taken it, so a second request comes back
    // empty.
    EXPECT_FALSE(measured->takeRowLayout()) << "taken by the row";
    // This label must match the cell's in font, colour, line limit, alignment and frame, because
    // the snapshots are compared as whole images.
    ui::Label own(QString(), ui::font(12), ui::rgb(0x666666));
    own.setNumberOfLines(0);
    own.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    own.setFrame(cell.contentLabel()->frame());
    own.setText(measured->rowText());
    EXPECT_EQ(cell.contentLabel()->snapshot(), own.snapshot());
}

// The like strip

TEST_F(LiveRules, LikeStripKeepsTheNewestThirtyOneAndWidensItsCount)
{
    LiveDiggView strip;
    strip.setFrame({0, 0, 375, 30});
    for (int i = 1; i <= 32; ++i)
        strip.addDiggInfo(Value(Dict{{"avatar", QString("a%1").arg(i)}}));
    // New entries go to the front and the oldest falls off the end: after 32 additions a1 is gone
    // and a32 to a2 remain.
    ASSERT_EQ(strip.dataSource().size(), 31);
    EXPECT_EQ(strip.dataSource().first()["avatar"].text(), "a32");
    EXPECT_EQ(strip.dataSource().last()["avatar"].text(), "a2");
    EXPECT_EQ(strip.cells().first()->infoDict()["avatar"].text(), "a32");

    strip.addDiggInfo(Value(Dict{}));
    EXPECT_EQ(strip.cells().first()->avatar()->shownImageName(), "common_morentouxiang");

    strip.setDiggStr("9");
    const double narrow = strip.counterWidth();
    const double tilesAt = strip.tiles()->left();
    // The tiles begin 30 points past the count's width, from the strip's own left edge.
    EXPECT_EQ(tilesAt, narrow + 30);
    strip.setDiggStr("9");
    EXPECT_EQ(strip.counterWidth(), narrow);
    strip.setDiggStr("10");
    EXPECT_GT(strip.counterWidth(), narrow);
    // The tiles move by exactly as much as the count widens, so the 30 point gap holds for longer
    // texts.
    EXPECT_EQ(strip.tiles()->left() - tilesAt, strip.counterWidth() - narrow);

    strip.setDiggStr("10w+");
    EXPECT_EQ(strip.countLabel()->text(), "10w+个赞");
    const auto &runs = strip.countLabel()->styledText().runs();
    ASSERT_FALSE(runs.isEmpty());
    // Only the four characters of "10w+" are coloured; the 个赞 added by the strip lies outside the
    // run.
    EXPECT_EQ(runs.last().start, 0);
    EXPECT_EQ(runs.last().length, 4);
    EXPECT_EQ(runs.last().style.color, ui::rgb(0xFCF002));
}

TEST_F(LiveRules, ControlBarShowsItsGreenButtonAlongItsLeftEdge)
{
    auto *bar = ui::keyWindow().add<LiveControlBar>({0, 300, 375, 44});
    ui::keyWindow().makeVisible();
    EXPECT_EQ(bar->playButton()->frame(), ui::Rect(0, 0, 80, 44));
    tapOn(bar->playButton());
    const QImage picture = bar->snapshot();
    const double ratio = picture.devicePixelRatio();
    // Snapshot pixels are device pixels, so points are scaled first: at a ratio of 2, (40, 22)
    // becomes (80, 44). That point is the middle of the 80 by 44 button, while x = 200 lies well
    // to its right.
    EXPECT_EQ(picture.pixelColor(int(40 * ratio), int(22 * ratio)), theme::green);
    EXPECT_NE(picture.pixelColor(int(200 * ratio), int(22 * ratio)), theme::green);
    // The key window is shared, so a bar left in it would still be there after this test.
    bar->removeFromSuperview();
}

} // namespace
