// Real taps on what shows: a press and a release sent to the window, which its drag arbiter hands on.
#pragma once

#include "platform/ui/Window.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

// Taps the middle of the widget, showing the window first where it is not on the desktop yet. The
// widget must be settled where it is drawn: advance the clock past any animation that brings it in. A
// point in the widget's own coordinates is tapped in place of its middle, where that is covered.
inline void tapOn(QWidget *widget, std::optional<QPoint> point = {})
{
    ASSERT_TRUE(widget);
    QWidget *window = widget->window();
    if (auto *phone = dynamic_cast<ui::Window *>(window); phone && !phone->isVisible())
        phone->makeVisible();
    ASSERT_TRUE(window->windowHandle()) << "the widget lies in no window on the desktop";
    const QPoint at = widget->mapTo(window, point.value_or(widget->rect().center()));
    const QWidget *hit = window->childAt(at);
    ASSERT_TRUE(hit == widget || widget->isAncestorOf(hit)) << "something lies over the widget to be tapped";
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
}
