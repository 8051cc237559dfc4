// Every screen of the app as a value: its class, how it is normally shown, and what it is opened with.
#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Value.h"

#include <QImage>

struct BookBagModel;
struct CommentModel;
struct GroupModel;
struct PlanModel;
struct PrivateCommentModel;
struct QuestionModel;
struct ShuDanModel;

// A screen must cope with a route whose members are all empty, null records too.
// A new route is also listed in RouteList.cpp.
namespace route {

enum class Shown {
    Pushed,
    Presented,        // Over the whole window, without a bar.
    PresentedInStack, // The same, as the root of a navigation stack of its own.
    Overlay,          // Presented with a fade; what lies behind stays visible.
    OverlayInStack,
    OverRoot, // As a child of the window's root, until it removes itself.
    Root,
    Tab,
};

struct Screen {
    const char *className;
    Shown shown = Shown::Pushed;
    int tab = 0;
};

// Start-up, login and pop-ups

struct Guiden {
    static constexpr Screen screen{"GuidenController", Shown::Root};
};

struct Login {
    static constexpr Screen screen{"LoginController", Shown::Root};
};

struct PhoneLogin {
    static constexpr Screen screen{"PhoneLoginController", Shown::Presented};
};

struct RootTabBar {
    static constexpr Screen screen{"RootTabBarController", Shown::Root};
};

struct StartAd {
    static constexpr Screen screen{"ADController", Shown::OverRoot};
    Value ad;
};

struct NewVersion {
    static constexpr Screen screen{"NewVersionController", Shown::Overlay};
};

struct Congratulations {
    static constexpr Screen screen{"CongratulationsController", Shown::OverRoot};
    Value achievements;
};

struct CoachMarks {
    static constexpr Screen screen{"GuideController", Shown::OverRoot};
    enum class Kind { Home, Circle, Discover, Me, BookList };
    Kind kind = Kind::Circle;
};

struct Capture {
    static constexpr Screen screen{"CaptureController"};
};

// The tabs

struct Read {
    static constexpr Screen screen{"ReadController", Shown::Tab, 0};
};

struct Discover {
    static constexpr Screen screen{"DiscoverNewController", Shown::Tab, 1};
};

struct Session {
    static constexpr Screen screen{"SessionController", Shown::Tab, 2};
};

struct Mine {
    static constexpr Screen screen{"MineController", Shown::Tab, 3};
};

// Web pages

struct WebPage {
    static constexpr Screen screen{"NetsController"};
    enum class Type { Pushed, PushedWithoutSwipe, Presented };
    QString url;
    Type type = Type::Pushed;
    bool addUserID = false;
    QString planID;
    QString title; // Until the page has loaded.
    bool isBackToRoot = false;
};

struct Product {
    static constexpr Screen screen{"TRProductController"};
    QString url;
};

// Media and book packs

struct PlayingAudio {
    static constexpr Screen screen{"PlayingAudioController"};
    // Opened from the mini player or a collection. The kit hides a screen's bar at once either way.
    bool isPush = false;
};

struct BookPack {
    static constexpr Screen screen{"BookPackController"};
    QString id;
    QString title;
    QString planId;
    bool isTryRead = false;
    Callback<> onCheckIn;
};

struct PackDetail {
    static constexpr Screen screen{"HistoryController"};
    QString id;
    QString planId;
    Callback<> onCheckIn;
};

struct PublicNotice {
    static constexpr Screen screen{"PublicNoticeController"};
    QString id; // The activity's.
    QString packId;
    QString planId;
};

struct VoteAndPK {
    static constexpr Screen screen{"VoteAndPKController"};
    QString id; // The activity's.
    QString packId;
    QString planId;
};

struct ActivityComment {
    static constexpr Screen screen{"CommentController", Shown::OverRoot};
    QString id; // The activity's.
    QString pointId;
    QString opinion;
    bool isHiddenOpinion = false;
    Callback<const std::shared_ptr<PrivateCommentModel> &> onSubmit;
};

// Home and plans

struct NetWeak {
    static constexpr Screen screen{"NetWeakController", Shown::OverRoot};
};

struct CheckInAlert {
    static constexpr Screen screen{"CheckInAlertController", Shown::Overlay};
    QString id; // The pack's.
    Value data;
};

struct ServerAlert {
    static constexpr Screen screen{"AlertController", Shown::Overlay};
    QString url; // The picture's.
    QString actionType;
    QString buttonTitle;
    Value alertInfo;
    Value codeInfo;
    Callback<> onTap;
};

struct ForcedUpdate {
    static constexpr Screen screen{"UpdateTipAlertController", Shown::Overlay};
    QString url; // The store page.
    QString newestVersion;
};

struct PlanCollection {
    static constexpr Screen screen{"PlanCollectionController"};
    QString id;
    QString name;
    std::shared_ptr<PlanModel> plan; // In place of the id and the name, where the opener has the record.
};

struct PlanList {
    static constexpr Screen screen{"PlanlistController"};
};

struct PlanIntro {
    static constexpr Screen screen{"PlanIntroNetController"};
    QString url;
    QString planId;
    QString shareUrl;
};

struct RecommendedBooks {
    static constexpr Screen screen{"TavroRecController"};
};

struct BookCollection {
    static constexpr Screen screen{"BookCollectionController"};
    QString id; // The book's pb_id.
    QString planId;
    bool isTryRead = false;
    bool isOffline = false;
    bool isDown = false;
    bool isReadPush = false;       // Opened from a plan card of the home tab.
    Callback<> pushAnimationBlock; // With isReadPush, runs each time the screen is about to go.
};

struct PastBooks {
    static constexpr Screen screen{"BookListController"};
    QString id; // The plan's.
    QString title;
};

// The circle

struct NoteDetail {
    static constexpr Screen screen{"NoteDetailController"};
    QString id;
    QString userId; // Whose profile it is opened from.
    bool scrollsToComments = false;
};

struct CommentDetail {
    static constexpr Screen screen{"CommentDetailController"};
    QString id;
    std::shared_ptr<BookBagModel> pack;
};

struct Talk {
    static constexpr Screen screen{"TalkController"};
    QString id; // Of the note, pack or comment that `comment` is under.
    QString type;
    std::shared_ptr<CommentModel> comment;
};

struct BookSession {
    static constexpr Screen screen{"BookSessionController"};
    QString id; // The book's.
    QString title;
    QString groupId;
};

// Writing and searching

struct WriteNote {
    static constexpr Screen screen{"WriteNoteController", Shown::PresentedInStack};
    bool isEdit = false;
    std::shared_ptr<QuestionModel> note; // For a new note, the one that names its book.
    QString pbId;
    bool isFromPack = false;
    QList<QImage> images;
};

struct NoteShare {
    static constexpr Screen screen{"NoteShareController", Shown::PresentedInStack};
    bool isEdit = false;
    std::shared_ptr<QuestionModel> note;
    Value shareData;
    QString shareType;
    QString bookId;
    Callback<> onSuccess; // After a forward has gone out.
};

struct PublishSuccess {
    static constexpr Screen screen{"PublishSuccessController"};
    std::shared_ptr<QuestionModel> note;
    QString pictureUrl;
    QImage picture; // The note's first picture, the share's thumbnail.
    bool isFirstPub = false;
};

struct SelectBook {
    static constexpr Screen screen{"SelectBookController", Shown::OverRoot};
    QImage screenShot;
    Callback<const QString &, const QString &, const QString &> onPick; // Book id, title, list id.
    bool isPresented = false; // Opened as Shown::Presented rather than over the root.
};

struct SelectTopic {
    static constexpr Screen screen{"SelectTopicController", Shown::PresentedInStack};
    Callback<const QString &> onSelect; // The topic with its two "#" signs.
    Callback<> onDismiss;               // After the picker has gone, whether or not a topic was picked.
};

struct IsOpen {
    static constexpr Screen screen{"IsOpenController", Shown::PresentedInStack};
    bool isOpen = false; // Private.
    Callback<bool> onChoose;
};

struct DrawContext {
    static constexpr Screen screen{"DrawContextController"};
    QString text;
};

// The books that the reader reads now, as a row of labels.
struct BookLabels {
    static constexpr Screen screen{"BookLabelController"};
};

struct Search {
    static constexpr Screen screen{"SearchController", Shown::OverlayInStack};
    int type = 0;
};

struct SessionSearch {
    static constexpr Screen screen{"SessionSearchController", Shown::OverlayInStack};
    int type = 4; // Every kind of result.
    // With type 0, books only: the picked book as the backend keeps it ("book_info" of "book/info", with
    // "id", "title" and "cover"), in place of its page.
    Callback<const Value &> onPickBook;
};

// The full list of one kind of result for a keyword: 0 books, 1 groups, 2 users, 3 notes.
struct MoreData {
    static constexpr Screen screen{"MoreDataController"};
    int type = 1;
    QString searchKey;
};

struct TopicDetail {
    static constexpr Screen screen{"TopicDetailController"};
    QString topic; // With its two "#" signs.
};

struct HotTopics {
    static constexpr Screen screen{"HotTopicController"};
};

// Groups

struct GroupSession {
    static constexpr Screen screen{"GroupSessionController"};
    QString id;
    std::shared_ptr<GroupModel> group; // Already fetched, in place of the id.
    QString joinEvent;                 // Logged when the user joins from the page.
    bool popTop = false;               // A back item of its own leaves the whole presentation.
};

// Another user's group that still gathers its first members: the user may respond to it.
struct GroupRespond {
    static constexpr Screen screen{"ResponseGroupViewController"};
    std::shared_ptr<GroupModel> group;
    QString responseEvent; // Logged when the user responds.
};

// New groups to join, and the group search.
struct JoinGroup {
    static constexpr Screen screen{"GroupSearchController"};
};

struct InGroupReview {
    static constexpr Screen screen{"InGroupReviewController"};
    QString id; // The group's.
};

struct AddFollow {
    static constexpr Screen screen{"AddFollowController"};
};

// A class's homework page, by the class's group id. No screen opens it.
struct ClassSession {
    static constexpr Screen screen{"ClassSessionController"};
    QString id;
};

// One task of a class with its answers.
struct TaskList {
    static constexpr Screen screen{"TaskListController"};
    QString taskId;
    QString planId;
    QString groupId;
};

// The groups that the user is in, and the classes.
struct Groups {
    static constexpr Screen screen{"ClassRecController"};
};

struct CreateGroup {
    static constexpr Screen screen{"CreateGroupController", Shown::PresentedInStack};
};

// The owner's page of a group that is still gathering its first members.
struct GroupGathering {
    static constexpr Screen screen{"CreateTogetherController"};
    std::shared_ptr<GroupModel> group;
    bool haveRightItem = false; // On the creation page's own stack, which "完成" closes.
};

struct GroupNotice {
    static constexpr Screen screen{"GroupIntroController"};
    std::shared_ptr<GroupModel> group;
    bool isClass = false;
};

struct EditGroupNotice {
    static constexpr Screen screen{"EditGroupIntroController"};
    std::shared_ptr<GroupModel> group;
};

struct GroupMembers {
    static constexpr Screen screen{"AllGroupMemberController"};
    QString id;    // The group's.
    Value members; // The member dictionaries that the opener has loaded.
    Value owner;
    bool isClass = false;
    bool isMaster = false; // The viewer owns the group and may remove members.
};

struct Attendance {
    static constexpr Screen screen{"AttendanceController"};
    QString planId; // The class's co-reading plan.
    std::shared_ptr<GroupModel> group;
};

// A reading group's details and settings; its owner's (infoType 1) may change them.
struct GroupInfo {
    static constexpr Screen screen{"GroupInfoController"};
    std::shared_ptr<GroupModel> group;
    int infoType = 0;
    int groupType = 0; // 1 for a class's wording.
};

// A group's members by their points, and the group among all groups of the period.
struct GroupRanking {
    static constexpr Screen screen{"GroupRankingController"};
    QString id; // The group's.
    QString planId;
    QString groupName;
    QString isJoin;
    bool isClass = false;
};

// How to reach a class's monitor.
struct PracticeMonitor {
    static constexpr Screen screen{"PracticeMonitorController"};
    Value monitor; // The monitor's record, with "wechat_id".
    QString groupName;
};

// Payments

struct SubmitOrders {
    static constexpr Screen screen{"SubmitOrdersController"};
    QString usageType;
    QString usageData; // JSON text.
    QString planName;
    QString planPrice;
    Callback<> onPaid;
};

struct PaySuccess {
    static constexpr Screen screen{"PaySuccessController", Shown::Presented};
    Value info; // The whole "trade/info" reply.
};

struct NewPaySuccess {
    static constexpr Screen screen{"NewPaySuccessController", Shown::Overlay};
    QString id; // The plan's.
    Value info; // The whole "trade/info" reply.
};

struct MyWallet {
    static constexpr Screen screen{"MyWalletController"};
};

struct PurchaseRecords {
    static constexpr Screen screen{"PurchaseRecordsController"};
};

struct PrivilegeRule {
    static constexpr Screen screen{"PrivilegeRuleController"};
};

// Sharing

struct ShareAlert {
    static constexpr Screen screen{"ShareAlertController", Shown::Overlay};
    Callback<int> onShare; // The platform number.
};

struct BookShare {
    static constexpr Screen screen{"BookShareController"};
    QString id; // The book's.
    QString title;
};

struct DiaryCheck {
    static constexpr Screen screen{"DiaryCheckController"};
};

// Books and book lists

struct BookDetail {
    static constexpr Screen screen{"BookDetailController"};
    QString id;
    QString isbn13;
    QString bookJson;
};

// Puts a book into one of the reader's lists; told the type of the list that took it.
struct JoinMineShuDan {
    static constexpr Screen screen{"JoinMineShuDanController"};
    QString id; // The book's.
    Callback<const QString &> onJoin;
};

// A new list, or with an id the name, description and privacy of one.
struct CreateShuDan {
    static constexpr Screen screen{"CreateShuDanController"};
    QString id;
    QString name;
    QString desc;
    QString isPub; // "1" public, "0" private; empty where the opener does not know.
    Callback<const ShuDanModel &, const QString &> onSave; // The saved list and its "is_pub".
};

struct ShuDanDetail {
    static constexpr Screen screen{"ShuDanDetailController"};
    QString id;
    Callback<const QString &> onDelete; // With the list's id, after the owner deleted it.
    // Whether the viewer collects the list, each time the page goes out of view once it has been filled.
    Callback<bool> onDisappear;
};

// Discover

struct Articles {
    static constexpr Screen screen{"TRArticlesController"};
};

struct Talent {
    static constexpr Screen screen{"TalentController"};
    QString id;   // The note's, for its likers.
    int type = 1; // The likers of a note.
};

// Me and growth

struct OtherUser {
    static constexpr Screen screen{"OtherUserController"};
    QString id;
    QString userEvent; // Counted, with "AddFollow", when the reader follows from the page.
};

struct MyNotes {
    static constexpr Screen screen{"MyNotesController"};
};

struct MineShuDan {
    static constexpr Screen screen{"MineShuDanController"};
};

struct MineReadPlan {
    static constexpr Screen screen{"MineReadPlanController"};
};

struct Feedback {
    static constexpr Screen screen{"FeedbackController"};
};

struct MineFruits {
    static constexpr Screen screen{"MineFruitsController"};
};

struct Experience {
    static constexpr Screen screen{"ExperienceController"};
};

struct Medals {
    static constexpr Screen screen{"MineMedalController"};
};

struct BookChart {
    static constexpr Screen screen{"BookChartController"};
};

// The rules of one growth task.
struct TaskRuler {
    static constexpr Screen screen{"TaskRulerController"};
    QString requestType; // The task's type.
    QString name;        // The task's own text.
};

struct UserInfo {
    static constexpr Screen screen{"UserInfoController"};
};

// The name, or with type 1 the job.
struct EditName {
    static constexpr Screen screen{"InputNameController", Shown::PresentedInStack};
    int type = 0;
    QString oldName;
};

struct EditSex {
    static constexpr Screen screen{"SexController", Shown::PresentedInStack};
};

struct EditSignature {
    static constexpr Screen screen{"MineSlogonController", Shown::PresentedInStack};
};

struct AccountSettings {
    static constexpr Screen screen{"AccountSetController"};
};

struct AboutUs {
    static constexpr Screen screen{"AboutUsController"};
};

struct Collection {
    static constexpr Screen screen{"CollectionController"};
};

struct MyOffline {
    static constexpr Screen screen{"MyOfflineController"};
};

// Messages and live rooms

struct MessageCentre {
    static constexpr Screen screen{"NotificationController"};
};

struct ReminderSettings {
    static constexpr Screen screen{"RemindController", Shown::PresentedInStack};
    bool rightEnable = false; // Opened from a pack rather than from the me tab: "确定" starts enabled.
    Callback<> onDismiss;     // Once the screen has closed, confirmed or not.
};

// One reminder's editor: `record` is {"apm", "time", "week", "isOn", ...}; "确定" hands back the new one.
struct RemindSetting {
    static constexpr Screen screen{"RemindSetingController"};
    Value record;
    Callback<const Value &> onConfirm;
};

// The messages of one kind: 0 likes, 1 comments, 2 group messages.
struct MessageList {
    static constexpr Screen screen{"DiggAndCommentController"};
    int type = 0;
    bool isHasUnread = false;
};

// A choice of reminder sounds by name.
struct Music {
    static constexpr Screen screen{"MusicController"};
    QString musicStr;
    Callback<const QString &> onSelect;
};

struct LiveRoom {
    static constexpr Screen screen{"MovieController"};
    QString id;
};

} // namespace route
