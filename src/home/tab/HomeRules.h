// The home tab's rules that branch: which launch prompt is due, what a server alert hands to its
// pop-up, and which pack of the playlist the next and previous controls play.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "navigation/Routes.h"

// What the launch prompts look at, each time the home tab shows.
struct LaunchFacts {
    bool pushWaits = false;        // A pushed message is still to be opened.
    bool tabsUncovered = false;    // Nothing lies over the tabs: no start-up ad, no no-network screen.
    bool newVersionShown = false;  // The new-version pop-up has shown for this version.
    bool hasUpdateText = false;    // The configuration describes an update.
    bool storeHasNewVersion = false;
    bool alertDue = false;         // A server alert is stored and has not shown.
    bool ratingOnScreen = false;
};

enum class LaunchPrompt { None, NewVersion, ServerAlert, Rating };

// At most one prompt a time. Rating means only that its turn has come: whether it is due is asked then.
LaunchPrompt launchPrompt(const LaunchFacts &facts);

// Whether a stored server alert has still to show.
bool isAlertDue(const Value &alert);
// The pop-up of a stored alert: only an alert with a button hands on its link and its QR code.
route::ServerAlert serverAlertRoute(const Value &alert);

enum class PlaylistDirection { Next, Previous };
// The position in the playlist of the pack that the step plays, skipping packs without audio.
std::optional<qsizetype> playlistNeighbour(const QList<std::shared_ptr<BookBagModel>> &packs, const QString &playingId,
                                      PlaylistDirection direction);
