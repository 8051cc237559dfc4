/*
 * Scans book barcodes or reading rings from one stream of frames. takeFrame() shows each frame
 * and, by m_output, either has it decoded for a book lookup or watches for a steady scene whose
 * picture uploadTick() sends to the server. m_sessionRunning gates the frames, while m_isGetBook
 * and m_isUploading hold back further lookups and uploads. viewWillAppear() creates the camera
 * once and restarts the selected mode; viewDidDisappear() stops the session and both timers.
 */
#include "shell/scanner/CaptureController.h"

#include "foundation/text/Validators.h"
#include "platform/core/Background.h"
#include "platform/system/Barcode.h"
#include "platform/system/Camera.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "services/network/NetWorkTools.h"
#include "shell/scanner/ScanRules.h"

#include <QFileInfo>

namespace {

constexpr double windowTop = 80;
constexpr double windowBottom = 135;
constexpr double windowSide = 30;
constexpr double lineStep = 2;
constexpr double lineInterval = 0.02;
constexpr double tickInterval = 1.0;
// With a tick each second, a picture can go out every third second.
constexpr unsigned ticksPerUpload = 3;
constexpr unsigned emptyAnswersForCover = 5;
constexpr qint64 settledMs = 1000;
// The album's sheet lists no more than the first six pictures.
constexpr int picturesOffered = 6;
// Frames are read at this width at most, which is ample for a code in view.
constexpr int decodeWidth = 1280;

const QString barcodeHint = "将书的条形码放入框内，即可自动扫描";
const QString ringHint = "将阅历年轮放入框内";

QString bookServiceHost()
{
    return Environment::current().deployment().setting("book_service_host");
}

ui::Label *addCentredLabel(ui::View *host, const ui::Rect &frame, const QString &text, double size,
                           const QColor &colour)
{
    return host->add<ui::Label>(frame, text, ui::font(size), colour, Qt::AlignCenter);
}

} // namespace

CaptureController::CaptureController()
{
    setNavigationBarHidden(true);
    setInteractivePopDisabled(true);
}

// Defined here, where CameraSource is a complete type, as the unique_ptr that holds it needs for
// deletion.
CaptureController::~CaptureController() = default;

void CaptureController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    const double W = width();
    const double H = height();

    m_captureView = add({0, 0, W, H}, ui::rgb(0x000000, 0.8));
    m_preview = m_captureView->add<ui::ImageView>(m_captureView->bounds());
    m_preview->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_preview->setTouches(Touches::Ignores);

    // Four masks dim everything around the scan window. The first is kept because showCover() puts
    // its covers directly beneath it.
    m_firstMask = addMask({0, 0, W, windowTop});
    addMask({0, H - windowBottom, W, windowBottom});
    addMask({0, windowTop, windowSide, H - windowTop - windowBottom});
    addMask({W - windowSide, windowTop, windowSide, H - windowTop - windowBottom});
    auto *frame = add<ui::ImageView>(
        {windowSide, windowTop, W - 2 * windowSide, H - windowTop - windowBottom}, "Quillan_scan_bg");
    frame->setContentMode(ui::ImageView::ContentMode::Fill);
    frame->setTouches(Touches::Ignores);

    m_hint = addCentredLabel(this, {40, H - windowBottom, W - 80, 32}, barcodeHint, 12, theme::white);
    addCentredLabel(this, {(W - 100) / 2, 20, 100, 44}, "扫一扫", 17, theme::white);
    auto *back = add<ui::Button>({0, 20, 60, 44}, "common_back_white");
    back->setAccessibleName("返回");
    back->onTap({this, [this] { pop(); }});

    m_line = add<ui::ImageView>({100, windowTop, W - 200, 1.5}, "Quillan_scan_line");
    m_line->setTouches(Touches::Ignores);

    m_barcodeButton = addModeButton({W / 2 - 46 - 45, H - 25 - 45, 45, 45}, "barcode", Mode::Barcode);
    m_ringButton = addModeButton({W / 2 + 46, H - 25 - 45, 45, 45}, "yueli", Mode::Ring);
    // The selected button is what viewWillAppear() reads to decide which mode to start.
    m_barcodeButton->setSelected(true);
}

