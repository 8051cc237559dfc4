// How every list opens a group: it asks for the group's details, then opens the page that the group's
// state calls for.
#pragma once

#include "navigation/BaseController.h"

#include <optional>

struct GroupModel;

enum class GroupPage {
    Home,      // An active group.
    Gathering, // The user's own group, still gathering its first members.
    Respond,   // Another user's group that is still gathering.
};

// Only "1" is active. Owner and user are compared as texts; nobody signed in is "0", which owns nothing.
GroupPage groupPageFor(const QString &isJihuo, const QString &ownerId, const QString &loginId);

struct GroupOpening {
    // The activation flag of the record that the list holds, where it decides in place of the fetched one.
    std::optional<QString> listedActivation;
    QString joinEvent;     // Handed to the home page.
    QString homeEvent;     // Logged once the home page is pushed.
    QString responseEvent; // Handed to the respond page.
    // After the page is pushed (true), or when nothing opens (false).
    Callback<bool> done;
};

// Posts "group/details" and pushes the page on the stack of `from`; a failure opens nothing, and so does
// a reply without the group.
void openGroupByState(BaseController *from, const QString &groupId, GroupOpening opening = {});
