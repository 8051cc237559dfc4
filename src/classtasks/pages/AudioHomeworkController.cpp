/*
 * Records, plays back and uploads one spoken answer, with the record button's title serving as the
 * state: idle, recording, ready to play, playing. m_audioPath is set when a recording starts and
 * m_dataString when the recorder hands over the finished file, so playing and uploading wait for
 * the second. A timer counts the seconds shown and stops the recording at the cap. Success is
 * announced through textHomeworkSuc, which this page observes too and answers by popping itself.
 * Text answers go through the composer, and switchMode changes between it and the recording panel.
 */
#include "classtasks/pages/AudioHomeworkController.h"

#include "circle/composer/EmojiInputView.h"
#include "classtasks/views/HomeworkView.h"
#include "foundation/Notifications.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

// These titles are state as well as text: audioAction and sendAction compare the button's title
// with them to choose the next step.
constexpr char idleTitle[] = "录音";
constexpr char recordingTitle[] = "录制中";
constexpr char playTitle[] = "播放";
constexpr char stopTitle[] = "停止";
constexpr double stripHeight = 45;
constexpr double slide = 0.25;

} // namespace

// A null model is replaced by an empty one, since viewDidLoad and upload use m_model without
// checking it.
AudioHomeworkController::AudioHomeworkController(std::shared_ptr<PastTaskModel> model, Mode mode)
    : m_model(model ? std::move(model) : std::make_shared<PastTaskModel>()), m_mode(mode),
      m_recorder(std::make_unique<VoiceRecorder>())
{
    setTitle("交作业");
}

AudioHomeworkController::~AudioHomeworkController() = default;

// The two numbers are joined as text, so 1700000000 and 42 give "170000000042".
QString AudioHomeworkController::baseName(qint32 unixTime, int random)
{
    return QString::number(unixTime) + QString::number(random);
}

// Either count can bring the cap into play. 179 recorded with 180 counted gives 180, 181 recorded
// with 175 counted gives 180, and 42 recorded with 43 counted gives 42.
int AudioHomeworkController::sentSeconds(int recorded, int counted)
{
    return counted >= longest || recorded > longest ? longest : recorded;
}

// The panel and its controls are made with empty frames and get their places from layoutSubviews
// at the end; the composer is shown only after that.
void AudioHomeworkController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    initLeftNavigationBarWithTitle("取消");

    m_scroll = add<ui::ScrollView>(ui::Rect{});
    m_scroll->setBackgroundColor(theme::white);
    const double textHeight = m_model->task_newHeight();
    m_card =
        m_scroll->content()->add<ui::View>({15, 15, ui::screenWidth - 30, textHeight + 36}, theme::white);
    m_card->setCornerRadius(2);
    m_card->setBorder(0.5, theme::line);
    m_homework = m_card->add<HomeworkView>({0, 0, m_card->width(), textHeight});
    m_homework->setModel(m_model, true);
    m_scroll->setContentSize({ui::screenWidth, textHeight + 51});

    m_panel = add<ui::View>(ui::Rect{}, theme::white);
    m_panel->setShadow(ui::rgb(0x000000, 0.15), {0, -4}, 4);
    m_stripLine = m_panel->add<ui::View>(ui::Rect{}, theme::line);
    m_ring = m_panel->add<ui::View>(ui::Rect{});
    m_ring->setCornerRadius(45);
    m_ring->setBorder(0.5, theme::line);
    m_audioBtn = m_panel->add<ui::Button>(ui::Rect{}, idleTitle, ui::font(17), theme::white);
    m_audioBtn->setObjectName("audio_record");
    m_audioBtn->setBackgroundColor(ui::rgb(0x4B4B4B));
    m_audioBtn->setCornerRadius(38);
    m_audioBtn->onTouchDown({this, [this](QPointF) { audioAction(); }});
    m_lengthLab =
        m_panel->add<ui::Label>(ui::Rect{}, QString(), ui::font(15), ui::rgb(0x333333), Qt::AlignRight);
    m_lengthLab->setObjectName("audio_length");
    m_lengthLab->setHidden(true);
    m_refreshIcon = m_panel->add<ui::Button>(ui::Rect{}, "audioRefresh");
    m_refreshIcon->onTap({this, [this](QPointF) { reRecord(); }});
    m_refreshBtn = m_panel->add<ui::Button>(ui::Rect{}, "重录", ui::font(13), ui::rgb(0x999999));
    m_refreshBtn->onTap({this, [this](QPointF) { reRecord(); }});
    m_tryBtn = m_panel->add<ui::Button>(ui::Rect{}, QString(), ui::font(13), ui::rgb(0x999999));
    m_tryBtn->setObjectName("audio_hint");
    m_tryBtn->setTouches(ui::View::Touches::Ignores);
    m_keyboardBtn = m_panel->add<ui::Button>(ui::Rect{}, "group_kb");
    m_keyboardBtn->setObjectName("audio_keyboard");
    m_keyboardBtn->onTap({this, [this](QPointF) { switchMode(Mode::Text); }});
    m_sendBtn = m_panel->add<ui::Button>(ui::Rect{}, "发送", ui::font(14), theme::white);
    m_sendBtn->setObjectName("audio_send");
    m_sendBtn->setBackgroundColor(ui::rgb(0x00C163));
    m_sendBtn->setCornerRadius(5);
    m_sendBtn->onTap({this, [this](QPointF) { sendAction(); }});

    m_inputView = EmojiInputView::make(this, InputViewTypeHomework);
    m_inputView->setTask_id(m_model->task_id);
    m_inputView->setPlan_id(m_model->plan_id);
    m_inputView->setGroup_id(m_model->groupId);
    m_inputView->setClickVoiceBlock({this, [this](bool closes) {
                                         if (closes)
                                             pop();
                                         else
                                             switchMode(Mode::Voice);
                                     }});

    // Also reached by this page's own upload, whose success handler posts the notice instead of
    // popping.
    NotificationCenter::observe(notice::textHomeworkSuc, {this, [this] { pop(); }});
    layoutSubviews();
    if (m_mode == Mode::Text)
        m_inputView->showInView(this);
}

