// What the app asks as it starts: whether this build is under review, the start-up ad and the store's
// page of the app. The level-up card's counts come with the achievements of Growth.cpp.
#include "sandbox/features/Start.h"

#include "sandbox/core/Feature.h"
#include "sandbox/features/Prompts.h"

namespace sandbox {
namespace {

// The sandbox is never under review, so that every entrance shows, the phone login too. While the forced
// update is on, this build may no longer be used.
QJsonObject reviewFlag(Call &call)
{
    if (forcedUpdateOn(call))
        return {{"code", "999"}, {"msg", "您需要升级才能继续使用"}};
    return {{"is_pass", "0"}};
}

// The store's public lookup of this app: one result, the version that the store holds.
Response storeLookup(Call &call)
{
    const QString version =
        forcedUpdateOn(call) ? QString(newestStoreVersion) : call.deployment["app_version"].toString();
    const QJsonObject app{{"version", version},
                          {"trackViewUrl", call.deployment["store_url"].toString()},
                          {"trackName", "Tavro"}};
    return Response::json({{"resultCount", 1}, {"results", QJsonArray{app}}});
}

} // namespace

// The start-up ad of the configuration, a poster that leads to the about page.
QJsonObject startAd()
{
    return {{"img", "{host}/pictures/poster/1.jpg?title=Tavro&text=每天一个书包，一起共读"},
            {"href", "{host}/pages/about"},
            {"secs", "600"},
            {"action_type", "h5"},
            {"note_id", ""}};
}

void addStart(Feature &feature)
{
    feature.api("is/pass", reviewFlag, Feature::Access::Anybody);
    feature.page("/store/lookup", storeLookup);
}

} // namespace sandbox
