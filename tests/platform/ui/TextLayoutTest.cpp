#include "platform/ui/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/theme.h"
#include "support/EnvironmentTest.h"

#include <QPainter>
#include <QPicture>
#include <QTextLayout>

#include <thread>

namespace {

class TextLayoutTest : public EnvironmentTest
{
protected:
    static constexpr double width = 347;

    // The lines that Qt itself makes of the text, as first and last positions.
    static QList<std::pair<int, int>> qtLines(const QString &text, const QFont &font)
    {
        QTextLayout layout(text, font);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        QList<std::pair<int, int>> lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width + 0.05);
            lines.append({line.textStart(), line.textStart() + line.textLength()});
        }
        layout.endLayout();
        return lines;
    }

    // The same of a layout, found by where each position's caret stands.
    static QList<std::pair<int, int>> linesOf(const ui::TextLayout &layout, int length)
    {
        QList<std::pair<int, int>> lines;
        double top = -1;
        for (int position = 0; position < length; ++position) {
            const double caretTop = layout.caretRect(position).top();
            if (caretTop != top)
                lines.append({position, position});
            top = caretTop;
            lines.last().second = position + 1;
        }
        return lines;
    }
};

// A word longer than a line is broken where each line is full, as Qt breaks it, but at a cost that
// follows its length: a server's word of a million letters lays out in a moment.
TEST_F(TextLayoutTest, AWordLongerThanALineIsBrokenOnceAtACostThatFollowsItsLength)
{
    const QFont font = ui::font(15);
    const QString mixed = "读书 hello " + QString(2000, u'a') + " world 好书 " + QString(700, u'b') + " end";
    const ui::TextLayout layout(ui::StyledText(mixed), font, {.width = width});
    EXPECT_EQ(linesOf(layout, int(mixed.size())), qtLines(mixed, font));
    EXPECT_LE(layout.size().width(), width + 0.05);

    for (const QChar letter : {u'a', u'读'}) {
        const QString word(1'000'000, letter);
        qint64 shaped = ui::TextLayout::charactersShaped();
        const ui::TextLayout whole(ui::StyledText(word), font, {.width = width});
        EXPECT_LE(ui::TextLayout::charactersShaped() - shaped, word.size() + 1000)
            << "each of a million " << QString(letter).toStdString() << " shaped once";
        EXPECT_GT(whole.lineCount(), 10'000);
        EXPECT_FALSE(whole.isTruncated());
        // Under a limit only what shows is laid out.
        shaped = ui::TextLayout::charactersShaped();
        const ui::TextLayout twoLines(ui::StyledText(word), font, {.width = width, .lines = 2});
        EXPECT_LT(ui::TextLayout::charactersShaped() - shaped, 2000);
        EXPECT_EQ(twoLines.lineCount(), 2);
        EXPECT_TRUE(twoLines.isTruncated());
    }
}

} // namespace

namespace {

// The text drawn at a place, in points, onto a white picture at pixel ratio 2.
QImage drawnAt(const ui::TextLayout &layout, QPointF place, const QColor &color = theme::darkText)
{
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.draw(painter, place, color);
    return image;
}

// The inked pixels' bounds, and how dark they are in all.
std::pair<QRect, qint64> inkOf(const QImage &image)
{
    QRect bounds;
    qint64 darkness = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const int dark = 255 - qGray(image.pixel(x, y)); dark > 0) {
                bounds |= QRect(x, y, 1, 1);
                darkness += dark;
            }
    return {bounds, darkness};
}

} // namespace

