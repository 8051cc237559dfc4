// What the tests of the discover screens share: a signed-in reader, a screen shown at the root of its
// own stack, and ways to read what the analytics service was told.
#pragma once

#include "discover/tab/DiscoverNewController.h"
#include "discover/tab/DiscoverRecplanCell.h"
#include "navigation/RootNavigationController.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Label.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"

#include <QApplication>

namespace discover_test {

class DiscoverTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        ui::keyWindow().makeVisible();
    }

    template <class T, class... Args>
    T *showScreen(Args &&...args)
    {
        auto stack =
            std::make_unique<RootNavigationController>(std::make_unique<T>(std::forward<Args>(args)...));
        auto *screen = static_cast<T *>(stack->rootViewController());
        ui::keyWindow().setRootViewController(std::move(stack));
        advance(1);
        return screen;
    }

    // Whether the screen's spinner shows, that is, a request of its own has not been answered yet.
    static bool busy(const QWidget *screen)
    {
        // The screen's own spinner is its child; a pull-to-refresh has a spinner of its own.
        const QList<QWidget *> children = screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        return std::ranges::any_of(children, [](const QWidget *child) {
            return dynamic_cast<const ui::Spinner *>(child) && child->isVisible();
        });
    }

    // The plan card at the top of the tab's selected page, or null.
    static DiscoverRecplanCell *planCard(DiscoverNewController *tab)
    {
        return dynamic_cast<DiscoverRecplanCell *>(tab->page(tab->selectIndex()).table->cellAt({0, 0}));
    }

    // Whether a text such as a message of the server shows anywhere in the window.
    static bool textShows(const QString &text)
    {
        const QList<QWidget *> widgets = QApplication::allWidgets();
        return std::ranges::any_of(widgets, [&](const QWidget *widget) {
            const auto *label = dynamic_cast<const ui::Label *>(widget);
            return label && label->isVisible() && label->text() == text;
        });
    }

    static QStringList eventNames()
    {
        QStringList names;
        for (const Value &call : OutsideCalls::of("analytics", "event"))
            names << call["name"].text();
        return names;
    }
};

} // namespace discover_test