ui::View *CaptureController::addMask(const ui::Rect &frame)
{
    return add(frame, ui::rgb(0x000000, 0.5));
}

ui::Button *CaptureController::addModeButton(const ui::Rect &frame, const QString &name, Mode mode)
{
    auto *button = add<ui::Button>(frame, name + "_normal");
    button->setImage(name + "_selected", ui::Button::Selected);
    button->setObjectName(name);
    button->onTap({this, [this, mode] { switchMode(mode); }});
    return button;
}

// Where there is no camera the scanner reads a picture of the album, which the user picks here.
void CaptureController::addPictureChooser()
{
    const double windowBottomEdge = height() - windowBottom;
    m_pictureState =
        addCentredLabel(this, {windowSide + 10, windowBottomEdge - 92, width() - 2 * windowSide - 20, 40},
                        QString(), 13, theme::white);
    m_pictureState->setNumberOfLines(2);
    m_pictureButton = add<ui::Button>({(width() - 128) / 2, windowBottomEdge - 46, 128, 32}, "选择图片",
                                      ui::font(14), theme::white);
    m_pictureButton->setBackgroundColor(ui::rgb(0x000000, 0.35));
    m_pictureButton->setBorder(1, theme::white);
    m_pictureButton->setCornerRadius(16);
    m_pictureButton->onTap({this, &CaptureController::choosePicture});
    showPictureState();
}

void CaptureController::showPictureState()
{
    // These controls exist only after addPictureChooser(), that is, on a machine without a camera.
    if (!m_pictureState)
        return;
    const QString file = m_camera ? m_camera->pictureFile() : QString();
    m_pictureState->setText(file.isEmpty() ? "没有找到相机\n可以从相册选一张图片来扫描"
                                           : "正在读取图片 " + QFileInfo(file).fileName());
    m_pictureButton->setTitle(file.isEmpty() ? "选择图片" : "换一张");
}

void CaptureController::choosePicture()
{
    photoAlbum::list({this, [this](const QStringList &paths) {
                          if (paths.isEmpty()) {
                              ui::showToast("相册里还没有图片");
                              return;
                          }
                          QList<ui::AlertAction> actions;
                          for (const QString &path : paths.mid(0, picturesOffered)) {
                              // The path is captured by value, because the action runs after this
                              // loop and its list are gone. m_camera exists by then: the button
                              // that leads here is added after the camera is made.
                              actions.append({QFileInfo(path).fileName(), {this, [this, path] {
                                                                               m_camera->choosePicture(path);
                                                                               showPictureState();
                                                                           }}});
                          }
                          actions.append(ui::cancelAction());
                          ui::showActionSheet("选择要扫描的图片", actions);
                      }});
}

// Appearing

void CaptureController::viewWillAppear()
{
    // Restricted and denied access return before a camera is made, so nothing is scanned. A
    // permission not yet asked for goes on like a granted one.
    switch (camera::permission()) {
    case camera::Permission::Restricted:
        ui::showAlert("相机设备无法访问", "请关闭其它使用相机的APP", {{"确定", {this, [this] { pop(); }}}});
        return;
    case camera::Permission::Denied:
        askPermission();
        return;
    case camera::Permission::NotAsked:
    case camera::Permission::Granted:
        break;
    }
    // The camera outlives a disappearance, so this happens once and the picture chooser is not
    // added twice.
    if (!m_camera)
        captureBarcode();
    if (m_barcodeButton->isSelected()) {
        // Coming back, for instance from a book's page, makes the scanner ready for the next code.
        m_isGetBook = false;
        configBarcode();
    } else if (m_ringButton->isSelected()) {
        configYueli();
    }
}

void CaptureController::askPermission()
{
    // A desktop has no settings page for the camera: the user is told where it is decided instead.
    ui::showAlert("未获得摄像头的权限", "请在“设置”-“隐私”-“相机”中打开",
                  {ui::cancelAction("取消", {this, [this] { pop(); }}),
                   {"去设置", {this, [] { ui::showToast("请在系统设置的隐私选项中允许 Tavro 使用相机"); }}}});
}

