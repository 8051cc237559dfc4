/*
 * Types, composes, taps and inserts pictures in a focused TextEditor, then checks its text, caret,
 * size and drawing. Pictures count as one position but read as their token, so many checks compare
 * text() with length() or the caret to keep the two measures apart. Key and input method events go
 * to whatever holds the focus, so the fixture first waits for an active window and starts editing.
 * One test draws the views into images and examines pixels.
 */
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

using namespace ui;

namespace {

// 40 pixels square, shown by the tests at 20 points, which is one image pixel per device pixel at
// ratio 2.
QPixmap picture(QColor color)
{
    QPixmap pixmap(40, 40);
    pixmap.fill(color);
    return pixmap;
}

// Delivered synchronously, so a test can check the text on the next line. A preedit alone is
// composition in progress; an empty preedit with a commit ends it.
void sendInputMethod(const QString &preedit, const QString &commit = {})
{
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class TextEditorTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        keyWindow().makeVisible();
        // Without an active window there is no focus widget for the key helpers to send to. A
        // failed assertion here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&keyWindow()));
        editor = keyWindow().add<TextEditor>({14, 300, 300, 80});
        editor->setPlaceholder("说点什么吧");
        editor->beginEditing();
        ASSERT_TRUE(editor->isEditing());
    }

    TextEditor *editor = nullptr;
};

TEST_F(TextEditorTest, PicturesReadAsTheirTokensAndCountAsOne)
{
    editor->insertText("好");
    editor->insertImage(picture(Qt::yellow), {20, 20}, "[微笑]");
    QTest::keyClicks(QApplication::focusWidget(), "ok");
    EXPECT_EQ(editor->text(), "好[微笑]ok");
    // One character, one picture and two letters make 4, though the token alone has four
    // characters.
    EXPECT_EQ(editor->length(), 4);
    EXPECT_EQ(editor->caretPosition(), 4);

    // A selection stays when a picture goes in, and the picture goes before it.
    press(Qt::Key_Left, Qt::ShiftModifier);
    editor->insertImage(picture(Qt::red), {20, 20}, "[哭]");
    EXPECT_EQ(editor->text(), "好[微笑]o[哭]k");
    QTest::keyClicks(QApplication::focusWidget(), "!");
    EXPECT_EQ(editor->text(), "好[微笑]o[哭]!");

    // Backspace takes a picture as one, and a pair of surrogates as one.
    editor->insertText("😀");
    editor->deleteBackward();
    editor->deleteBackward();
    editor->deleteBackward();
    EXPECT_EQ(editor->text(), "好[微笑]o");
    editor->setCaretPosition(2);
    editor->deleteBackward();
    EXPECT_EQ(editor->text(), "好o");
    EXPECT_EQ(editor->caretPosition(), 1);

    StyledText styled("回复");
    styled.appendImage(picture(Qt::blue), {20, 20}, "[赞]").append("了", {.color = theme::red});
    editor->setText(styled);
    EXPECT_EQ(editor->text(), "回复[赞]了");
    EXPECT_EQ(editor->length(), 4);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_EQ(node->text(QAccessible::Value), "回复[赞]了");
}

