// The quick composer of a topic's page: over a dimmed page, a panel whose text starts with the topic,
// with emoji, other topics and up to nine pictures; "发布" posts a public note at once.
#pragma once

#include "platform/ui/View.h"

class EditorWithPictures;
class FaceScrollView;
namespace ui {
class Button;
class Label;
class TextEditor;
} // namespace ui

class TopicWriteView : public ui::View
{
public:
    explicit TopicWriteView(const QString &topic);

    // Opens the panel over the view, which keeps it, and gives the text the keyboard.
    void showInView(ui::View *view);
    // Closes the panel; what it holds stays for the next opening.
    void hidden();
    bool isOpen() const { return !isHidden(); }

    ui::TextEditor *textView() const;
    ui::Label *counter() const { return m_counter; }
    int pictureCount() const { return int(m_photos.size()); }
    QString minWord() const { return m_minWord; }
    QString maxWord() const { return m_maxWord; }

    void commitAction();
    void cancelAction();
    // Adds a picture as the camera would.
    void addPhoto(const QImage &photo, const QString &albumId = {});

protected:
    void layoutSubviews() override;

private:
    struct Photo {
        QImage image;
        QString albumId; // Empty until the album has kept a copy, or for good if it did not.
        int serial = 0;
    };

    void buildToolbar();
    void textViewDidChange();
    void selectTopicAction();
    void faceBtnAction();
    void insertFace(const QString &imageName);
    void addPicBtnClicked();
    void openAlbum();
    void openCamera();
    void removePicture(int index);
    void showPhotos();
    void discard();

    QString m_topicStr;
    QString m_minWord;
    QString m_maxWord;
    QList<Photo> m_photos;
    int m_serials = 0;
    bool m_isFace = false;
    ui::View *m_bgView;
    EditorWithPictures *m_body;
    ui::Label *m_counter;
    ui::View *m_toolView = nullptr;
    ui::View *m_rowLine = nullptr; // Between the text and the row of buttons.
    QList<ui::Button *> m_toolButtons;
    FaceScrollView *m_faceView = nullptr;
};
