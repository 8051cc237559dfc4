/*
 * Checks the rules behind the me tab and the account settings by calling them directly, mostly
 * over tables of cases, with no taps and no server replies. The fixture sets up a developer code
 * known to the tests, so that the host rule can be tried with a right and a wrong one. The tests
 * of the host and of the reminder entry work through the shared SaveInfo and ConfigModel, so there
 * the value must be stored before it is read or a tab is built.
 */
#include "me/settings/AboutUsController.h"
#include "me/settings/AccountRules.h"
#include "me/tab/MineController.h"
#include "me/tab/MineUserCell.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "support/EnvironmentTest.h"

#include <QCryptographicHash>

namespace {

class MeRules : public EnvironmentTest
{
protected:
    // A deployment of the tests' own, whose developer code is "open-sesame".
    Value deploymentSettings() override
    {
        // The digest covers the salt directly followed by the code, in lower-case hex. The salt
        // inside this literal must stay the same as the "developer_code_salt" set below, or the
        // right code would be refused.
        const QByteArray digest =
            QCryptographicHash::hash("test-salt-open-sesame", QCryptographicHash::Sha256).toHex();
        return EnvironmentTest::deploymentSettings()
            .with("developer_code_salt", "test-salt-")
            .with("developer_code_sha256", QString::fromLatin1(digest));
    }
};

TEST_F(MeRules, OnlyAOneIsBound)
{
    // Anything but "1" counts as unbound: "0", another word such as "yes", and a missing record.
    const Value stored = Dict{{"weibo", "1"}, {"qq", "0"}, {"wx", "yes"}};
    EXPECT_TRUE(account::isBound(stored, "weibo"));
    EXPECT_FALSE(account::isBound(stored, "qq"));
    EXPECT_FALSE(account::isBound(stored, "wx"));
    EXPECT_FALSE(account::isBound(Value(), "weibo"));
    QStringList keys;
    // The "!" marks an account that cannot be unbound, so one list checks order and permission
    // together. The order is also that of the rows on the settings screen.
    for (const account::Binding &binding : account::bindings())
        keys << binding.key + (binding.canUnbind ? "" : "!");
    EXPECT_EQ(keys, (QStringList{"weibo", "qq", "wx!"}));
}

TEST_F(MeRules, CacheSizeTexts)
{
    // Zero and less give the plain "0M", anything above gets two decimals. 1536 * 1024 bytes are
    // one and a half times 1024 * 1024, so "1.50M", and 5 bytes round down to "0.00M", which is
    // not the same text as for an empty cache.
    const std::pair<qint64, const char *> cases[] = {
        {0, "0M"}, {-1, "0M"}, {1024 * 1024, "1.00M"}, {1536 * 1024, "1.50M"}, {5, "0.00M"}};
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(account::cacheSizeText(bytes), text) << bytes;
}

TEST_F(MeRules, ADeveloperHostIsAnAbsoluteWebAddressWithNothingAfterIt)
{
    // A scheme of http or https, a host and perhaps a port pass. Even a lone closing slash, a
    // leading space or a user name is refused.
    const std::pair<const char *, bool> cases[] = {
        {"http://127.0.0.1:8470", true}, {"https://api.example.org", true},
        {"http://host/", false},         {"ftp://host", false},
        {"127.0.0.1:8470", false},       {"http://", false},
        {"http://host/m/", false},       {"http://host?x=1", false},
        {"http://host#top", false},      {"http://user:pw@host", false},
        {"javascript:alert(1)", false},  {"file:///etc", false},
        {" http://host", false},         {"", false}};
    for (const auto &[host, accepted] : cases)
        EXPECT_EQ(account::acceptsHost(host), accepted) << host;
}

TEST_F(MeRules, TheDialogStoresAHostOnlyWithTheRightCodeAndAGoodHost)
{
    const QString before = SaveInfo::getHost();
    // Each of the three refused calls has a single thing wrong: a code one letter short with a
    // good host, then the right code with an empty and with a malformed host.
    AboutUsController::useDeveloperHost("http://10.0.0.9:80", "open-sesam");
    AboutUsController::useDeveloperHost("", "open-sesame");
    AboutUsController::useDeveloperHost("not a host", "open-sesame");
    EXPECT_EQ(SaveInfo::getHost(), before);
    AboutUsController::useDeveloperHost("http://127.0.0.9:8470", "open-sesame");
    EXPECT_EQ(SaveInfo::getHost(), "http://127.0.0.9:8470");
}

TEST_F(MeRules, AppShareTextsByPlatform)
{
    const QString long_ = "我正在使用Tavro共读APP，推荐给你。 每周共读一本书，结伴坚持读书。";
    // The timeline is the odd one: its title carries the whole text and its content is empty.
    // Weibo alone gets the ending added to the content.
    const std::tuple<SocialPlatform, QString, QString> cases[] = {
        {SocialPlatform::Weibo, "Tavro共读", long_ + "来自@Tavro共读。"},
        {SocialPlatform::WechatTimeline, long_, ""},
        {SocialPlatform::WechatChat, "Tavro共读", long_},
        {SocialPlatform::QqZone, "Tavro共读", long_}};
    for (const auto &[platform, title, content] : cases) {
        const MineController::AppShare texts = MineController::shareTexts(int(platform));
        EXPECT_EQ(texts.title, title) << int(platform);
        EXPECT_EQ(texts.content, content) << int(platform);
    }
}

TEST_F(MeRules, SignatureTakesOneShortOrTwoTallLines)
{
    // The width is what 375 leaves after 92 on the left and 65 on the right: 218. One line starts
    // 2 below the given 45.5 and is 22.5 high. Sixty characters cannot fit on one line, so they
    // get 36, starting 3 below.
    const ui::Rect one = MineUserCell::signatureFrame("读书", 375, 45.5);
    EXPECT_EQ(one, ui::Rect(92, 47.5, 218, 22.5));
    const ui::Rect two = MineUserCell::signatureFrame(QString(60, QChar(u'读')), 375, 45.5);
    EXPECT_EQ(two, ui::Rect(92, 48.5, 218, 36));
}

TEST_F(MeRules, CounterNumbersAreLargeButSmallerOnANarrowScreen)
{
    for (const auto &[width, size] : {std::pair{375.0, 20.0}, std::pair{320.0, 13.0}}) {
        const ui::StyledText text = MineUserCell::counterText("坚持签到  %@  次", "12", width);
        EXPECT_EQ(text.sourceText(), "坚持签到  12  次");
        // The number's run, and the label's grey everywhere else.
        for (const ui::StyledText::Run &run : text.runs()) {
            // The label is four characters and two spaces, so "12" takes positions 6 and 7. A run
            // counts as the number's when it covers both.
            const bool isNumber = run.start <= 6 && run.start + run.length >= 8;
            if (run.style.font) {
                EXPECT_EQ(*run.style.font, ui::font(isNumber ? size : 12)) << width << " " << run.start;
            }
        }
        // The large run is wider than the number: from 4 over 6 characters, it takes in the two
        // spaces on either side. The loop above would also pass if no run had a font, so this asks
        // for the run itself.
        EXPECT_TRUE(std::ranges::any_of(text.runs(), [&](const ui::StyledText::Run &run) {
            return run.start == 4 && run.length == 6 && run.style.font == ui::font(size);
        })) << width;
    }
}

} // namespace

namespace {

TEST_F(MeRules, TheReminderEntryIsSecondOfTheLastSectionUnlessTheConfigurationHidesIt)
{
    // Only "0" hides the entry and leaves four rows. An empty setting counts as shown, just like
    // "1".
    for (const auto &[shown, rows] : {std::pair{"0", 4}, std::pair{"1", 5}, std::pair{"", 5}}) {
        ConfigModel::shareInstance().insertNewConfigWithDictionary(
            Dict{{"appcontrol_data", Dict{{"is_show_nl", QString(shown)}}}});
        // Built after the configuration is stored, so that its entries follow the new setting.
        MineController tab;
        const QList<MineController::Entry> &last = tab.dataSource().last();
        ASSERT_EQ(last.size(), rows) << shown;
        EXPECT_EQ(last[1].value == "RemindController", rows == 5) << shown;
    }
}

} // namespace
