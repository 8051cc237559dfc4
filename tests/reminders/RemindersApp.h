// The whole app on a sandbox of its own, logged in, on a clock that the test moves, and a finger for its
// screens.
#pragma once

#include "platform/system/HttpClient.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "shell/AppStart.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"

class RemindersApp : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        UserDefaults::set("guiden", "1");
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        SaveInfo::saveIsJoin("1");
        // The reader's own reminders lie hours away, so that none comes up while a test runs.
        const QString morning = Clock::now().addSecs(6 * 3600).toString("HH:mm");
        const QString evening = Clock::now().addSecs(7 * 3600).toString("HH:mm");
        query("INSERT OR REPLACE INTO reminder_times VALUES ('1', ?, ?, '1', ?, ?)",
              {morning, evening, morning, evening});
        start();
    }

    void TearDown() override
    {
        m_start.reset();
        SandboxTest::TearDown();
    }

    // Quits and starts again on the same profile and sandbox.
    void restart() override
    {
        m_start.reset();
        SandboxTest::restart();
        start();
    }

    void start()
    {
        m_start = std::make_unique<AppStart>();
        m_start->window().makeVisible();
        settle();
    }

    static void settle()
    {
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
        advance(1);
        ASSERT_TRUE(eventually([] { return shared<HttpClient>().isIdle(); }));
        advance(0);
    }

    static ui::ViewController *top() { return ui::keyWindow().topViewController(); }

    template <class T>
    static T *topAs()
    {
        return dynamic_cast<T *>(top());
    }

    // A view on screen that shows the text, uncovered where a tap would fall, or null.
    static ui::View *showing(const QString &text)
    {
        ui::Window &window = ui::keyWindow();
        ui::View *found = nullptr;
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            auto *view = dynamic_cast<ui::View *>(widget);
            if (!view || !view->isVisible() || view->shownText() != text || view->visibleRegion().isEmpty())
                continue;
            const QWidget *hit = window.childAt(view->mapTo(&window, view->rect().center()));
            if (hit == view || view->isAncestorOf(hit))
                return view;
            found = view;
        }
        return found;
    }

    static QStringList shownTexts()
    {
        QStringList texts;
        for (QWidget *widget : ui::keyWindow().findChildren<QWidget *>())
            if (auto *view = dynamic_cast<ui::View *>(widget);
                view && view->isVisible() && !view->visibleRegion().isEmpty() && !view->shownText().isEmpty())
                texts << view->shownText();
        return texts;
    }

    // Taps what shows the text and lets the answer and any animation end.
    static void tap(const QString &text)
    {
        ui::View *view = showing(text);
        ASSERT_TRUE(view) << "nothing shows " << text.toStdString();

        tapOn(view);
        settle();
    }

    std::unique_ptr<AppStart> m_start;
};
