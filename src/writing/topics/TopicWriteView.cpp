/*
 * Keeps a draft of text and pictures in a panel that is built once, hidden, and shown by
 * showInView. The text lives in the editor and the pictures in m_photos, which showPhotos copies
 * to the grid when the list changes. The keyboard and the face panel take turns through m_isFace,
 * and layoutSubviews places the panel to match. commitAction checks the length, hands the draft to
 * the upload and closes; a successful post is announced by the notification that makes the topic's
 * page refresh.
 */
#include "writing/topics/TopicWriteView.h"

#include "circle/composer/FaceScrollView.h"
#include "foundation/Notifications.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/pictures/CameraPicker.h"
#include "foundation/widgets/pictures/EditorWithPictures.h"
#include "foundation/widgets/pictures/PhotoPicker.h"
#include "foundation/widgets/pictures/PictureGridView.h"
#include "navigation/BaseController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "services/config/ConfigModel.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr int maximumPictures = 9;
constexpr double faceHeight = 258;
constexpr double toolbarHeight = 44;
constexpr double rowHeight = 42;
constexpr QColor textColour = ui::rgb(0x333333);

} // namespace

// The limits are read once and kept as text, ready for the counter and the messages; commitAction
// turns them back into numbers.
TopicWriteView::TopicWriteView(const QString &topic) : ui::View(theme::clear), m_topicStr(topic)
{
    ConfigModel &config = ConfigModel::shareInstance();
    m_minWord = QString::number(config.maxinputCharWithType(InputLimit::TopicMin));
    m_maxWord = QString::number(config.maxinputCharWithType(InputLimit::TopicMax));
    setObjectName("TopicWriteView");
    // A tap on the dimmed page above the panel closes it, keeping what it holds.
    onTap({this, [this](QPointF) { hidden(); }});

    m_bgView = add<ui::View>({}, theme::white);
    // An empty handler, so that a tap on the panel itself is taken here and does not close it like
    // one on the dimmed page.
    m_bgView->onTap({this, [](QPointF) {}});
    m_body = m_bgView->add<EditorWithPictures>({}, maximumPictures, 20);
    ui::TextEditor *editor = m_body->editor();
    editor->setFont(ui::font(15));
    editor->setTextColor(textColour);
    editor->setLineSpacing(5);
    // The pictures follow right under the text, so the text keeps no room of its own below.
    editor->setTextInsets({10, 5, 5, 0});
    editor->setPlaceholder("说点什么吧...");
    editor->setPlaceholderFont(ui::font(14));
    editor->setPlaceholderColor(ui::rgb(0xD2D2D2));
    editor->setText(m_topicStr);
    editor->onChange({this, [this] { textViewDidChange(); }});
    m_body->grid()->onAdd({this, [this] { addPicBtnClicked(); }});
    // A tap on a picture just puts the keyboard away.
    m_body->grid()->onPictureTapped({this, [this](int) { m_body->editor()->endEditing(); }});
    m_body->grid()->onRemove({this, &TopicWriteView::removePicture});

    m_rowLine = m_bgView->add<ui::View>({}, theme::line);
    auto *cancel = m_bgView->add<ui::Button>({}, "取消", ui::font(15), textColour);
    cancel->setObjectName("cancel");
    cancel->onTap({this, [this](QPointF) { cancelAction(); }});
    m_counter = m_bgView->add<ui::Label>({}, QString(), ui::font(13), theme::lightText, Qt::AlignCenter);
    m_counter->setObjectName("808");
    auto *commit = m_bgView->add<ui::Button>({}, "发布", ui::font(15), theme::green);
    commit->setObjectName("commit");
    commit->onTap({this, [this](QPointF) { commitAction(); }});
    buildToolbar();
    // Called by hand to give the counter its first value, for the topic already in the text.
    textViewDidChange();
    setHidden(true);
}

void TopicWriteView::buildToolbar()
{
    m_toolView = m_bgView->add<ui::View>({}, theme::white);
    m_toolView->insertTopLine(0, theme::line);
    struct Item {
        const char *image;
        const char *title;
        void (TopicWriteView::*action)();
    };
    // An entry without an action is the keyboard button, which closes both the keyboard and the
    // face panel.
    const Item items[] = {{"common_keybord_open", "", nullptr},
                          {"comment_#", "", &TopicWriteView::selectTopicAction},
                          {"book_emoji", "", &TopicWriteView::faceBtnAction},
                          {"common_picture", "添加图片", &TopicWriteView::addPicBtnClicked}};
    for (const Item &item : items) {
        auto *button = m_toolView->add<ui::Button>({}, QString(item.title), ui::font(12), theme::lightText);
        m_toolButtons.append(button);
        button->setImage(item.image);
        button->setImagePlacement(Qt::LeftEdge, 5);
        // Copied out of the table, because the handler outlives this method and its local items.
        const auto action = item.action;
        button->onTap({this, [this, action](QPointF) {
                           if (action) {
                               (this->*action)();
                               return;
                           }
                           m_isFace = false;
                           m_body->editor()->endEditing();
                           layoutSubviews();
                       }});
    }
}

