#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextEditor.h"
#include "tests/platform/ui/GestureTest.h"

#include <QApplication>
#include <QInputMethodEvent>

using namespace ui;

namespace {

// A card with a text box in it over a see-through backdrop, as comment cards are built.
class CardScreen : public ViewController
{
public:
    TextEditor *textBox = nullptr;

protected:
    void viewDidLoad() override
    {
        setBackgroundColor(theme::clear);
        add<View>(bounds(), theme::backdrop);
        View *card = add<View>({37, 110, 300, 400}, theme::white);
        textBox = card->add<TextEditor>({25, 190, 250, 105});
    }
};

} // namespace

// The app's window keeps the activation while stacks and cards come and go, so that a text box in a
// card over a screen takes the keyboard.
class OverlayFocusTest : public GestureTest
{
protected:
    void SetUp() override
    {
        GestureTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
        auto navigation = std::make_unique<NavigationController>(std::make_unique<ViewController>());
        stack = navigation.get();
        window().setRootViewController(std::move(navigation));
        settle();
    }

    static void settle()
    {
        for (int frame = 0; frame < 120 && isAnimating(); ++frame)
            advance(1.0 / 60);
        QCoreApplication::processEvents();
    }

    static void tap(View *view)
    {
        QTest::mouseClick(handle(), Qt::LeftButton, {},
                          view->mapTo(&window(), view->bounds().center()).toPoint());
        QCoreApplication::processEvents();
    }

    // As the keyboard and the input method do: to the window, and to whatever has the focus.
    static void type(const QString &letters, const QString &composed)
    {
        for (QChar letter : letters)
            QTest::sendKeyEvent(QTest::Click, handle(), Qt::Key(letter.toUpper().unicode()), letter,
                                Qt::NoModifier);
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        ASSERT_NE(QGuiApplication::focusObject(), nullptr);
        QCoreApplication::sendEvent(QGuiApplication::focusObject(), &commit);
    }

    NavigationController *stack = nullptr;
};

TEST_F(OverlayFocusTest, ATextBoxInACardTakesTheKeyboardFromATapOrFromBeginEditing)
{
    // A pushed page builds its bar as well; neither may leave the window without the activation.
    stack->pushViewController(std::make_unique<ViewController>());
    settle();
    struct Case {
        const char *name;
        bool presented; // Else added as a child of the root, over all of its pages.
        bool byTap;     // Else by beginEditing().
    };
    for (const Case &each : {Case{"presented, tapped", true, true}, Case{"presented, begun", true, false},
                             Case{"child, tapped", false, true}, Case{"child, begun", false, false}}) {
        SCOPED_TRACE(each.name);
        CardScreen *card = nullptr;
        if (each.presented) {
            card = new CardScreen;
            card->setPresentation(Presentation::Overlay);
            stack->topViewController()->presentViewController(std::unique_ptr<ViewController>(card));
        } else {
            card = stack->addChild(std::make_unique<CardScreen>());
        }
        settle();
        if (each.byTap)
            tap(card->textBox);
        else
            card->textBox->beginEditing();
        QCoreApplication::processEvents();

        EXPECT_TRUE(window().isActiveWindow());
        EXPECT_EQ(QApplication::focusWidget(), card->textBox);
        EXPECT_TRUE(card->textBox->isEditing());
        type("ok", u"好"_qs);
        EXPECT_EQ(card->textBox->text(), u"ok好"_qs);

        if (each.presented)
            card->dismiss(false);
        else
            card->removeFromParent();
        settle();
        EXPECT_TRUE(window().isActiveWindow());
    }
}
