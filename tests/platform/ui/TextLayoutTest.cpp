#include "platform/ui/TextLayout.h"
#include "platform/ui/theme.h"
#include "support/EnvironmentTest.h"

#include <QElapsedTimer>
#include <QTextLayout>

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
        QElapsedTimer timer;
        timer.start();
        const ui::TextLayout whole(ui::StyledText(word), font, {.width = width});
        const qint64 elapsed = timer.elapsed();
        EXPECT_LT(elapsed, 5000) << "a million of " << QString(letter).toStdString();
        EXPECT_GT(whole.lineCount(), 10'000);
        EXPECT_FALSE(whole.isTruncated());
        // Under a limit only what shows is laid out.
        timer.restart();
        const ui::TextLayout twoLines(ui::StyledText(word), font, {.width = width, .lines = 2});
        EXPECT_EQ(twoLines.lineCount(), 2);
        EXPECT_TRUE(twoLines.isTruncated());
        EXPECT_LT(timer.elapsed(), 500);
    }
}

} // namespace
