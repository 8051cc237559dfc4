/*
 * Collects a text, a contact and pictures, and uploads them together. m_photos is the one list of
 * pictures: the album, the camera and the grid's remove action change it, and showPictures() then
 * redraws the grid from it, so a grid index is also an index into m_photos. Each photo also has a
 * key of its own, by which an album id that arrives later finds its photo. After a successful
 * upload the screen closes itself.
 */
#include "me/feedback/FeedbackController.h"

#include "foundation/text/DeviceInfo.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/pictures/CameraPicker.h"
#include "foundation/widgets/pictures/EditorWithPictures.h"
#include "foundation/widgets/pictures/PictureGridView.h"
#include "me/feedback/FeedbackRules.h"
#include "platform/core/Clock.h"
#include "platform/system/Device.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr double textHeight = 164;
constexpr QColor textGrey = ui::rgb(0x323232);
constexpr QColor hintGrey = ui::rgb(0xC8C8C8);
constexpr QColor buttonGrey = ui::rgb(0x989898);

} // namespace

FeedbackController::FeedbackController(const route::Feedback &)
{
    setTitle("意见反馈");
}

void FeedbackController::viewDidLoad()
{
    setBackgroundColor(theme::background);
    createRightBarWithTitle("提交");
    // The form's 250 is made up of the text block to 164, the button bar from there to 200, and
    // the contact field's 50.
    auto *form = add({0, 0, width(), 250}, theme::white);
    form->insertTopLine(0, theme::line);
    m_textView = form->add<EditorWithPictures>({10, 0, width() - 20, textHeight}, maximumPictures);
    ui::TextEditor *editor = m_textView->editor();
    editor->setFont(ui::font(15));
    editor->setTextColor(textGrey);
    editor->setPlaceholder("请填写您的反馈建议");
    editor->setPlaceholderColor(hintGrey);
    editor->onChange({this, &FeedbackController::updateSubmit});
    // Pictures come only through "添加图片"; the block under the text holds just them.
    PictureGridView *grid = m_textView->grid();
    grid->setWithoutAddCell(14, 15);
    grid->onAdd({this, &FeedbackController::addPictures});
    grid->onPictureTapped({this, [this](int) {
                               m_textView->editor()->endEditing();
                               m_contact->endEditing();
                           }});
    grid->onRemove({this, &FeedbackController::removePicture});

    auto *bar = form->add({0, textHeight, width(), 36}, theme::white);
    // From here to the end of the method this local hides the add() method, so views are added
    // through form or bar by name.
    auto *add = bar->add<ui::Button>({14, 5, 82, 26}, "添加图片", ui::font(12), buttonGrey);
    add->setImage("session_jia");
    add->setImagePlacement(Qt::LeftEdge, 4);
    add->setBackgroundColor(theme::background);
    add->setCornerRadius(13);
    add->onTap({this, &FeedbackController::addPictures});
    bar->add<ui::Label>({106, 5, width() - 106 - 14, 26}, "添加截图，以便更好的为您解决问题", ui::font(12),
                        hintGrey);

    form->add({0, 200, width(), ui::hairline}, theme::line);
    m_contact = form->add<ui::TextField>({14, 200, width() - 20, 50}, "请留下您的邮箱，Tavro会尽快提供反馈",
                                         ui::font(15), textGrey);
    m_contact->setObjectName("contact");
    m_contact->setPlaceholderColor(hintGrey);
    // A change here passes on only the contact, whereas a change in the editor passes both texts
    // through updateSubmit(). rightItemAction() therefore tests both fields itself before it
    // sends.
    m_contact->onChange(
        {this, [this] { setRightItemEnabled(feedback::canSubmitAfterAddress(m_contact->text())); }});
    m_contact->onReturn({this, [this] { m_contact->endEditing(); }});
    onTap({this, [this] {
               m_textView->editor()->endEditing();
               m_contact->endEditing();
           }});
    // Comes last because it reads both the editor and the contact field, which have to exist by
    // then.
    updateSubmit();
}

// The keyboard opens on the text each time the screen is about to appear, not just the first time.
void FeedbackController::viewWillAppear()
{
    m_textView->editor()->beginEditing();
}

void FeedbackController::updateSubmit()
{
    setRightItemEnabled(feedback::canSubmit(m_textView->editor()->text(), m_contact->text()));
}