// Both timers and the scene watch are started again by the mode's config method when the screen
// reappears.
void CaptureController::viewDidDisappear()
{
    stopSession();
    m_observesScene = false;
    m_loopTimer.stop();
    m_durationTimer.stop();
}

// The camera

void CaptureController::captureBarcode()
{
    m_camera = std::make_unique<CameraSource>();
    m_camera->onFrame({this, &CaptureController::takeFrame});
    m_preview->setContentMode(m_camera->hasDevice() ? ui::ImageView::ContentMode::AspectFill
                                                    : ui::ImageView::ContentMode::AspectFit);
    if (!m_camera->hasDevice())
        addPictureChooser();
    switchOutput(Output::Barcode);
}

void CaptureController::startSession()
{
    if (!m_camera)
        return;
    // Set before the camera starts, since takeFrame() drops every frame while it is false.
    m_sessionRunning = true;
    m_camera->start();
}

void CaptureController::stopSession()
{
    // Cleared first and even without a camera: a frame or a decoding result that still arrives is
    // then ignored.
    m_sessionRunning = false;
    if (m_camera)
        m_camera->stop();
}

void CaptureController::switchOutput(Output output)
{
    m_output = output;
}

void CaptureController::takeFrame(const QImage &frame)
{
    if (!m_sessionRunning)
        return;
    showPreview(frame);
    if (m_output == Output::Barcode) {
        readCode(frame);
        return;
    }
    if (!m_observesScene)
        return;
    QImage print = scan::fingerprint(frame);
    // Compares with the frame just before, so each visible change restarts the wait. The new
    // fingerprint may replace the old one only after this test.
    if (scan::sceneChanged(m_lastFingerprint, print))
        m_zoneChangeDate = Clock::now();
    m_lastFingerprint = std::move(print);
    // Holds the newest frame once the scene has been still for more than a second. After a change
    // at 0 ms, a frame at 600 ms clears the picture and one at 1200 ms is kept; a further change
    // clears it again.
    if (m_zoneChangeDate.isValid())
        m_uploadImage = m_zoneChangeDate.msecsTo(Clock::now()) > settledMs ? frame : QImage();
}

void CaptureController::showPreview(const QImage &frame)
{
    // An equal cache key means the same image data, so a still picture delivered again is not set
    // again. m_lastFrame also serves as the backdrop of the covers.
    if (frame.cacheKey() == m_lastFrame.cacheKey())
        return;
    m_lastFrame = frame;
    m_preview->setImage(frame);
}

// Modes

void CaptureController::switchMode(Mode mode)
{
    m_mode = mode;
    m_barcodeButton->setSelected(mode == Mode::Barcode);
    m_ringButton->setSelected(mode == Mode::Ring);
    if (mode == Mode::Barcode) {
        // The ring's tick and the frame that it holds belong to that mode: nothing of it goes out now.
        m_durationTimer.stop();
        m_uploadImage = QImage();
        m_observesScene = false;
        switchOutput(Output::Barcode);
        configBarcode();
        m_hint->setText(barcodeHint);
    } else {
        // The output is switched before the session starts, so that the first frame already takes
        // the ring's path.
        switchOutput(Output::Ring);
        configYueli();
        m_hint->setText(ringHint);
    }
}

void CaptureController::configBarcode()
{
    // The line runs in both modes; a timer that is already active is left alone, and the line goes
    // on from where it is.
    if (!m_loopTimer.isActive())
        m_loopTimer.startRepeating(lineInterval, {this, &CaptureController::lineAnimation});
    startSession();
}

void CaptureController::configYueli()
{
    // Every start of the ring mode begins afresh: a full wait before the first upload, no empty
    // answers counted and no upload marked as running. This also lifts the hold that
    // uploadAnswered() leaves after opening a page.
    m_step = 0;
    m_failCount = 0;
    m_isUploading = false;
    m_uploadImage = QImage();
    if (!m_loopTimer.isActive())
        m_loopTimer.startRepeating(lineInterval, {this, &CaptureController::lineAnimation});
    if (!m_durationTimer.isActive())
        m_durationTimer.startRepeating(tickInterval, {this, &CaptureController::uploadTick});
    // Counts the start as a change, so the scene has to stay still for a second before a frame is
    // held.
    m_zoneChangeDate = Clock::now();
    m_observesScene = true;
    startSession();
}

