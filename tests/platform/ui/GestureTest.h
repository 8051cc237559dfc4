// A window with views in it, and a pointer that is pressed, moved and let go on it as a user would.
#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/EnvironmentTest.h"

#include <QTest>
#include <QWindow>

class GestureTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        window().makeVisible();
    }

    static ui::Window &window() { return ui::keyWindow(); }
    static QWindow *handle() { return window().windowHandle(); }

    static void press(QPointF at) { QTest::mousePress(handle(), Qt::LeftButton, {}, at.toPoint()); }
    static void moveTo(QPointF at) { QTest::mouseMove(handle(), at.toPoint()); }
    static void release(QPointF at) { QTest::mouseRelease(handle(), Qt::LeftButton, {}, at.toPoint()); }

    // Moves in even steps, `seconds` apart; a pause before letting go throws nothing.
    static void drag(QPointF from, QPointF to, int steps = 10, double seconds = 0.016, bool pause = false)
    {
        press(from);
        for (int step = 1; step <= steps; ++step) {
            advance(seconds);
            moveTo(from + (to - from) * step / steps);
        }
        if (pause)
            advance(0.3);
        release(to);
    }

    static void wheel(QPointF at, QPoint angle, Qt::KeyboardModifiers modifiers = {})
    {
        QWheelEvent event(at, handle()->mapToGlobal(at), {}, angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(handle(), &event);
    }

    // A vertical list of the window's size, or the given one, whose content is `length` high.
    template <class Parent>
    static ui::ScrollView *addList(Parent *parent, const ui::Rect &frame, double length)
    {
        auto *list = parent->template add<ui::ScrollView>(frame);
        list->setContentSize({frame.width(), length});
        return list;
    }
};

// A button that remembers whether it is shown pressed.
class ProbeButton : public ui::Button
{
public:
    ProbeButton() : ui::Button("按钮", ui::font(15), theme::darkText) {}

    void setHighlighted(bool highlighted) override
    {
        ui::Button::setHighlighted(highlighted);
        shownPressed = highlighted;
        ++highlights;
        ++*highlightsSeen;
    }

    bool shownPressed = false;
    int highlights = 0;
    std::shared_ptr<int> highlightsSeen = std::make_shared<int>(0); // Outlives the button.
};
