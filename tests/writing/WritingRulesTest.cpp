/*
 * Checks the rules behind the note editor without opening a screen: when a note is refused, what
 * the counter says, how the picture grid is laid out, and how a draft and its pictures are kept.
 * The first three are worked out from plain numbers. The draft tests also write real files and
 * stored values through noteDraft, under a clock that stands still, so two pictures written in a
 * row want the same name.
 */
#include "foundation/widgets/pictures/PictureGridView.h"
#include "platform/core/Environment.h"
#include "platform/system/UserDefaults.h"
#include "support/EnvironmentTest.h"
#include "writing/draft/NoteDraft.h"
#include "writing/editor/NoteRules.h"

#include <QDir>
#include <QFile>

namespace {

class WritingRules : public EnvironmentTest
{
};

TEST_F(WritingRules, TheFirstFailingCheckRefusesANoteAndAnEmptyBodyAlwaysDoes)
{
    // Each row holds the title's and the body's length, their limits and the refusal. The first
    // row breaks two rules and gets the title's message, so the title is checked before the body;
    // 30 and 500 themselves still pass.
    const std::tuple<int, int, int, int, const char *> cases[] = {
        {31, 0, 30, 500, "标题最多30个字符"},
        {0, 10, 30, 500, "请填写标题"},
        {5, 501, 30, 500, "笔记最多500个字符"},
        {5, 0, 30, 500, "请填写内容"},
        {30, 500, 30, 500, ""},
        {1, 1, 30, 500, ""},
        // A negative limit, read unsigned, lets every length pass; the empty checks still hold.
        {5, 9999, -1, -1, ""},
        {5, 0, -1, -1, "请填写内容"}};
    for (const auto &[title, body, titleLimit, noteLimit, refusal] : cases)
        EXPECT_EQ(noteRefusal(title, body, titleLimit, noteLimit), refusal) << title << " " << body;
}

TEST_F(WritingRules, TheCounterNamesTheLimitUntilTheFirstChangeAndGoesNegativeInRed)
{
    // The hint shows only while the text is empty and unchanged; a preset text or a change turns
    // it into the number left.
    EXPECT_EQ(noteCounter(500, 0, false).text, "最多500字");
    EXPECT_EQ(noteCounter(500, 6, false).text, "494"); // A preset "好[微笑脸]" counts as stored.
    EXPECT_EQ(noteCounter(500, 0, true).text, "500");
    EXPECT_FALSE(noteCounter(500, 500, true).isOver);
    const CounterText over = noteCounter(500, 503, true);
    EXPECT_EQ(over.text, "-3");
    EXPECT_TRUE(over.isOver);
}

TEST_F(WritingRules, TheGridHasItsAddCellUntilNinePictures)
{
    const PictureGridLayout layout{.width = 375};
    const double side = (375 - 38) / 3.0;
    EXPECT_DOUBLE_EQ(layout.height(0), side + 25); // One row: the add cell alone, in slot 0.
    EXPECT_EQ(layout.cell(0).topLeft(), QPointF(10, 14));
    // Slot 4 is the middle of the second row: with gaps of 5 it lies at 10 + side + 5 across and
    // 14 + side + 5 down.
    EXPECT_EQ(layout.cell(4).topLeft(), QPointF(side + 15, side + 19));
    // The add cell takes a slot of its own: 3 pictures need 4 slots and so 2 rows, while 9 fill 3
    // rows and leave it out.
    const std::tuple<int, int, bool> rows[] = {
        {0, 1, true}, {2, 1, true}, {3, 2, true}, {8, 3, true}, {9, 3, false}};
    for (const auto &[count, expected, addCell] : rows) {
        EXPECT_EQ(layout.rows(count), expected) << count;
        EXPECT_EQ(layout.hasAddCell(count), addCell) << count;
    }
}

TEST_F(WritingRules, OnlyANewNoteThatFoundNoDraftOrBroughtItBackKeepsTheDraft)
{
    // The flags say, in order: an edit, a draft was found, that draft was brought back.
    EXPECT_TRUE(noteDraft::mayKeep(false, false, false));
    EXPECT_TRUE(noteDraft::mayKeep(false, true, true));
    EXPECT_FALSE(noteDraft::mayKeep(false, true, false)); // A pack note beside a waiting draft.
    EXPECT_FALSE(noteDraft::mayKeep(true, false, false)); // An edit, never.
    EXPECT_FALSE(noteDraft::mayKeep(true, true, true));
}

TEST_F(WritingRules, PictureNamesWrittenInOneMillisecondDiffer)
{
    const QDateTime moment(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    QStringList taken;
    for (int i = 0; i < 3; ++i)
        taken << noteDraft::pictureName(moment, [&](const QString &name) { return taken.contains(name); });
    // The name runs from the month down to the milliseconds, without the year; a taken name gets a
    // number, counted from 2.
    EXPECT_EQ(taken, QStringList({"0304050607089", "0304050607089_2", "0304050607089_3"}));

    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString first = noteDraft::writePicture(picture);
    picture.fill(Qt::blue);
    const QString second = noteDraft::writePicture(picture); // The test's clock stands still.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(noteDraft::readPicture(first).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(noteDraft::readPicture(second).pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(WritingRules, ADraftIsOfferedToItsAuthorOnlyAndReadsPicturesOnlyFromItsFolder)
{
    const NoteDraft draft{
        .title = "标题", .content = "好[微笑脸]", .isPub = "1", .imgPath = {"a"}, .author = "7"};
    noteDraft::save(draft);
    EXPECT_EQ(noteDraft::stored(), draft);
    EXPECT_EQ(noteDraft::storedFor("7"), draft);
    EXPECT_FALSE(noteDraft::storedFor("8"));
    EXPECT_FALSE(noteDraft::storedFor("0"));
    // A stored value of the wrong type counts as no draft.
    UserDefaults::set(noteDraft::key, "not a dictionary");
    EXPECT_FALSE(noteDraft::stored());
    noteDraft::remove();
    EXPECT_FALSE(noteDraft::stored());

    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString inside = noteDraft::writePicture(picture);
    const QString outside = scratchPath("elsewhere.png");
    // This is a readable PNG, so a null picture for it or for the link below means that the path
    // was refused, not that decoding failed.
    ASSERT_TRUE(picture.save(outside, "PNG"));
    const QString link = QDir(noteDraft::folder()).filePath("link");
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_FALSE(noteDraft::readPicture(inside).isNull());
    for (const QString &refused : {outside, link, noteDraft::folder() + "/../elsewhere.png",
                                   noteDraft::folder(), QString("relative"), QString()})
        EXPECT_TRUE(noteDraft::readPicture(refused).isNull()) << refused.toStdString();
}

} // namespace
