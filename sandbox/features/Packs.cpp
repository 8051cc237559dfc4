// Book packs: three classics read in three plans, a morning and an evening lesson a day for the week
// around the first start. A pack is opened, kept, told apart from its day's others, and the time spent
// on it is reported. A reader of the plan checks in on the day's packs, once each, and earns experience.
#include "sandbox/core/Feature.h"
#include "sandbox/features/Figures.h"
#include "sandbox/features/Readers.h"

#include <QJsonDocument>

namespace sandbox {
namespace {

// Pointers to string literals, which live as long as the program and need no freeing. The code
// that reads them turns them into text with QString::fromUtf8, and a new field in Chinese should
// go the same way.
struct Lesson {
    const char *heading;
    const char *quotation;
    const char *commentary;
};

// The seven lessons stand for the seven days from three before the first start to three after it.
// The size is repeated as 7 in readingNotes and as the range -3 to 3 in seedPacks, so all three
// change together. A classic with fewer lessons would leave null pointers at the end of the array.
struct Classic {
    // More than a key: seedPacks picks the activity type by this text, its SQL takes 10 from it to
    // get an activity's id, and seedDiscussion looks for plan '13'. Renumbering a plan means
    // changing those places too.
    const char *planId;
    const char *planName;
    const char *bookId;
    const char *bookTitle;
    // Just the part before the first dot is used. From "lunyu.mp3" seedPacks makes names such as
    // "lunyu-4m.mp3".
    const char *media;
    Lesson lessons[7];
};

// The texts are old enough to belong to everyone; the commentary is the sandbox's own.
const Classic classics[] = {
    {"11",
     "论语百日共读",
     "201",
     "论语",
     "lunyu.mp3",
     {{"学而", "子曰：学而时习之，不亦说乎？有朋自远方来，不亦乐乎？人不知而不愠，不亦君子乎？",
       "学到的东西能用出来，心里是欢喜的。读书先是一件快乐的事，然后才是一件有用的事。"},
      {"三省", "曾子曰：吾日三省吾身：为人谋而不忠乎？与朋友交而不信乎？传不习乎？",
       "每天睡前问自己三件事，不为责备自己，只为明天做得更好一点。"},
      {"温故", "子曰：温故而知新，可以为师矣。",
       "旧书重读，读出的常常是新的自己。能从旧处看见新处的人，就可以教别人了。"},
      {"思学", "子曰：学而不思则罔，思而不学则殆。", "只读不想，读过就忘；只想不读，想来想去还在原地。"},
      {"知之", "子曰：知之为知之，不知为不知，是知也。", "承认不知道，是知道的开始。"},
      {"三人行", "子曰：三人行，必有我师焉。择其善者而从之，其不善者而改之。",
       "身边每个人都是一本书，好的学，不好的拿来照照自己。"},
      {"松柏", "子曰：岁寒，然后知松柏之后凋也。", "天冷了，才看得出谁还绿着。人也是这样。"}}},
    {"12",
     "道德经共读营",
     "202",
     "道德经",
     "daodejing.mp3",
     {{"道可道", "道可道，非常道；名可名，非常名。", "说得出来的道理，总比道理本身小一些。开卷先学会谦虚。"},
      {"若水", "上善若水。水善利万物而不争，处众人之所恶，故几于道。",
       "水往低处去，却滋养了一切。不争，不是不做，而是不抢。"},
      {"自知", "知人者智，自知者明。胜人者有力，自胜者强。", "看清别人靠聪明，看清自己靠明白。"},
      {"足下", "合抱之木，生于毫末；九层之台，起于累土；千里之行，始于足下。",
       "今天读的这一页，就是千里之行的一步。"},
      {"作于细", "天下难事，必作于易；天下大事，必作于细。", "难事从容易处下手，大事从细小处做起。"},
      {"晚成", "大器晚成，大音希声，大象无形。", "慢一点不要紧，大的东西都需要时间。"},
      {"信言", "信言不美，美言不信。", "真话常常不好听，好听的话要多想一想。"}}},
    {"13",
     "唐诗精读",
     "203",
     "唐诗三百首",
     "tangshi.mp3",
     {{"静夜思", "床前明月光，疑是地上霜。举头望明月，低头思故乡。",
       "二十个字，一抬头一低头，就把离家的人都写进去了。"},
      {"春晓", "春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。", "醒来听见鸟叫，才想起昨夜的风雨。"},
      {"登鹳雀楼", "白日依山尽，黄河入海流。欲穷千里目，更上一层楼。", "想看得更远，就再往上走一层。"},
      {"相思", "红豆生南国，春来发几枝。愿君多采撷，此物最相思。", "不说想念，只说红豆。"},
      {"江雪", "千山鸟飞绝，万径人踪灭。孤舟蓑笠翁，独钓寒江雪。", "天地都空了，只剩一个人和一根钓竿。"},
      {"游子吟", "慈母手中线，游子身上衣。临行密密缝，意恐迟迟归。", "一针一线，缝的是盼着早点回来。"},
      {"悯农", "锄禾日当午，汗滴禾下土。谁知盘中餐，粒粒皆辛苦。", "每一粒米，都走过很长的路。"}}},
};

// The reader's notes under a lesson: more of them as the week goes on, so that bodies differ in length.
QString readingNotes(const Classic &classic, int count)
{
    // Stays empty for a count of 0, which is what the packs of the first day get.
    QString notes;
    for (int each = 0; each < count; ++each) {
        // The index wraps round, so a count above seven starts the lessons over: the eighth note
        // has each = 7 and quotes lessons[0] again.
        const Lesson &other = classic.lessons[each % 7];
        // The number goes in first and takes %1. The three texts then go in with a single call,
        // which fills %2 to %4 at once and doesn't look for markers inside the texts it has just
        // put in.
        notes += QString("<h3>札记%1 · %2</h3><blockquote>%3</blockquote><p>%4再回头读一遍，"
                         "把它和今天的句子放在一起，看看它们说的是不是同一件事。</p>")
                     .arg(each + 1)
                     .arg(QString::fromUtf8(other.heading), QString::fromUtf8(other.quotation),
                          QString::fromUtf8(other.commentary));
    }
    return notes;
}

// Builds the page stored in a pack's content column, with the style sheet inside it. {host} is
// written out as it stands, here as in the other addresses of this feature.
QString lessonHtml(const Classic &classic, const Lesson &lesson, int picture, bool evening, int notes)
{
    // The arg calls fill the lowest markers left: the first takes %1 and %2, the second %3, the
    // last %4 to %6. The percent sign in "width:100%" has no digit after it and so is left alone.
    // Heading and quotation are already in place when the later calls search the text, so they
    // must not hold a percent sign followed by a digit.
    return QString(
               R"(<style>body{margin:0 14px;line-height:1.75;color:#333;font-size:16px})"
               R"(h2,h3{color:#323232}blockquote{margin:12px 0;padding-left:12px;border-left:3px solid #3DD571;)"
               R"(color:#555}img{border-radius:4px}</style>)"
               R"(<h2>%1</h2><blockquote>%2</blockquote>)"
               R"(<p><img src="{host}/pictures/scene/%3.jpg" style="width:100%"></p><p>%4</p>%5%6)")
        .arg(QString::fromUtf8(lesson.heading), QString::fromUtf8(lesson.quotation))
        .arg(picture)
        .arg(QString::fromUtf8(lesson.commentary),
             evening ? QString("<p>晚上再读一遍《%1》的这一句，想想今天哪里用得上它。</p>")
                           .arg(QString::fromUtf8(classic.bookTitle))
                     : QString("<p>早读十分钟，把这一句抄在本子上。</p>"),
             readingNotes(classic, notes));
}

// Under today's morning lesson of the poems a discussion of more than a page, liked by a few readers,
// and notes about the book, so that both lists of that pack page on.
void seedDiscussion(Database &database)
{
    // Thirteen comments against the ten a page of packComments, so the second page holds three.
    // The position matters: the replies below are written for the fourth text, which gets id 1003.
    const char *words[] = {
        "“疑是地上霜”，小时候以为是真的霜，长大了才读出是乡愁。",
        "今天和孩子一起背，她问我故乡是什么，我想了很久。",
        "早上六点的地铁上听完这一讲，窗外刚好有月亮。",
        "二十个字里有两个“明月”，一点也不重复，反而更亮了。",
        "抄了三遍，一遍比一遍慢。",
        "老师讲“举头”和“低头”之间的那一下停顿，讲得真好。",
        "在外地工作第五年，读到这首突然很想家。",
        "原来“床”也可能是井栏，长知识了。",
        "打卡第十二天，今天读得最认真。",
        "想起外婆家院子里的那口井。",
        "最简单的字，最难写出来的意思。",
        "听了两遍音频，第二遍闭着眼睛听的。",
        "明天的春晓也很期待！",
    };
    // Needs the packs to be in the table already. A plan has one morning pack a day, so this finds
    // a single id.
    const QString pack = database.text("SELECT id FROM packs WHERE plan_id = '13' AND time_type = '1' AND "
                                       "date(pub_time) = date('now', 'localtime')");
    // The first comment is ten hours old and each later one 40 minutes younger, down to 120
    // minutes for the last. Times therefore rise together with the ids, and sorting by id
    // descending gives the newest first.
    int minutes = 600;
    for (int i = 0; i < int(std::size(words)); ++i) {
        // Ids are set by hand, from 1000 to 1012, so that the likes and replies below can name
        // their comment without asking the database for it.
        const QString id = QString::number(1000 + i);
        database.execute(
            "INSERT INTO pack_comments (id, kind, target_id, user_id, content, created) VALUES (?, "
            "'bp', ?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', ?))",
            {id, pack, QString::number(i % 11 + 2), QString::fromUtf8(words[i]),
             QString("-%1 minutes").arg(minutes)});
        minutes -= 40;
        // The divisor runs from 2 to 5 with i, which spreads the likes unevenly so that the "hot"
        // order differs from the newest first. For i = 0 it is 2 and the six even readers like the
        // comment; for i = 3 it is 5 and just readers 4 and 9 do, since 21 + 4 and 21 + 9 divide
        // by 5.
        for (int reader = 2; reader <= 12; ++reader)
            if ((i * 7 + reader) % (i % 4 + 2) == 0)
                database.execute("INSERT INTO comment_likes (comment_id, user_id) VALUES (?, ?)",
                                 {id, QString::number(reader)});
    }
    // Replies have kind 'com' and the id of a comment as their target, where comments on a pack
    // have kind 'bp' and the id of the pack. Comment 1003 is eight hours old, so replies three and
    // two hours old come after it.
    database.execute(R"(
        INSERT INTO pack_comments (kind, target_id, user_id, reply_to, content, created) VALUES
            ('com', '1003', '5', NULL, '我也数了，两个明月。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-3 hours')),
            ('com', '1003', '8', NULL, '一个在天上，一个在心里。', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-2 hours')))");

    struct PoemNote {
        const char *title;
        const char *content;
        // How many pictures the note gets; 0 means that no row goes into note_pictures.
        int pictures;
    };
    const PoemNote notes[] = {
        {"静夜思里的月亮", "同一个月亮，照着所有离家的人。读#唐诗三百首#的第一天，从这一首开始。", 3},
        {"", "背诗的时候不要急，一个字一个字地念出来，意思自己就出来了。", 0},
        {"抄诗", "今天用小楷抄了一遍，手抖得厉害，但很开心。", 1},
        {"", "“低头思故乡”的“低头”，是不是也有一点不好意思？", 0},
        {"月光", "晚上关了灯，真的去看了一会儿地上的月光。", 2},
        {"给女儿讲唐诗", "她最喜欢“床前明月光”，因为她的床也在窗前。", 0},
        {"", "这首诗小学就会背，现在才真的读懂了一点。", 0},
        {"故乡", "故乡不是一个地方，是一段回不去的时间。", 4},
        {"", "打卡，今天读了三遍。", 0},
        {"关于霜", "李白写霜，其实写的是冷，是一个人的夜。", 1},
        {"晨读", "早上读诗，一天都是亮的。", 0},
        {"", "和朋友约好了，每天一首，一年读完。", 6},
    };
    for (int i = 0; i < int(std::size(notes)); ++i) {
        // Notes keep their time as Unix seconds, unlike the comments, which keep local time as
        // text. They lie 45 minutes apart with the first as the newest: i = 0 is 2,700 seconds
        // old, i = 11 nine hours. The author is one of readers 2 to 12, and the twelfth note goes
        // back to reader 2.
        database.execute("INSERT INTO notes (user_id, title, content, book_id, book_title, created) VALUES "
                         "(?, ?, ?, '203', "
                         "?, CAST(strftime('%s', 'now') AS INTEGER) - ?)",
                         {i % 11 + 2, QString::fromUtf8(notes[i].title), QString::fromUtf8(notes[i].content),
                          QString::fromUtf8("唐诗三百首"), (i + 1) * 2700});
        // Read at once, because the inserts that follow for pictures and likes would replace the
        // last inserted id.
        const qint64 note = database.lastInsertedId();
        for (int p = 0; p < notes[i].pictures; ++p) {
            // Consecutive scenes from 1 to 8, so a note with up to eight pictures has no scene
            // twice. The last note has i = 11 and six pictures: 55 % 8 + 1 = 8, then 1, 2, 3, 4
            // and 5.
            const int scene = (i * 5 + p) % 8 + 1;
            // The same scene at two sizes, a small square one first and then a large one; p keeps
            // the pictures' order within the note.
            database.execute("INSERT INTO note_pictures VALUES (?, ?, ?, ?)",
                             {note, p, QString("{host}/pictures/scene/%1.jpg?w=240&h=240").arg(scene),
                              QString("{host}/pictures/scene/%1.jpg?w=750&h=600").arg(scene)});
        }
        // Twelve readers in a row contain three that make the sum divisible by 4, so a note has
        // three likes: readers 4, 8 and 12 for the first note, 3, 7 and 11 for the second.
        for (int reader = 1; reader <= 12; ++reader)
            if ((i + reader) % 4 == 0)
                database.execute("INSERT INTO note_diggs VALUES (?, ?)", {note, reader});
    }
}

// Reads the activities table and fills pack_comments, comment_likes, notes, note_pictures and
// note_diggs without creating them, so they must exist before this runs. Inside, the order counts
// as well: tables, then packs, then the updates and rows that look packs up by today's date.
void seedPacks(Database &database)
{
    // The primary keys over pack and reader carry rules that the handlers lean on: INSERT OR
    // IGNORE reports a second check-in or favourite as 0 changed rows, and the upsert in readTime
    // finds its row by the same key. pack_favourites must keep its implicit rowid, since
    // favouritePacks sorts by it.
    database.script(R"(
        CREATE TABLE pack_plans (id TEXT PRIMARY KEY, name TEXT, info_url TEXT);
        CREATE TABLE pack_plan_readers (plan_id TEXT, reader TEXT, PRIMARY KEY (plan_id, reader));
        CREATE TABLE packs (
            id INTEGER PRIMARY KEY,
            plan_id TEXT NOT NULL,
            pb_id TEXT NOT NULL,
            book_id TEXT NOT NULL,
            book_title TEXT NOT NULL,
            time_type TEXT NOT NULL,   -- '1' morning, '2' evening
            pub_time TEXT NOT NULL,    -- local 'YYYY-MM-DD HH:MM:SS'
            title TEXT NOT NULL,
            pack_abs TEXT NOT NULL DEFAULT '',
            content TEXT NOT NULL,
            media TEXT NOT NULL DEFAULT '',
            media_time TEXT NOT NULL DEFAULT '',
            act_id TEXT NOT NULL DEFAULT '',
            act_type TEXT NOT NULL DEFAULT '',
            act_title TEXT NOT NULL DEFAULT '',
            oss_video TEXT NOT NULL DEFAULT '',
            target TEXT NOT NULL DEFAULT '',
            read_time TEXT NOT NULL DEFAULT '',
            name TEXT NOT NULL DEFAULT '',
            course TEXT NOT NULL DEFAULT '1'
        );
        CREATE TABLE pack_checkins (pack_id TEXT, reader TEXT, day TEXT NOT NULL,
                                    PRIMARY KEY (pack_id, reader));
        CREATE TABLE pack_favourites (pack_id TEXT, reader TEXT, PRIMARY KEY (pack_id, reader));
        CREATE TABLE pack_reading (pack_id TEXT, reader TEXT, seconds INTEGER NOT NULL, reports INTEGER NOT NULL,
                                   PRIMARY KEY (pack_id, reader));
        INSERT INTO pack_plan_readers VALUES ('11', '1'), ('12', '1'), ('11', '2'), ('12', '2'), ('13', '2'),
                                             ('11', '3'), ('13', '3');
    )");
    // Scene number for the page's picture, from 1 to 8. It isn't reset between classics, so the 42
    // packs walk through the scenes in turn.
    int picture = 1;
    for (const Classic &classic : classics) {
        database.execute("INSERT INTO pack_plans VALUES (?, ?, ?)",
                         {classic.planId, QString::fromUtf8(classic.planName),
                          QString("{host}/reading/help?plan=%1").arg(classic.planId)});
        // Day 0 is today at the time of seeding and takes lessons[3], which for the first classic
        // is "思学". The dates are fixed then and don't move on with the calendar afterwards.
        for (int day = -3; day <= 3; ++day) {
            const Lesson &lesson = classic.lessons[day + 3];
            // Morning is inserted before evening, so within a plan the ids rise with the
            // publishing time.
            for (const bool evening : {false, true}) {
                const QString title = QString::fromUtf8(lesson.heading) + (evening ? "·晚读" : "·早读");
                const bool today = day == 0;
                // Stays empty except on today's three morning packs, and the update after the
                // loops finds its packs by that. The QString around the number is needed:
                // comparing two plain char pointers would compare addresses instead of text.
                const QString actType = !today || evening                 ? QString()
                                        : classic.planId == QString("11") ? "10"
                                        : classic.planId == QString("12") ? "20"
                                                                          : "30";
                // Today's evening lesson of the first classic is the long one, some 20,000 points.
                const int notes = today && evening && classic.planId == QString("11") ? 90 : 2 * (day + 3);
                // There are 18 values for 17 columns, because pub_time takes two of them: the
                // day's shift and the hour. For day = -3 in the evening, "-3 days" and "+20 hours"
                // give 20:00:00 three days ago, in local time. The id is left to SQLite, and
                // oss_video and course keep their defaults.
                database.execute(
                    "INSERT INTO packs (plan_id, pb_id, book_id, book_title, time_type, pub_time, title, "
                    "pack_abs, content, media, media_time, act_id, act_type, act_title, target, read_time, "
                    "name)"
                    " VALUES (?, ?, ?, ?, ?, strftime('%Y-%m-%d %H:%M:%S', date('now', 'localtime', ?), ?),"
                    " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {classic.planId, QString("pb%1").arg(classic.bookId), classic.bookId,
                     QString::fromUtf8(classic.bookTitle), evening ? "2" : "1", QString("%1 days").arg(day),
                     evening ? "+20 hours" : "+6 hours", title, QString::fromUtf8(lesson.commentary),
                     lessonHtml(classic, lesson, picture, evening, notes),
                     // Each lesson is a file of its own name, which the sample behind it serves.
                     QString("{host}/media/%1-%2%3.mp3")
                         .arg(QString::fromUtf8(classic.media).section('.', 0, 0))
                         .arg(day + 4)
                         .arg(evening ? "e" : "m"),
                     // Lengths are written as the service writes them, minutes and seconds of two digits
                     // each.
                     evening ? "" : "01:00", QString(), actType, QString(),
                     QString("读懂“%1”一句，并说出它在今天的一处用法。")
                         .arg(QString::fromUtf8(lesson.heading)),
                     evening ? "15分钟" : "10分钟", "沈知秋"});
                // Steps after the insert has used the number: 7 becomes 8, and 8 goes back to 1.
                picture = picture % 8 + 1;
            }
        }
    }
    // Today's morning packs carry the seeded notice, vote and PK, in the order of the classics; the second
    // classic's evening lesson is a video.
    database.execute(R"(
        UPDATE packs SET act_id = CAST(plan_id - 10 AS TEXT),
                         act_title = (SELECT title FROM activities WHERE id = CAST(packs.plan_id AS INTEGER) - 10)
        WHERE act_type <> '')");
    // The link back from activity to pack. It relies on the act_id values set just before, where
    // plan 11 got activity 1, plan 12 activity 2 and plan 13 activity 3. It touches the whole
    // table, so an activity that no pack carries ends up with NULL.
    database.execute(
        "UPDATE activities SET pack_id = (SELECT id FROM packs WHERE act_id = CAST(activities.id AS "
        "TEXT))");
    // The audio address is cleared along with setting the video, so this pack has one of the two
    // and not both.
    database.execute(
        "UPDATE packs SET oss_video = '{host}/media/lesson.mp4', media = '' WHERE plan_id = '12' "
        "AND time_type = '2' AND date(pub_time) = date('now', 'localtime')");
    // Two readers have checked in on today's first lesson, and the first reader on the three days before.
    database.execute(R"(
        INSERT INTO pack_checkins SELECT id, r.reader, date(pub_time) FROM packs,
            (SELECT '2' AS reader UNION ALL SELECT '3') r
        WHERE plan_id = '11' AND time_type = '1' AND date(pub_time) = date('now', 'localtime'))");
    // BETWEEN includes both ends, which makes three check-ins, none of them for today. If the
    // first reader then checks in today, checkIn counts a streak of four.
    database.execute(R"(
        INSERT INTO pack_checkins SELECT id, '1', date(pub_time) FROM packs
        WHERE plan_id = '11' AND time_type = '1' AND date(pub_time) BETWEEN date('now', 'localtime', '-3 days')
              AND date('now', 'localtime', '-1 days'))");
    // A few words under the first classic's packs of today, and notes about its book.
    database.execute(R"(
        INSERT INTO pack_comments (kind, target_id, user_id, content, created)
        SELECT 'bp', p.id, r.reader, r.text, strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-1 hours')
        FROM packs p, (SELECT '2' AS reader, '读到“不亦说乎”，想起小时候背书的样子。' AS text
                       UNION ALL SELECT '3', '今天抄了一遍，字写得比昨天好。') r
        WHERE p.plan_id = '11' AND date(p.pub_time) = date('now', 'localtime'))");
    // These times are Unix seconds too, to match the notes that seedDiscussion adds.
    database.execute(R"(
        INSERT INTO notes (user_id, title, content, book_id, book_title, created) VALUES
            (2, '学而时习', '“习”是练习。读过的道理，要在日子里用一用。', '201', '论语',
             CAST(strftime('%s', 'now', '-3 hours') AS INTEGER)),
            (3, '上善若水', '水不争，却哪里都到得了。', '202', '道德经',
             CAST(strftime('%s', 'now', '-1 days') AS INTEGER)))");
    // Comes after the packs are in, because it looks up the id of today's morning pack of plan 13.
    seedDiscussion(database);
}

// Turns a row of packs into the record that the app gets; packInfo, dayPacks and favouritePacks
// share it. It needs the whole row, so callers select every column. It runs several queries for
// each pack, and those on favourites and check-ins depend on the signed-in reader.
QJsonObject packRecord(Call &call, const QJsonObject &row)
{
    const QString id = row["id"].toString();
    // Works on a copy, because the activity's three fields are removed from it and then still read
    // from the untouched row.
    QJsonObject pack = row;
    for (const char *key : {"act_id", "act_type", "act_title"})
        pack.remove(key);
    // Without an activity the act_data key is left out altogether, not sent empty. Today's morning
    // pack of plan 11 gets act_id 1 with type 10.
    if (!row["act_id"].toString().isEmpty())
        pack["act_data"] =
            QJsonObject{{"act_id", row["act_id"]}, {"type", row["act_type"]}, {"title", row["act_title"]}};
    const QJsonObject plan =
        call.row("SELECT name, info_url FROM pack_plans WHERE id = ?", {row["plan_id"].toString()});
    pack["plan_name"] = plan["name"];
    pack["plan_info_url"] = plan["info_url"];
    pack["book_cover"] = QString("{host}/pictures/cover/%1.jpg").arg(row["book_id"].toString());
    // Chosen by the pack's id, apart from the picture inside its page: id 7 shows scene 8, id 8
    // scene 1.
    pack["top_img"] = QString("{host}/pictures/scene/%1.jpg").arg(id.toInt() % 8 + 1);
    pack["share_url"] = QString("{host}/share/pack/%1").arg(id);
    // The count is compared as text, and the flag goes out as the text "0" or "1", like the others
    // in this record.
    pack["is_fav"] =
        call.text("SELECT count(*) FROM pack_favourites WHERE pack_id = ? AND reader = :me", {id}) == "0"
            ? "0"
            : "1";
    pack["is_qian"] =
        call.text("SELECT count(*) FROM pack_checkins WHERE pack_id = ? AND reader = :me", {id}) == "0" ? "0"
                                                                                                        : "1";
    // Only the day's own packs can be checked in; the others tell when that is possible.
    if (call.text("SELECT date(?) = date('now', 'localtime')", {row["pub_time"].toString()}) == "1")
        pack["show_check"] = "1";
    else
        pack["is_show_checkmsg"] = "0";
    // Counts comments on the pack itself. Replies have kind 'com', so the seeded discussion shows
    // 13 here and not 15.
    pack["comment_count"] =
        call.text("SELECT count(*) FROM pack_comments WHERE kind = 'bp' AND target_id = ?", {id});
    // The plan's readers, not those of this one pack. The column is TEXT, so the order is that of
    // text: "10" would come before "2".
    const QJsonArray readers =
        call.rows("SELECT reader AS user_id FROM pack_plan_readers WHERE plan_id = ? ORDER BY reader",
                  {row["plan_id"].toString()});
    pack["join_nums"] = QString::number(readers.size());
    QJsonArray avatars;
    for (const QJsonValue reader : readers)
        avatars.append(QJsonObject{
            {"avatar", QString("{host}/pictures/avatar/%1.png").arg(reader["user_id"].toString())}});
    pack["read_user"] = avatars;
    return pack;
}

QJsonObject packInfo(Call &call)
{
    const QJsonObject row = call.requireRow("SELECT * FROM packs WHERE id = ?", {call["id"]});
    return {{"data", packRecord(call, row)}};
}

// The packs of the plan published on the day of the given time, morning first.
QJsonObject dayPacks(Call &call)
{
    // Takes the date from a full "YYYY-MM-DD HH:MM:SS"; a bare date passes unchanged. An empty or
    // unreadable value matches no pack, and the reply then has an empty list and an empty
    // pub_time.
    const QString day = call["pub_time"].left(10);
    // The times have a fixed width, so sorting them as text sorts them by time: 06:00:00 comes
    // before 20:00:00.
    const QJsonArray rows = call.rows("SELECT * FROM packs WHERE plan_id = ? AND date(pub_time) = ? ORDER BY "
                                      "pub_time",
                                      {call["plan_id"], day});
    QJsonArray packs;
    for (const QJsonValue row : rows)
        packs.append(packRecord(call, row.toObject()));
    const QDate date = QDate::fromString(day, "yyyy-MM-dd");
    return {{"data", packs}, {"pub_time", date.isValid() ? date.toString("M月d日") : QString()}};
}

// The reader's favourite packs, the newest first, ten a page.
QJsonObject favouritePacks(Call &call)
{
    // The rowid stands in for the time of adding, which the table doesn't store. All columns of
    // packs are selected because packRecord needs the full row.
    const QJsonArray rows = call.page("SELECT p.* FROM pack_favourites f JOIN packs p ON p.id = f.pack_id "
                                      "WHERE f.reader = :me ORDER BY f.rowid DESC",
                                      10);
    QJsonArray packs;
    // Going through a variant gives the id as text whether the row holds it as a number or as a
    // string.
    for (const QJsonValue row : rows)
        packs.append(QJsonObject{{"pack_id", row["id"].toVariant().toString()},
                                 {"packInfo", packRecord(call, row.toObject())}});
    return {{"data", packs}};
}

// Adds and doesn't toggle: a second request for the same pack is refused and leaves the favourite
// in place.
QJsonObject favourite(Call &call)
{
    // The row itself isn't used. The lookup comes before the insert because pack_favourites has no
    // foreign key that would turn down an unknown id.
    call.requireRow("SELECT id FROM packs WHERE id = ?", {call["pack_id"]});
    if (call.execute("INSERT OR IGNORE INTO pack_favourites VALUES (:pack_id, :me)") == 0)
        throw Refusal{"已经收藏过了"};
    return {};
}

// "pack_time" is a JSON object of one pack id and its whole seconds, given as text. The page reports its
// running total each time, so the larger one is kept.
QJsonObject readTime(Call &call)
{
    // Text that isn't JSON gives a null document, whose object is empty, so the check below turns
    // down broken text, arrays and objects with no or several packs alike.
    const QJsonDocument document = QJsonDocument::fromJson(call["pack_time"].toUtf8());
    const QJsonObject times = document.object();
    if (!document.isObject() || times.size() != 1)
        throw Refusal{"参数错误"};
    const QString pack = times.begin().key();
    bool isNumber = false;
    // The seconds must be a JSON string: {"7":"95"} means 95 seconds on pack 7, while {"7":95} is
    // refused, because toString gives an empty text for a number. Fractions fail the conversion,
    // and negative values are caught by the second condition.
    const qint64 seconds = times.begin().value().toString().toLongLong(&isNumber);
    if (!isNumber || seconds < 0)
        throw Refusal{"参数错误"};
    call.requireRow("SELECT id FROM packs WHERE id = ?", {pack});
    // One statement covers the first report and the later ones. Reports of 60, 95 and 80 seconds
    // leave seconds at 95 and reports at 3, so a late or repeated report can't lower the total.
    call.execute("INSERT INTO pack_reading VALUES (?, :me, ?, 1) ON CONFLICT (pack_id, reader) DO UPDATE SET "
                 "seconds = max(seconds, excluded.seconds), reports = reports + 1",
                 {pack, seconds});
    return {};
}

// The next level takes 50 × level × (level + 1) + 120 points, as the readers' levels were seeded.
constexpr int checkInPoints = 20;

// The checks run before anything is written, and the points are added after the check-in row has
// gone in. The row's primary key thus decides whether points are due, and a repeated request earns
// none.
QJsonObject checkIn(Call &call)
{
    // SQLite compares the dates, in local time as when the packs were seeded, and hands the result
    // over as 1 or 0.
    const QJsonObject pack =
        call.requireRow("SELECT id, plan_id, date(pub_time) = date('now', 'localtime') AS "
                        "today FROM packs WHERE id = ?",
                        {call["id"]});
    const QString id = pack["id"].toString();
    if (call.row("SELECT reader FROM pack_plan_readers WHERE plan_id = ? AND reader = :me",
                 {pack["plan_id"].toString()})
            .isEmpty())
        throw Refusal{"您还未加入该共读计划"};
    if (pack["today"].toString() != "1")
        throw Refusal{"请在当天领读包进行签到"};
    // Zero changed rows mean that this reader already has a row for the pack. This refusal carries
    // "2" as its second value, which sets it apart from the two above.
    if (call.execute("INSERT OR IGNORE INTO pack_checkins VALUES (?, :me, date('now', 'localtime'))", {id}) ==
        0)
        throw Refusal{"今天已经签到过了", "2"};

    const QJsonObject before = call.row("SELECT level, exp FROM readers WHERE id = :me");
    qint64 level = before["level"].toVariant().toLongLong();
    const qint64 exp = before["exp"].toVariant().toLongLong() + checkInPoints;
    // Kept so that the reply can tell whether the level went up.
    const qint64 wasLevel = level;
    // A loop and not a single test, so that points which are enough for several levels raise them
    // all. At level 1 the bound is 50 × 1 × 2 + 120 = 220: a reader with 210 points gets 230 and
    // moves to level 2, whose bound of 420 stops the loop.
    while (exp >= 50 * level * (level + 1) + 120)
        ++level;
    call.execute("UPDATE readers SET exp = ?, level = ? WHERE id = :me", {exp, level});

    // Days in a row, back from today.
    const QJsonArray days =
        call.rows("SELECT DISTINCT day FROM pack_checkins WHERE reader = :me ORDER BY day DESC");
    int streak = 0;
    QDate expected = QDate::currentDate();
    // Newest first, starting with the row just inserted, so the streak is at least 1. Check-ins
    // for today, yesterday and three days ago give 2, as the gap ends the count. DISTINCT matters
    // here: with both of a day's packs checked in, the repeated date would end the streak early.
    // Packs of all plans count.
    for (const QJsonValue day : days) {
        if (QDate::fromString(day["day"].toString(), "yyyy-MM-dd") != expected)
            break;
        ++streak;
        expected = expected.addDays(-1);
    }
    // Asked for after the insert and the update, so the figures are read from the state they left.
    const ReaderFigures figures = figuresOf(call, call.me);
    // The rank is the number of check-ins on this pack with the new one included. Today's first
    // lesson starts with two, so the next reader to check in gets "3".
    return {{"rank", call.text("SELECT count(*) FROM pack_checkins WHERE pack_id = ?", {id})},
            {"day_num", QString::number(streak)},
            {"check_count", QString::number(figures.checkIns)},
            {"book_num", QString::number(figures.booksRead)},
            {"exp", QString::number(exp)},
            {"level_is_up", level > wasLevel ? "1" : "0"},
            {"msg", "签到成功"}};
}

// The comments on a pack, ten a page, with the likes and replies of each counted by subqueries.
QJsonObject packComments(Call &call)
{
    // The request only chooses between two fixed texts, so nothing that it sends gets into the SQL
    // through arg. Under "hot", the id decides between comments with equal likes; without it their
    // order could change from page to page.
    const QString order = call["type"] == "hot" ? "digg_count DESC, c.id DESC" : "c.id DESC";
    const QJsonArray rows = call.page(QString(R"(
        SELECT c.id, c.user_id, c.content, c.created AS create_time,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id) AS digg_count,
               (SELECT count(*) FROM comment_likes WHERE comment_id = c.id AND user_id = :me) AS is_digg,
               (SELECT count(*) FROM pack_comments r WHERE r.kind = 'com' AND r.target_id = c.id) AS comment_count
        FROM pack_comments c WHERE c.kind = 'bp' AND c.target_id = :id ORDER BY %1)")
                                          .arg(order),
                                      10);
    // With no comments, or past the last page, the reply has no "data" key at all instead of an
    // empty list.
    if (rows.isEmpty())
        return {};
    return {{"data", withUserData(call, rows)}};
}

} // namespace

// The handlers are registered without an access argument, so they get the default one, unlike the
// sign-in requests that are opened to anybody.
void addPacks(Feature &feature)
{
    // Passes a function and not a script, because the packs are built from the C++ texts above and
    // dated from the day of seeding.
    feature.install(seedPacks);
    feature.api("pack/info", packInfo);
    feature.api("pack/day_pack_arr", dayPacks);
    feature.api("pack/fav", favourite);
    feature.api("user/favList", favouritePacks);
    feature.api("pack/readtime", readTime);
    feature.api("pack/comment", packComments);
    feature.api("check/in", checkIn);
}

} // namespace sandbox
