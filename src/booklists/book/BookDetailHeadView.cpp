/*
 * Draws the top of a book's page and keeps the reader's status and score in step with a shared
 * BookModel. setBook_model fills the views from the record; after that, status changes from a tap,
 * the list picker or a notification go through setStatu, which writes the record and restyles the
 * button. The introduction's height is worked out here but applied by the owner: onIntroHeight
 * reports it, and layoutSubviews fits the label to whatever height the view then gets.
 */
#include "booklists/book/BookDetailHeadView.h"

#include "booklists/BookListRules.h"
#include "booklists/book/BookDetailActionView.h"
#include "booklists/book/BookRatingView.h"
#include "foundation/Notifications.h"
#include "navigation/BaseController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/network/NetWorkTools.h"

namespace {

constexpr QColor buttonGreen = ui::rgb(0x2EB66A);
constexpr QColor tagGreen = ui::rgb(0x3DD571);
constexpr double introTop = 360;
constexpr double introWidthMargin = 28;

// The dashes and spaces push the first words to the right of the "简介" tag, which lies over them
// with a white background. The label and introTextHeight both use this text, so the measured
// height matches what is drawn.
ui::StyledText introText(const QString &intro)
{
    ui::StyledText text("----   " + intro, {.font = ui::font(14), .color = theme::darkText});
    text.setLineSpacing(5);
    return text;
}

} // namespace

BookDetailHeadView::BookDetailHeadView() : View(theme::white)
{
    setObjectName("BookDetailHeadView");
    const double w = ui::screenWidth;
    m_cover = add<ui::ImageView>({(w - 85) / 2, 20, 85, 120});
    m_cover->setBackgroundColor(theme::background);
    m_cover->setBorder(ui::hairline, ui::rgb(0xCCCCCC));
    m_cover->setShadow(ui::rgb(0xCCCCCC, 0.7), {5, 5}, 3);
    m_title =
        add<ui::Label>({14, 165, w - 28, 20}, QString(), ui::font(18), theme::darkText, Qt::AlignCenter);
    m_author =
        add<ui::Label>({14, 195, w - 28, 20}, QString(), ui::font(14), theme::lightText, Qt::AlignCenter);
    // The label runs 12 points past the right edge, as much as its corner radius, so only its left
    // end looks rounded.
    m_score = add<ui::Label>({w - 90 + 12, 20, 90, 24});
    m_score->setBackgroundColor(theme::background);
    m_score->setCornerRadius(12);
    m_rating = add<BookRatingView>({(w - 200) / 2, 235, 200, 30});

    // Sizes scale from a 375-point width and the buttons stop growing at 140: a width of 414 would
    // give 154.56 and is capped, while the side margin still grows to about 31.
    const double buttonWidth = std::min(w * 140 / 375, 140.0);
    const double side = w * 28 / 375;
    m_readBtn = add<ui::Button>({side, 290, buttonWidth, 39}, QString(), ui::font(18), theme::white);
    m_readBtn->setObjectName("book_status");
    m_readBtn->setCornerRadius(3);
    m_readBtn->setBorder(1, buttonGreen);
    m_readBtn->setImagePlacement(Qt::LeftEdge, 4);
    m_readBtn->setContentInsets({0, 0, 40, 0});
    m_readBtn->onTap({this, &BookDetailHeadView::tapStatus});
    // The arrow end is a child laid over the button's last 40 points, so it takes its own taps.
    // The button's right content inset of 40 keeps the title out of it.
    m_arrowArea = m_readBtn->add({buttonWidth - 40, 0, 40, 39});
    m_arrowArea->setObjectName("book_status_arrow");
    m_arrowArea->onTap({this, &BookDetailHeadView::openStatusSheet});

    m_saveBtn = add<ui::Button>({w - side - buttonWidth, 290, buttonWidth, 39}, "加入到书单", ui::font(18),
                                theme::white);
    m_saveBtn->setBackgroundColor(buttonGreen);
    m_saveBtn->setCornerRadius(3);
    m_saveBtn->onTap({this, &BookDetailHeadView::openListPicker});

    m_line = add({0, 349, w, 1}, theme::line);
    m_intro = add<ui::Label>({14, introTop, w - introWidthMargin, 40});
    m_intro->setNumberOfLines(0);
    m_intro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tag = m_intro->add<ui::Label>({0, 0, 30, 15}, "简介", ui::font(11), tagGreen, Qt::AlignCenter);
    m_tag->setBackgroundColor(theme::white);
    m_tag->setBorder(ui::hairline, tagGreen);
    m_expand = add<ui::Button>({(w - 30) / 2, 0, 30, 15}, "book_detail_down");
    m_expand->setImage("book_detail_up", ui::Button::Selected);
    m_expand->setObjectName("book_intro_expand");
    m_expand->onTap({this, &BookDetailHeadView::toggleIntro});

    NotificationCenter::observe(notice::changeReadStatu, {this, [this](const Notification &changed) {
                                                              // Only the sheet of this header's record tells
                                                              // it.
                                                              const auto model =
                                                                  changed.get<std::shared_ptr<BookModel>>();
                                                              // A notification that carries no record passes this
                                                              // test and is judged by its type alone.
                                                              if (model && model != m_model)
                                                                  return;
                                                              const QString type = changed.object.text();
                                                              if (type == "1" || type == "2")
                                                                  setStatu(type.toInt());
                                                          }});
    NotificationCenter::observe(notice::BookratingNitification,
                                {this, [this](const Notification &rated) {
                                     // Scores are matched by book id, not by record, so a rating
                                     // given in another view of the same book also lands here.
                                     if (rated.userInfo["book_id"].text() != m_model->book_id)
                                         return;
                                     m_model->user_score = rated.userInfo["score"].text();
                                     // A scored book takes status 2, whatever its status was.
                                     // Setting the stars afterwards only lights them and sends
                                     // nothing, so the notification does not repeat itself.
                                     setStatu(2);
                                     m_rating->setScore(m_model->user_score);
                                 }});
}

