/*
 * Types, composes, taps and deletes in a single-line TextField and checks the text, the callbacks
 * and the focus that follow. Input goes to whatever holds the focus, so each test first taps the
 * field or calls beginEditing(); the fixture only waits for the window to become active. Commits
 * sent through the input method carry several characters at once, which is how the limits and the
 * refusal of a whole text are tried.
 */
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

using namespace ui;

namespace {

// What the platform's input context sends to the focused object.
void sendInputMethod(const QString &preedit, const QString &commit = {}, int replaceFrom = 0,
                     int replaceLength = 0)
{
    QInputMethodEvent event(preedit, {});
    // A commit is set only when there is text to insert or something to replace, so a plain
    // preedit leaves the event's commit part untouched. The start of the replaced range is counted
    // from the caret, so -2 with length 2 means the two units just before it.
    if (!commit.isEmpty() || replaceLength > 0)
        event.setCommitString(commit, replaceFrom, replaceLength);
    QCoreApplication::sendEvent(QGuiApplication::focusObject(), &event);
}

} // namespace

// The field starts without the focus, unlike one being edited, so tests can watch editing begin.
class TextFieldTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        window().makeVisible();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        field = window().add<TextField>({20, 100, 200, 40}, "手机号");
    }

    static Window &window() { return keyWindow(); }

    // To whatever has the focus, as the keyboard does.
    static void typeKeys(const QString &keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The point is in the view's own coordinates and is mapped to the window, so the click takes
    // the same route as a real one and may land on a subview such as the clear button.
    void tap(View *view, QPointF point)
    {
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                          view->mapTo(&window(), point.toPoint()));
    }

    TextField *field = nullptr;
};

TEST_F(TextFieldTest, TypingAndAComposedWordGiveTheText)
{
    int changes = 0;
    field->onChange({this, [&] { ++changes; }});
    tap(field, {10, 20});
    ASSERT_TRUE(field->isEditing());
    typeKeys("ab");
    EXPECT_EQ(field->text(), "ab");

    // The unfinished syllables are shown but are not the text, and do not count as a change.
    sendInputMethod("ni");
    sendInputMethod("ni'hao");
    EXPECT_EQ(field->text(), "ab");
    // The two are from "a" and "b"; neither step of the composition adds one. The commit then
    // counts once, though it brings two characters.
    EXPECT_EQ(changes, 2);
    sendInputMethod({}, "你好");
    EXPECT_EQ(field->text(), "ab你好");
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(field->inputMethodQuery(Qt::ImCursorPosition).toInt(), 4);

    // A commit that replaces the two units before the caret, as a correcting input method does.
    sendInputMethod({}, "您", -2, 2);
    EXPECT_EQ(field->text(), "ab您");

    // Backspace removes the replaced character and Left steps between "a" and "b", so "x" lands in
    // the middle. This shows that the caret followed the replacement.
    press(Qt::Key_Backspace);
    press(Qt::Key_Left);
    typeKeys("x");
    EXPECT_EQ(field->text(), "axb");
}

TEST_F(TextFieldTest, LimitsDropWhatDoesNotFitWithoutSplittingAPair)
{
    struct Case {
        // Counted in UTF-16 units, so an emoji takes two. 0 means no limit, as the case with the
        // line break shows: three units remain.
        int maxLength;
        bool digitsOnly;
        QString before;
        QString typed;
        QString after;
    };
    const QList<Case> cases{
        {3, false, "", "ab😀", "ab"}, // 😀 is two units and only one is left.
        {4, false, "", "ab😀c", "ab😀"},     {2, false, "a", "😀", "a"},
        {2, false, "ab", "c", "ab"},       {0, false, "", "a\nb", "a b"}, // One line.
        {11, true, "", "1a２3-4", "1234"}, // Full-width digits count as digits.
        {3, true, "12", "345", "123"},
    };
    tap(field, {10, 20});
    for (const Case &each : cases) {
        // The limits go in before the starting text, so it is set under its own case's rules and
        // not those of the case before. The typed text then joins at the end: "12" with room for
        // one more takes only the "3" of "345".
        field->setMaxLength(each.maxLength);
        field->setDigitsOnly(each.digitsOnly);
        field->setText(each.before);
        sendInputMethod({}, each.typed);
        EXPECT_EQ(field->text(), each.after) << each.typed.toStdString();
    }

    // Typing over a selection has the room of what it replaces.
    field->setDigitsOnly(false);
    field->setMaxLength(3);
    field->setText("abc");
    // Selects "c", which frees one unit. The emoji needs two and is dropped, while "d" fits and
    // takes the place of "c".
    press(Qt::Key_Left, Qt::ShiftModifier);
    sendInputMethod({}, "😀"); // Dropped whole, so the selection stays.
    EXPECT_EQ(field->text(), "abc");
    sendInputMethod({}, "d");
    EXPECT_EQ(field->text(), "abd");
}

