// Takes one picture: the camera's frames, or its picture file where there is no camera, with a shutter
// and "取消". It lies over the whole window and removes itself when the user is done.
#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <memory>

class CameraSource;
namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class CameraPicker : public ui::View, public ui::Dismissible
{
public:
    // Esc cancels.
    void goBack() override { cancel(); }

    // Shows the camera over the key window, or, where the user has refused the camera, says
    // "请开启相机权限" and gives null.
    static CameraPicker *open(Callback<const QImage &> taken, Callback<> cancelled = {});

    CameraPicker();
    ~CameraPicker() override;

    bool hasFrame() const { return !m_frame.isNull(); }
    // The frame that shows now goes to the caller, as the shutter does; nothing while none shows.
    void takePicture();

protected:
    void layoutSubviews() override;

private:
    void cancel();
    void showPictureState();
    void choosePicture();

    std::unique_ptr<CameraSource> m_camera;
    QImage m_frame;
    ui::ImageView *m_preview;
    ui::Label *m_waiting;
    ui::Button *m_shutter;
    ui::Button *m_cancel;
    ui::Button *m_chooser;
    Callback<const QImage &> m_taken;
    Callback<> m_cancelled;
};
