// A reader's profile page: the record with its counts and whether the caller follows the reader, the notes
// ten a page, and the plans joined and created. The follow and fan counts follow the follows.
#include "sandbox/features/Profiles.h"

#include "sandbox/core/Feature.h"
#include "sandbox/features/Circle.h"
#include "sandbox/features/Readers.h"

#include <QRegularExpression>

namespace sandbox {
namespace {

// Answers who a reader is, for the profile page and for the plan list that Plans.cpp hands over
// through profilePlans. Both start with readerOf, which settles whose profile is meant, while :me
// in the queries remains the caller. The counts of lists, notes and plans are worked out at each
// request, but follow_count and fans_count are stored in readers and kept up by two triggers. Code
// that adds or removes rows of follows must therefore leave those two columns alone, or a follow
// is counted twice.
constexpr int notesPerPage = 10;

// The reader a profile request is about: "ta_user_id" when it names one, else the caller.
QString readerOf(Call &call)
{
    const QString id = call["ta_user_id"];
    if (id.isEmpty())
        return call.me;
    // The id is handed on as text to several queries, so only plain digits are let through. The
    // expression is static and is compiled once.
    static const QRegularExpression digits("^[0-9]+$");
    if (!digits.match(id).hasMatch())
        throw Refusal{"用户不存在"};
    // The row itself is not used: the call is there to check that the reader exists before
    // anything is counted.
    call.requireRow("SELECT id FROM readers WHERE id = ?", {id});
    return id;
}

const char *const profilePlanColumns = R"(
    SELECT pl.id, pl.name AS plan_name, pl.intro AS plan_desc, r.avatar
    FROM plans pl JOIN readers r ON r.id = pl.author_id)";

// The reader may be someone other than the caller, so :me does not fit here. The three question
// marks need the same id three times, as plansOf passes it.
const char *const joinedBy = R"(
    pl.id IN (SELECT plan_id FROM pack_plan_readers WHERE reader = ?
              UNION SELECT plan_id FROM plan_members WHERE reader = ?
              UNION SELECT plan_id FROM plan_joins WHERE reader = ?))";

QJsonArray plansWhere(Call &call, const QString &condition, const QVariantList &values)
{
    // The condition becomes part of the SQL text and must be a constant; what comes from a request
    // goes into values, in the order of the question marks. Stopped plans are listed too, since no
    // status is asked for.
    return each(call.rows(QString(profilePlanColumns) + " WHERE " + condition + " ORDER BY pl.sort", values),
                [](QJsonObject &row) {
                    row["plan_info_url"] = QString("{host}/share/plan?id=%1").arg(row["id"].toString());
                    // take moves the author's avatar from the row into user_data, so it is sent
                    // once.
                    row["user_data"] = QJsonObject{{"avatar", row.take("avatar")}};
                });
}

QJsonObject plansOf(Call &call, const QString &reader)
{
    return {{"join", plansWhere(call, joinedBy, {reader, reader, reader})},
            {"create", plansWhere(call, "pl.author_id = ?", {reader})}};
}

QJsonObject profile(Call &call)
{
    const QString reader = readerOf(call);
    const QJsonObject plans = plansOf(call, reader);
    // Private book lists count only when the caller looks at their own profile.
    const qint64 lists = call.number(
        "SELECT count(*) FROM book_lists WHERE owner = ? AND (is_pub = 1 OR owner = :me)", {reader});
    const bool follows =
        call.number("SELECT count(*) FROM follows WHERE user_id = :me AND fuser_id = ?", {reader}) > 0;
    return {
        {"user_data", userData(call, reader)},
        {"note_count", QString::number(noteCountOf(call, reader))},
        {"book_list_count", QString::number(lists)},
        {"plan_count", QString::number(plans["join"].toArray().size() + plans["create"].toArray().size())},
        {"is_follow", follows ? "1" : "0"},
        {"data", notesOf(call, reader, notesPerPage)}};
}

} // namespace

QJsonObject profilePlans(Call &call)
{
    return plansOf(call, readerOf(call));
}

void addProfiles(Feature &feature)
{
    // The readers' counters follow the follows from now on, starting from those already there.
    feature.install(R"(
        CREATE TRIGGER follow_made AFTER INSERT ON follows BEGIN
            UPDATE readers SET follow_count = follow_count + 1 WHERE id = CAST(NEW.user_id AS INTEGER);
            UPDATE readers SET fans_count = fans_count + 1 WHERE id = CAST(NEW.fuser_id AS INTEGER);
        END;
        CREATE TRIGGER follow_gone AFTER DELETE ON follows BEGIN
            UPDATE readers SET follow_count = follow_count - 1 WHERE id = CAST(OLD.user_id AS INTEGER);
            UPDATE readers SET fans_count = fans_count - 1 WHERE id = CAST(OLD.fuser_id AS INTEGER);
        END;
        UPDATE readers SET
            follow_count = (SELECT count(*) FROM follows WHERE CAST(user_id AS INTEGER) = readers.id),
            fans_count = (SELECT count(*) FROM follows WHERE CAST(fuser_id AS INTEGER) = readers.id);)");
    feature.api("user/data", profile);
}

} // namespace sandbox
