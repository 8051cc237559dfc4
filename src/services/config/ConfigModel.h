// Answers the switches, limits, lists and launch records that the backend's configuration sets.
#pragma once

#include "platform/core/Owner.h"
#include "platform/core/Value.h"

enum class InputLimit { Note, Comment, NoteTitle, Task, TopicMax, TopicMin };

// Every answer reads the stored configuration afresh, and has a default while there is none.
class ConfigModel
{
public:
    static ConfigModel &shareInstance();

    // Replaces the stored configuration with a whole "config" reply.
    void insertNewConfigWithDictionary(const Value &configuration);
    // Empties the configuration and the start-up ad, as logging out does.
    void clear();

    bool isOpenWechat() const;
    bool isAgainUseWechat() const;
    bool isShowAlarm() const;
    bool isShowCreateGroupIn() const;
    bool soft_comment_on() const;
    bool isOpenIAP() const;
    bool isShowLivepay() const;
    bool isShowCreateGroupOut() const;
    bool isOpenAD() const;
    bool showTopEntrance() const;
    bool showBottomEntrance() const;

    // The discover tab's channels and the circle's feeds, each {"type", "title"}.
    List findArr() const;
    List note_config() const;
    QString tr_join_nums() const;
    int maxinputCharWithType(InputLimit limit) const;
    QString maxinputCharErrormsg() const;
    // The tab to open on: 1, the discover tab, once for each new value of the switch; else 0.
    int selectedIndex();
    int type() const;
    Value actDictioanry() const;

    // Rebuilds both reading reminders from the configuration.
    void configureAlarm();
    // Stores the user's own reminder set-up, without rescheduling.
    void updateAlarmWithDictionary(const Value &setUp);
    bool isSetAlarm() const;
    QString isOpen() const;
    QString morningClick() const;
    QString eveningClick() const;
    std::optional<QString> morningNotificationContent() const;
    std::optional<QString> eveningNotificationContent() const;
    // Seven flags, from Monday to Sunday.
    List morningNotificationWeek() const;
    List eveningNotificationWeek() const;
    // Random times, for users who have not chosen any.
    static QString getMorningTime();
    static QString getEveningTime();

    // Downloads the start-up ad's picture and stores the record, with the bytes under "img".
    void saveADInfo(const Value &ad);
    Value getADInfo() const;
    qint64 getADLaunchInterval() const;
    // Notes that the app has just gone to the background.
    void updateLaunchInterval();
    // Whether it has stayed there long enough to show the ad again.
    bool restartADModule() const;

    // The start-up alert; its "flag" tells whether it has been shown.
    void preloadAlertImageWithResources(const Value &alert);
    void saveAlertData(const Value &alert);
    void updateAlertDict(const Value &alert);
    Value getAlertDict() const;

    void saveVersionUpdate(const Value &update);
    Value soft_update() const;

    QString medalPath() const;
    // {"banben", "medals"}; each medal holds its pictures under "limg_data" and "simg_data".
    Value medalDic() const;
    // Its "medals", kept in memory, for UserModel::medalData().
    List medals();
    QString medalVersion() const;
    // Downloads the medals' pictures and, only if all of them arrive, writes `cache` with the medals.
    void saveMedal(const List &medals, const Value &cache);

    void updateReviewStatus(bool inReview);
    bool reviewStatus() const;

    // Counts a visit to the home tab towards the rating prompt.
    void saveLoginTime();
    // Whether to show the rating prompt now; true at most once for each version.
    bool newGuidenisShow();

    void increasingAlertWechatCount();
    bool isAlertWechat() const;

    void insertBookDataWithDictionary(const Value &book);
    QString readingBookId() const;
    QString readingBookTitle() const;

    void insertConfigIntervalTime();
    // Whether the time noted by insertConfigIntervalTime() is long enough ago to ask again.
    bool requestConfig() const;

    // Set by the co-reading shortcut until the home tab has acted on it.
    bool isEnterFirst() const { return m_isEnterFirst; }
    void setIsEnterFirst(bool isEnterFirst) { m_isEnterFirst = isEnterFirst; }

private:
    static Value configuration();
    static void saveConfiguration(const Value &configuration);
    static Value control(const QString &key);

    Owner m_adDownload;
    Owner m_medalDownload;
    List m_medals;
    bool m_isEnterFirst = false;
};
