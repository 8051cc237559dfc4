// Handing in an answer to a class task: a voice recording of up to 180 seconds, listened to and sent,
// or a text in the shared composer.
#pragma once

#include "classtasks/records/PastTaskModel.h"
#include "navigation/BaseController.h"
#include "platform/core/Clock.h"
#include "platform/system/VoiceRecorder.h"

#include <memory>

class EmojiInputView;
class HomeworkView;

namespace ui {
class Button;
class Label;
class ScrollView;
} // namespace ui

class AudioHomeworkController : public BaseController
{
public:
    enum class Mode { Voice, Text };
    static constexpr int longest = 180;
    static constexpr double panelHeight = 214;

    AudioHomeworkController(std::shared_ptr<PastTaskModel> model, Mode mode);
    ~AudioHomeworkController() override;

    // A recording's name: the Unix time and a number below 100000, with nothing between them.
    static QString baseName(qint32 unixTime, int random);
    // The seconds sent: those recorded, at most the cap, which a stop at the cap is taken to be.
    static int sentSeconds(int recorded, int counted);

    const std::shared_ptr<PastTaskModel> &model() const { return m_model; }
    Mode mode() const { return m_mode; }
    VoiceRecorder &recorder() { return *m_recorder; }
    QString audioPath() const { return m_audioPath; }
    QString dataString() const { return m_dataString; }
    int audioDuration() const { return m_audioDuration; }
    int currentAudioLength() const { return m_currentLength; }
    ui::Button *audioBtn() const { return m_audioBtn; }
    ui::Label *audioLengthLab() const { return m_lengthLab; }
    ui::Button *tryBtn() const { return m_tryBtn; }
    ui::Button *sendButton() const { return m_sendBtn; }
    ui::View *audioBGView() const { return m_panel; }
    EmojiInputView *inputView() const { return m_inputView; }

    // The record button, which acts on touch-down.
    void audioAction();
    void reRecord();
    void sendAction();
    void switchMode(Mode mode);
    bool hasOwnBackItem() const override { return true; } // "取消"

protected:
    void viewDidLoad() override;
    void viewWillDisappear() override;
    void layoutSubviews() override;
    void leftItemAction() override;

private:
    void startRecording();
    void stopRecording(bool thenSend);
    void tick();
    void play();
    void upload();
    void showTitle(const QString &title, const QString &hint);

    std::shared_ptr<PastTaskModel> m_model;
    Mode m_mode;
    std::unique_ptr<VoiceRecorder> m_recorder;
    QString m_audioPath;
    QString m_dataString;
    int m_audioDuration = 0;
    int m_currentLength = 0;
    bool m_sending = false;
    Timer m_timer;

    ui::ScrollView *m_scroll = nullptr;
    ui::View *m_card = nullptr;
    HomeworkView *m_homework = nullptr;
    ui::View *m_panel = nullptr;
    ui::View *m_ring = nullptr;
    ui::View *m_stripLine = nullptr;
    ui::Button *m_audioBtn = nullptr;
    ui::Label *m_lengthLab = nullptr;
    ui::Button *m_refreshIcon = nullptr;
    ui::Button *m_refreshBtn = nullptr;
    ui::Button *m_tryBtn = nullptr;
    ui::Button *m_keyboardBtn = nullptr;
    ui::Button *m_sendBtn = nullptr;
    EmojiInputView *m_inputView = nullptr;
};
