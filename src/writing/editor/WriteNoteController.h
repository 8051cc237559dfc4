// The note editor: a title, a body with emoji, topics and up to nine pictures, the book, public or private;
// it keeps a new note as the draft every ten seconds and publishes with "note/save".
#pragma once

#include "foundation/widgets/pictures/PhotoPicker.h"
#include "navigation/BaseController.h"
#include "platform/core/Clock.h"

class CustomSwitch;
class EditorWithPictures;
class FaceScrollView;
struct QuestionModel;
namespace ui {
class Button;
class Label;
class TextEditor;
class TextField;
} // namespace ui

class WriteNoteController : public BaseController
{
public:
    explicit WriteNoteController(const route::WriteNote &route = {});
    ~WriteNoteController() override;

    // One picture as it shows: an edited note's picture keeps its address, an album picture its album id,
    // and a new note's picture its draft file.
    struct Picture {
        QImage image;
        QString url;
        QString albumId;
        QString file;
        int serial = 0;
    };

    ui::TextField *titleField() const { return m_title; }
    ui::TextEditor *bodyEditor() const;
    EditorWithPictures *body() const { return m_body; }
    ui::Button *publishButton() const { return m_publish; }
    ui::Button *bookButton() const { return m_bookButton; }
    ui::Label *counterLabel() const { return m_counter; }
    CustomSwitch *visibilitySwitch() const { return m_switch; }
    const QList<Picture> &pictures() const { return m_pictures; }
    bool isPrivate() const { return m_private; }
    QString bookId() const { return m_bookId; }

    // What the user does, as the buttons and pickers do it.
    void publish();
    void cancel();
    void setBook(const QString &id, const QString &title, const QString &listId);
    void appendTopic(const QString &topic);
    void addAlbumPictures(const QList<AlbumPicture> &picked);
    void addCameraPicture(const QImage &picture);
    void removePicture(int index);
    // The autosave's tick.
    void caogaoAction();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    bool hasOwnBackItem() const override { return true; }
    // Esc means "取消".
    void goBack() override { cancel(); }

private:
    void buildTopBar();
    void buildContent();
    void buildToolbar();
    void presetNote();
    void restoreDraft();
    void textDidChange();
    void showPictures();
    void setPublishEnabled(bool enabled);
    void createTimer();
    void placeBars();
    void toggleEmoji();
    void insertFace(const QString &imageName);
    void keyboardDown();
    void openTopics();
    void openBooks();
    void addPictureTapped();
    void openAlbum();
    void openCamera();
    Picture newPicture(const QImage &image);
    bool check();
    void send(bool closesAtOnce);
    void published(const Value &reply);
    bool mayKeepDraft() const;

    // As opened
    bool m_isEdit;
    std::shared_ptr<QuestionModel> m_model;
    QString m_pbId;
    bool m_fromPack;
    QList<QImage> m_keptImages;

    // Working state
    QString m_bookId = "0";
    QString m_bookTitle = "无";
    bool m_private = false;
    int m_titleWord = 500;
    int m_noteWord = 500;
    bool m_isFace = false;
    bool m_titleFirst = false;
    bool m_changed = false; // The body has changed since the editor opened.
    bool m_foundDraft = false;
    bool m_restored = false;
    bool m_isFirst = true;
    bool m_sending = false;
    bool m_closed = false;
    double m_keyboard = 0;
    int m_serials = 0;
    QList<Picture> m_pictures;
    Timer m_timer;
    Timer m_draftHud;
    QPointer<ui::View> m_loadingHud;

    // Views
    ui::View *m_content = nullptr;
    ui::Button *m_bookButton = nullptr;
    ui::Button *m_publish = nullptr;
    ui::TextField *m_title = nullptr;
    EditorWithPictures *m_body = nullptr;
    CustomSwitch *m_switch = nullptr;
    ui::Label *m_counter = nullptr;
    ui::View *m_toolbar = nullptr;
    FaceScrollView *m_faceView = nullptr;
};
