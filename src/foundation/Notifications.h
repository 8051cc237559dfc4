// The names of the events that travel through the NotificationCenter.
#pragma once

namespace notice {

// The app as a whole
inline constexpr char KLoginSuccess[] = "KLoginSuccess";
// With inline, each name is one object for the whole program, so the header can be included
// anywhere without a separate definition. The text repeats the identifier letter for letter; since
// a namespace cannot hold one identifier twice, two events cannot share a text while that holds.
inline constexpr char EventRootTabBar[] = "EventRootTabBar";
inline constexpr char RefreshAgain[] = "RefreshAgain";
inline constexpr char KPauseReadTimer[] = "KPauseReadTimer";
inline constexpr char KRefreshNotify[] = "KRefreshNotify";
// These are char arrays: == between two of them compares addresses, not letters, and sizeof counts
// the closing zero, which makes 20 for the 19 letters here.
inline constexpr char netWeakNotification[] = "netWeakNotification";
inline constexpr char showAd[] = "showAd";
inline constexpr char levelUp[] = "levelUp";
inline constexpr char RemoveBadgeView[] = "RemoveBadgeView";
inline constexpr char HomePushNotification[] = "HomePushNotification";
inline constexpr char RestRemindNotification[] = "RestRemindNotification";
inline constexpr char ReadShowAlertNotification[] = "ReadShowAlertNotification";
inline constexpr char ReadShowPushNotification[] = "ReadShowPushNotification";
inline constexpr char RatingNotification[] = "RatingNotification";

// Purchases
inline constexpr char paySuccess[] = "paySuccess";
// Case is part of the name. This one starts with a small k, the audio events below with a capital
// K, and a text typed by hand has to follow that.
inline constexpr char kRefreshH5Notification[] = "kRefreshH5Notification";
inline constexpr char UnlockNotification[] = "UnlockNotification";
inline constexpr char IAPPurchaseNotification[] = "IAPPurchaseNotification";
inline constexpr char IAPRequestNotification[] = "IAPRequestNotification";

// Playback
inline constexpr char KAudioStartNotifacation[] = "KAudioStartNotifacation";
// The first four playback names share the ending "Notifacation", in the identifier and in the
// text. Use the constant rather than a literal: the compiler catches a misspelt identifier, but
// not a misspelt text.
inline constexpr char KAudioPauseNotifacation[] = "KAudioPauseNotifacation";
inline constexpr char KAudioNextNotifacation[] = "KAudioNextNotifacation";
inline constexpr char KAudioPreviousNotifacation[] = "KAudioPreviousNotifacation";
// From here on the ending is "Notification", so a search for one ending misses the other playback
// names.
inline constexpr char KAudioMediaFinishNotification[] = "KAudioMediaFinishNotification";
inline constexpr char PausePlayerNotification[] = "PausePlayerNotification";
inline constexpr char DestoryPlayerNotification[] = "DestoryPlayerNotification";
inline constexpr char stopAnimation[] = "stopAnimation";

// Plans and packs
inline constexpr char BookPackAppearNotification[] = "BookPackAppearNotification";
inline constexpr char SelectPackNotification[] = "SelectPackNotification";
inline constexpr char TaskFinishNotification[] = "TaskFinishNotification";
// A download left its queue unfinished; userInfo {"bag_id": pack id}.
inline constexpr char TaskFailNotification[] = "TaskFailNotification";
inline constexpr char restartPlan[] = "restartPlan";
// The server has accepted a check-in: the reader's counters have moved.
inline constexpr char checkInAccepted[] = "checkInAccepted";

// A page with a header above tabbed lists
inline constexpr char kScorllToTopNotification[] = "kScorllToTopNotification";
// Begins "kScroll", while the constant above begins "kScorll"; a search for one does not find the
// other.
inline constexpr char kScrollOutTopNotification[] = "kScrollOutTopNotification";
inline constexpr char ShowBottomNotification[] = "ShowBottomNotification";
inline constexpr char HandleToolView[] = "HandleToolView";

// Notes
inline constexpr char DiggNotification[] = "DiggNotification";
inline constexpr char CollectNotification[] = "CollectNotification";
// Spelt "Cancle", as is CancleSearchKeyboard, whereas CancelTaskDiggNotification has "Cancel".
// Renaming means changing identifier and text together, along with whatever uses the text
// directly.
inline constexpr char CancleCollectNotification[] = "CancleCollectNotification";
inline constexpr char DeleteNoteNotification[] = "DeleteNoteNotification";
inline constexpr char NoteZhuanfaNotification[] = "NoteZhuanfaNotification";
inline constexpr char ExchangeNote[] = "ExchangeNote";
inline constexpr char RefreshNoteListNotification[] = "RefreshNoteListNotification";
inline constexpr char RefreshNoteDetailNotification[] = "RefreshNoteDetailNotification";
inline constexpr char RefreshRecdataNotification[] = "RefreshRecdataNotification";
inline constexpr char TopicDetailCtrlRefresh[] = "TopicDetailCtrlRefresh";
inline constexpr char CancleSearchKeyboard[] = "CancleSearchKeyboard";

// Comments
inline constexpr char CommentAddNotification[] = "CommentAddNotification";
inline constexpr char CommentDeleteNotification[] = "CommentDeleteNotification";
// Starts with a small c, unlike the four "Com" names that follow.
inline constexpr char comCommentNotification[] = "comCommentNotification";
inline constexpr char ComDiggNotification[] = "ComDiggNotification";
// A different text from CommentDeleteNotification above, and so a separate event.
inline constexpr char ComDeleteNotification[] = "ComDeleteNotification";
inline constexpr char ComDetailDelComNotification[] = "ComDetailDelComNotification";
inline constexpr char ComShareNotification[] = "ComShareNotification";

// Groups
inline constexpr char CreateGroupSuccess[] = "CreateGroupSuccess";
inline constexpr char JoinGroupSuccess[] = "JoinGroupSuccess";
inline constexpr char OutGroupSuccess[] = "OutGroupSuccess";
inline constexpr char TiRenNotification[] = "TiRenNotification";
inline constexpr char GroupTopNotification[] = "GroupTopNotification";
inline constexpr char EditGroupIntroNotification[] = "EditGroupIntroNotification";
inline constexpr char SetGroupLogoNotification[] = "SetGroupLogoNotification";
inline constexpr char PopToGroupSession[] = "PopToGroupSession";
inline constexpr char ClassSessionRefresh[] = "ClassSessionRefresh";

// Books
inline constexpr char BookratingNitification[] = "BookratingNitification";
inline constexpr char changeReadStatu[] = "changeReadStatu";

// Class tasks
inline constexpr char textHomeworkSuc[] = "textHomeworkSuc";
inline constexpr char AddTaskCommentNotification[] = "AddTaskCommentNotification";
inline constexpr char DelTaskCommentNotification[] = "DelTaskCommentNotification";
inline constexpr char AddTaskDiggNotification[] = "AddTaskDiggNotification";
inline constexpr char CancelTaskDiggNotification[] = "CancelTaskDiggNotification";

} // namespace notice
