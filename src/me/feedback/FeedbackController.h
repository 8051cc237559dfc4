// 意见反馈: a text, up to nine pictures from the album or the camera, and an address for the answer.
#pragma once

#include "foundation/widgets/pictures/PhotoPicker.h"
#include "navigation/BaseController.h"

namespace ui {
class TextField;
}
class EditorWithPictures;

class FeedbackController : public BaseController
{
public:
    static constexpr int maximumPictures = 9;

    explicit FeedbackController(const route::Feedback &route = {});

    EditorWithPictures *textView() const { return m_textView; }
    ui::TextField *contact() const { return m_contact; }
    // A picture with its album id, empty for a camera picture that the album has not taken (yet).
    struct Photo {
        AlbumPicture picture;
        int key = 0; // The screen's own, so that a late answer of the album finds its picture.
    };
    const QList<Photo> &photos() const { return m_photos; }

    void addPictures();
    void openAlbum();
    void openCamera();
    void removePicture(int index);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void rightItemAction() override;

private:
    void updateSubmit();
    void showPictures();
    void tookPicture(const QImage &picture);

    EditorWithPictures *m_textView = nullptr;
    ui::TextField *m_contact = nullptr;
    QList<Photo> m_photos;
    int m_nextKey = 1;
};
