// What the app asks as it starts: whether this build is under review, the start-up ad, the level-up
// card, the order of a finished payment, and the store's page of the app.
#include "sandbox/features/Start.h"

#include "sandbox/core/Feature.h"

namespace sandbox {
namespace {

// The sandbox is never under review, so that every entrance shows, the phone login too.
QJsonObject reviewFlag(Call &)
{
    return {{"is_pass", "0"}};
}

QJsonObject levelCard(Call &call)
{
    return {{"data", call.row("SELECT exp, check_count AS sum_date, book_count AS book_sum, note_count AS "
                              "note_sum FROM readers WHERE id = :me")}};
}

// A paid order, as checkout leaves it for the pay-success page.
QJsonObject paidOrder(Call &call)
{
    if (call["trade_no"].isEmpty())
        throw Refusal{"没有这笔订单"};
    const QString name = call["plan_id"].isEmpty() ? "Tavro 共读计划" : "共读计划 " + call["plan_id"];
    const QJsonObject plan{{"plan_name", name}, {"plan_start_time", "下周一"}};
    return {{"is_plan_divide", "0"},
            {"plan_name", name},
            {"plan_start_time", "下周一"},
            {"pay_success_desc", "支付成功，计划开始前会提醒你"},
            {"data", QJsonObject{{"money", "29.90"}, {"trade_no", call["trade_no"]}, {"plan", plan}}}};
}

// The store's public lookup of this app: one result, the version that the store holds.
Response storeLookup(Call &call)
{
    const QJsonObject app{{"version", call.deployment["app_version"].toString()},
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
    feature.api("user/cj", levelCard);
    feature.api("trade/info", paidOrder);
    feature.page("/store/lookup", storeLookup);
}

} // namespace sandbox