ui::TextEditor *TopicWriteView::textView() const
{
    return m_body->editor();
}

// Places everything from the view's size and m_isFace, so it can be called again after either
// changes. The 86 at the panel's foot is the row of 42 plus the toolbar of 44; in a panel of 345
// the body gets 345 - 15 - 86 = 244.
void TopicWriteView::layoutSubviews()
{
    const double w = width();
    const double h = height() <= 568 ? 265 : 345;
    const double faceSpace = m_isFace ? faceHeight : 0;
    m_bgView->setFrame({0, height() - faceSpace - h, w, h});
    m_body->setFrame({5, 15, w - 5, h - 15 - 86});
    m_rowLine->setFrame({0, h - 86, w, ui::hairline});
    const QList<ui::View *> row = m_bgView->subviews();
    // The cancel and commit buttons have no fields of their own and are found by object name, so
    // those names must match the ones given in the constructor.
    for (ui::View *view : row) {
        if (view->objectName() == "cancel")
            view->setFrame({15, h - 86, 75, rowHeight});
        else if (view == m_counter)
            view->setFrame({(w - 75) / 2, h - 86, 75, rowHeight});
        else if (view->objectName() == "commit")
            view->setFrame({w - 90, h - 86, 75, rowHeight});
    }
    if (m_toolView) {
        m_toolView->setFrame({0, h - toolbarHeight, w, toolbarHeight});
        const QList<ui::Button *> &items = m_toolButtons;
        // The last button is 40 wider, for its title: on a width of 320 three take 55 and the last
        // 95.
        const double itemWidth = w / 4 - 25;
        double x = 0;
        for (int i = 0; i < items.size(); ++i) {
            const double itemW = i == items.size() - 1 ? itemWidth + 40 : itemWidth;
            items[i]->setFrame({x, 0, itemW, toolbarHeight});
            x += itemW;
        }
    }
    // When closed it waits just below the bottom edge, so the animated layout slides it in and
    // out.
    if (m_faceView)
        m_faceView->setFrame({0, m_isFace ? height() - faceHeight : height(), w, faceHeight});
}

// May be called again for the same view, which then is not adopted twice. The frame is taken
// afresh on each opening, and the caret goes to the end so that typing continues after the topic
// or the kept draft.
void TopicWriteView::showInView(ui::View *view)
{
    if (superview() != view)
        view->adopt(this);
    setFrame(view->bounds());
    raise();
    setHidden(false);
    setBackgroundColor(theme::backdrop);
    layoutSubviews();
    m_body->editor()->beginEditing();
    m_body->editor()->setCaretPosition(m_body->editor()->length());
}

// Text and pictures are left as they are, but the face panel is not: the next opening starts with
// the keyboard.
void TopicWriteView::hidden()
{
    m_body->editor()->endEditing();
    m_isFace = false;
    setHidden(true);
}

// To be called after changes made by code too, as the topic and discard paths do. A changed text
// can need another height, hence the relayout with the pictures below it.
void TopicWriteView::textViewDidChange()
{
    m_counter->setText(formatText("%@/%@", QString::number(m_body->editor()->length()), m_maxWord));
    m_body->relayout();
}

// The chosen topic is added at the end of the text, wherever the caret was. Without a screen
// around the view there is nothing to open the picker from, and just the keyboard closes.
void TopicWriteView::selectTopicAction()
{
    m_body->editor()->endEditing();
    auto *screen = screenOf(this);
    if (!screen)
        return;
    screen->open(route::SelectTopic{.onSelect = {this,
                                                 [this](const QString &topic) {
                                                     ui::TextEditor *editor = m_body->editor();
                                                     editor->setCaretPosition(editor->length());
                                                     editor->insertText(topic);
                                                     textViewDidChange();
                                                 }},
                                    .onDismiss = {this, [this] {
                                                      m_body->editor()->beginEditing();
                                                      m_body->editor()->setCaretPosition(
                                                          m_body->editor()->length());
                                                  }}});
}

// The face view is made on first use at the bottom edge, outside the visible area, so even the
// first opening slides in. Closing it brings the keyboard back.
void TopicWriteView::faceBtnAction()
{
    if (!m_faceView) {
        m_faceView = add<FaceScrollView>({0, height(), width(), faceHeight});
        m_faceView->setFaceBlock({this, &TopicWriteView::insertFace});
    }
    m_isFace = !m_isFace;
    if (m_isFace)
        m_body->editor()->endEditing();
    else
        m_body->editor()->beginEditing();
    ui::animate(0.25, [this] { layoutSubviews(); });
}

void TopicWriteView::insertFace(const QString &imageName)
{
    if (EmojiManage::insertInto(*m_body->editor(), imageName))
        textViewDidChange();
}

void TopicWriteView::addPicBtnClicked()
{
    m_body->editor()->endEditing();
    ui::showActionSheet({}, {{"相册", {this, &TopicWriteView::openAlbum}},
                             {"拍照", {this, &TopicWriteView::openCamera}},
                             ui::cancelAction()});
}

