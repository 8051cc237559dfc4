// The full-screen scanner: reads a book's barcode and looks the book up, or sends the reading ring in
// view to the service every few seconds.
#pragma once

#include "navigation/BaseController.h"
#include "platform/core/Clock.h"

class CameraSource;

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class CaptureController : public BaseController
{
public:
    CaptureController();
    ~CaptureController() override;

    enum class Mode { Barcode, Ring };
    Mode mode() const { return m_mode; }
    // A lookup of a scanned code is under way.
    bool isLookingUp() const { return m_isGetBook; }
    // Uploads are held: one is under way, or a result shows.
    bool isUploading() const { return m_isUploading; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;

private:
    enum class Output { Ring = 1, Barcode = 2 };

    // Building
    ui::View *addMask(const ui::Rect &frame);
    ui::Button *addModeButton(const ui::Rect &frame, const QString &name, Mode mode);
    void addPictureChooser();

    // The camera
    void captureBarcode();
    void startSession();
    void stopSession();
    void switchOutput(Output output);
    void takeFrame(const QImage &frame);
    void showPreview(const QImage &frame);

    // Modes
    void switchMode(Mode mode);
    void configBarcode();
    void configYueli();
    void lineAnimation();

    // Barcodes
    void readCode(const QImage &frame);
    void codeFound(const QString &text);
    void showBook(const QString &code, const Value &answer);
    void lookupFailed();

    // Reading rings
    void uploadTick();
    void uploadAnswered(const Value &answer);
    void showCover(bool comingSoon, const QString &message);
    void rerunning();

    // Without a camera
    void choosePicture();
    void showPictureState();
    void askPermission();

    std::unique_ptr<CameraSource> m_camera;
    bool m_sessionRunning = false;
    Output m_output = Output::Barcode;
    Mode m_mode = Mode::Barcode;

    ui::View *m_captureView = nullptr;
    ui::ImageView *m_preview = nullptr;
    ui::View *m_firstMask = nullptr;
    ui::Label *m_hint = nullptr;
    ui::View *m_line = nullptr;
    ui::Button *m_barcodeButton = nullptr;
    ui::Button *m_ringButton = nullptr;
    ui::Label *m_pictureState = nullptr;
    ui::Button *m_pictureButton = nullptr;
    QPointer<ui::View> m_willStartCover;
    QPointer<ui::View> m_emptyCover;
    QPointer<ui::Label> m_willStartMiddle;

    Timer m_loopTimer;
    Timer m_durationTimer;
    bool m_observesScene = false;

    QImage m_uploadImage;
    QImage m_lastFrame;
    QImage m_lastFingerprint;
    QDateTime m_zoneChangeDate;
    bool m_isGetBook = false;
    bool m_isDecoding = false;
    bool m_isUploading = false;
    unsigned m_step = 0;
    unsigned m_failCount = 0;
    unsigned m_num = 0;
    bool m_upOrDown = false;
};
