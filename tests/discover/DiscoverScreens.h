// What the tests of the discover screens share: a signed-in reader, a screen shown at the root of its
// own stack, and ways to read what the analytics service was told.
#pragma once

#include "navigation/RootNavigationController.h"
#include "platform/system/OutsideCalls.h"
#include "platform/ui/Window.h"
#include "services/session/SaveInfo.h"
#include "support/SandboxTest.h"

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

    static QStringList eventNames()
    {
        QStringList names;
        for (const Value &call : OutsideCalls::of("analytics", "event"))
            names << call["name"].text();
        return names;
    }
};

} // namespace discover_test
