/*
 * Runs the note editor, from its first layout to publishing or leaving. viewDidLoad() builds the
 * views, fills in a given note and starts the timer that saves the draft. Typing goes through
 * textDidChange(), pictures are kept in m_pictures and passed on by showPictures(), and
 * placeBars() moves the bars according to emoji panel, keyboard and focus. publish() and the
 * private save of cancel() meet in send(), whose reply ends in published(). m_sending holds off a
 * second send, and m_closed keeps late callbacks from acting on an editor that was left.
 */
#include "writing/editor/WriteNoteController.h"

#include "circle/composer/FaceScrollView.h"
#include "foundation/emoji/EmojiManage.h"
#include "foundation/records/QuestionModel.h"
#include "foundation/widgets/Messages.h"
#include "foundation/widgets/controls/CustomSwitch.h"
#include "foundation/widgets/pictures/CameraPicker.h"
#include "foundation/widgets/pictures/EditorWithPictures.h"
#include "foundation/widgets/pictures/PictureGridView.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Hud.h"
#include "platform/ui/Images.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextEditor.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "services/config/ConfigModel.h"
#include "services/session/SaveInfo.h"
#include "writing/draft/NoteDraft.h"
#include "writing/editor/NotePublishing.h"
#include "writing/editor/NoteRules.h"

namespace {

constexpr double barHeight = 64;
constexpr double toolbarHeight = 44;
constexpr double faceHeight = 258;
constexpr double slide = 0.25;
constexpr int maximumPictures = 9;
constexpr QColor bodyColor = ui::rgb(0x323232);
constexpr QColor enabledColor = ui::rgb(0x666666);  // 0.4 grey
constexpr QColor disabledColor = ui::rgb(0xE6E6E6); // 0.902 grey

} // namespace

WriteNoteController::WriteNoteController(const route::WriteNote &route)
    : m_isEdit(route.isEdit), m_model(route.note), m_pbId(route.pbId), m_fromPack(route.isFromPack),
      m_keptImages(route.images)
{}

// The draft's panel lies over the window, and goes with the editor.
WriteNoteController::~WriteNoteController()
{
    if (m_loadingHud)
        m_loadingHud->removeFromSuperview();
}

ui::TextEditor *WriteNoteController::bodyEditor() const
{
    return m_body->editor();
}

void WriteNoteController::viewDidLoad()
{
    setBackgroundColor(theme::white);
    setNavigationBarHidden(true);
    const ConfigModel &config = ConfigModel::shareInstance();
    m_titleWord = config.maxinputCharWithType(InputLimit::NoteTitle);
    m_noteWord = config.maxinputCharWithType(InputLimit::Note);

    // A given note brings its own book, and one without a book title leaves the fields at their
    // initial values. The book being read now is the choice just for an editor opened without a
    // note.
    if (m_model) {
        if (!m_model->book_title.isEmpty()) {
            m_bookId = m_model->book_id;
            m_bookTitle = m_model->book_title;
        }
        m_private = m_model->is_pub == "1";
    } else if (!config.readingBookTitle().isEmpty()) {
        m_bookId = config.readingBookId();
        m_bookTitle = config.readingBookTitle();
    }
    // Only a new note brings the draft back; every other editor leaves a draft of its reader alone.
    m_foundDraft = noteDraft::storedFor(SaveInfo::getLoginID()).has_value();

    // The order matters: presetNote() writes into the title, body, counter and publish button, so
    // these must exist, and it needs the limits read above. The timer starts after it, so that a
    // timed save finds the given text in place.
    buildTopBar();
    buildContent();
    buildToolbar();
    presetNote();
    createTimer();
    // The height is kept in m_keyboard because placeBars() also runs at other moments, such as a
    // change of focus, and needs the current value then.
    ui::keyWindow().keyboardWillShow.add({this, [this](double height) {
                                              m_keyboard = height;
                                              placeBars();
                                          }});
    ui::keyWindow().keyboardWillHide.add({this, [this] {
                                              m_keyboard = 0;
                                              placeBars();
                                          }});
    // A given note has had its book decided above, so the picker opens at once only for an editor
    // without one.
    if (!m_model)
        openBooks();
}