void BookDetailHeadView::layoutSubviews()
{
    // The 35 points below the label complete fixedHeight: 360 + 35 = 395. A view 495 high leaves
    // the introduction 100; a view shorter than 395 leaves it 0, not a negative height.
    m_intro->setHeight(std::max(0.0, height() - introTop - 35));
    m_expand->setBottom(height() - 20);
}

void BookDetailHeadView::setBook_model(std::shared_ptr<BookModel> model)
{
    if (!model)
        return;
    m_model = std::move(model);
    BookModel &book = *m_model;
    m_title->setText(book.title);
    m_cover->setImageUrl(book.cover, "bookPlaceholder");
    m_author->setText(QString("%1 著").arg(book.author));
    // The substitute text goes into the shared record itself, because introTextHeight measures the
    // record's intro and not the label.
    if (book.intro.isEmpty())
        book.intro = "此书暂无简介";
    m_intro->setText(introText(book.intro));
    m_score->setText(booklists::scoreText(book.score));
    setStatu(book.read_status.toInt());
    m_rating->setScore(book.user_score);
    m_rating->setBook_id(book.book_id);
    // Comes last because the measurement reads m_model. The owner answers by resizing the view,
    // which starts out folded.
    onIntroHeight(booklists::firstIntroHeight(introTextHeight()));
}

double BookDetailHeadView::introTextHeight() const
{
    return introText(m_model->intro).size(ui::screenWidth - introWidthMargin).height();
}

void BookDetailHeadView::setStatu(int statu)
{
    m_statu = statu;
    // Writing the number back also normalizes the record: an empty read_status becomes "0".
    m_model->read_status = QString::number(statu);
    const booklists::StatusLook look = booklists::statusLook(statu);
    m_readBtn->setBackgroundColor(look.background);
    // A look may leave out its title, image or title colour; the button then keeps what the
    // previous status gave it.
    if (look.title)
        m_readBtn->setTitle(*look.title);
    if (look.image)
        m_readBtn->setImage(*look.image);
    if (look.titleColor)
        m_readBtn->setTitleColor(*look.titleColor);
    // The divider and arrow are made once, on the first status. At a width of 375 the divider
    // stands at 100, exactly where the 40-point arrow area of the 140-point button begins. Both
    // ignore touches and the area is raised above them, so taps on the arrow reach it.
    if (!m_divider) {
        const double x = std::min(ui::screenWidth * 100 / 375, 100.0);
        m_divider = m_readBtn->add({x, 3, ui::hairline, 33});
        m_arrow = m_readBtn->add<ui::ImageView>({x + 15, 16, 11, 6.5});
        m_arrow->setTouches(Touches::Ignores);
        m_divider->setTouches(Touches::Ignores);
        m_arrowArea->raise();
    }
    m_divider->setBackgroundColor(look.divider);
    m_arrow->setImage(look.arrow);
    m_readBtn->setFont(ui::font(18));
}

// Only status 0 is changed directly, to 1 and only once the server has answered; with any other
// status the tap opens the sheet, as the arrow does.
void BookDetailHeadView::tapStatus()
{
    if (m_statu != 0) {
        openStatusSheet();
        return;
    }
    const std::shared_ptr<BookModel> model = m_model;
    NetWorkTools::postRequest("booklist/add", {{"wish_book_id", model->book_id}, {"type", "1"}},
                              {this, [this](const Value &) { setStatu(1); }});
}

void BookDetailHeadView::openStatusSheet()
{
    BookDetailActionView *sheet = BookDetailActionView::show(m_model);
    // Only the two choices that lead to another page are handled here; a status chosen elsewhere
    // arrives through the changeReadStatu notification.
    sheet->chooseResultBlock = {this, [this](int choice) {
                                    if (choice == BookDetailActionView::Share)
                                        openShareCard();
                                    else if (choice == BookDetailActionView::Join)
                                        openListPicker();
                                }};
}

void BookDetailHeadView::openListPicker()
{
    if (BaseController *screen = screenOf(this))
        screen->push(
            route::JoinMineShuDan{.id = m_model->book_id, .onJoin = {this, [this](const QString &type) {
                                                                         // Types other than "1" and "2" leave the reader's
                                                                         // status as it is.
                                                                         if (type == "1" || type == "2")
                                                                             setStatu(type.toInt());
                                                                     }}});
}

void BookDetailHeadView::openShareCard()
{
    if (BaseController *screen = screenOf(this))
        screen->push(route::BookShare{.id = m_model->book_id, .title = m_model->title});
}

void BookDetailHeadView::toggleIntro()
{
    // Flipped before measuring, because toggledIntroHeight needs the new state: selected means
    // unfolded. The label changes size only when the owner applies the reported height.
    m_expand->setSelected(!m_expand->isSelected());
    const double measured = m_intro->sizeThatFits(ui::screenWidth - introWidthMargin).height();
    onIntroHeight(booklists::toggledIntroHeight(measured, m_expand->isSelected()));
}
