// What the tests of the writing screens share: a reader signed in on a sandbox of its own, a plain
// screen in a stack as the window's root, and the screens of publishing in the route table.
#pragma once

#include "foundation/widgets/lists/ListAccessory.h"
#include "foundation/widgets/lists/LoadMoreFooter.h"
#include "home/HomeScreens.h"
#include "platform/ui/Hud.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"
#include "support/Touch.h"
#include "support/Views.h"
#include "writing/publish/PublishRoutes.h"

#include <QApplication>

namespace writing_test {

using namespace home_test;

class WritingScreenTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        addPublishRoutes(shared<Router>());
        m_screen = showPlainScreen();
        advance(1);
    }

    // Opens the route from the plain screen as it is normally shown, and lets it settle.
    template <class Screen, class Route>
    Screen *open(const Route &route)
    {
        auto *screen = dynamic_cast<Screen *>(m_screen->open(route));
        advance(1);
        return screen;
    }

    template <class Screen>
    static bool isShown()
    {
        for (QWidget *widget : QApplication::allWidgets())
            if (auto *screen = dynamic_cast<Screen *>(widget); screen && screen->isVisible())
                return true;
        return false;
    }

    static LoadMoreFooter *footerOf(const ui::ScrollView *list)
    {
        return ListAccessory::of<LoadMoreFooter>(list);
    }

    BaseController *m_screen = nullptr;
};

} // namespace writing_test