TEST_F(TextFieldTest, ShouldChangeCanRefuseTypingCommitsAndDeletions)
{
    QStringList asked;
    int changes = 0;
    field->onShouldChange({this, [&](const QString &incoming, bool &allowed) {
                               asked.append(incoming);
                               // A deletion asks with an empty text, so refusing that keeps
                               // Backspace from removing the "b".
                               allowed = incoming != "x" && incoming != "坏" && !incoming.isEmpty();
                           }});
    field->onChange({this, [&] { ++changes; }});
    tap(field, {10, 20});
    typeKeys("axb");
    sendInputMethod("huai");
    sendInputMethod({}, "坏");
    press(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "ab");
    // Only "a" and "b" went in; a refused edit is asked about but not reported as a change.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(asked, (QStringList{"a", "x", "b", "坏", ""}));

    field->setText("set"); // Not the user's change.
    EXPECT_EQ(changes, 2);
}

TEST_F(TextFieldTest, ReturnIsToldAndInsertsNothing)
{
    int returns = 0;
    field->onReturn({this, [&] { ++returns; }});
    tap(field, {10, 20});
    typeKeys("a");
    press(Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(field->text(), "a");
}

TEST_F(TextFieldTest, SecureShowsDotsToAssistiveToolsAndKeepsTheClipboard)
{
    field->setSecure(true);
    QGuiApplication::clipboard()->setText("before");
    tap(field, {10, 20});
    sendInputMethod({}, "pw😀");
    EXPECT_EQ(field->text(), "pw😀");
    // One dot for each character the user sees: the emoji is two units of the text but a single
    // dot.
    EXPECT_EQ(field->shownText(), "•••");
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_EQ(node->text(QAccessible::Value), "•••");

    // Select all and copy. The clipboard must still hold its earlier text, since a secure field
    // gives nothing out.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(TextFieldTest, ClearButtonShowsWhileEditingATextAndEmptiesIt)
{
    field->setShowsClearButton(true);
    field->setText("138");
    // Found anew by its accessible name at each call, hidden or not. The field has text here but
    // is not being edited, so the button exists and stays out of sight.
    const auto clearButton = [&]() -> View * {
        for (View *each : field->subviews())
            if (each->accessibleName() == "清除")
                return each;
        return nullptr;
    };
    ASSERT_NE(clearButton(), nullptr);
    EXPECT_FALSE(clearButton()->isVisible());

    int changes = 0;
    field->onChange({this, [&] { ++changes; }});
    tap(field, {10, 20});
    ASSERT_TRUE(clearButton()->isVisible());
    tap(clearButton(), clearButton()->bounds().center());
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, 1);
    // The tap on the button must not take the focus from the field. The button hides again because
    // the text is empty, not because editing ended.
    EXPECT_TRUE(field->isEditing());
    EXPECT_FALSE(clearButton()->isVisible());
}

TEST_F(TextFieldTest, KeyboardEventsFollowTheFocusOfTextInputs)
{
    QList<double> shown;
    int hidden = 0;
    window().keyboardWillShow.add({this, [&](double height) { shown.append(height); }});
    window().keyboardWillHide.add({this, [&] { ++hidden; }});
    int began = 0, ended = 0;
    field->onBeginEditing({this, [&] { ++began; }});
    field->onEndEditing({this, [&] { ++ended; }});

    field->beginEditing();
    EXPECT_TRUE(field->isEditing());
    // One event with a height of 0, not an empty list: the event comes with the focus even where
    // no keyboard takes up space.
    EXPECT_EQ(shown, QList<double>{0});
    EXPECT_EQ(began, 1);

    // A tap on the window's empty part takes no focus from the field; endEditing() does.
    field->endEditing();
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(ended, 1);

    // An input that is not on screen yet takes the keyboard as it appears.
    auto *later = window().add<TextField>({20, 200, 200, 40});
    later->hide();
    later->beginEditing();
    // Still the first input's event. The request made while hidden is kept and takes effect in
    // show().
    EXPECT_EQ(shown.size(), 1);
    later->show();
    EXPECT_TRUE(later->isEditing());
    EXPECT_EQ(shown.size(), 2);

    // Hiding the focused input ends the editing without moving it into another.
    later->hide();
    // Both inputs are checked, because hiding a focused widget could otherwise hand the focus to
    // the next one and raise the keyboard again.
    EXPECT_FALSE(later->isEditing());
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(hidden, 2);
}
