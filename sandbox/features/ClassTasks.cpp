// The homework of classes: tasks, the members' answers by text or voice, and their likes, comments and
// scores. Only a member acts in a class, only on the class's own tasks, and only the author deletes.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Files.h"

#include <iterator>

namespace sandbox {
namespace {

// Runs the homework of classes from its own five tables. Requests about a class pass
// requireMember() first; those about an answer go through requireAnswer(), which finds the class
// from the stored answer and then checks membership. Deleting a comment checks its author alone. A
// failed check throws a Refusal before the handler writes anything. Ids are integers as primary
// keys but text in several other columns and in replies, which is why the queries cast them.
constexpr int pageSize = 10;
// In seconds and inclusive: a recording of 180 is taken, one of 181 refused.
constexpr int longestAnswer = 180;

// The primary keys of task_likes and task_scores allow one like and one score per reader and
// answer. No foreign keys tie the tables together, so code that deletes an answer has to clear the
// rest itself. A comment on the answer itself has an empty pid; a reply holds the id of the
// comment it answers.
const char schema[] = R"(
CREATE TABLE class_tasks (id INTEGER PRIMARY KEY, group_id TEXT NOT NULL, plan_id TEXT NOT NULL,
    pack_id TEXT NOT NULL DEFAULT '', book_id TEXT NOT NULL DEFAULT '', book_title TEXT NOT NULL,
    task_content TEXT NOT NULL, start_time TEXT NOT NULL, end_time TEXT NOT NULL, created TEXT NOT NULL);
CREATE TABLE task_answers (id INTEGER PRIMARY KEY, task_id TEXT NOT NULL, group_id TEXT NOT NULL DEFAULT '',
    plan_id TEXT NOT NULL DEFAULT '', user_id TEXT NOT NULL, content TEXT NOT NULL, media TEXT NOT NULL DEFAULT '',
    media_time TEXT NOT NULL DEFAULT '', created TEXT NOT NULL);
CREATE TABLE task_likes (answer_id INTEGER NOT NULL, user_id TEXT NOT NULL, created INTEGER NOT NULL,
    PRIMARY KEY (answer_id, user_id));
CREATE TABLE task_scores (answer_id INTEGER NOT NULL, user_id TEXT NOT NULL, score INTEGER NOT NULL,
    PRIMARY KEY (answer_id, user_id));
CREATE TABLE task_comments (id INTEGER PRIMARY KEY, answer_id INTEGER NOT NULL, pid TEXT NOT NULL DEFAULT '',
    send_user TEXT NOT NULL, receive_user TEXT NOT NULL DEFAULT '', content TEXT NOT NULL, created TEXT NOT NULL);
)";

// Task times keep dashes in the time as well.
const char taskTime[] = "strftime('%Y-%m-%d %H-%M-%S', 'now', 'localtime', ?)";

// Both times are SQLite date modifiers, counted from the moment of seeding, so the tasks keep
// their distance from the present in every new database.
struct SeedTask {
    int id;
    const char *book;
    const char *content;
    const char *starts; // Days before the first start.
    const char *ends;
};

// Ids must grow with the start, because nowTask() and pastTasks() take the highest id as the
// latest task. Here that is 31, which began a day before seeding and ends five days after it.
const SeedTask tasks[] = {
    {22, "大学", "读《大学》开篇，说说“知止而后有定”在你生活里是什么样子。", "-22 days", "-16 days"},
    {25, "中庸", "找一句《中庸》里你最喜欢的话，讲讲为什么。", "-15 days", "-9 days"},
    {28, "孟子", "读《孟子·告子上》鱼与熊掌一章，写下你会怎么选。", "-8 days", "-2 days"},
    {31, "论语",
     "朗读《论语·学而》第一章，并用自己的话说说“学而时习之，不亦说乎”。可以交语音，也可以写下来。", "-1 days",
     "+5 days"},
};

// An answer has either a text, or a voice with its seconds; the other fields stay empty or 0. The
// last field is a SQLite date modifier.
struct SeedAnswer {
    int task;
    int reader;
    const char *text; // Empty for a voice answer.
    const char *voice;
    int seconds;
    const char *ago;
};

const SeedAnswer answers[] = {
    {31, 2, "", "answer-a", 15, "-50 minutes"},
    {31, 3, "学了就去用，用了才知道自己真的懂了，这种高兴是从心里来的[微笑脸]", "", 0, "-2 hours"},
    {31, 4, "", "answer-b", 24, "-3 hours"},
    {31, 1, "每天读一点，隔几天再读一遍，总有新的体会。", "", 0, "-4 hours"},
    {31, 5, "朋友从远方来，一起聊书，真是快乐的事。", "", 0, "-5 hours"},
    {31, 6, "", "answer-c", 40, "-6 hours"},
    {31, 7, "别人不了解我，我也不生气，这才是君子。", "", 0, "-7 hours"},
    {31, 8, "温故而知新，我把这一章抄了三遍。", "", 0, "-8 hours"},
    {31, 9, "", "answer-a", 15, "-9 hours"},
    {31, 10, "“习”是练习的意思，像鸟儿反复练习飞。", "", 0, "-10 hours"},
    {31, 11, "读了三遍，第一遍不懂，第三遍有点懂了。", "", 0, "-11 hours"},
    {31, 12, "", "answer-b", 24, "-12 hours"},
    {28, 2, "舍生取义，我会选义，可是真的很难。", "", 0, "-6 days"},
    {28, 3, "", "answer-c", 40, "-6 days"},
    {28, 4, "鱼和熊掌，我想先问问自己最在乎什么。", "", 0, "-7 days"},
    {25, 5, "“君子慎其独也”，一个人的时候也要守规矩。", "", 0, "-12 days"},
    {22, 6, "知道要去哪里，心才定得下来。", "", 0, "-20 days"},
};

void seed(Database &database)
{
    database.script(schema);
    // Each %1 brings in an expression with a question mark of its own, so the three times need
    // three values after the id, book and content: start, end, and the start again as the time of
    // creation.
    for (const SeedTask &task : tasks)
        database.execute(
            QString("INSERT INTO class_tasks (id, group_id, plan_id, book_id, book_title, "
                    "task_content, start_time, end_time, created) VALUES (?, '102', 'p1', '1', ?, "
                    "?, %1, %1, %1)")
                .arg(taskTime),
            {task.id, QString::fromUtf8(task.book), QString::fromUtf8(task.content), task.starts, task.ends,
             task.starts});
    // The oldest first, so that ids grow with the time of the answer.
    for (auto at = std::rbegin(answers); at != std::rend(answers); ++at) {
        const SeedAnswer &answer = *at;
        // The name "answer-a" becomes "{host}/media/answer-a.wav"; a text answer has no address.
        const QString media =
            QString(answer.voice).isEmpty() ? QString() : QString("{host}/media/%1.wav").arg(answer.voice);
        database.execute("INSERT INTO task_answers (task_id, group_id, plan_id, user_id, content, media, "
                         "media_time, created) VALUES (?, '102', 'p1', ?, ?, ?, ?, "
                         "strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', ?))",
                         {QString::number(answer.task), QString::number(answer.reader),
                          QString::fromUtf8(answer.text), media,
                          answer.seconds ? QString::number(answer.seconds) : QString(), answer.ago});
    }
    // Likes, scores and comments on the latest task's answers: the first reader has scored two of them,
    // likes the third, and one comment has a reply.
    database.script(R"(
        INSERT INTO task_likes SELECT a.id, r.reader, strftime('%s', 'now', '-1 hours')
            FROM task_answers a JOIN (SELECT 3 AS reader UNION SELECT 5 UNION SELECT 7) r
            WHERE a.task_id = '31' AND a.user_id IN ('2', '3', '4');
        INSERT INTO task_likes SELECT id, '1', strftime('%s', 'now', '-1 hours')
            FROM task_answers WHERE task_id = '31' AND user_id = '4';
        INSERT INTO task_scores SELECT id, '1', 8 FROM task_answers WHERE task_id = '31' AND user_id = '3';
        INSERT INTO task_scores SELECT id, '1', 9 FROM task_answers WHERE task_id = '31' AND user_id = '5';
        INSERT INTO task_scores SELECT id, '6', 7 FROM task_answers WHERE task_id = '31' AND user_id = '3';
        INSERT INTO task_comments (answer_id, send_user, content, created)
            SELECT id, '5', '说得真好[微笑脸]', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-90 minutes')
            FROM task_answers WHERE task_id = '31' AND user_id = '3';
        INSERT INTO task_comments (answer_id, pid, send_user, receive_user, content, created)
            SELECT c.answer_id, c.id, '3', '5', '谢谢你，一起加油', strftime('%Y-%m-%d %H:%M:%S', 'now',
                'localtime', '-80 minutes') FROM task_comments c;
    )");
}

// Looks for the class before the membership, so that a class that does not exist and one that the
// reader has not joined get different refusals.
QJsonObject requireMember(Call &call, const QString &groupId)
{
    const QJsonObject group = call.row("SELECT id, plan_id FROM reading_groups WHERE id = ?", {groupId});
    if (group.isEmpty())
        throw Refusal{"班级不存在"};
    if (call.number("SELECT count(*) FROM group_members WHERE group_id = ? AND user_id = :me", {groupId}) ==
        0)
        throw Refusal{"你还不是这个班级的成员"};
    return group;
}

// A task of that class, or a refusal.
QJsonObject requireTask(Call &call, const QString &taskId, const QString &groupId)
{
    // Asking for both ids means that a task of another class counts as not found, even for a
    // reader who belongs to both.
    const QJsonObject task = call.row("SELECT CAST(id AS TEXT) AS id, group_id, plan_id FROM class_tasks "
                                      "WHERE id = ? AND group_id = ?",
                                      {taskId, groupId});
    if (task.isEmpty())
        throw Refusal{"没有这个作业"};
    return task;
}

// The answer with its class, once the reader is a member of that class.
QJsonObject requireAnswer(Call &call)
{
    const QJsonObject answer =
        call.row("SELECT CAST(id AS TEXT) AS id, user_id, group_id FROM task_answers WHERE id = :tres_id");
    if (answer.isEmpty())
        throw Refusal{"这条作业已经删除了"};
    // The class comes from the stored answer, not from the request, so naming a class of one's own
    // does not open an answer from another.
    requireMember(call, answer["group_id"].toString());
    return answer;
}

// The text ends after the table's name and a space, so that callers can add their WHERE. It uses
// :me, and is_tijiao is '1' once that reader has answered the task.
const char taskColumns[] =
    "SELECT CAST(t.id AS TEXT) AS id, t.pack_id, t.plan_id, t.book_id, t.book_title, t.task_content, "
    "t.start_time, t.end_time, t.created AS create_time, "
    "CAST((SELECT count(*) FROM task_answers a WHERE a.task_id = CAST(t.id AS TEXT)) AS TEXT) AS "
    "today_task_count, "
    "CASE WHEN EXISTS (SELECT 1 FROM task_answers a WHERE a.task_id = CAST(t.id AS TEXT) AND a.user_id = "
    ":me) "
    "THEN '1' ELSE '0' END AS is_tijiao FROM class_tasks t ";

QJsonArray answersOf(Call &call, const QString &taskId)
{
    // Newest first; a later page starts below the last answer that the reader has.
    const QString after = call["last_tres_id"];
    // Paging by id keeps pages steady while new answers arrive. In the seed, task 31 has the
    // answers 6 to 17: the first page holds 17 down to 8, and a request with last_tres_id 8 gets 7
    // and 6. An answer without scores has the average '0', and one that this reader has not scored
    // an empty user_score. The left join keeps an answer whose reader is not in the table.
    QJsonArray rows = call.rows(
        QString(
            "SELECT CAST(a.id AS TEXT) AS id, a.user_id, r.name, r.avatar, a.task_id, a.group_id, "
            "a.content AS res_content, a.media, a.media_time, a.created AS create_time, "
            "(SELECT CASE WHEN count(*) = 0 THEN '0' ELSE printf('%.1f', avg(score)) END FROM task_scores s "
            "WHERE s.answer_id = a.id) AS avg_score, "
            "COALESCE((SELECT CAST(score AS TEXT) FROM task_scores s WHERE s.answer_id = a.id AND s.user_id "
            "= "
            ":me), '') AS user_score, "
            "CASE WHEN EXISTS (SELECT 1 FROM task_likes l WHERE l.answer_id = a.id AND l.user_id = :me) "
            "THEN '1' ELSE '0' END AS is_digg "
            "FROM task_answers a LEFT JOIN readers r ON CAST(r.id AS TEXT) = a.user_id "
            "WHERE a.task_id = ? %1 ORDER BY a.id DESC LIMIT %2")
            .arg(after.isEmpty() ? QString() : "AND a.id < ?")
            .arg(pageSize),
        after.isEmpty() ? QVariantList{taskId} : QVariantList{taskId, after});
    return each(rows, [&call](QJsonObject &answer) {
        const QString id = answer["id"].toString();
        // Two more queries run for each answer. Comments come in order of id, so a reply stands
        // after the comment it answers. A direct comment has no receiver, and its receive_name is
        // then an empty text, not null.
        answer["task_comment"] = call.rows(
            "SELECT CAST(c.id AS TEXT) AS id, CAST(c.answer_id AS TEXT) AS tres_id, c.pid, c.send_user, "
            "c.receive_user, c.content AS com_content, s.name AS send_name, COALESCE(v.name, '') AS "
            "receive_name, "
            "c.created AS create_time FROM task_comments c LEFT JOIN readers s ON CAST(s.id AS TEXT) = "
            "c.send_user "
            "LEFT JOIN readers v ON CAST(v.id AS TEXT) = c.receive_user WHERE c.answer_id = ? ORDER BY c.id",
            {id});
        // Likes from the same second are ordered by the reader's id, which keeps the list the same
        // from one request to the next.
        answer["task_res_digg"] = call.rows(
            "SELECT l.user_id, r.name FROM task_likes l LEFT JOIN readers r ON CAST(r.id AS TEXT) = "
            "l.user_id WHERE l.answer_id = ? ORDER BY l.created, l.user_id",
            {id});
    });
}

// The class's latest task (or, with "task_id", that one of its tasks) and a page of its answers.
QJsonObject nowTask(Call &call)
{
    requireMember(call, call["group_id"]);
    QJsonObject task;
    if (!call["task_id"].isEmpty()) {
        // The query below looks for the task by its id alone, so this call is what ties it to the
        // class.
        requireTask(call, call["task_id"], call["group_id"]);
        task = call.row(QString(taskColumns) + "WHERE t.id = :task_id");
    } else {
        task = call.row(QString(taskColumns) + "WHERE t.group_id = :group_id ORDER BY t.id DESC LIMIT 1");
    }
    // A class without tasks gets a count of "0" and an empty list, and no now_task key.
    if (task.isEmpty())
        return {{"data", QJsonObject{{"today_task_count", "0"}, {"task_content", QJsonArray()}}}};
    return {{"data", QJsonObject{{"now_task", task},
                                 {"today_task_count", task["today_task_count"]},
                                 {"task_content", answersOf(call, task["id"].toString())}}}};
}

QJsonObject pastTasks(Call &call)
{
    requireMember(call, call["group_id"]);
    // Stands in for the current task when the request does not name one.
    const QString latest =
        call.text("SELECT CAST(max(id) AS TEXT) FROM class_tasks WHERE group_id = :group_id");
    // Leaves out just the task already on show. For the seeded class that lists 28, 25 and 22;
    // with now_task_id 28 it lists 31, 25 and 22.
    return {{"data",
             call.page(QString(taskColumns) + "WHERE t.group_id = :group_id AND t.id <> ? ORDER BY t.id DESC",
                       pageSize, {call["now_task_id"].isEmpty() ? latest : call["now_task_id"]})}};
}

// A text answer, or a voice answer with its recording as the part "media" of type "audio/wav".
QJsonObject submitTask(Call &call)
{
    requireMember(call, call["group_id"]);
    requireTask(call, call["task_id"], call["group_id"]);
    // Only parts named "media" count as a recording; without one, the request is treated as a text
    // answer.
    QList<Upload> voices;
    for (const Upload &file : call.request.files)
        if (file.name == "media")
            voices.append(file);
    QString media;
    QString seconds;
    if (!voices.isEmpty()) {
        // Takes exactly one recording, and looks at its first bytes as well as the declared type,
        // since a WAV file opens with "RIFF". Nothing beyond those four bytes is examined here.
        if (voices.size() != 1 || voices.first().contentType != "audio/wav" ||
            !voices.first().bytes.startsWith("RIFF"))
            throw Refusal{"录音格式不对"};
        bool isNumber = false;
        // The flag is false for an empty or non-numeric text, so a recording without its length is
        // refused too.
        const int length = call["media_time"].toInt(&isNumber);
        if (!isNumber || length < 1 || length > longestAnswer)
            throw Refusal{"录音时长不对"};
        // Saving waits until the format and the length have passed, so a refused recording is not
        // stored.
        media = saveUploads(call).first();
        // Written back from the parsed number, so "015" is stored as "15".
        seconds = QString::number(length);
    } else if (call["res_content"].trimmed().isEmpty()) {
        throw Refusal{"作业内容不能为空"};
    }
    // A recording wins over text: if the request holds both, the content is stored empty.
    const QString id =
        call.insert(R"(
        INSERT INTO task_answers (task_id, group_id, plan_id, user_id, content, media, media_time, created)
        VALUES (:task_id, :group_id, :plan_id, :me, ?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime')))",
                    {media.isEmpty() ? call["res_content"].trimmed() : QString(), media, seconds});
    return {{"data", QJsonObject{{"id", id}}}};
}

// A second like takes the first back, and says so with code 200.
QJsonObject likeAnswer(Call &call)
{
    requireAnswer(call);
    // The number of deleted rows shows whether there was a like. Deleting first also means that
    // the insert below cannot meet an existing row with the same key.
    if (call.execute("DELETE FROM task_likes WHERE answer_id = :tres_id AND user_id = :me") > 0)
        return {{"code", "200"}, {"msg", "已取消点赞"}};
    call.execute("INSERT INTO task_likes VALUES (:tres_id, :me, strftime('%s', 'now'))");
    return {};
}

QJsonObject deleteAnswer(Call &call)
{
    const QJsonObject answer = requireAnswer(call);
    if (answer["user_id"].toString() != call.me)
        throw Refusal{"只能删除自己的作业"};
    // SQLite may give the id of a deleted last answer to the next one, which would then inherit
    // any likes, scores and comments left behind. Table names cannot be bound as values, so they
    // come from this fixed list.
    for (const char *table : {"task_likes", "task_scores", "task_comments"})
        call.execute(QString("DELETE FROM %1 WHERE answer_id = :tres_id").arg(table));
    call.execute("DELETE FROM task_answers WHERE id = :tres_id");
    return {};
}

QJsonObject scoreAnswer(Call &call)
{
    requireAnswer(call);
    bool isNumber = false;
    // A text such as "abc" also converts to 0, which is a valid score, so only the flag tells the
    // two apart. Both 0 and 10 are allowed.
    const int score = call["score"].toInt(&isNumber);
    if (!isNumber || score < 0 || score > 10)
        throw Refusal{"分数要在0到10之间"};
    // A score is final. Checking first gives the reader a clear refusal, where the insert would
    // fail on the primary key.
    if (call.number("SELECT count(*) FROM task_scores WHERE answer_id = :tres_id AND user_id = :me") > 0)
        throw Refusal{"你已经打过分了"};
    call.execute("INSERT INTO task_scores VALUES (:tres_id, :me, ?)", {score});
    // The average includes the score just added and has one decimal: a 9 after 8 and 7 gives
    // "8.0".
    return {{"score",
             call.text("SELECT printf('%.1f', avg(score)) FROM task_scores WHERE answer_id = :tres_id")}};
}

QJsonObject commentAnswer(Call &call)
{
    requireAnswer(call);
    const QString text = call["com_content"].trimmed();
    if (text.isEmpty())
        throw Refusal{"评论内容不能为空"};
    // Stays empty for a comment on the answer itself.
    QString receiver;
    if (!call["pid"].isEmpty()) {
        // A reply names the author of the comment that it answers, whatever the request says.
        receiver = call.text("SELECT send_user FROM task_comments WHERE id = :pid AND answer_id = :tres_id");
        if (receiver.isEmpty())
            throw Refusal{"这条评论已经删除了"};
    }
    const QString id = call.insert("INSERT INTO task_comments (answer_id, pid, send_user, receive_user, "
                                   "content, created) VALUES (:tres_id, "
                                   ":pid, :me, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime'))",
                                   {receiver, text});
    return {{"comment_id", id}};
}

QJsonObject deleteComment(Call &call)
{
    // The author is read first, because an empty result means that the comment is gone, which gets
    // its own refusal.
    const QString author = call.text("SELECT send_user FROM task_comments WHERE id = :comment_id");
    if (author.isEmpty())
        throw Refusal{"这条评论已经删除了"};
    if (author != call.me)
        throw Refusal{"只能删除自己的评论"};
    // Replies to the comment stay and keep their pid; answersOf() selects comments by answer, so
    // it goes on listing them.
    call.execute("DELETE FROM task_comments WHERE id = :comment_id");
    return {};
}

} // namespace

void addClassTasks(Feature &feature)
{
    // The seed creates the task tables only. The handlers also read reading_groups, group_members
    // and readers, which have to exist by the time a request comes.
    feature.install(&seed);
    feature.api("task/nowtask", nowTask);
    feature.api("task/pastask", pastTasks);
    feature.api("task/subtask", submitTask);
    feature.api("task/resdigg", likeAnswer);
    feature.api("task/deltaskres", deleteAnswer);
    feature.api("task/resscore", scoreAnswer);
    feature.api("task/rescomment", commentAnswer);
    feature.api("task/deltaskcom", deleteComment);
}

} // namespace sandbox
