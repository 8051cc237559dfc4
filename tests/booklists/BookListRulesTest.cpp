/*
 * Checks the book list rules as plain calls with literal inputs: no screen is opened and no
 * request is sent. The tests cover who owns a list, the texts and heights the screens show, the
 * limits of the list form and how the picker sorts lists into sections. Boundary values come in
 * pairs, one at the limit and one just past it. Styled texts go through one helper that turns
 * their runs into strings, so that text, font size and colour are compared together.
 */
#include "booklists/BookListRules.h"
#include "booklists/mine/JoinMineShuDanController.h"
#include "booklists/mine/MineShuDanController.h"
#include "foundation/records/ShuDanModel.h"
#include "support/EnvironmentTest.h"

namespace {

using namespace booklists;

class BookListRules : public EnvironmentTest
{
};

// The runs of a styled text as "text:pointsize:#colour", in order.
QStringList runsOf(const ui::StyledText &text)
{
    // A run that sets no font gives 0 and one that sets no colour gives an empty last part, so
    // "151:0:#ff0000" is a run that changes only the colour.
    QStringList runs;
    for (const ui::StyledText::Run &run : text.runs())
        runs << QString("%1:%2:%3")
                    .arg(text.text().mid(run.start, run.length))
                    .arg(run.style.font ? ui::fontSize(*run.style.font) : 0)
                    .arg(run.style.color ? run.style.color->name() : QString());
    return runs;
}

TEST_F(BookListRules, OwnersSheetsAndShareTexts)
{
    ShuDanModel list;
    // The two owner ids differ on purpose: adding goes by the list's own user_id, the actions by
    // the id in user_data.
    list.user_id = "1";
    list.user_data.user_id = "2";
    EXPECT_TRUE(ownsListForAdding(list, "1"));
    EXPECT_FALSE(ownsListForActions(list, "1"));
    EXPECT_TRUE(ownsListForActions(list, "2"));
    EXPECT_FALSE(ownsListForAdding(ShuDanModel(), "")); // nobody logged in owns an empty list

    const std::pair<const char *, QStringList> sheets[] = {{"10", {"删除图书", "删除书单", "编辑信息"}},
                                                           {"1", {"删除图书"}},
                                                           {"2", {"删除图书"}},
                                                           {"3", {}},
                                                           {"", {}}};
    for (const auto &[type, options] : sheets)
        EXPECT_EQ(editSheetOptions(type), options) << type;

    // Platform 1 keeps title and content apart. Platform 2 leaves the title empty and joins both
    // with a hyphen in the content. The list's name is used only for type 10.
    const std::tuple<const char *, int, const char *, const char *> shares[] = {
        {"1", 1, "分享书单：沈知秋想读的书", "沈知秋"}, {"1", 2, "", "分享书单：沈知秋想读的书-沈知秋"},
        {"2", 1, "分享书单：沈知秋已读的书", "沈知秋"}, {"2", 2, "", "分享书单：沈知秋已读的书-沈知秋"},
        {"10", 1, "分享书单：夏天的书单", "沈知秋"},    {"10", 2, "", "分享书单：夏天的书单-沈知秋"},
    };
    for (const auto &[type, platform, title, content] : shares) {
        const ShareTexts texts = wechatShareTexts(type, platform, "沈知秋", "夏天的书单");
        EXPECT_EQ(texts.title, title) << type << platform;
        EXPECT_EQ(texts.content, content) << type << platform;
    }

    // Either sign is enough for the selected image: the flag, or "1" from the record. An empty
    // record value names no image at all.
    EXPECT_EQ(collectImage(true, "0"), "shudandetail_collectionSelected");
    EXPECT_EQ(collectImage(false, "1"), "shudandetail_collectionSelected");
    EXPECT_EQ(collectImage(false, "0"), "shudandetail_collectionNormal");
    EXPECT_EQ(collectImage(false, ""), ""); // left as it was
    const ui::StyledText count = collectCountText("11");
    EXPECT_EQ(count.baseStyle().font, ui::font(12));
    EXPECT_EQ(count.baseStyle().color, theme::lightText);
    EXPECT_EQ(runsOf(count), (QStringList{"收藏:14:#666666"}));
}

TEST_F(BookListRules, HeightsTabsScoresAndStatus)
{
    // Unset, the flag caps the area: up to 24 of text gives 64, anything taller 84. Set, the area
    // grows with the text: 120 + 40 = 160.
    EXPECT_EQ(descriptionAreaHeight(0, false), 64);
    EXPECT_EQ(descriptionAreaHeight(24, false), 64);
    EXPECT_EQ(descriptionAreaHeight(24.5, false), 84);
    EXPECT_EQ(descriptionAreaHeight(120, true), 160);

    // The first fold stops at 40, a later one at 45, so a long text does not return to its first
    // height.
    EXPECT_EQ(firstIntroHeight(20), 20);
    EXPECT_EQ(firstIntroHeight(100), 40);
    EXPECT_EQ(toggledIntroHeight(20, true), 20);
    EXPECT_EQ(toggledIntroHeight(20, false), 20); // a short text folds and unfolds alike
    EXPECT_EQ(toggledIntroHeight(100, true), 100);
    EXPECT_EQ(toggledIntroHeight(100, false), 45);

    EXPECT_EQ(bookTabs(true, true), (QStringList{"书单", "共读"}));
    EXPECT_EQ(bookTabs(false, true), (QStringList{"共读"}));
    EXPECT_EQ(bookTabs(false, false), QStringList());
    EXPECT_EQ(bookTabWidth(2, 375), 75);
    EXPECT_EQ(bookTabWidth(2, 150), 50);

    // The score is cut to at most what the server sent.
    for (const auto &[score, shown] :
         {std::pair{"7.91", "   豆瓣：7.9"}, {"8", "   豆瓣：8"}, {"", "   豆瓣："}})
        EXPECT_EQ(scoreText(score).text(), shown) << score;
    EXPECT_EQ(runsOf(scoreText("8.6")), (QStringList{"   豆瓣：:11:#999999", "8.6:15:#3dd571"}));

    // Present but empty differs from absent: status 0 has an image equal to "", while status 3 has
    // neither title nor image.
    const StatusLook none = statusLook(0);
    EXPECT_EQ(none.title, "想读");
    EXPECT_EQ(none.image, "");
    EXPECT_EQ(none.arrow, "book_detail_jiaotou");
    EXPECT_EQ(statusLook(1).title, "想读");
    EXPECT_EQ(statusLook(1).image, "book_detail_duihao");
    EXPECT_EQ(statusLook(2).title, "已读");
    const StatusLook other = statusLook(3);
    EXPECT_FALSE(other.title);
    EXPECT_FALSE(other.image);
    EXPECT_EQ(other.background, theme::white);
    EXPECT_EQ(other.arrow, "book_detail_jiaotou2");
}

TEST_F(BookListRules, TheListFormCountsAndRefusesOnlyWhatIsTooLong)
{
    // 150 is still within the limit, so nothing is coloured. At 151 only the number turns red, not
    // the "/150" after it.
    EXPECT_TRUE(counterText(150).runs().isEmpty());
    EXPECT_EQ(counterText(0).text(), "0/150");
    const ui::StyledText over = counterText(151);
    EXPECT_EQ(over.text(), "151/150");
    EXPECT_EQ(runsOf(over), (QStringList{"151:0:#ff0000"}));

    EXPECT_FALSE(canFinishList("夏夜", ""));
    EXPECT_FALSE(canFinishList("", "每晚一章"));
    EXPECT_TRUE(canFinishList("夏夜", "每晚一章"));
    // Both texts sit exactly on their limits, so one more character tips them over. The last case
    // below has 9 + 6 + 3 × 2 = 21 units.
    const QString name20(20, QChar(u'书'));
    const QString desc150(150, QChar(u'读'));
    EXPECT_EQ(lengthRefusal(name20, desc150), "");
    EXPECT_EQ(lengthRefusal(name20 + "书", desc150 + "读"), "20字以内"); // the name is tested first
    EXPECT_EQ(lengthRefusal(name20, desc150 + "读"), "150字以内");
    // An emoji counts two units.
    EXPECT_EQ(lengthRefusal(QString(9, QChar(u'书')) + QString(6, QChar(u'x')) + "😀😀😀", ""), "20字以内");
}

TEST_F(BookListRules, ListPickerSectionsAndTitles)
{
    QList<ShuDanModel> lists;
    for (const char *type : {"10", "1", "3", "2", "10"}) {
        ShuDanModel list;
        list.type = type;
        // The id is the list's position, 0 to 4, so the expected ids show both the section and the
        // kept order.
        list.shuDanID = QString::number(lists.size());
        lists << list;
    }
    const auto sections = JoinMineShuDanController::sectionsOf(lists);
    ASSERT_EQ(sections.size(), 2);
    QStringList ids[2];
    for (int section : {0, 1})
        for (const ShuDanModel &list : sections[section])
            ids[section] << list.shuDanID;
    EXPECT_EQ(ids[0], (QStringList{"1", "3"}));
    EXPECT_EQ(ids[1], (QStringList{"0", "4"})); // the self-chosen list is never a target
    // No lists still give two empty sections, so callers may index both.
    EXPECT_EQ(JoinMineShuDanController::sectionsOf({}).size(), 2);

    EXPECT_EQ(MineShuDanController::sectionTitle(0, 0), "我创建的书单（0）");
    EXPECT_EQ(MineShuDanController::sectionTitle(1, 12), "我收藏的书单（12）");
}

} // namespace