void WriteNoteController::buildTopBar()
{
    auto *bar = add<ui::View>({0, 0, 375, barHeight}, theme::white);
    bar->insertBottomLine(0, theme::line);
    auto *cancelButton = bar->add<ui::Button>({0, 20, 60, 44}, "取消", ui::font(15), theme::darkText);
    cancelButton->setObjectName("cancel_note");
    cancelButton->onTap({this, &WriteNoteController::cancel});
    m_bookButton = bar->add<ui::Button>({70, 20, 235, 44}, m_bookTitle, ui::boldFont(17), theme::darkText);
    m_bookButton->setObjectName("note_book");
    m_bookButton->setImage("session_xialaanniu");
    m_bookButton->setImagePlacement(Qt::RightEdge, 4);
    m_bookButton->onTap({this, &WriteNoteController::openBooks});
    m_publish = bar->add<ui::Button>({305, 20, 70, 44}, "发布", ui::font(15), enabledColor);
    m_publish->setObjectName("publish_note");
    m_publish->onTap({this, &WriteNoteController::publish});
    // An empty note cannot be sent. presetNote() or textDidChange() enables the button once there
    // is a body.
    setPublishEnabled(false);
}

void WriteNoteController::buildContent()
{
    // At first the content is 667 - 64 = 603 high and the body 603 - 45.5 - 50 = 507.5.
    // placeBars() repeats this sum with the same 45.5 and 50 and the same offsets for the switch,
    // so the numbers must change together.
    m_content = add<ui::View>({0, barHeight, 375, 667 - barHeight}, theme::white);
    m_title = m_content->add<ui::TextField>({14, 0, 375 - 28, 45}, "标题（必填）", ui::boldFont(16));
    m_title->setObjectName("note_title");
    m_title->setPlaceholderFont(ui::font(14));
    // Faces go into the body, so the emoji panel gives way as soon as the title takes the focus.
    m_title->onBeginEditing({this, [this] {
                                 m_isFace = false;
                                 placeBars();
                             }});
    // The focus ends first, because placeBars() asks the title whether it is being edited.
    m_title->onReturn({this, [this] {
                           m_title->endEditing();
                           placeBars();
                       }});
    m_content->add<ui::View>({0, 45, 375, 0.5}, theme::line);

    // The body stands 5 points in and spans the screen's width, so that its text and pictures start 15 points
    // from the edge; its text keeps 15 points clear of the right edge too.
    m_body =
        m_content->add<EditorWithPictures>({5, 45.5, 375, m_content->height() - 45.5 - 50}, maximumPictures);
    m_body->setObjectName("note_body");
    ui::TextEditor *editor = m_body->editor();
    editor->setObjectName("note_text");
    editor->setFont(ui::font(15));
    editor->setTextColor(bodyColor);
    editor->setLineSpacing(5);
    editor->setTextInsets({10, 15, 20, 0});
    editor->setPlaceholder("在此提交书摘、书评或读后感");
    editor->setPlaceholderFont(ui::font(14));
    editor->setPlaceholderColor(theme::lightText);
    editor->onChange({this, &WriteNoteController::textDidChange});
    editor->onBeginEditing({this, [this] {
                                m_isFace = false;
                                placeBars();
                            }});
    PictureGridView *grid = m_body->grid();
    grid->onAdd({this, &WriteNoteController::addPictureTapped});
    grid->onPictureTapped({this, [this] {
                               m_title->endEditing();
                               bodyEditor()->endEditing();
                           }});
    grid->onRemove({this, &WriteNoteController::removePicture});

    m_switch = m_content->add<CustomSwitch>({375 - 15 - 70, m_content->height() - 15 - 30, 70, 30});
    m_switch->setObjectName("note_visibility");
    // The switch shows the opposite of m_private: on means public. Code that changes one must set
    // the other too, as restoreDraft() and the private save do.
    m_switch->setIsOn(!m_private);
    m_switch->onChange({this, [this](bool on) { m_private = !on; }});
    m_counter = m_content->add<ui::Label>({m_switch->left() - 15 - 80, m_switch->top(), 80, 30}, QString(),
                                          ui::font(12), theme::lightText, Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setObjectName("note_counter");
}

void WriteNoteController::buildToolbar()
{
    // Placed at 667, just below the screen's layout height, the toolbar is out of sight until
    // placeBars() raises it.
    m_toolbar = add<ui::View>({0, 667, 375, toolbarHeight}, theme::bar);
    m_toolbar->insertTopLine(0, theme::line);
    // The three narrow buttons are 93.75 - 25 = 68.75 wide and the picture button is 108.75, since
    // it also holds a title; together they take 315 of the 375 points.
    const double narrow = 375 / 4.0 - 25;
    // Each entry names a method without parameters, so one loop can build and connect the buttons.
    // The image name also serves as the object name.
    struct Item {
        const char *image;
        const char *title;
        double width;
        void (WriteNoteController::*action)();
    };
    const Item items[] = {
        {"common_keybord_open", "", narrow, &WriteNoteController::keyboardDown},
        {"comment_#", "", narrow, &WriteNoteController::openTopics},
        {"book_emoji", "", narrow, &WriteNoteController::toggleEmoji},
        {"common_picture", "添加图片", narrow + 40, &WriteNoteController::addPictureTapped}};
    double x = 0;
    for (const Item &item : items) {
        auto *button = m_toolbar->add<ui::Button>({x, 0, item.width, toolbarHeight}, item.image);
        button->setObjectName(item.image);
        if (*item.title) {
            button->setTitle(item.title);
            button->setFont(ui::font(12));
            button->setTitleColor(theme::greyText);
            button->setImagePlacement(Qt::LeftEdge, 4);
        }
        button->onTap({this, item.action});
        x += item.width;
    }
}

// An edited note, or a pack's note with its book, shows what it was given.
void WriteNoteController::presetNote()
{
    if (m_model && !m_model->title.isEmpty())
        m_title->setText(m_model->title);
    const List urls = m_model ? m_model->img : List();
    for (int i = 0; i < m_keptImages.size(); ++i) {
        // Images and addresses are matched by position. With three images and two addresses, the
        // third picture has no url, and send() uploads it as a new one. The serial numbers each
        // picture, so that it can be found again after the list has changed.
        Picture picture{.image = m_keptImages[i], .serial = ++m_serials};
        if (i < urls.size())
            picture.url = urls[i]["large"].text();
        m_pictures.append(picture);
    }
    showPictures();
    if (m_model && !m_model->content.isEmpty()) {
        bodyEditor()->setText(EmojiManage::emojisWithString(m_model->content, 15, bodyColor, 5));
        // The preset text counts as stored, each emoji as its token, until the first change.
        const CounterText counter = noteCounter(m_noteWord, int(m_model->content.size()), true);
        // The counter is set here from the stored text's size, after setText(), so this value is
        // the one that stays until the reader types.
        m_counter->setText(counter.text);
        m_counter->setTextColor(counter.isOver ? theme::red : theme::lightText);
        setPublishEnabled(true);
        m_changed = false;
    } else {
        m_counter->setText(noteCounter(m_noteWord, 0, false).text);
    }
}

void WriteNoteController::viewWillAppear()
{
    setNavigationBarHidden(true);
    // Runs for a new note on the first appearance; viewDidAppear() then clears m_isFirst, so
    // coming back from another screen does not load the draft over what has been written since.
    if (m_isFirst && !m_model && !m_isEdit && m_foundDraft) {
        m_loadingHud = hud::showBusy("正在加载草稿...");
        // The panel stays a moment, so that the reader sees what came back.
        m_draftHud.startOnce(0.6, {this, &WriteNoteController::restoreDraft});
    }
}

void WriteNoteController::viewDidAppear()
{
    m_isFirst = false;
    // The emoji panel is made once, on the first appearance. Until then m_faceView is null, which
    // placeBars() has to allow for, as the keyboard may move earlier.
    if (!m_faceView) {
        m_faceView = add<FaceScrollView>({0, 667, 375, faceHeight});
        m_faceView->setFaceBlock({this, &WriteNoteController::insertFace});
    }
}

void WriteNoteController::restoreDraft()
{
    if (m_loadingHud)
        m_loadingHud->removeFromSuperview();
    // The draft is read again rather than kept from viewDidLoad(), because the entry or the login
    // may have changed during the wait. An editor that has closed meanwhile takes nothing.
    const std::optional<NoteDraft> draft = noteDraft::storedFor(SaveInfo::getLoginID());
    if (!draft || m_closed)
        return;
    // From here on mayKeepDraft() is true for this note, so the timer may save over the draft that
    // is now being shown.
    m_restored = true;
    // The draft becomes the editor's note, as if it had been given by the route. With m_model set,
    // viewWillAppear() does not start another restore.
    auto model = std::make_shared<QuestionModel>();
    model->title = draft->title;
    model->content = draft->content;
    model->book_id = draft->bookId;
    model->book_title = draft->bookTitle;
    model->is_pub = draft->isPub;
    m_model = model;
    m_bookId = draft->bookId;
    m_bookTitle = draft->bookTitle;
    m_bookButton->setTitle(m_bookTitle);
    m_private = draft->isPub == "1";
    m_switch->setIsOn(!m_private);
    m_title->setText(draft->title);
    bodyEditor()->setText(EmojiManage::emojisWithString(draft->content, 15, bodyColor, 5));
    // A picture that cannot be read is left out, its file too, so that files and pictures stay one to one.
    for (const QString &path : draft->imgPath) {
        // A picture that can be read keeps its old path, so the next save lists the same file and
        // does not write a new one.
        const QImage image = noteDraft::readPicture(path);
        if (!image.isNull())
            m_pictures.append({.image = image, .file = path, .serial = ++m_serials});
    }
    showPictures();
    // The body decides, as after every change: a draft without one is not ready to publish.
    textDidChange();
}

// The length counts an emoji as one. A body over the limit turns the counter red but leaves the
// button enabled; check() then refuses the note and names the limit.
void WriteNoteController::textDidChange()
{
    m_changed = true;
    const int length = bodyEditor()->length();
    const CounterText counter = noteCounter(m_noteWord, length, true);
    m_counter->setText(counter.text);
    m_counter->setTextColor(counter.isOver ? theme::red : theme::lightText);
    setPublishEnabled(length > 0);
}

void WriteNoteController::showPictures()
{
    QList<QImage> images;
    for (const Picture &picture : m_pictures)
        images.append(picture.image);
    // The grid takes the whole list each time, so its indexes match those of m_pictures, which
    // removePicture() relies on. The body is laid out again afterwards for the new set of
    // pictures.
    m_body->grid()->setPictures(images);
    m_body->relayout();
}

void WriteNoteController::setPublishEnabled(bool enabled)
{
    // The colour only shows the state; it is ignoring touches that keeps a tap from reaching
    // publish().
    m_publish->setTitleColor(enabled ? enabledColor : disabledColor);
    m_publish->setTouches(enabled ? ui::View::Touches::Takes : ui::View::Touches::Ignores);
}

// Called on loading, and again when sending fails, because send() stops the timer.
void WriteNoteController::createTimer()
{
    m_timer.startRepeating(10.0, {this, &WriteNoteController::caogaoAction});
}

// m_foundDraft is fixed on loading, and m_restored turns true when the draft is back. A new note
// that found a draft may save after the restore, while an edit may not at any time. A pack's note
// that found a draft is never restored, so it may not save either.
bool WriteNoteController::mayKeepDraft() const
{
    return noteDraft::mayKeep(m_isEdit, m_foundDraft, m_restored);
}

void WriteNoteController::caogaoAction()
{
    if (!mayKeepDraft())
        return;
    NoteDraft draft{.title = m_title->text(),
                    .content = bodyEditor()->text(),
                    .bookId = m_bookId,
                    .bookTitle = m_bookTitle,
                    .isPub = m_private ? "1" : "0",
                    .author = SaveInfo::getLoginID()};
    // Pictures without a file are left out: those that came with the note, and those whose file
    // could not be written. The others keep their order.
    for (const Picture &picture : m_pictures)
        if (!picture.file.isEmpty())
            draft.imgPath.append(picture.file);
    noteDraft::save(draft);
}

// Keyboard, toolbar and emoji panel

void WriteNoteController::placeBars()
{
    const double h = height();
    const bool bodyEditing = bodyEditor()->isEditing();
    double toolbarTop = h;
    double faceTop = h;
    double contentHeight = h - barHeight - m_keyboard;
    // The panel is asked about first, so it wins over any focus. With a height of 667 it starts at
    // 409, the toolbar at 365, and the content is 301 high.
    if (m_isFace) {
        toolbarTop = h - faceHeight - toolbarHeight;
        faceTop = h - faceHeight;
        contentHeight = h - faceHeight - toolbarHeight - barHeight;
    } else if (bodyEditing) {
        // With a height of 667 and a keyboard of 216, the toolbar's top is at 407 and the content
        // is 343 high.
        toolbarTop = h - m_keyboard - toolbarHeight;
        contentHeight = h - m_keyboard - toolbarHeight - barHeight;
    } else if (m_title->isEditing()) {
        // While the title is edited the toolbar stays below the screen, but the content keeps the
        // same height as for the body, so moving between the two fields does not resize it.
        contentHeight = h - m_keyboard - toolbarHeight - barHeight;
    }
    ui::animate(slide, [=, this] {
        m_toolbar->setTop(toolbarTop);
        if (m_faceView)
            m_faceView->setTop(faceTop);
        m_content->setHeight(contentHeight);
        m_body->setHeight(contentHeight - 45.5 - 50);
        // The switch moves first, because the counter takes its top from it.
        m_switch->setTop(contentHeight - 15 - 30);
        m_counter->setTop(m_switch->top());
    });
}

void WriteNoteController::toggleEmoji()
{
    // The flag changes before the focus does: losing or gaining the focus can itself lead to
    // placeBars(), which must already see the new state.
    m_isFace = !m_isFace;
    // The panel takes the keyboard's place: the body gives the keyboard up while the panel shows, so that
    // a tap into the text brings the keyboard back and puts the panel away.
    if (m_isFace)
        bodyEditor()->endEditing();
    else
        bodyEditor()->beginEditing();
    placeBars();
}

void WriteNoteController::insertFace(const QString &imageName)
{
    // Goes through EmojiManage, as the preset text does, so that a face from the panel and one
    // from a stored note are handled alike.
    EmojiManage::insertInto(*bodyEditor(), imageName);
}

void WriteNoteController::keyboardDown()
{
    // This button closes whichever of the two is open, the emoji panel or the keyboard.
    // placeBars() comes last, when both have been cleared.
    if (m_isFace)
        m_isFace = false;
    bodyEditor()->endEditing();
    placeBars();
}

// Topic and book

void WriteNoteController::openTopics()
{
    m_titleFirst = false;
    open(route::SelectTopic{.onSelect = {this, &WriteNoteController::appendTopic},
                            .onDismiss = {this, [this] {
                                              bodyEditor()->beginEditing();
                                              bodyEditor()->setCaretPosition(bodyEditor()->length());
                                          }}});
}

void WriteNoteController::appendTopic(const QString &topic)
{
    ui::TextEditor *editor = bodyEditor();
    // The caret goes to the end first, so the topic is appended and does not split the text where
    // the reader last stood.
    editor->setCaretPosition(editor->length());
    editor->insertText(topic);
}

void WriteNoteController::openBooks()
{
    // The focus must be read before endEditing() clears it; the pick handler uses it to return to
    // the same field.
    m_titleFirst = m_title->isEditing();
    m_title->endEditing();
    bodyEditor()->endEditing();
    QImage shot = snapshot();
    // The picture is measured in device pixels and the bar in points. At a ratio of 2, the cut
    // takes 128 pixels off the top, which is the 64 points of the bar.
    const double ratio = shot.devicePixelRatio();
    shot = shot.copy(0, int(barHeight * ratio), shot.width(), shot.height() - int(barHeight * ratio));
    // Read when the picker opens and carried into the handler. If the editor was not yet on the
    // screen then, as when viewDidLoad() opens the picker, a pick sets the book but gives no field
    // the focus.
    const bool refocus = isAppeared();
    open(route::SelectBook{
        .screenShot = shot,
        .onPick = {this, [this, refocus](const QString &id, const QString &title, const QString &listId) {
                       setBook(id, title, listId);
                       if (!refocus)
                           return;
                       if (m_titleFirst)
                           m_title->beginEditing();
                       else
                           bodyEditor()->beginEditing();
                   }}});
}

// The list id replaces the one from the route, and send() passes it as "pb_id". The picker gives
// "0" for a book without a list id, so after a pick the parameter is present.
void WriteNoteController::setBook(const QString &id, const QString &title, const QString &listId)
{
    m_bookId = id;
    m_bookTitle = title;
    m_pbId = listId;
    m_bookButton->setTitle(title);
}

// Pictures

void WriteNoteController::addPictureTapped()
{
    m_titleFirst = false;
    // Panel and focus are cleared before placeBars(), so that the bars are down when the action
    // sheet appears.
    m_isFace = false;
    m_title->endEditing();
    bodyEditor()->endEditing();
    placeBars();
    ui::showActionSheet({}, {{"相册", {this, &WriteNoteController::openAlbum}},
                             {"拍照", {this, &WriteNoteController::openCamera}},
                             ui::cancelAction()});
}

// If the file cannot be written, the path is empty: the picture still shows and is still sent, but
// a saved draft leaves it out.
WriteNoteController::Picture WriteNoteController::newPicture(const QImage &image)
{
    // Only a note that may become the draft needs its pictures as files.
    return {.image = image,
            .file = mayKeepDraft() ? noteDraft::writePicture(image) : QString(),
            .serial = ++m_serials};
}

void WriteNoteController::openAlbum()
{
    PhotoPicker::Options options;
    // Pictures without an album id cannot be unticked in the album, so they take their places off
    // the maximum. With two of them and three from the album, the picker allows 9 - 2 = 7 and gets
    // the three ids as already chosen.
    int fixed = 0;
    for (const Picture &picture : m_pictures) {
        if (picture.albumId.isEmpty())
            ++fixed;
        else
            options.chosen.append(picture.albumId);
    }
    options.maximum = maximumPictures - fixed;
    PhotoPicker::open(options, {this, &WriteNoteController::addAlbumPictures},
                      {this, [this] { bodyEditor()->beginEditing(); }});
}

// The pictures that came from elsewhere stay first; the album's choice replaces the album's pictures.
void WriteNoteController::addAlbumPictures(const QList<AlbumPicture> &picked)
{
    QList<Picture> pictures;
    for (const Picture &picture : m_pictures)
        if (picture.albumId.isEmpty())
            pictures.append(picture);
    for (const AlbumPicture &each : picked) {
        // Checked for each picked picture, so the list cannot pass nine even if more are handed
        // over.
        if (pictures.size() >= maximumPictures)
            break;
        // A picture that was chosen before is taken over as it is, with its file and serial, so no
        // second file is written for it. The search uses the old list, which is why m_pictures is
        // replaced only after the loop.
        const auto earlier = std::ranges::find(m_pictures, each.albumId, &Picture::albumId);
        if (earlier != m_pictures.end()) {
            pictures.append(*earlier);
            continue;
        }
        Picture picture = newPicture(each.image);
        picture.albumId = each.albumId;
        pictures.append(picture);
    }
    m_pictures = pictures;
    showPictures();
}

void WriteNoteController::openCamera()
{
    // Asked before the camera opens, so that the reader does not take a picture in vain;
    // addCameraPicture() asks again when the picture arrives.
    if (m_pictures.size() >= maximumPictures) {
        hud::show("最多可添加9张照片", this);
        return;
    }
    CameraPicker::open({this, &WriteNoteController::addCameraPicture},
                       {this, [this] { bodyEditor()->beginEditing(); }});
}

// The picture is one entry from now on; its album id joins it when the album has kept a copy.
void WriteNoteController::addCameraPicture(const QImage &image)
{
    if (m_pictures.size() >= maximumPictures)
        return;
    const Picture picture = newPicture(image);
    m_pictures.append(picture);
    showPictures();
    bodyEditor()->beginEditing();
    photoAlbum::add(image, {this, [this, serial = picture.serial](const QString &path) {
                                // The album answers later, when pictures may have been removed or
                                // put in another order, so the entry is looked up by serial and
                                // not by index. If it is gone, or the path is empty, nothing
                                // changes. With an album id, openAlbum() counts it among the
                                // album's pictures.
                                const auto shown = std::ranges::find(m_pictures, serial, &Picture::serial);
                                if (!path.isEmpty() && shown != m_pictures.end())
                                    shown->albumId = path;
                            }});
}

void WriteNoteController::removePicture(int index)
{
    if (index < 0 || index >= m_pictures.size())
        return;
    // The next timed save lists just the pictures that remain, so the removed one leaves the draft
    // too.
    m_pictures.removeAt(index);
    showPictures();
}

// Publishing and leaving

bool WriteNoteController::check()
{
    m_title->endEditing();
    bodyEditor()->endEditing();
    // The title is measured by its text size, the body by the editor's length, in which an emoji
    // is one. The first refusal is shown here, so the callers just stop on false.
    const QString refusal =
        noteRefusal(int(m_title->text().size()), bodyEditor()->length(), m_titleWord, m_noteWord);
    if (refusal.isEmpty())
        return true;
    hud::show(refusal, this);
    return false;
}

void WriteNoteController::publish()
{
    if (m_sending || !check())
        return;
    send(false);
}

// A note that closes at once has passed the checks already; its reply is the app's to handle.
void WriteNoteController::send(bool closesAtOnce)
{
    // The content is sent trimmed, unlike in the draft. The parameters added below are left out
    // when they have no value, and "id" goes along when the note has a forum_id.
    Dict parameters{
        {"content", bodyEditor()->text().trimmed()}, {"book_id", m_bookId}, {"is_pub", m_private ? 1 : 0}};
    if (!m_title->text().isEmpty())
        parameters["title"] = m_title->text();
    if (m_model && !m_model->forum_id.isEmpty())
        parameters["id"] = m_model->forum_id;
    if (!m_pbId.isEmpty())
        parameters["pb_id"] = m_pbId;
    QStringList urls;
    QList<QImage> images;
    // A picture with an address is already with the service and is only named; the others are
    // uploaded. For pictures A and C with addresses and a new B, "img_url" holds A and C joined by
    // a comma, and B is the one image sent.
    for (const Picture &picture : m_pictures) {
        if (!picture.url.isEmpty())
            urls.append(picture.url);
        else
            images.append(picture.image);
    }
    if (!urls.isEmpty())
        parameters["img_url"] = urls.join(',');

    // Set before the request goes out, so a second tap on publish or cancel is ignored. The timer
    // stops because a save after the reply could bring back a draft that publishNote() has just
    // removed.
    m_sending = true;
    m_timer.stop();
    setPublishEnabled(false);
    if (!closesAtOnce)
        hud::showBusy({}, this);
    // The right to remove the draft is settled now and sent along, since the editor may be gone
    // when the reply comes.
    const NoteToPublish note{.parameters = parameters,
                             .images = images,
                             .isEdit = m_isEdit,
                             .fromPack = m_fromPack,
                             .removesDraft = mayKeepDraft()};
    publishNote(note, {this, &WriteNoteController::published}, {this, [this] {
                                                                    // A failure undoes each step taken before sending,
                                                                    // so the reader can go on writing, have the draft
                                                                    // saved and try again.
                                                                    hud::hideBusy(this);
                                                                    m_sending = false;
                                                                    setPublishEnabled(true);
                                                                    createTimer();
                                                                }});
    if (closesAtOnce) {
        // The editor leaves once the request is on its way. Should the reply still reach it,
        // published() sees m_closed and does not dismiss a second time.
        m_closed = true;
        dismiss();
    }
}

void WriteNoteController::published(const Value &reply)
{
    hud::hideBusy(this);
    m_sending = false;
    if (m_closed)
        return;
    // The success screen is for a new public note with a title; edits, private notes and untitled
    // ones just close the editor. The screen gets a note built from the fields, the id from the
    // reply, and the first picture or a null image.
    if (!m_isEdit && !m_private && !m_title->text().isEmpty()) {
        auto note = std::make_shared<QuestionModel>();
        note->title = m_title->text();
        note->content = bodyEditor()->text().trimmed();
        note->forum_id = reply["id"].text();
        push(route::PublishSuccess{.note = note,
                                   .picture = m_pictures.isEmpty() ? QImage() : m_pictures.first().image,
                                   .isFirstPub = true});
        return;
    }
    m_closed = true;
    dismiss();
}

void WriteNoteController::cancel()
{
    if (m_sending)
        return;
    m_timer.stop();
    m_isFace = false;
    m_title->endEditing();
    bodyEditor()->endEditing();
    placeBars();
    // The sum is 0 only when title, body and pictures are all empty. There is nothing to ask about
    // then, so the editor closes without the action sheet.
    if (m_title->text().size() + bodyEditor()->length() + m_pictures.size() == 0) {
        if (mayKeepDraft())
            noteDraft::remove();
        m_closed = true;
        dismiss();
        return;
    }
    // The draft goes only if this editor may keep one. An edit, or a new note closed before its
    // draft came back, leaves the stored draft where it is.
    const auto discard = [this] {
        if (mayKeepDraft())
            noteDraft::remove();
        m_closed = true;
        dismiss();
    };
    // The checks run first: a refused note stays open with its message. A new note is kept as the draft
    // before the editor closes, so that a refusal by the service loses nothing.
    const auto savePrivately = [this] {
        if (!check())
            return;
        // Set before the save and the send, because both read m_private; the switch follows, so
        // that it agrees if the editor stays open.
        m_private = true;
        m_switch->setIsOn(false);
        // A note that may not become the draft waits for its reply, as an edit does.
        if (!mayKeepDraft()) {
            send(false);
            return;
        }
        // The draft is written first and the request sent after it. On success publishNote()
        // removes the draft; on failure the entry stays for the next new note.
        caogaoAction();
        send(true);
    };
    ui::showActionSheet({}, {{"放弃编辑", {this, discard}, ui::AlertAction::Style::Destructive},
                             {"保存私密", {this, savePrivately}},
                             ui::cancelAction("关闭")});
}