TEST_F(TextEditorTest, CompositionAndReturnGoThroughTheCallbacks)
{
    QStringList asked;
    // Each text is recorded before it is judged, so refused ones appear in the list as well.
    // Composition is not asked about, only what is committed.
    editor->onShouldChange({this, [&](const QString &incoming, bool &allowed) {
                                asked.append(incoming);
                                allowed = incoming != "坏";
                            }});
    sendInputMethod("hao");
    EXPECT_EQ(editor->text(), "");
    EXPECT_TRUE(asked.isEmpty());
    sendInputMethod({}, "好");
    sendInputMethod("huai");
    sendInputMethod({}, "坏");
    EXPECT_EQ(editor->text(), "好");

    press(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "a");
    EXPECT_EQ(editor->text(), "好\na");
    EXPECT_GT(editor->caretRect().top(), 20);

    // With a return callback the key gives no line break.
    int returns = 0;
    editor->onReturn({this, [&] { ++returns; }});
    press(Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(editor->text(), "好\na");
    // The second Return is absent: with a return callback set, the key never reaches the question
    // of whether to change the text.
    EXPECT_EQ(asked, (QStringList{"好", "坏", "\n", "a"}));
}

TEST_F(TextEditorTest, GrowsWithItsContentWithinBoundsAndKeepsTheCaretInView)
{
    editor->setLineSpacing(5);
    editor->setGrowing(80, 160);
    EXPECT_EQ(editor->height(), 80);
    QList<double> heightsWhenTold;
    // Records the height from inside the callback, to show that the editor has already grown when
    // its listener hears of the change.
    editor->onChange({this, [&] { heightsWhenTold.append(editor->height()); }});

    for (int line = 0; line < 3; ++line)
        editor->insertText("一行\n");
    // Each insertion ends in a break, so the caret now stands on a fourth, empty line, and the
    // content is taller than the minimum of 80.
    const double threeLines = editor->contentHeight();
    ASSERT_GT(threeLines, 80);
    EXPECT_DOUBLE_EQ(editor->height(), threeLines);
    EXPECT_DOUBLE_EQ(heightsWhenTold.back(), threeLines);
    EXPECT_EQ(editor->top(), 300);

    for (int line = 0; line < 10; ++line)
        editor->insertText("又一行\n");
    // Past the maximum the height stops at 160 while the content goes on growing, so the editor
    // must scroll to keep the caret inside its bounds.
    EXPECT_EQ(editor->height(), 160);
    EXPECT_GT(editor->contentHeight(), 160);
    EXPECT_TRUE(editor->bounds().contains(editor->caretRect())) << editor->caretRect().top();

    // Less content must also shrink the editor, but not below the minimum.
    editor->setText("");
    editor->insertText("a");
    EXPECT_EQ(editor->height(), 80);
}

// At pixel ratio 2 the caret covers whole device pixels in its own green, and the text is drawn.
TEST_F(TextEditorTest, DrawsSharplyAtPixelRatioTwo)
{
    auto *field = keyWindow().add<TextField>({14, 200, 300, 44}, "手机号");
    field->setBackgroundColor(theme::white);
    field->setTextInsets({12, 0, 12, 0});
    editor->setBackgroundColor(theme::white);
    editor->setBorder(hairline, theme::line);
    editor->setCornerRadius(3);
    editor->insertText("今天读完了第三章 ");
    editor->insertImage(picture(QColor(255, 200, 0)), {20, 20}, "[微笑]");
    editor->insertText(" 很有意思");

    // Draws the view into an image with two pixels per point, so a 300 by 80 point editor gives
    // 600 by 160 pixels. Positions in points must be doubled before a pixel is read.
    const auto render = [](View *view) {
        QImage image((view->size() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        view->render(&image);
        return image;
    };
    const QImage editorImage = render(editor);
    const QImage fieldImage = render(field);

    const QRectF caret = editor->caretRect();
    const QPoint caretPixel = (caret.center() * 2).toPoint();
    EXPECT_EQ(editorImage.pixelColor(caretPixel).rgb(), QColor(theme::green).rgb());
    // Counts exact matches of the colour in nine columns around the caret's centre. A caret two
    // points wide covers four; if it began between pixels, its edge columns would be blended and
    // would not match.
    int greenColumns = 0;
    for (int x = caretPixel.x() - 4; x <= caretPixel.x() + 4; ++x)
        greenColumns += editorImage.pixelColor(x, caretPixel.y()).rgb() == QColor(theme::green).rgb();
    EXPECT_EQ(greenColumns, 4); // Two points, all of them full.

    // Counts opaque pixels at most slightly lighter than the given colour. The alpha test is
    // needed because an untouched transparent pixel has a grey value of 0 and would pass as dark.
    const auto darkPixels = [](const QImage &image, const QColor &like) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count +=
                    qGray(image.pixel(x, y)) < qGray(like.rgb()) + 20 && qAlpha(image.pixel(x, y)) == 255;
        return count;
    };
    EXPECT_GT(darkPixels(editorImage, theme::darkText), 200);
    EXPECT_GT(darkPixels(fieldImage, theme::placeholderText), 200); // The placeholder.
}

// Each caret position is where a tap on it puts the caret, at a line's end, before a break, after a picture.
TEST_F(TextEditorTest, ATapPutsTheCaretWhereItIsDrawn)
{
    editor->setLineSpacing(5);
    editor->insertText("ab\n");
    editor->insertImage(picture(Qt::green), {20, 20}, "[赞]");
    editor->insertText("cd\n");
    // The text has seven positions' worth of content, "ab", a break, a picture, "cd" and a break,
    // so eight caret places are collected, 0 to 7.
    QList<QPointF> points;
    for (int position = 0; position <= editor->length(); ++position) {
        editor->setCaretPosition(position);
        points.append(editor->caretRect().center());
    }
    for (int position = 0; position <= editor->length(); ++position) {
        // Moves the caret away first, so that a tap without effect fails for every position but 0.
        editor->setCaretPosition(0);
        QTest::mouseClick(keyWindow().windowHandle(), Qt::LeftButton, {},
                          editor->mapTo(&keyWindow(), points[position].toPoint()));
        EXPECT_EQ(editor->caretPosition(), position)
            << "at " << points[position].x() << ", " << points[position].y();
    }
    EXPECT_LT(points[2].y(), points[3].y()); // Before and after the first break.
    EXPECT_LT(points[6].y(), points[7].y()); // The line after a final break.
}