void FeedbackController::addPictures()
{
    m_textView->editor()->endEditing();
    m_contact->endEditing();
    // Asked when a source is chosen, not when the sheet opens. The sheet's callbacks run after
    // this method has returned, so they hold their own copy of this local.
    const auto full = [this] {
        if (m_photos.size() < maximumPictures)
            return false;
        hud::show("最多可添加9张照片", this);
        return true;
    };
    ui::showActionSheet({}, {{"相册",
                              {this,
                               [this, full] {
                                   if (!full())
                                       openAlbum();
                               }}},
                             {"拍照",
                              {this,
                               [this, full] {
                                   if (!full())
                                       openCamera();
                               }}},
                             ui::cancelAction()});
}

// The album's choice replaces the pictures that came from it; camera pictures the album has too come
// back preselected.
void FeedbackController::openAlbum()
{
    // Only photos with an album id can be preselected; a camera picture has none until its save
    // has been answered.
    QStringList chosen;
    for (const Photo &photo : m_photos)
        if (!photo.picture.albumId.isEmpty())
            chosen << photo.picture.albumId;
    PhotoPicker::open({.maximum = maximumPictures, .chosen = chosen},
                      {this,
                       [this](const QList<AlbumPicture> &pictures) {
                           m_photos.clear();
                           for (const AlbumPicture &picture : pictures)
                               m_photos.append({picture, m_nextKey++});
                           showPictures();
                           m_textView->editor()->beginEditing();
                       }},
                      {this, [this] { m_textView->editor()->beginEditing(); }});
}

void FeedbackController::openCamera()
{
    CameraPicker::open({this, &FeedbackController::tookPicture},
                       {this, [this] { m_textView->editor()->beginEditing(); }});
}

// The picture shows at once; once the album has it, it is known by its album id. A failed save leaves it
// without one, paired all the same.
void FeedbackController::tookPicture(const QImage &picture)
{
    // The save is answered later, when positions may have changed, so the photo is found by key.
    // With keys 4 and 5, removing the first moves 5 to index 0, and its id still reaches it.
    const int key = m_nextKey++;
    m_photos.append({{.albumId = {}, .image = picture}, key});
    showPictures();
    photoAlbum::add(picture, {this, [this, key](const QString &albumId) {
                                  for (Photo &photo : m_photos)
                                      if (photo.key == key)
                                          photo.picture.albumId = albumId;
                              }});
}

void FeedbackController::removePicture(int index)
{
    // An index outside the list is ignored, since removeAt() requires a valid one.
    if (index < 0 || index >= m_photos.size())
        return;
    m_photos.removeAt(index);
    showPictures();
}

void FeedbackController::showPictures()
{
    QList<QImage> images;
    for (const Photo &photo : m_photos)
        images << photo.picture.image;
    m_textView->grid()->setPictures(images);
    // The grid sits in the block under the text, so the editor is laid out again once its pictures
    // have changed.
    m_textView->relayout();
}

// Ends editing, then checks the text before the contact, so with both empty the message is about
// the text. Pictures are optional: with none, the upload gets an empty list.
void FeedbackController::rightItemAction()
{
    m_textView->editor()->endEditing();
    m_contact->endEditing();
    const QString text = m_textView->editor()->text();
    if (text.isEmpty())
        return hud::show("请填写您的反馈建议", this);
    if (m_contact->text().isEmpty())
        return hud::show("请留下您的联系方式", this);
    QList<QImage> images;
    // The images go up in the order of m_photos, which is the order the grid shows.
    for (const Photo &photo : m_photos)
        images << photo.picture.image;
    hud::showBusy({}, this);
    NetWorkTools::uploadImages(
        "msg/save",
        {{"msg", text},
         {"lianxi", m_contact->text()},
         {"phone", feedback::phoneField(systemInfoDict(), device::currentRadioAccessTechnology())}},
        images, "img[]",
        {this,
         [this](const Value &) {
             hud::hideBusy(this);
             hud::show("十分感谢您留下宝贵建议", this);
             // The screen stays for one second so that the thanks can be read before it closes. A
             // failure only hides the busy sign, leaving the form filled in for another try.
             Clock::after(1.0, {this, [this] { pop(); }});
         }},
        {this, [this](const RequestFailure &) { hud::hideBusy(this); }});
}
