/*
 * Shows the foot of a note and carries out its like, comment and forward actions on the shared
 * record. Both looks build the buttons, but Counts hides them and adds labels. setModel has to
 * come first: the like button's state is read from that record, and the actions work on it. A tap
 * runs the click block and then the action, so the holder can record the row before another page
 * opens.
 */
#include "circle/note/TRCellBottomView.h"

#include "circle/note/NoteListTableView.h"
#include "navigation/Router.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>

namespace {

constexpr double W = ui::screenWidth;
constexpr double buttonWidth = W * 50 / 320;
// On a 320-point screen each button is 50 wide; the comment button starts at 320 - 14 - 125 = 181,
// like at 231 and forward at 281.
constexpr double commentLeft = W - 14 - W * 125 / 320;

ui::Button *countButton(ui::View *bar, double left, const QString &image, int tag)
{
    auto *button = bar->add<ui::Button>({left, 0, buttonWidth, TRCellBottomView::height});
    button->setImage(image);
    button->setFont(ui::font(11));
    button->setTitleColor(ui::rgb(0x989898));
    button->setImagePlacement(Qt::LeftEdge, 5);
    button->setObjectName(QString("note_bar_%1").arg(tag));
    return button;
}

QString countTitle(const QString &count)
{
    return count.isEmpty() || count == "0" ? QString() : count;
}

} // namespace

TRCellBottomView::TRCellBottomView(const QString &type, Look look)
    : View(theme::white), m_type(type), m_look(look),
      m_book(add<ui::Label>({10, 12.5, commentLeft - 10, 20}, QString(), ui::font(11), theme::lightText)),
      m_comment(countButton(this, commentLeft, "book_comment", 121)),
      m_like(countButton(this, commentLeft + buttonWidth, "common_digg_normal", 122)),
      m_forward(countButton(this, commentLeft + 2 * buttonWidth, "session_share", 120))
{
    m_like->setImage("common_digg_selected", ui::Button::Selected);
    m_like->setTitleColor(ui::rgb(0xFF6464), ui::Button::Selected);
    m_comment->onTap({this, [this] { tapped(121); }});
    m_like->onTap({this, [this] { tapped(122); }});
    m_forward->onTap({this, [this] { tapped(120); }});
    if (look == Look::Buttons) {
        insertBottomLine(0, theme::line);
        return;
    }
    // The counts sit 15 above the foot, and a tap on them is a tap on the note.
    setTouches(Touches::Ignores);
    // The buttons are hidden but still exist, so the setters write to them in both looks. The
    // count labels are added after this loop, or they would be hidden too.
    for (View *each : subviews())
        each->setHidden(true);
    m_likeCount = add<ui::Label>({14, height - 30, 60, 15}, QString(), ui::font(12), theme::lightText);
    add<View>({m_likeCount->right(), m_likeCount->bottom() - 12.5, 1, 10}, theme::line);
    m_commentCount = add<ui::Label>({m_likeCount->right() + 10, m_likeCount->top(), 60, 15}, QString(),
                                    ui::font(12), theme::lightText);
}

void TRCellBottomView::setModel(const NotePointer &note)
{
    if (!note)
        return;
    m_note = note;
    const bool showsBook = m_look == Look::Buttons && !note->book_title.isEmpty();
    m_book->setHidden(!showsBook);
    if (showsBook) {
        // Cut in the middle, so that both ends of a long title show.
        const QString full = QString("《%1》").arg(note->book_title);
        m_book->setText(QFontMetricsF(m_book->font()).elidedText(full, Qt::ElideMiddle, m_book->width()));
    }
    setDigg_count(note->digg_count);
    setCom_count(note->comment_count);
}

void TRCellBottomView::setDigg_count(const QString &count)
{
    // The state comes from the record, not from the argument, so the record has to change before
    // this is called.
    m_like->setSelected(m_note && m_note->is_digg == "1");
    m_like->setTitle(countTitle(count));
    // The label spells out "0 赞同" where the button shows no title.
    if (m_likeCount)
        m_likeCount->setText(QString("%1 赞同").arg(count.isEmpty() ? "0" : count));
}

void TRCellBottomView::setCom_count(const QString &count)
{
    m_comment->setTitle(countTitle(count));
    if (m_commentCount)
        m_commentCount->setText(QString("%1 评论").arg(count.isEmpty() ? "0" : count));
}

void TRCellBottomView::setDiggType(bool liked)
{
    // Changes the button and leaves the record alone.
    m_like->setSelected(liked);
}

void TRCellBottomView::tapped(int tag)
{
    m_clickBlock();
    if (tag == 120)
        circle::forwardNote(m_note, this);
    else if (tag == 122)
        like();
    else
        comment();
}

void TRCellBottomView::like()
{
    if (!m_note || m_note->forum_id.isEmpty())
        return;
    // Locked before the request goes out, since a second tap would flip the record again.
    // toggleLike calls back on failure too, which unlocks it.
    m_like->setEnabled(false);
    circle::toggleLike(*m_note, m_type, {this, [this] { m_like->setEnabled(true); }});
    setDigg_count(m_note->digg_count);
}

void TRCellBottomView::comment()
{
    if (!m_note)
        return;
    // A bar outside a note list finds none and goes straight to the page.
    if (auto *list = ancestorOrSelf<NoteListTableView>())
        list->setSelectRow(m_index);
    openRoute(route::NoteDetail{.id = m_note->forum_id, .scrollsToComments = true}, this);
}
