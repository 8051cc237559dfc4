/*
 * Makes its decisions purely from the values passed in, and neither shows nor stores anything. The
 * callers gather the facts and act on the answers.
 */
#include "home/tab/HomeRules.h"

LaunchPrompt launchPrompt(const LaunchFacts &facts)
{
    if (facts.pushWaits || !facts.tabsUncovered)
        return LaunchPrompt::None;
    // The order of the tests is the priority: a due alert waits behind a new version, and the
    // rating comes last.
    if (!facts.newVersionShown && facts.hasUpdateText && facts.storeHasNewVersion)
        return LaunchPrompt::NewVersion;
    if (facts.alertDue)
        return LaunchPrompt::ServerAlert;
    return facts.ratingOnScreen ? LaunchPrompt::None : LaunchPrompt::Rating;
}

bool isAlertDue(const Value &alert)
{
    // An empty dictionary means no alert is stored; `presentAlertAction` sets the flag.
    return !alert.dict().isEmpty() && !alert["flag"].flag();
}

route::ServerAlert serverAlertRoute(const Value &alert)
{
    route::ServerAlert popup{.url = alert["img"].text()};
    if (alert["show_button"].text() != "1")
        return popup;
    const QString actionType = alert["button_action_type"].text();
    // Another action type still hands on its name and the button title, but no link.
    if (actionType == "link")
        popup.alertInfo = alert["link_info"];
    if (alert["show_qr_code"].text() == "1")
        popup.codeInfo = alert["qr_code_info"];
    popup.actionType = actionType;
    popup.buttonTitle = alert["button"].text();
    return popup;
}

std::optional<qsizetype> playlistNeighbour(const QList<std::shared_ptr<BookBagModel>> &packs, const QString &playingId,
                                      PlaylistDirection direction)
{
    const auto found =
        std::ranges::find_if(packs, [&](const auto &pack) { return pack && pack->bookBag_id == playingId; });
    const bool listed = found != packs.end();
    qsizetype at = listed ? found - packs.begin() : 0;
    if (direction == PlaylistDirection::Previous && !listed)
        return std::nullopt;
    const qsizetype stride = direction == PlaylistDirection::Next ? 1 : -1;
    // With pack 2 playing and pack 1 lacking audio, Previous gives 0. The walk stops at either end
    // and does not wrap round.
    for (at += stride; at >= 0 && at < packs.size(); at += stride)
        if (packs[at] && !packs[at]->media.isEmpty())
            return at;
    return std::nullopt;
}