// A text drawn again at another place is drawn from a picture of it, made once, which looks as the
// glyphs drawn one by one do; one that stays where it is, or is drawn in another colour, keeps none.
TEST_F(TextLayoutTest, ATextThatMovesIsDrawnFromAPictureThatLooksAsItsGlyphsDo)
{
    const qint64 before = ui::TextLayout::picturesHeld();
    {
        QPixmap face(24, 24);
        face.fill(theme::red);
        ui::StyledText text("读完了第三章，想起 summer 的夏天");
        text.setStyle(6, 3, {.color = theme::red}).appendImage(face, {12, 12});
        const ui::TextLayout layout(text, ui::font(15), {.width = 180});
        const QImage glyphs = drawnAt(layout, {10.3, 5});
        drawnAt(layout, {10.3, 5});
        EXPECT_EQ(ui::TextLayout::picturesHeld(), before) << "drawn in the same place";

        const QImage pictured = drawnAt(layout, {30.3, 15});
        const qint64 held = ui::TextLayout::picturesHeld();
        EXPECT_GT(held, before);
        const auto [glyphBounds, glyphInk] = inkOf(glyphs);
        const auto [picturedBounds, picturedInk] = inkOf(pictured);
        EXPECT_EQ(picturedBounds, glyphBounds.translated(40, 20));
        // Blended as they come rather than in linear light, the edges of the glyphs are a little darker.
        EXPECT_NEAR(double(picturedInk) / double(glyphInk), 1, 0.1);

        drawnAt(layout, {50.3, 25});
        EXPECT_EQ(ui::TextLayout::picturesHeld(), held) << "made once";
        drawnAt(layout, {50.3, 25}, theme::lightText);
        EXPECT_EQ(ui::TextLayout::picturesHeld(), held) << "a new colour, not yet moved";

        QPicture recorded;
        QPainter recorder(&recorded);
        layout.draw(recorder, {0, 0}, theme::green);
        layout.draw(recorder, {20, 0}, theme::green);
        recorder.end();
        EXPECT_EQ(ui::TextLayout::picturesHeld(), held) << "no picture for a device that records";
        QImage rotated(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter turned(&rotated);
        turned.rotate(30);
        layout.draw(turned, {0, 0}, theme::green);
        layout.draw(turned, {20, 0}, theme::green);
        EXPECT_EQ(ui::TextLayout::picturesHeld(), held) << "nor under a rotation";
    }
    EXPECT_EQ(ui::TextLayout::picturesHeld(), before) << "a layout's pictures go with it";
}

// A layout made under other limits serves only where a layout made anew would give the same lines.
TEST_F(TextLayoutTest, ALayoutServesForOtherLimitsOnlyWhereTheyGiveTheSameLines)
{
    const QFont font = ui::font(15);
    const ui::StyledText text(QString("读完了第三章，想起那年的夏天。").repeated(4));
    const ui::TextLayout open(text, font, {.width = 200});
    ASSERT_GT(open.lineCount(), 2);
    const double tall = open.size().height();
    const ui::TextLayout cut(text, font, {.width = 200, .lines = 2});
    ASSERT_TRUE(cut.isTruncated());
    const ui::TextLayout line(ui::StyledText("读者12"), font, {});
    const ui::TextLayout centred(ui::StyledText("读者12"), font, {}, Qt::AlignCenter);

    struct Case {
        const ui::TextLayout &layout;
        QFont font;
        ui::TextLayout::Limits limits;
        Qt::Alignment alignment;
        bool serves;
    };
    const Case cases[] = {
        {open, font, {.width = 200}, Qt::AlignLeft | Qt::AlignTop, true},
        {open, font, {.width = 200, .height = tall}, Qt::AlignLeft, true},
        {open, font, {.width = 200, .height = tall + 40, .lines = open.lineCount()}, Qt::AlignLeft, true},
        {open, font, {.width = 200, .height = tall - 1}, Qt::AlignLeft, false},
        {open, font, {.width = 200, .lines = open.lineCount() - 1}, Qt::AlignLeft, false},
        {open, font, {.width = 201}, Qt::AlignLeft, false},
        {open, ui::font(16), {.width = 200}, Qt::AlignLeft, false},
        {open, font, {.width = 200}, Qt::AlignCenter, false},
        {cut, font, {.width = 200, .lines = 2}, Qt::AlignLeft, true},
        {line, font, {.width = std::ceil(line.size().width())}, Qt::AlignLeft, true},
        {line, font, {.width = std::ceil(line.size().width()), .lines = 1}, Qt::AlignLeft, true},
        {line, font, {.width = line.size().width() - 1}, Qt::AlignLeft, false},
        {centred, font, {.width = std::ceil(line.size().width())}, Qt::AlignCenter, false},
        {cut, font, {.width = 200, .lines = 3}, Qt::AlignLeft, false},
    };
    for (const Case &each : cases)
        EXPECT_EQ(each.layout.laysOutAs(each.font, each.limits, each.alignment), each.serves)
            << each.limits.width << " " << each.limits.height << " " << each.limits.lines;
}

// A label draws a layout that it is handed, or that measured it, while its frame gives the same lines, and
// lays its text out anew when the frame does not; either way it looks as a label that made its own.
TEST_F(TextLayoutTest, ALabelDrawsALayoutMadeBeforeOnlyWhileItServes)
{
    const QFont font = ui::font(15);
    const ui::StyledText text(QString("读完了第三章，想起那年的夏天。").repeated(3));
    auto handed = std::make_shared<const ui::TextLayout>(text, font, ui::TextLayout::Limits{.width = 200});
    ui::Label label(QString(), font);
    label.setNumberOfLines(0);
    label.setFrame({0, 0, 200, handed->size().height() + 10});
    label.setText(text, handed);
    ui::Label own(QString(), font);
    own.setNumberOfLines(0);
    own.setFrame(label.frame());
    own.setText(text);
    EXPECT_EQ(label.snapshot(), own.snapshot());
    EXPECT_EQ(handed.use_count(), 2) << "the label still draws it";
    label.setFrame({0, 0, 150, 300});
    own.setFrame(label.frame());
    EXPECT_EQ(label.snapshot(), own.snapshot());
    EXPECT_EQ(handed.use_count(), 1) << "laid out anew for the narrower lines";

    ui::Label name(QString("读者12"), font);
    name.sizeToFit();
    ui::Label fresh(QString("读者12"), font);
    fresh.setFrame(name.frame());
    EXPECT_EQ(name.snapshot(), fresh.snapshot());
}

// Texts shown alike share one layout; any difference in what is drawn, or in how it is laid out, makes
// another. Long texts, and texts laid out off the main thread, are each laid out anew.
TEST_F(TextLayoutTest, ALayoutIsSharedOnlyByTextsShownAlike)
{
    const QFont font = ui::font(15);
    QPixmap face(24, 24);
    face.fill(theme::red);
    QPixmap sameFace(24, 24);
    sameFace.fill(theme::red);
    const ui::StyledText text = ui::StyledText("读者12 打卡").appendImage(face, {15, 15}, "[笑]");
    const ui::TextLayout::Limits limits{.width = 200, .lines = 1};
    const auto shared = ui::TextLayout::shared(text, font, limits);

    ui::StyledText copy = ui::StyledText("读者12 打卡").appendImage(face, {15, 15}, "[笑]");
    EXPECT_EQ(ui::TextLayout::shared(copy, font, limits), shared);
    EXPECT_EQ(ui::TextLayout::shared(text, ui::font(15), limits, Qt::AlignLeft | Qt::AlignVCenter), shared)
        << "the vertical alignment is the view's";

    ui::StyledText styled = text;
    styled.setStyle(0, 2, {.color = theme::red});
    ui::StyledText linked = text;
    linked.setStyle(0, 2, {.link = "tavro://user/12"});
    ui::StyledText spaced = text;
    spaced.setLineSpacing(4);
    const struct {
        const char *what;
        ui::StyledText text;
        QFont font;
        ui::TextLayout::Limits limits;
        Qt::Alignment alignment;
    } others[] = {
        {"another text", ui::StyledText("读者13 打卡").appendImage(face, {15, 15}, "[笑]"), font, limits, {}},
        {"another picture",
         ui::StyledText("读者12 打卡").appendImage(sameFace, {15, 15}, "[笑]"),
         font,
         limits,
         {}},
        {"a picture's size",
         ui::StyledText("读者12 打卡").appendImage(face, {14, 14}, "[笑]"),
         font,
         limits,
         {}},
        {"a picture's source",
         ui::StyledText("读者12 打卡").appendImage(face, {15, 15}, "[哭]"),
         font,
         limits,
         {}},
        {"a styled run", styled, font, limits, {}},
        {"a link", linked, font, limits, {}},
        {"the line spacing", spaced, font, limits, {}},
        {"the text's own font",
         ui::StyledText("读者12 打卡", {.font = ui::boldFont(15)}).appendImage(face, {15, 15}, "[笑]"),
         font,
         limits,
         {}},
        {"the font", text, ui::font(16), limits, {}},
        {"the width", text, font, {.width = 201, .lines = 1}, {}},
        {"the height", text, font, {.width = 200, .height = 40, .lines = 1}, {}},
        {"the lines", text, font, {.width = 200, .lines = 2}, {}},
        {"the alignment", text, font, limits, Qt::AlignHCenter},
    };
    for (const auto &other : others) {
        const auto made = ui::TextLayout::shared(other.text, other.font, other.limits,
                                                 other.alignment ? other.alignment : Qt::AlignLeft);
        EXPECT_NE(made, shared) << other.what;
        EXPECT_EQ(ui::TextLayout::shared(other.text, other.font, other.limits,
                                         other.alignment ? other.alignment : Qt::AlignLeft),
                  made)
            << other.what << ", shared in its turn";
    }
    EXPECT_EQ(ui::TextLayout::shared(text, font, limits), shared) << "still kept after the others";
    const ui::StyledText ownFont =
        ui::StyledText("读者12 打卡", {.font = ui::boldFont(15)}).appendImage(face, {15, 15}, "[笑]");
    EXPECT_EQ(ui::TextLayout::shared(ownFont, ui::font(20), limits),
              ui::TextLayout::shared(ownFont, font, limits))
        << "the font given serves only where the text names none";

    // The newest are kept, and those asked for again; the oldest go.
    const auto named = [&](int i) {
        return ui::TextLayout::shared(ui::StyledText(QString("读者%1").arg(i)), font, {});
    };
    const auto oldest = named(0);
    std::vector<std::shared_ptr<const ui::TextLayout>> newest;
    for (int i = 1; i <= 1000; ++i) {
        if (i % 50 == 0) {
            EXPECT_EQ(ui::TextLayout::shared(text, font, limits), shared) << "asked for again at " << i;
        }
        if (i > 990)
            newest.push_back(named(i));
        else
            named(i);
    }
    EXPECT_NE(named(0), oldest);
    for (int i = 991; i <= 1000; ++i)
        EXPECT_EQ(named(i), newest[i - 991]) << i;

    const ui::StyledText longer(QString("读完了第三章。").repeated(15));
    EXPECT_NE(ui::TextLayout::shared(longer, font, {.width = 200}),
              ui::TextLayout::shared(longer, font, {.width = 200}));
    std::shared_ptr<const ui::TextLayout> offMain;
    std::thread worker([&] { offMain = ui::TextLayout::shared(text, font, limits); });
    worker.join();
    ASSERT_TRUE(offMain);
    EXPECT_NE(offMain, shared);
    EXPECT_EQ(offMain->size(), shared->size());
}

// Views that share a layout draw it as each would draw its own, also from its pictures once it moves, and
// the pictures go once the last of them lets go of it.
TEST_F(TextLayoutTest, ViewsThatShareALayoutDrawItAsTheirOwnAndTakeItsPicturesWithThem)
{
    const qint64 before = ui::TextLayout::picturesHeld();
    const QFont font = ui::font(15);
    const QString name = "读者12 打卡";
    // The same text with a link: equal to look at, but laid out on its own.
    ui::StyledText unshared(name);
    unshared.setStyle(0, 2, {.link = "tavro://user/12"});
    qint64 heldWhileShown = 0;
    const auto drawn = [&](const auto &styled, QPointF first, QPointF second) {
        ui::View parent;
        parent.setFrame({0, 0, 200, 120});
        auto *one = parent.add<ui::Label>(ui::Rect{first, {100, 20}}, QString(), font);
        auto *other = parent.add<ui::Label>(ui::Rect{second, {100, 20}}, QString(), font);
        one->setText(styled);
        other->setText(styled);
        QList<QImage> frames;
        for (int frame = 0; frame < 3; ++frame) {
            one->setFrame({first + QPointF(0, 7.5 * frame), {100, 20}});
            other->setFrame({second + QPointF(0, 7.5 * frame), {100, 20}});
            frames.append(parent.snapshot());
        }
        heldWhileShown = ui::TextLayout::picturesHeld();
        return frames;
    };
    {
        const QList<QImage> sharing = drawn(ui::StyledText(name), {10, 5}, {30, 50});
        EXPECT_GT(heldWhileShown, before) << "they moved, and were drawn from a picture";
        EXPECT_EQ(sharing, drawn(unshared, {10, 5}, {30, 50}));
    }
    EXPECT_EQ(ui::TextLayout::picturesHeld(), before) << "the views are gone";
    // Kept without its pictures, the layout still serves.
    const QList<QImage> again = drawn(ui::StyledText(name), {10.25, 5}, {30.25, 50});
    EXPECT_EQ(again, drawn(unshared, {10.25, 5}, {30.25, 50}));
    EXPECT_EQ(ui::TextLayout::picturesHeld(), before);
}
