/*
 * Decides what a pack's check-in area shows, sends the check-in and sorts the reply into an
 * outcome. An accepted reply is stored first, then announced by notifications, and only then do
 * the caller's two callbacks run, `checkedIn` before `told`. The stored record is read back by the
 * same plan and pack ids.
 */
#include "packs/common/CheckIn.h"

#include "foundation/Notifications.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "services/network/NetWorkTools.h"
#include "services/storage/CacheManage.h"

// Skips blanks, one sign and leading zeros, then judges by the first character left: "-007" comes
// down to "7" and is set, "000" to nothing and is not, "yes" is set by its Y.
bool isSetFlag(const QString &text)
{
    QStringView rest = QStringView(text).trimmed();
    if (rest.startsWith('+') || rest.startsWith('-'))
        rest = rest.sliced(1);
    while (rest.startsWith('0'))
        rest = rest.sliced(1);
    if (rest.isEmpty())
        return false;
    const QChar first = rest.front().toUpper();
    return first == 'Y' || first == 'T' || (first >= '1' && first <= '9');
}

CheckInState checkInState(const BookBagModel &pack)
{
    // is_qian counts only for a pack that offers check-in; the note is considered only for one
    // that does not.
    if (isSetFlag(pack.show_check))
        return isSetFlag(pack.is_qian) ? CheckInState::CheckedIn : CheckInState::CanCheckIn;
    return pack.is_show_checkmsg ? CheckInState::Note : CheckInState::Nothing;
}

QString checkInTimes(const QString &planId)
{
    if (planId == "4" || planId == "2")
        return "签到时间：05：00-24：00";
    return "早读签到时间：05：00-24：00\n晚读签到时间：17：00-24：00";
}

CheckInRequest CheckInRequest::of(const BookBagModel &pack, const QString &planId)
{
    // A plan id given by the caller goes before the pack's own.
    return {.packId = pack.bookBag_id,
            .pbId = pack.pb_id,
            .planId = planId.isEmpty() ? pack.plan_id : planId,
            .bookTitle = pack.book_title};
}

CheckInOutcome CheckInOutcome::of(const Value &reply, const QString &bookTitle)
{
    const qint64 code = reply["code"].integer();
    CheckInOutcome outcome;
    outcome.message = reply["msg"].text();
    if (code == 1) {
        outcome.kind = Kind::Accepted;
        // The title is added from the request, so that the stored record carries it as well.
        outcome.record = reply.with("book_name", bookTitle);
        outcome.levelUp = reply["level_is_up"].text() == "1";
    } else {
        outcome.kind = code == 0 ? Kind::Refused : Kind::Other;
    }
    return outcome;
}

void sendCheckIn(const CheckInRequest &request, Callback<> checkedIn, Callback<const CheckInOutcome &> told)
{
    NetWorkTools::postRequestCode(
        "check/in", {{"id", request.packId}, {"pb_id", request.pbId}, {"plan_id", request.planId}},
        {app(),
         [request, checkedIn, told](const Value &reply) {
             const CheckInOutcome outcome = CheckInOutcome::of(reply, request.bookTitle);
             if (outcome.kind == CheckInOutcome::Kind::Accepted) {
                 // Stored before anything is posted, so that whoever reacts can already read the
                 // record.
                 CacheManage::saveCheckInfo(outcome.record, request.planId, request.packId);
                 if (outcome.levelUp)
                     NotificationCenter::post(notice::levelUp);
                 Analytics::event("BBCheck", request.planId);
                 NotificationCenter::post(notice::checkInAccepted);
                 checkedIn();
             }
             told(outcome);
         }},
        {app(), [told](const RequestFailure &) {
             // A new outcome starts as Failed, so only the message is needed.
             CheckInOutcome failed;
             failed.message = "签到失败";
             told(failed);
         }});
}

Value storedCheckIn(const QString &planId, const QString &packId)
{
    return CacheManage::getCheckInfoWithPlanId(planId, packId);
}
