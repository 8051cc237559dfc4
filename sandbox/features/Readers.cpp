/*
 * Turns rows of the readers table into the records that replies carry: withUserData attaches them
 * to the rows of other queries, and loginReply adds reading figures, a token and the join flag.
 */
#include "sandbox/features/Readers.h"

#include "sandbox/core/Feature.h"
#include "sandbox/core/Signature.h"
#include "sandbox/features/Figures.h"

namespace sandbox {

QJsonObject userData(Call &call, const QString &readerId)
{
    return call.row(R"(
        SELECT id AS user_id, name, avatar, user_img, sex, intro, job, level, exp, wechat_id, badge_id,
               is_unlock, fans_count, follow_count, note_count, booklist_count, plan_count, province, city
        FROM readers WHERE id = ?)",
                    {readerId});
}

QJsonArray withUserData(Call &call, const QJsonArray &rows, const QString &idKey, const QString &key)
{
    // Runs one query per row. toString() gives an empty string for a JSON number, so the rows must
    // hold the id as a string.
    return each(rows, [&](QJsonObject &row) { row[key] = userData(call, row[idKey].toString()); });
}

QJsonObject loginReply(Call &call, const QString &readerId)
{
    QJsonObject user = userData(call, readerId);
    const ReaderFigures figures = figuresOf(call, readerId);
    user["count"] = QJsonObject{{"book_count", QString::number(figures.booksRead)},
                                {"check_count", QString::number(figures.checkIns)}};
    // The flag follows plan_count: "3" gives "1", while "0", an empty or a missing count parse to
    // 0 and give "0".
    return {{"user_data", user},
            {"token", userToken(readerId, call.deployment)},
            {"is_join", user["plan_count"].toString().toInt() > 0 ? "1" : "0"}};
}

void addReaders(Feature &feature)
{
    feature.install(content("readers.sql"));
    feature.api("userinfo/get", [](Call &call) { return loginReply(call, call.me); });
}

} // namespace sandbox
