// "/control/prompts?alert=1&rating=1&update=1" turns prompts on, 0 turns them off; each turning on of the
// pop-up gives it a new id, so that the app shows it once more. The reply tells the state.
#include "sandbox/features/Prompts.h"

#include "sandbox/core/Feature.h"

namespace sandbox {
namespace {

// Keeps the launch prompts as name and value rows in launch_prompts, where isOn reads a switch as
// on when its value is the text 1. control writes the switches from the address of a page and
// reports them, while serverAlert, ratingPromptOn and forcedUpdateOn let other features read them.
// The row alert_id is no switch but a counter, which control raises when the pop-up goes from off
// to on.
bool isOn(Call &call, const char *name)
{
    return call.text("SELECT value FROM launch_prompts WHERE name = ?", {name}) == "1";
}

Response control(Call &call)
{
    // The names serve both as request parameters and as row names, so they must match the rows
    // that addPrompts inserts.
    for (const char *name : {"alert", "rating", "update"}) {
        const QString value = call[name];
        // A missing or other value leaves that prompt as it is, so a request can change one and
        // just read the rest.
        if (value != "0" && value != "1")
            continue;
        // Must come before the update below, because isOn has to see the old state. From 100,
        // alert=1 gives 101; a second alert=1 changes nothing, and off and on again gives 102.
        // SQLite adds to the text value as a number.
        if (value == "1" && QString(name) == "alert" && !isOn(call, name))
            call.execute("UPDATE launch_prompts SET value = value + 1 WHERE name = 'alert_id'");
        call.execute("UPDATE launch_prompts SET value = ? WHERE name = ?", {value, name});
    }
    // Read back from the table after the loop, so the reply shows what is stored and not what was
    // asked.
    return Response::json(
        {{"alert", isOn(call, "alert")}, {"rating", isOn(call, "rating")}, {"update", isOn(call, "update")}});
}

} // namespace

QJsonObject serverAlert(Call &call)
{
    if (!isOn(call, "alert"))
        return {};
    const QString id = call.text("SELECT value FROM launch_prompts WHERE name = 'alert_id'");
    const QJsonObject link{{"href", "{host}/pages/about"},
                           {"title", "和我一起在Tavro共读"},
                           {"description", "每天一个书包，十分钟读懂一本好书"},
                           {"cover", "{host}/pictures/cover/3.png?title=小王子"}};
    const QJsonObject code{
        {"href", "{host}/pages/about"}, {"width", "160"}, {"left", "560"}, {"top", "1140"}};
    return {{"id", id},
            {"img", "{host}/pictures/poster/4.jpg?title=" + QString::fromUtf8("本周共读") +
                        "&text=" + QString::fromUtf8("扫码加入书友群")},
            {"href", "{host}/pages/about"},
            {"show_button", "1"},
            {"button", "分享给好友"},
            {"button_action_type", "link"},
            {"link_info", link},
            {"show_qr_code", "1"},
            {"qr_code_info", code}};
}

bool ratingPromptOn(Call &call)
{
    return isOn(call, "rating");
}

bool forcedUpdateOn(Call &call)
{
    return isOn(call, "update");
}

// The rows are made here, and control only updates them, so a new prompt needs a row in this list.
// The counter starts at 100, so the first pop-up shown has the id 101.
void addPrompts(Feature &feature)
{
    feature.install(R"(
        CREATE TABLE launch_prompts (name TEXT PRIMARY KEY, value TEXT NOT NULL);
        INSERT INTO launch_prompts VALUES ('alert', '0'), ('alert_id', '100'), ('rating', '0'), ('update', '0');
    )");
    feature.page("/control/prompts", control);
}

} // namespace sandbox
