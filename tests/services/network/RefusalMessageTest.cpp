#include "platform/system/HttpClient.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "support/SandboxTest.h"
#include "tools/Driver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

class RefusalMessageTest : public SandboxTest
{
protected:
    static bool shows(const QString &text) { return Driver(ui::keyWindow()).texts().contains(text); }

    // Waits for the answers without running deferred deletions, so that a removed view is still there.
    static bool answered()
    {
        QDeadlineTimer deadline(30'000);
        while (!shared<HttpClient>().isIdle() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return shared<HttpClient>().isIdle();
    }
};

// The server's word on a refused request is for the view that asked: it shows while that view is there,
// or when nobody was named, and not over whatever shows once the view has gone.
TEST_F(RefusalMessageTest, ShowsOnlyWhileTheOneWhoAskedHearsIt)
{
    const QString refusal = "已经关注过了";
    ui::keyWindow().makeVisible();
    answerWith("probe", Dict{{"code", "0"}, {"msg", refusal}});
    answerWith("upload", Dict{{"code", "0"}, {"msg", refusal}});
    struct Case {
        const char *name;
        bool upload;
        bool names; // callbacks owned by the view
        bool leaves;
    };
    const Case cases[] = {
        {"the view stays", false, true, false},
        {"the view has gone", false, true, true},
        {"nobody named", false, false, true},
        {"an upload whose view stays", true, true, false},
        {"an upload whose view has gone", true, true, true},
    };
    for (const Case &each : cases) {
        backend().stall(each.upload ? "upload" : "probe");
        auto *view = ui::keyWindow().add(std::make_unique<ui::View>());
        view->setFrame(ui::keyWindow().bounds());
        int refused = 0;
        const ReplyCallback success = each.names ? ReplyCallback{view, [] {}} : ReplyCallback{};
        const FailureCallback failure =
            each.names ? FailureCallback{view, [&] { ++refused; }} : FailureCallback{};
        if (each.upload)
            NetWorkTools::uploadImages("upload", {}, {}, "img", success, failure);
        else
            NetWorkTools::postRequest("probe", {}, success, failure);
        ASSERT_TRUE(eventually([&] { return backend().stalledCount() == 1; })) << each.name;
        if (each.leaves)
            view->removeFromSuperview();
        backend().release();
        ASSERT_TRUE(answered()) << each.name;
        const bool heard = !each.names || !each.leaves;
        EXPECT_EQ(refused, each.names && heard ? 1 : 0) << each.name;
        EXPECT_EQ(shows(refusal), heard) << each.name;
        view->removeFromSuperview();
        advance(3);
        ASSERT_TRUE(eventually([&] { return !shows(refusal); })) << each.name;
    }
}

} // namespace
