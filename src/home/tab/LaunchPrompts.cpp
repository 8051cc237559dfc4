/*
 * Collects the current facts, lets `launchPrompt` choose, and carries out the one prompt chosen.
 * The new version and the server alert each leave a stored mark that later calls read back as a
 * fact, while the rating prompt is remembered only by `m_rating` as long as it is up.
 */
#include "home/tab/LaunchPrompts.h"

#include "home/popups/HomeRatingView.h"
#include "home/tab/HomeRules.h"
#include "navigation/BaseController.h"
#include "platform/standins/Analytics.h"
#include "platform/system/UserDefaults.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"

namespace {

QString newVersionKey()
{
    // The version is part of the key, so a mark left by one version does not silence the prompt in
    // the next.
    return "newVersionAlert_" + app()->deployment().appVersion;
}

} // namespace

void LaunchPrompts::showDue()
{
    const LaunchFacts facts{
        .pushWaits = !SaveInfo::getRemoteNotificationInfo().dict().isEmpty(),
        .tabsUncovered = !isRootCovered(),
        .newVersionShown = UserDefaults::has(newVersionKey()),
        .hasUpdateText = !ConfigModel::shareInstance().soft_update().isNull(),
        .storeHasNewVersion = UserDefaults::get("hasNewVersion").text() == "1",
        .alertDue = isAlertDue(ConfigModel::shareInstance().getAlertDict()),
        .ratingOnScreen = bool(m_rating),
    };
    switch (launchPrompt(facts)) {
    case LaunchPrompt::NewVersion:
        return showNewVersionAlert();
    case LaunchPrompt::ServerAlert:
        return presentAlertAction();
    case LaunchPrompt::Rating:
        return showRatingGuiden();
    case LaunchPrompt::None:
        return;
    }
}

void LaunchPrompts::showNewVersionAlert()
{
    m_tab.open(route::NewVersion{});
    // This is the key that `newVersionShown` looks for on the next call.
    UserDefaults::set(newVersionKey(), "1");
    UserDefaults::synchronize();
}

// The alert is marked as shown before it shows, so that it never shows twice.
void LaunchPrompts::presentAlertAction()
{
    Value alert = ConfigModel::shareInstance().getAlertDict();
    // Taken out as a string of its own, which the tap handler keeps after this method has
    // returned.
    const QString href = alert["href"].text();
    alert = alert.with("flag", true);
    ConfigModel::shareInstance().updateAlertDict(alert);
    route::ServerAlert popup = serverAlertRoute(alert);
    // `serverAlertRoute` fills in data only, so the tap is attached here, before the route is
    // opened.
    popup.onTap = {this, [this, href] {
                       if (!href.isEmpty())
                           m_tab.push(route::WebPage{.url = href, .addUserID = true});
                   }};
    m_tab.open(popup);
}

void LaunchPrompts::showRatingGuiden()
{
    // `launchPrompt` only says that the rating's turn has come; `newGuidenisShow` decides whether
    // it is really shown. The first test keeps a second view from being laid over one still up.
    if (m_rating || !ConfigModel::shareInstance().newGuidenisShow())
        return;
    // Over the whole app, tab bar included, until one of its answers takes it away.
    m_rating = ui::keyWindow().add(std::make_unique<HomeRatingView>());
    m_rating->setFrame({0, 0, ui::screenWidth, ui::screenHeight});
    m_rating->setRemoveRatingView({this, [this] { removeRating(); }});
    m_rating->setFeedBackBlock({this, [this] {
                                    // The rating lies over the whole window, so it has to go
                                    // before the feedback page is pushed, or it would cover that
                                    // page.
                                    removeRating();
                                    m_tab.push(route::Feedback{});
                                    Analytics::event("Session_ToFeedback");
                                }});
}

void LaunchPrompts::removeRating()
{
    if (m_rating)
        m_rating->removeFromSuperview();
    // Cleared at once, so the next `showDue` sees no rating, whenever the view itself is
    // destroyed.
    m_rating = nullptr;
}
