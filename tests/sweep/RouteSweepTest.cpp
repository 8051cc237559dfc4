#include "sweep/RouteSweep.h"

#include "navigation/BaseController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"
#include "shell/RouteTable.h"
#include "support/SandboxTest.h"

namespace {

using Mode = RouteSweep::Mode;

// The screens whose spinner may stay because no callback comes for them, by class name. The player
// screen waits for the player's playlist, and says that nothing plays only after ten seconds.
const QStringList spinnerMayStay = {"PlayingAudioController"};

// The app's route table, on a sandbox of its own, as the first reader.
class RouteSweepTest : public SandboxTest
{
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ui::keyWindow().makeVisible();
        ASSERT_TRUE(SaveInfo::saveUserInfoWithResponse(valueOf(backend().loginReply())));
        fillRouteTable(shared<Router>());
    }

    // Every problem of the route, each under the way in which it was opened.
    QStringList sweep(const QString &className, const QList<Mode> &modes)
    {
        RouteSweep sweep(backend(), spinnerMayStay);
        QStringList problems;
        for (const Mode mode : modes) {
            for (const QString &problem : sweep.visit(className, mode))
                problems << RouteSweep::nameOf(mode) + ": " + problem;
        }
        m_paths = sweep.pathsOf(className);
        return problems;
    }

    static QList<Mode> allModes() { return QList<Mode>{Mode::Normal} + RouteSweep::failures(); }

    QStringList m_paths;
};

class EveryRoute : public RouteSweepTest, public testing::WithParamInterface<QString>
{
};

// A later screen joins by having a route: the paths that it asks for are learnt from the sandbox.
TEST_P(EveryRoute, CopesWithEveryReplyAndLeavesNothingBehind)
{
    const QStringList problems = sweep(GetParam(), allModes());
    EXPECT_TRUE(problems.isEmpty()) << GetParam().toStdString() << ", which asked for "
                                    << m_paths.join(", ").toStdString() << ":\n"
                                    << problems.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Routes, EveryRoute, testing::ValuesIn(Router::classNames()),
                         [](const testing::TestParamInfo<QString> &info) {
                             return info.param.toStdString();
                         });

// Screens that stand in for a route, to show what the sweep finds.

// Asks for the user's record and shows the name, or says that it failed.
class CarefulScreen : public BaseController
{
protected:
    void viewDidLoad() override
    {
        showActive();
        NetWorkTools::postRequest(
            "userinfo/get", {},
            {this,
             [this](const Value &reply) {
                 hiddenActive();
                 add<ui::Label>({16, 16, 300, 20}, reply["user_data"]["nickname"].text());
             }},
            {this, [this](const RequestFailure &) {
                 hiddenActive();
                 showNullViewWithText("加载失败");
             }});
    }
};

// Forgets its spinner when the request fails.
class SpinningScreen : public BaseController
{
protected:
    void viewDidLoad() override
    {
        showActive();
        NetWorkTools::postRequest("userinfo/get", {}, {this, [this](const Value &) { hiddenActive(); }});
    }
};

// Puts a note on the window for each answer and never takes it away.
class LitteringScreen : public BaseController
{
protected:
    void viewDidLoad() override
    {
        NetWorkTools::postRequest("userinfo/get", {},
                                  {app(), [](const Value &) {
                                       ui::keyWindow().add<ui::Label>({0, 0, 10, 10}, "x");
                                   }});
    }
};

TEST_F(RouteSweepTest, ACarefulScreenPassesAndItsPathsAreLearnt)
{
    shared<Router>().add<route::NoteDetail, CarefulScreen>();
    EXPECT_EQ(sweep("NoteDetailController", allModes()), QStringList());
    EXPECT_EQ(m_paths, QStringList{"/m/userinfo/get"});
}

TEST_F(RouteSweepTest, FindsASpinnerThatStaysWhenARequestFails)
{
    shared<Router>().add<route::NoteDetail, SpinningScreen>();
    const QStringList problems = sweep("NoteDetailController", allModes());
    for (const Mode mode : {Mode::ServerError, Mode::Refused, Mode::Cut}) {
        EXPECT_TRUE(problems.contains(RouteSweep::nameOf(mode) + ": a spinner still turns on SpinningScreen"))
            << RouteSweep::nameOf(mode).toStdString() << "\n"
            << problems.join("\n").toStdString();
    }
    for (const QString &problem : problems)
        EXPECT_TRUE(problem.contains("spinner")) << problem.toStdString();
}

TEST_F(RouteSweepTest, FindsWidgetsLeftBehindAfterTheScreenHasGone)
{
    shared<Router>().add<route::NoteDetail, LitteringScreen>();
    const QStringList problems = sweep("NoteDetailController", {Mode::Normal, Mode::ClosedEarly});
    EXPECT_EQ(problems, (QStringList{"opened normally: 1 × ui::Label left behind",
                                     "closed while its requests are under way: 1 × ui::Label left behind"}));
}

} // namespace