void AudioHomeworkController::layoutSubviews()
{
    BaseController::layoutSubviews();
    if (!m_panel)
        return;
    const double w = width();
    const double c = height();
    // Without the lower limit a view shorter than the 214 points of the panel would give the
    // scroll view a negative height.
    m_scroll->setFrame({0, 0, w, std::max(0.0, c - panelHeight)});
    m_panel->setFrame({0, m_mode == Mode::Voice ? c - panelHeight : c, w, panelHeight});
    m_stripLine->setFrame({0, panelHeight - stripHeight, w, 0.5});
    // Ring and button share a centre 78 points below the panel's top; their corner radii of 45 and
    // 38 are half their sides, which makes both round.
    m_ring->setFrame({w / 2 - 45, 78 - 45, 90, 90});
    m_audioBtn->setFrame({w / 2 - 38, 78 - 38, 76, 76});
    m_lengthLab->setFrame({m_audioBtn->left() - 50 - 100, 65, 100, 25});
    m_refreshIcon->setFrame({m_audioBtn->right() + 50, 78 - 12.5, 25, 25});
    m_refreshBtn->setFrame({m_refreshIcon->centerX() - 20, m_refreshIcon->bottom(), 40, 20});
    m_tryBtn->setFrame({15, m_audioBtn->bottom() + 2, w - 30, 44});
    m_keyboardBtn->setFrame({0, panelHeight - stripHeight, 55, stripHeight});
    m_sendBtn->setFrame({w - 15 - 67, panelHeight - 9 - 28, 67, 28});
}

void AudioHomeworkController::switchMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    const double c = height();
    if (mode == Mode::Voice) {
        m_inputView->hidden();
        ui::animate(slide, [this, c] { m_panel->setTop(c - panelHeight); });
    } else {
        ui::animate(slide, [this, c] { m_panel->setTop(c - 64); });
        m_inputView->showInView(this);
    }
}

void AudioHomeworkController::showTitle(const QString &title, const QString &hint)
{
    m_audioBtn->setTitle(title);
    m_tryBtn->setTitle(hint);
}

// Each tap moves one step on: start, finish, play, stop playing. An empty m_audioPath starts a
// recording whatever the title says, which is how a tap works again after a failed start.
void AudioHomeworkController::audioAction()
{
    const QString title = m_audioBtn->title();
    if (m_audioPath.isEmpty() || title == idleTitle)
        return startRecording();
    if (title == recordingTitle)
        return stopRecording(false);
    if (title == playTitle)
        return play();
    showTitle(playTitle, "播放试听");
    m_recorder->stopPlaying();
}

void AudioHomeworkController::startRecording()
{
    if (recorder::permission() == recorder::Permission::Denied)
        return;
    if (!m_timer.isActive())
        m_timer.startRepeating(1, {this, &AudioHomeworkController::tick});
    m_currentLength = 0;
    m_lengthLab->setText(QString());
    m_lengthLab->setHidden(false);
    showTitle(recordingTitle, "录制中，再次点击完成录制");
    // bounded(100000) yields 0 to 99999, so two recordings begun within the same second will
    // rarely share a name.
    m_audioPath = baseName(qint32(QDateTime::currentSecsSinceEpoch()),
                           int(QRandomGenerator::global()->bounded(100000)));
    const RecordError error = m_recorder->start(m_audioPath);
    if (error == RecordError::None)
        return;
    // With the path cleared first, the reRecord below has no file to delete, and the next tap
    // starts a new recording.
    m_audioPath.clear();
    // Without a microphone, or where the file cannot be written, nothing will ever record.
    if (error == RecordError::NoDevice || error == RecordError::CannotWrite) {
        reRecord();
        hud::show(error == RecordError::NoDevice ? "没有可用的麦克风" : "无法保存录音", this);
    }
}

