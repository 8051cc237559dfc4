/*
 * Builds the sheet's buttons and rating row and sends the reader's status change to the server.
 * The book record is shared with the caller, so a status or score written here is seen by whoever
 * else holds it. A tap on a status button goes through changeStatus, which updates the record and
 * the buttons once the server has answered and then posts a notification. Sharing and adding to a
 * list are only reported through chooseResultBlock.
 */
#include "booklists/book/BookDetailActionView.h"

#include "booklists/book/BookRatingView.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "platform/core/Environment.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr QColor actionGreen = ui::rgb(0x13BF68);
constexpr double panelHeight = 334;

ui::Button *textButton(ui::View *panel, const ui::Rect &frame, const QString &title)
{
    auto *button = panel->add<ui::Button>(frame, title, ui::font(16), actionGreen);
    return button;
}

} // namespace

BookDetailActionView::BookDetailActionView() : Popup(Style::Sheet)
{
    setObjectName("BookDetailActionView");
    ui::View *panel = card();
    const double w = ui::screenWidth;
    panel->setSize({w, panelHeight});

    m_wantRead = panel->add<ui::Button>({w / 2 - 100, 0, 100, 90}, "bookActionWantReadNormal");
    m_wantRead->setImage("bookActionWantRead", ui::Button::Selected);
    m_wantRead->setAccessibleName("想读");
    m_wantRead->onTap({this, [this] { changeStatus(m_wantRead, "1"); }});
    m_read = panel->add<ui::Button>({w / 2, 0, 100, 90}, "bookActionReadNormal");
    m_read->setImage("bookActionRead", ui::Button::Selected);
    m_read->setAccessibleName("已读");
    m_read->onTap({this, [this] { changeStatus(m_read, "2"); }});

    // Running top of the next row, moved on by hand after each one. The rows end at 247 plus four
    // hairlines and the last button 64 further down, so a new row also needs a larger panelHeight.
    double y = 90;
    const auto line = [&] {
        panel->add({0, y, w, ui::hairline}, theme::line);
        y += ui::hairline;
    };
    line();
    m_rating = panel->add<BookRatingView>({0, y, w, 65});
    y += 65;
    line();
    textButton(panel, {0, y, w, 46}, "分享")->onTap({this, [this] { choose(Share); }});
    y += 46;
    line();
    textButton(panel, {0, y, w, 46}, "加入书单")->onTap({this, [this] { choose(Join); }});
    y += 46;
    line();
    auto *ok = panel->add<ui::Button>({(w - 195) / 2, y + 20, 195, 44}, "完成", ui::font(16), theme::white);
    ok->setBackgroundColor(actionGreen);
    ok->setCornerRadius(5);
    // Nothing is left to save: a status was sent when its button was tapped.
    ok->onTap({this, [this] { dismiss(); }});

    NotificationCenter::observe(notice::BookratingNitification,
                                {this, [this](const Notification &rated) {
                                     // The notice may be about another book, and its score must
                                     // not land in this record.
                                     if (rated.userInfo["book_id"].text() != m_model->book_id)
                                         return;
                                     m_model->user_score = rated.userInfo["score"].text();
                                     // A rated book counts as read.
                                     m_model->read_status = "2";
                                     m_rating->setScore(m_model->user_score);
                                 }});
}

BookDetailActionView *BookDetailActionView::show(std::shared_ptr<BookModel> model)
{
    auto sheet = std::make_unique<BookDetailActionView>();
    // The record goes in before the sheet is shown, so the sheet never appears with the empty
    // starting record.
    sheet->setModel(std::move(model));
    return Popup::show(std::move(sheet));
}

void BookDetailActionView::setModel(std::shared_ptr<BookModel> model)
{
    // Null keeps the previous record. As m_model starts with an empty one, the other methods can
    // use it without a check.
    if (!model)
        return;
    m_model = std::move(model);
    m_rating->setBook_id(m_model->book_id);
    m_rating->setScore(m_model->user_score);
    // With any other status, both buttons keep the state they have.
    if (m_model->read_status == "1" || m_model->read_status == "2")
        showStatus(m_model->read_status);
}

void BookDetailActionView::showStatus(const QString &type)
{
    m_wantRead->setSelected(type == "1");
    m_read->setSelected(type == "2");
}

void BookDetailActionView::changeStatus(ui::Button *button, const QString &type)
{
    // The server needs one of the two numbers to find the book. book_id wins when both are there.
    if (m_model->book_id.isEmpty() && m_model->isbn13.isEmpty())
        return;
    // Off until settle() runs, so a second tap can't send the same change twice.
    button->setEnabled(false);
    hud::showBusy({}, card());
    Dict parameters{{"type", type}};
    if (!m_model->book_id.isEmpty())
        parameters["wish_book_id"] = m_model->book_id;
    else
        parameters["isbn13"] = m_model->isbn13;
    // The status is the book's whether or not the sheet is still there; the sheet only redraws.
    const std::shared_ptr<BookModel> model = m_model;
    // The reply may come after the sheet and its button are destroyed. QPointer turns null then,
    // and settle() skips what is gone.
    QPointer<ui::Button> tapped = button;
    const auto settle = [self = QPointer(this), tapped] {
        if (self)
            hud::hideBusy(self->card());
        if (tapped)
            tapped->setEnabled(true);
    };
    NetWorkTools::postRequest("booklist/add", parameters,
                              {app(),
                               [self = QPointer(this), model, type, settle](const Value &) {
                                   settle();
                                   // Written to the record captured at the tap, so a setModel() in
                                   // the meantime can't give this status to another book. It is
                                   // written before the notice goes out, so observers already read
                                   // the new value.
                                   model->read_status = type;
                                   if (self)
                                       self->showStatus(type);
                                   NotificationCenter::post(notice::changeReadStatu,
                                                            {.object = type, .payload = model});
                               }},
                              {app(), [settle](const RequestFailure &) { settle(); }});
}

void BookDetailActionView::choose(Choice choice)
{
    // Without a block the tap just closes the sheet.
    if (chooseResultBlock)
        chooseResultBlock(int(choice));
    dismiss();
}