// Pictures without an album id cannot be shown as chosen in the picker, so they take up places
// instead: with two of them and three from the album, the picker starts with three chosen and
// allows 9 - 2 = 7.
void TopicWriteView::openAlbum()
{
    PhotoPicker::Options options;
    int fixed = 0;
    for (const Photo &photo : m_photos) {
        if (photo.albumId.isEmpty())
            ++fixed;
        else
            options.chosen.append(photo.albumId);
    }
    options.maximum = maximumPictures - fixed;
    PhotoPicker::open(options,
                      {this,
                       [this](const QList<AlbumPicture> &picked) {
                           // Pictures that the album does not hold stay; the album's choice replaces its own.
                           QList<Photo> photos;
                           // These keep their serials, so an album copy still on its way can find
                           // its picture. A camera picture that already has its id counts as the
                           // album's, and goes if it is no longer chosen there.
                           for (const Photo &photo : m_photos)
                               if (photo.albumId.isEmpty())
                                   photos.append(photo);
                           for (const AlbumPicture &each : picked)
                               if (photos.size() < maximumPictures)
                                   photos.append({each.image, each.albumId, ++m_serials});
                           m_photos = photos;
                           showPhotos();
                           m_body->editor()->beginEditing();
                       }},
                      {this, [this] { m_body->editor()->beginEditing(); }});
}

// Refuses before the camera opens, so that no picture is taken for which there is no place.
void TopicWriteView::openCamera()
{
    if (m_photos.size() >= maximumPictures) {
        hud::show("最多可添加9张照片", this);
        return;
    }
    CameraPicker::open({this, [this](const QImage &image) { addPhoto(image); }},
                       {this, [this] { m_body->editor()->beginEditing(); }});
}

// A camera picture is one entry from the start; its album id joins it once the album has a copy.
void TopicWriteView::addPhoto(const QImage &photo, const QString &albumId)
{
    // Checked here as well, because this method is public and can be reached without openCamera.
    if (m_photos.size() >= maximumPictures)
        return;
    // The serial names the picture for the album's later answer. An index would not do, as
    // pictures may be removed or replaced in the meantime.
    const int serial = ++m_serials;
    m_photos.append({photo, albumId, serial});
    showPhotos();
    m_body->editor()->beginEditing();
    if (!albumId.isEmpty())
        return;
    // An empty path leaves the id empty, and openAlbum goes on counting the picture as one outside
    // the album. If the picture has been removed by then, no serial matches and nothing happens.
    photoAlbum::add(photo, {this, [this, serial](const QString &path) {
                                for (Photo &each : m_photos)
                                    if (each.serial == serial && !path.isEmpty())
                                        each.albumId = path;
                            }});
}

// The index is the grid's, which matches m_photos because showPhotos passes the whole list in
// order. An index out of range is ignored.
void TopicWriteView::removePicture(int index)
{
    if (index < 0 || index >= m_photos.size())
        return;
    m_photos.removeAt(index);
    showPhotos();
}

void TopicWriteView::showPhotos()
{
    QList<QImage> images;
    for (const Photo &photo : m_photos)
        images.append(photo.image);
    m_body->grid()->setPictures(images);
    m_body->relayout();
}

// The length is that of the whole text, with the topic in it, and both limits are themselves
// allowed. Pictures do not count, and a refused draft stays open for editing.
void TopicWriteView::commitAction()
{
    const int length = m_body->editor()->length();
    ui::View *host = superview();
    if (length > m_maxWord.toInt()) {
        hud::show(formatText("笔记最多%@个字符", m_maxWord), host);
        return;
    }
    if (length < m_minWord.toInt()) {
        hud::show(formatText("笔记最少%@个字符", m_minWord), host);
        return;
    }
    m_body->editor()->endEditing();
    QList<QImage> images;
    for (const Photo &photo : m_photos)
        images.append(photo.image);
    hud::showBusy({}, host);
    // The post is the app's: it ends and announces itself even if the page has gone.
    QPointer<ui::View> shownOn = host;
    NetWorkTools::uploadImages(
        "note/save", {{"content", m_body->editor()->text().trimmed()}, {"book_id", ""}, {"is_pub", 0}},
        images, "img[]",
        {app(),
         [shownOn](const Value &) {
             hud::hideBusy(shownOn);
             hud::showSuccess("发布成功", shownOn);
             NotificationCenter::post(notice::TopicDetailCtrlRefresh);
         }},
        {app(), [shownOn](const RequestFailure &) { hud::hideBusy(shownOn); }});
    // Closes at once without waiting for the answer; the busy sign and the result appear on the
    // host view.
    hidden();
}

// Unlike a tap on the dimmed page, this gives up the draft, so it asks first; just the confirming
// choice leads to discard.
void TopicWriteView::cancelAction()
{
    ui::showAlert("是否要放弃编辑？", {}, {ui::cancelAction(), {"确定", {this, &TopicWriteView::discard}}});
}

// Returns to the starting state, which is the topic and not an empty text. m_serials is not reset,
// so a late answer from the album cannot match a picture added afterwards.
void TopicWriteView::discard()
{
    hidden();
    m_body->editor()->setText(m_topicStr);
    m_photos.clear();
    showPhotos();
    textViewDidChange();
}