void AudioHomeworkController::tick()
{
    ++m_currentLength;
    m_lengthLab->setText(formatText("%@''", m_currentLength));
    // The 180th tick ends the recording as a tap would, without sending it.
    if (m_currentLength >= longest)
        stopRecording(false);
}

// File and length come through the callback, so sending after a stop has to wait for it; thenSend
// carries that wish along.
void AudioHomeworkController::stopRecording(bool thenSend)
{
    m_recorder->stop({this,
                      [this, thenSend](const VoiceRecording &recording) {
                          showTitle(playTitle, "播放试听");
                          m_dataString = recording.path;
                          // The counted seconds are read here before the next line clears them; at
                          // the cap they decide the length sent.
                          m_audioDuration = sentSeconds(recording.seconds, m_currentLength);
                          m_currentLength = 0;
                          m_timer.stop();
                          if (thenSend)
                              upload();
                      }},
                     {this, [this](RecordError error) {
                          // The recorder has thrown a recording of less than a second away: start afresh.
                          if (error == RecordError::TooShort)
                              reRecord();
                      }});
}

void AudioHomeworkController::play()
{
    if (m_audioPath.isEmpty() || m_dataString.isEmpty())
        return;
    showTitle(stopTitle, "播放试听");
    // The title stays "停止" after the end; the next tap sets "播放".
    m_recorder->play(m_dataString, {this, [] {}});
}

// Recording and playing end before the file is removed, and the file's path is built before
// m_audioPath is cleared. Afterwards the fields are as on a page where nothing was recorded.
void AudioHomeworkController::reRecord()
{
    m_timer.stop();
    if (m_recorder->isRecording())
        m_recorder->cancel();
    m_recorder->stopPlaying();
    if (!m_audioPath.isEmpty())
        QFile::remove(m_recorder->folder() + "/" + m_audioPath + ".wav");
    m_lengthLab->setHidden(true);
    showTitle(idleTitle, QString());
    m_audioPath.clear();
    m_dataString.clear();
    m_audioDuration = 0;
    m_currentLength = 0;
}

// A tap during a recording finishes it first and uploads from the stop callback. Otherwise the
// finished recording is uploaded, and upload returns quietly if there is none.
void AudioHomeworkController::sendAction()
{
    if (m_sending)
        return;
    if (m_audioBtn->title() == recordingTitle && m_recorder->isRecording())
        return stopRecording(true);
    upload();
}

// Only a finished recording is sent.
void AudioHomeworkController::upload()
{
    if (m_sending || m_dataString.isEmpty() || !QFileInfo(m_dataString).isFile())
        return;
    QFile file(m_dataString);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray wav = file.readAll();
    if (wav.isEmpty())
        return;
    // The same form goes out as the notice's userInfo, where ClassSessionController reads task_id
    // to see which task was answered.
    const Dict form{{"group_id", m_model->groupId},
                    {"task_id", m_model->task_id},
                    {"res_content", QString()},
                    {"media_time", QString::number(m_audioDuration)},
                    {"plan_id", m_model->plan_id}};
    // Raised only once the file has been read, so the early returns above leave the button usable.
    m_sending = true;
    hud::showBusy({}, this);
    NetWorkTools::uploadAudio("task/subtask", form, wav, "media",
                              {this,
                               [this, form] {
                                   m_sending = false;
                                   hud::hideBusy(this);
                                   // Shown on the window rather than on the page, which the notice
                                   // posted below closes.
                                   hud::show("提交成功", &ui::keyWindow());
                                   Notification notification;
                                   notification.userInfo = form;
                                   NotificationCenter::post(notice::textHomeworkSuc, notification);
                               }},
                              {this, [this](const RequestFailure &) {
                                   // The recording is kept after a failure, so the send button can
                                   // try it again.
                                   m_sending = false;
                                   hud::hideBusy(this);
                               }});
}

void AudioHomeworkController::leftItemAction()
{
    pop();
}

// Leaving takes every recording with it, sent or not.
void AudioHomeworkController::viewWillDisappear()
{
    BaseController::viewWillDisappear();
    m_timer.stop();
    if (m_recorder->isRecording())
        m_recorder->cancel();
    m_recorder->stopPlaying();
    VoiceRecorder::removeAll(m_recorder->folder());
}
