/*
 * Builds a note from its index alone, so an index gives the same content on each call. Separate
 * remainders of the index vary the text, title, counts, reader and pictures, and backend() turns
 * the picture paths into addresses.
 */
#include "Notes.h"

#include "Bench.h"

#include "foundation/records/QuestionModel.h"
#include "sandbox/Server.h"

namespace bench {
namespace {

const QString texts[] = {
    "今天地铁上读完了最后一章，[好喜欢]合上书的时候窗外正好下雨，突然想给很久没联系的老朋友打个电话。#"
    "每日共读#",
    "打卡。",
    "作者写草原上的驯鹿和篝火，写一代人的离开，语气那么平静，读的人却一直想哭。孙少平在煤矿里读书的那一段，"
    "想起自己刚工作时住的地下室，一盏台灯，一本借来的书。梭罗说他到林中去，是想从容地生活。[擦擦汗]",
    "萧红写祖父的园子，黄瓜愿意开一朵花就开一朵花。#读书笔记#",
};

} // namespace

NotePointer makeNote(int index)
{
    sandbox::Server &server = backend();
    auto note = std::make_shared<QuestionModel>();
    note->forum_id = QString::number(index + 1);
    note->title = index % 3 == 0 ? "读到凌晨两点" : QString();
    note->content = texts[index % 4];
    note->digg_count = QString::number(index % 17);
    note->comment_count = QString::number(index % 5);
    note->book_title = "平凡的世界";
    note->user_data.rawName = "读者" + QString::number(index % 12 + 1);
    note->user_data.avatar = server.url(QString("/pictures/avatar/%1.png").arg(index % 24 + 1));
    // Seven and ten share no factor, so ten indexes in a row give each count from 0 to 9 once, in
    // mixed order: 0, 7, 4, 1 for the first four.
    const int pictures = (index * 7) % 10;
    for (int p = 0; p < pictures; ++p) {
        const QString small =
            QString("/pictures/scene/%1.jpg?w=120&h=120&text=%2").arg(p % 24 + 1).arg(index);
        note->img.append(Dict{{"small", server.url(small)}, {"large", server.url(small)}});
    }
    return note;
}

} // namespace bench
