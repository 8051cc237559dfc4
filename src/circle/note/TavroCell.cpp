/*
 * Shows one note as a table cell and runs the actions on it. Child views hold the head, pictures,
 * card and bar, while title and text are kept as prepared layouts that draw paints. setModel and
 * setTopBand both lead to layoutNote, which stacks the parts downwards from the top band; the bar
 * instead follows the cell's height in layoutSubviews. Cells are reused, so layoutNote has to
 * replace or hide whatever an earlier note left. Managing and deleting send a request and announce
 * the result as a notification.
 */
#include "circle/note/TavroCell.h"

#include "circle/note/BookInternalView.h"
#include "circle/note/TRCellBottomView.h"
#include "circle/note/UserHeadView.h"
#include "circle/pictures/ShowImgView.h"
#include "foundation/Notifications.h"
#include "foundation/widgets/Messages.h"
#include "navigation/BaseController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/standins/Analytics.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "services/network/NetWorkTools.h"
#include "services/session/SaveInfo.h"

#include <QPainter>

namespace {

constexpr double W = ui::screenWidth;

// A saved entry matches as plain text or as a record, under "id" or "forum_id".
bool isRecommended(const QString &noteId)
{
    const List saved = SaveInfo::getRecNotes();
    return std::any_of(saved.begin(), saved.end(), [&](const Value &each) {
        return each.text() == noteId || each["id"].text() == noteId || each["forum_id"].text() == noteId;
    });
}

} // namespace

// The head, tip, manage button and date are made for some types only, so later code tests the
// pointer before using them. The grid's second argument allows for the date column: with W at 320
// it is 94, or about 77.7 for OwnNotes.
TavroCell::TavroCell(Type type)
    : View(theme::white), m_type(type),
      m_grid(add<ShowImgView>({0, 0, W, 0}, (W - 38 - (type == OwnNotes ? 49 : 0)) / 3)),
      m_card(add<BookInternalView>({14, 0, W - 28, BookInternalView::height})),
      m_bar(add<TRCellBottomView>({0, 0, W, TRCellBottomView::height}, "note",
                                  type == PackNotes ? TRCellBottomView::Look::Counts
                                                    : TRCellBottomView::Look::Buttons)),
      m_cover(add<View>({0, 0, W, 0}, ui::rgb(0xFFFFFF, 0.3)))
{
    setObjectName("note_cell");
    if (type != OwnNotes && type != PackNotes) {
        m_head = add<UserHeadView>({0, 14, W, UserHeadView::height});
        m_tip = m_head->add<ui::Label>({W - 44, 5, 30, 15}, QString(), ui::font(11), theme::white,
                                       Qt::AlignCenter);
        m_tip->setCornerRadius(1.5);
        m_tip->setHidden(true);
    }
    if (type == GroupManager) {
        m_manage = m_head->add<ui::Button>({W - 59, 0, 45, 25}, "管理", ui::font(13), theme::greyText);
        m_manage->setBorder(0.5, theme::line);
        m_manage->onTap({this, [this] { manage(); }});
        // The tip's right edge moves from W - 14 to W - 69, clear of the button.
        m_tip->setRight(m_manage->left() - 10);
    }
    if (type == OwnNotes) {
        m_date = add<ui::Label>({5, 15, 49, 20}, QString(), ui::font(20), theme::lightText, Qt::AlignCenter);
        m_date->setNumberOfLines(0);
    }
    m_card->setHidden(true);
    m_cover->setHidden(true);
    m_cover->setTouches(Touches::Ignores);
    m_bar->setBottomClickBlock({this, [this] { m_clickMore(); }});
    // A tap on a topic opens its page; any other tap opens the note. The cell takes its taps itself, so
    // the list hands it what opens the note.
    onTap({this, [this](QPointF at) {
               // linkAt is asked in the layout's own coordinates, so the origin of the text is
               // taken off: a tap at (20, 50) with the text at (14, 40) becomes (6, 10).
               if (const auto *run = m_textLayout ? m_textLayout->linkAt(at - m_textRect.topLeft()) : nullptr)
                   openTopic(run->style.link);
               else if (m_select)
                   m_select();
           }});
}

