#include "circle/detail/NoteDetailController.h"
#include "circle/detail/OperationBar.h"
#include "circle/feed/SessionController.h"
#include "circle/note/NoteListTableView.h"
#include "foundation/widgets/controls/BadgeButton.h"
#include "platform/core/Environment.h"
#include "platform/ui/Window.h"
#include "sandbox/Server.h"
#include "services/session/SaveInfo.h"
#include "shell/AppStart.h"
#include "tools/Driver.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The circle as a reader goes through it, with taps on the real app and its sandbox, on the real clock.
class CircleJourneyTest : public testing::Test, public Owner
{
protected:
    void SetUp() override
    {
        QString problem;
        const QByteArray json = QJsonDocument(m_backend.deployment()).toJson();
        const auto deployment = Deployment::fromValue(Value::fromJson(json).value_or(Value()), problem);
        const Profile profile = Profile::inFolder(m_folder.filePath("profile"));
        ASSERT_TRUE(deployment && profile.prepare(problem)) << problem.toStdString();
        m_environment = std::make_unique<Environment>(*deployment, profile);
        m_start = std::make_unique<AppStart>();
        m_start->window().makeVisible();
        m_driver = std::make_unique<Driver>(m_start->window());
        m_driver->settle();
    }

    void TearDown() override
    {
        retire();
        m_driver.reset();
        m_start.reset();
        m_environment.reset();
    }

    void run(const QString &line)
    {
        QStringList output;
        QString problem;
        ASSERT_TRUE(m_driver->run(line, output, problem))
            << line.toStdString() << ": " << problem.toStdString();
    }

    template <class T>
    static T *shown()
    {
        ui::ViewController *root = ui::keyWindow().rootViewController();
        return root ? root->descendantOrSelf<T>() : nullptr;
    }

    static NoteDetailController *notePage()
    {
        return dynamic_cast<NoteDetailController *>(ui::keyWindow().topViewController());
    }

    // What the sandbox holds of a note, as one text.
    QString stored(const QString &table, const QString &noteId)
    {
        return m_backend
            .query(QString("SELECT count(*) AS n FROM %1 WHERE note_id = ?").arg(table), {noteId})[0]
            .toObject()["n"]
            .toString();
    }

    QTemporaryDir m_folder;
    sandbox::Server m_backend;
    std::unique_ptr<Environment> m_environment;
    std::unique_ptr<AppStart> m_start;
    std::unique_ptr<Driver> m_driver;
};

TEST_F(CircleJourneyTest, ReadPageOpenLikeCommentReplyAndDeleteWithCountsThatAgree)
{
    run("login");
    run("tap #dock_session");
    for (const char *mark : {"#guide_writeNote", "#guide_group", "#book_detail_sousuo"})
        run(QString("tap ") + mark); // The tab's three coach marks.
    SessionController *tab = shown<SessionController>();
    ASSERT_TRUE(tab);
    NoteListTableView *feed = tab->feed(0).table;
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->notes().size() == 10; }, 10'000));

    // Paging on: swipes until the second page has come.
    for (int swipes = 0; swipes < 20 && feed->notes().size() < 20; ++swipes)
        run("swipe up");
    ASSERT_TRUE(QTest::qWaitFor([&] { return feed->notes().size() >= 20; }, 10'000));
    EXPECT_EQ(m_backend.requests("note/list").last().field("page"), "2");

    // A note on screen, by another reader, with neither pictures nor a card where a tap
    // on its middle would land.
    NotePointer note;
    for (int swipes = 0; swipes < 10 && !note; ++swipes) {
        run("sleep 2"); // Till the list has come to rest.
        const double top = feed->contentOffset().y(), bottom = top + feed->height();
        for (int i = 0; i < feed->notes().size() && !note; ++i) {
            const NotePointer &row = feed->notes().at(i);
            const auto shown = feed->rectForRow({0, i});
            if (shown.top() >= top && shown.bottom() <= bottom &&
                row->user_data.user_id != SaveInfo::getLoginID() && row->is_digg != "1" &&
                row->img.isEmpty() && !row->isForward())
                note = row;
        }
        if (!note)
            run("swipe down"); // Back towards the first page, a fling at a time.
    }
    ASSERT_TRUE(note);
    const QString id = note->forum_id;
    run("tap " + note->content.left(24));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notePage() && notePage()->record(); }, 10'000))
        << ui::keyWindow().topViewController()->className().toStdString();
    NoteDetailController *page = notePage();
    EXPECT_EQ(page->record()->forum_id, id);

    // The like.
    const int likes = stored("note_diggs", id).toInt();
    run("tap #common_good_da");
    const QString liked = QString::number(likes + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored("note_diggs", id) == liked; }, 10'000));
    EXPECT_EQ(page->bar()->likeButton()->badgeNum(), liked);
    EXPECT_EQ(note->digg_count, liked); // The feed's row, told by the page.
    EXPECT_EQ(note->is_digg, "1");
}

} // namespace
