// What an audio bar of one pack does, whichever layout shows it: plays its lesson on the one player,
// follows its progress, seeks it, and asks for its download.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"

class CustomSlider;
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// Where the pack page's bar and the detail page's card differ.
struct LessonAudioFlavour {
    QString playingImage;
    QString idleImage;
    // Pausing posts the pause notice and lets it do the pausing, which every such bar follows; else the
    // view pauses the player itself and then posts the notice.
    bool followsPauseNotice = true;
    // A pack of the book whose playlist is loaded keeps it even when it is a preview or an article.
    bool keepsBookPlaylistFirst = true;
    // A trial pack asks for the trial's playlist and marks the player as playing a trial.
    bool tellsTrial = true;
    // The pack's reply is kept for offline reading before any check, and a single pack's apart.
    bool keepsReplyFirst = false;
    // Whose rule a download follows when it asks for the pack's book.
    DownloadPlace downloadPlace = DownloadPlace::PackBar;
};

inline const LessonAudioFlavour packBarFlavour{.playingImage = "book_bofang", .idleImage = "book_zanting"};
inline const LessonAudioFlavour detailCardFlavour{.playingImage = "pack_stop",
                                                  .idleImage = "pack_play",
                                                  .followsPauseNotice = false,
                                                  .keepsBookPlaylistFirst = false,
                                                  .tellsTrial = false,
                                                  .keepsReplyFirst = true,
                                                  .downloadPlace = DownloadPlace::DetailCard};

// The views that a control drives; the layout owns them.
struct LessonAudioParts {
    ui::ImageView *stateImage = nullptr;
    CustomSlider *slider = nullptr;
    ui::Label *elapsed = nullptr;
    ui::Button *download = nullptr;
};

// What happens to the player's playlist when a pack's lesson is loaded.
enum class PlaylistStep { Keep, OnlyThisPack, LoadBook };
PlaylistStep playlistStep(bool keepsBookPlaylistFirst, const BookBagModel &pack,
                          const QList<std::shared_ptr<BookBagModel>> &playlist);

// The most packs a playlist holds; no book has nearly so many.
inline constexpr qsizetype mostPlaylistPacks = 1000;

// The playlist of a "book/pack" reply: its packs with audio, in order, each given the book's id. Of a
// reply with more than `mostPlaylistPacks` of them, those around the pack that plays.
QList<std::shared_ptr<BookBagModel>> bookPlaylist(const Value &reply, const QString &pbId,
                                                  const QString &playingId);

// How far the slider stands after `seconds` of the lesson, which is `length` long ("m:ss") or, when that
// cannot be read, `fallback` seconds. Nothing where no length is known.
std::optional<double> progressFraction(double seconds, const QString &length, double fallback);

class LessonAudioControl : public Owner, public AudioPlayerDelegate, public AVRequestTaskDelegate
{
public:
    // `type` 1 counts each start as one from the home tab.
    LessonAudioControl(const LessonAudioFlavour &flavour, const LessonAudioParts &parts, unsigned type);
    ~LessonAudioControl() override;

    // True when the record is another one than the one shown.
    bool setPack(std::shared_ptr<BookBagModel> pack);
    const std::shared_ptr<BookBagModel> &pack() const { return m_pack; }
    const QString &audioTitle() const { return m_audioTitle; }
    // The whole "pack/info" reply, kept for offline reading when a download is asked for.
    void setResponseobject(const Value &reply) { m_reply = reply; }
    // Runs after every start of playback.
    Callback<> isPlayedBlock;

    // Brings the view in line with the player.
    void setAudioInfo();
    // The play area.
    void playAction();
    // A host's own play button.
    void historyAction();
    void downAction();

    // Whether the player holds this pack's lesson.
    bool holdsLesson() const;

    void audioReadyToPlayForURL(const QString &url) override;
    void audioPlayerCurrentTime(double seconds) override;
    void audioPlayFinishForURL(const QString &url) override;
    void didFinishTask(AVRequestTask &task) override;

private:
    void playHandle();
    void startAction();
    void stopAction();
    void pauseAudioPlayerNotification();
    void refreshAudioPacks(int attempt = 1);
    void refreshData(const Value &reply);
    void downHandle();
    void keepReply();
    void resetProgress();
    void showPlaying(bool playing);
    void sliderToTime(double fraction);
    void sliderTouchCancle(double fraction);
    bool hasCompleteFile() const;
    bool isDownloaded() const;

    LessonAudioFlavour m_flavour;
    LessonAudioParts m_parts;
    unsigned m_type;
    std::shared_ptr<BookBagModel> m_pack;
    Value m_reply;
    QString m_audioTitle;
    bool m_isSlider = false;
    qint64 m_playCurrentTime = 0;
};