TavroCell::~TavroCell() = default;

void TavroCell::setClickMoreBlock(Callback<> block)
{
    m_clickMore = std::move(block);
}

void TavroCell::setTopBand(double height)
{
    if (m_band == height)
        return;
    m_band = height;
    if (m_note)
        layoutNote();
}

void TavroCell::setModel(const NotePointer &note)
{
    // Compares the pointer, not the contents, so a reload with the same record keeps its layouts.
    // Changes inside that record have to reach the cell another way, as the list does through the
    // bar.
    if (!note || note == m_note)
        return;
    m_note = note;
    layoutNote();
}

void TavroCell::layoutNote()
{
    const QuestionModel &note = *m_note;
    const double d = m_type == OwnNotes ? 49 : 0;
    const double top = m_band;
    if (m_head) {
        m_head->setTop(top + 14);
        m_head->setModel(m_note);
    }
    m_bar->setModel(m_note);

    const bool headless = m_type == OwnNotes || m_type == PackNotes;
    double titleTop = headless ? 15 : 69;
    if (m_date) {
        const ui::StyledText date = note.ctime_str();
        m_date->setText(date);
        m_date->setFrame({5, top + 15, 49, date.length() < 3 ? 20.0 : 37.0});
    }
    // The layouts are made here once for the note, not on every paint.
    if (note.title.isEmpty()) {
        // draw paints a title whenever a layout exists, so the previous note's has to go.
        m_titleLayout.reset();
        m_titleRect = {};
    } else {
        const double titleWidth = m_type == OwnNotes ? W - 118 : W - 28;
        m_titleRect = {d + 14, top + titleTop, titleWidth, 20};
        m_titleLayout = std::make_unique<ui::TextLayout>(ui::StyledText(note.title), ui::boldFont(17),
                                                         ui::TextLayout::Limits{titleWidth, 20, 1});
    }
    // With a title the text starts 7.5 below it: 15 + 20 + 7.5 = 42.5 for the headless types, 69 +
    // 20 + 7.5 = 96.5 for the others. A headless note without a title starts its text at the
    // title's 15.
    double textTop;
    if (headless)
        textTop = note.title.isEmpty() ? 15 : 42.5;
    else
        textTop = note.title.isEmpty() ? 14 + UserHeadView::height + 12.5 : titleTop + 20 + 7.5;
    const double textWidth = W - 24 - d;
    // The height is capped at textCap and passed on as the layout's limit, so a long text is cut
    // there; isTextFolded reports it.
    const double textHeight = std::min(note.shownContentHeight() + 5, textCap);
    m_textRect = {d + 14, top + textTop, textWidth, textHeight};
    const ui::StyledText &text = note.content_mustr();
    m_textLayout = text.isEmpty() ? nullptr
                                  : std::make_unique<ui::TextLayout>(
                                        text, ui::font(16), ui::TextLayout::Limits{textWidth, textHeight});

    // The pictures go in before the frame is set, because the frame takes over the grid's own
    // height.
    m_grid->setImgArr(note.img);
    m_grid->setFrame({d, m_textRect.bottom(), W - d, m_grid->height()});

    m_card->setHidden(!note.isForward());
    if (note.isForward()) {
        m_card->setFrame({d + 14, m_grid->bottom() + 15, W - d - 28, BookInternalView::height});
        m_card->setShare_type(note.share_type);
        m_card->setData(note.share_data);
    }
    refreshTipLabel();
    // Title and text are painted, not child views, so the new ones need a repaint to show.
    update();
}

void TavroCell::refreshTipLabel()
{
    if (!m_tip)
        return;
    // Hidden first, since a reused cell may still show a tip that this note lacks. At most one
    // shows: stick wins over is_top, and is_top over is_hot.
    m_tip->setHidden(true);
    const QuestionModel &note = *m_note;
    const auto show = [this](const QString &text, unsigned colour) {
        m_tip->setText(text);
        m_tip->setBackgroundColor(ui::rgb(colour));
        m_tip->setHidden(false);
    };
    if (note.stick == "1")
        show("置顶", 0x48CBF6);
    else if (note.is_top == "1")
        show("精选", 0xFFBF00);
    else if (note.is_hot == "1")
        show("热门", 0xFE7277);
}