void CaptureController::lineAnimation()
{
    const double span = height() - windowTop - windowBottom;
    // Despite its name, the flag says that the line has reached the bottom; the line only travels
    // down and then jumps back to the top. On a height of 667 the span is 452, reached at step
    // 226, and the next tick resets it.
    if (m_upOrDown) {
        m_line->setTop(windowTop);
        m_upOrDown = false;
        m_num = 0;
        return;
    }
    ++m_num;
    m_line->setFrame({100, windowTop + lineStep * m_num, width() - 200, 1.5});
    if (lineStep * m_num >= span)
        m_upOrDown = true;
}

// Barcodes

void CaptureController::readCode(const QImage &frame)
{
    // One frame is decoded at a time. Those that arrive meanwhile are skipped, not queued, so a
    // result is never far behind the view.
    if (m_isGetBook || m_isDecoding)
        return;
    m_isDecoding = true;
    // A frame of 1920 by 1080 is decoded at 1280 by 720; smaller ones are left as they are.
    const QImage picture = frame.width() > decodeWidth ? frame.scaledToWidth(decodeWidth) : frame;
    Background::run<std::optional<barcode::Code>>([picture] { return barcode::read(picture); },
                                                  {this, [this](const std::optional<barcode::Code> &code) {
                                                       m_isDecoding = false;
                                                       // Checked again, because the session may have
                                                       // stopped or the mode changed while the decoder
                                                       // worked.
                                                       if (code && m_sessionRunning &&
                                                           m_output == Output::Barcode)
                                                           codeFound(code->text);
                                                   }});
}

void CaptureController::codeFound(const QString &text)
{
    // The text becomes part of the request's path, so anything but a number is ignored and
    // scanning simply goes on.
    if (text.isEmpty() || !isOnlyNumber(text) || m_isGetBook)
        return;
    m_isGetBook = true;
    // The camera rests during the lookup. A failure restarts it through lookupFailed(), a success
    // when the user returns from the book's page.
    stopSession();
    NetWorkTools::getRequest(bookServiceHost() + "/v2/book/isbn/" + text, {},
                             {this, [this, text](const Value &answer) { showBook(text, answer); }},
                             {this, [this](const RequestFailure &) { lookupFailed(); }});
}

void CaptureController::showBook(const QString &code, const Value &answer)
{
    // Every answer ends the lookup, also one that comes after a switch to the rings.
    m_isGetBook = false;
    // An answer that is not a dictionary counts as a failed lookup, though the request itself
    // succeeded.
    if (!answer.isDict()) {
        lookupFailed();
        return;
    }
    if (m_output != Output::Barcode)
        return;
    push(route::BookDetail{.isbn13 = code, .bookJson = QString::fromUtf8(answer.toJson())});
}

void CaptureController::lookupFailed()
{
    m_isGetBook = false;
    // In ring mode the session has been started by configYueli() already, and a screen out of view
    // must not turn the camera on.
    if (m_output == Output::Barcode && isAppeared())
        startSession();
}

// Reading rings

void CaptureController::uploadTick()
{
    // With three ticks to a slot, m_step goes 0, 1, 2 and the third tick is the slot. A slot that
    // finds no steady picture or an upload still running is used up all the same: the next chance
    // comes three ticks later.
    const bool slot = m_step == ticksPerUpload - 1;
    m_step = slot ? 0 : m_step + 1;
    if (!slot || m_uploadImage.isNull() || m_isUploading)
        return;
    // Either outcome clears the flag again. A failed request is not counted as an empty answer.
    m_isUploading = true;
    NetWorkTools::postRequestCode("scan/image", {}, {m_uploadImage}, "image",
                                  {this, &CaptureController::uploadAnswered},
                                  {this, [this](const RequestFailure &) { m_isUploading = false; }});
}