bool TavroCell::isTextFolded() const
{
    return m_textLayout && m_textLayout->isTruncated();
}

// The bar sits at the foot of whatever height the list gives.
void TavroCell::layoutSubviews()
{
    m_bar->setTop(height() - TRCellBottomView::height);
}

void TavroCell::draw(QPainter &painter)
{
    if (m_band > 0)
        painter.fillRect(QRectF(0, 0, width(), m_band), theme::background);
    if (m_titleLayout)
        m_titleLayout->draw(painter, m_titleRect.topLeft(), theme::darkText);
    if (m_textLayout)
        m_textLayout->draw(painter, m_textRect.topLeft(), theme::greyText);
}

QString TavroCell::shownText() const
{
    if (!m_note)
        return {};
    return m_note->title.isEmpty() ? m_note->content : m_note->title + "\n" + m_note->content;
}

void TavroCell::setHighlighted(bool highlighted)
{
    // The cover is sized here because the cell's height varies, and raised because the head and
    // date were added after it.
    m_cover->setFrame(bounds());
    m_cover->setHidden(!highlighted);
    if (highlighted)
        m_cover->raise();
}

void TavroCell::openTopic(const QString &topic)
{
    if (topic.isEmpty())
        return;
    const BaseController *screen = screenOf(this);
    // Inside the page of that very topic a tap leads nowhere.
    if (screen && screen->className() == route::TopicDetail::screen.className && screen->title() == topic)
        return;
    openRoute(route::TopicDetail{.topic = topic}, this);
}

void TavroCell::manage()
{
    if (!m_note)
        return;
    // The sheet and the reply can outlast what the cell shows, so the note and group are captured
    // and not read from the cell later.
    const NotePointer note = m_note;
    const bool wasRecommended = isRecommended(note->forum_id);
    const QString groupId = m_groupId;
    ui::showActionSheet(
        {}, {ui::cancelAction(),
             {wasRecommended ? "取消推荐" : "推荐",
              {app(), [note, wasRecommended, groupId] {
                   NetWorkTools::postRequest(
                       "group/top", {{"group_id", groupId}, {"note_id", note->forum_id}, {"act", "rec"}},
                       {app(), [note, wasRecommended](const Value &) {
                            // Empty or "0" gives 1, and "1" gives 0. The record is left as it is;
                            // the new value travels in the event.
                            const int value = (note->is_top.toInt() + 1) % 2;
                            NotificationCenter::post(notice::GroupTopNotification,
                                                     {.userInfo = Dict{{"note_id", note->forum_id},
                                                                       {"type", wasRecommended ? "0" : "1"},
                                                                       {"value", QString::number(value)}}});
                        }});
               }}}});
    m_clickMore();
}

void TavroCell::deleteAction()
{
    if (!m_note)
        return;
    const QString id = m_note->forum_id;
    // The cell may be gone or reused when the reply comes, so the message is tied to its parent,
    // and QPointer turns null if that is destroyed. Lists drop the row on the event, which is
    // posted after the server has answered.
    QPointer<View> host(superview());
    NetWorkTools::postRequest("note/del", {{"id", id}}, {app(), [id, host](const Value &) {
                                                             hud::show("删除成功", host);
                                                             circle::postNoteDeleted(id);
                                                         }});
}

void TavroCell::reportAction()
{
    if (!m_note)
        return;
    // Copied now, because the cell may hold another note by the time the user confirms.
    const QString id = m_note->forum_id;
    ui::showAlert("投诉", "确定投诉这篇随笔吗？",
                  {ui::cancelAction(), {"确定", {app(), [id] {
                                                     NetWorkTools::postRequest("note/jubao", {{"id", id}},
                                                                               {app(), [](const Value &) {
                                                                                    // Runs on the reply, so a cancelled report is not
                                                                                    // counted.
                                                                                    hud::show("投诉成功");
                                                                                    Analytics::event(
                                                                                        "NoteJubao");
                                                                                }});
                                                 }}}});
}