void CaptureController::uploadAnswered(const Value &answer)
{
    m_isUploading = false;
    const QString code = answer["code"].text();
    if (code == "1") {
        // Marked busy again so that no further picture goes out while the page opens;
        // configYueli() clears it on return. An answer that arrives after a switch to barcodes
        // opens nothing.
        m_isUploading = true;
        if (m_output == Output::Ring)
            push(route::WebPage{.url = answer["href"].text(),
                                .type = route::WebPage::Type::PushedWithoutSwipe,
                                .isBackToRoot = true});
    } else if (code == "0") {
        // The fifth empty answer brings up the cover, at the earliest with the upload 15 seconds
        // after the start. Other codes and failed requests in between do not reset the count.
        if (++m_failCount >= emptyAnswersForCover) {
            showCover(false, {});
            m_failCount = 0;
        }
    } else if (code == "1000") {
        showCover(true, scan::readableMessage(answer["msg"].text()));
    }
}

void CaptureController::showCover(bool comingSoon, const QString &message)
{
    m_line->setHidden(true);
    // The upload timer keeps ticking under the cover, so this flag is what blocks it until
    // rerunning().
    m_isUploading = true;
    stopSession();
    // A reference to the member itself, so that the cover built below is remembered. Each kind has
    // its own and is built only if it is not there yet.
    QPointer<ui::View> &slot = comingSoon ? m_willStartCover : m_emptyCover;
    if (!slot) {
        const double W = width();
        const double H = height();
        slot = add(bounds(), ui::rgb(0x10151A));
        auto *blur = slot->add<ui::ImageView>(slot->bounds());
        blur->setContentMode(ui::ImageView::ContentMode::AspectFill);
        blur->setTouches(Touches::Ignores);
        // Without a frame so far, the cover is just its dark background.
        if (!m_lastFrame.isNull())
            blur->setImage(ui::blurred(m_lastFrame.scaledToWidth(int(W)), 18));
        // A dark blur: the scene shows through dimly, and the light texts stay readable on a light one.
        slot->add(slot->bounds(), ui::rgb(0x10151A, 0.7))->setTouches(Touches::Ignores);
        slot->onTap({this, [this](QPointF) { rerunning(); }});
        if (comingSoon) {
            // Positions are scaled from a height of 667: there the three texts start at 190, 236
            // and 311.
            const double top = H * 190 / 667;
            addCentredLabel(slot, {50, top, W - 100, 16}, "未完待续...", 15, ui::rgb(0xCCCCCC));
            m_willStartMiddle =
                addCentredLabel(slot, {50, top + 46, W - 100, 45}, QString(), 18, theme::white);
            m_willStartMiddle->setNumberOfLines(2);
            addCentredLabel(slot, {50, top + 121, W - 100, 17}, "轻触屏幕继续扫描", 16, ui::rgb(0xCCCCCC));
        } else {
            const double top = H * 280 / 667;
            addCentredLabel(slot, {50, top, W - 100, 20}, "没有识别到阅历信息", 18, theme::white);
            addCentredLabel(slot, {50, top + 30, W - 100, 17}, "轻触屏幕继续扫描", 16, ui::rgb(0xCCCCCC));
        }
        // Under the masks, texts and buttons, which stay visible and usable.
        slot->stackUnder(m_firstMask);
    }
    // Outside the block above, so that a cover already on screen gets the new message too.
    if (comingSoon && m_willStartMiddle)
        m_willStartMiddle->setText(message);
}

// Undoes showCover(): the line starts again from the top, uploads may go out and the camera runs.
void CaptureController::rerunning()
{
    m_num = 0;
    m_upOrDown = false;
    m_line->setHidden(false);
    m_isUploading = false;
    startSession();
    // Clearing the pointers at once makes the next showCover() build a new cover, with the frame
    // seen last at that time as its backdrop.
    for (QPointer<ui::View> *cover : {&m_willStartCover, &m_emptyCover}) {
        if (*cover)
            (*cover)->removeFromSuperview();
        *cover = nullptr;
    }
}
