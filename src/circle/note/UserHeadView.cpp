/*
 * Fills the head from a note and places its texts from left to right, each starting where the
 * measured width of the one before it ends. That placement runs again for a new note, for a
 * changed read count setting and at each layout. A view laid over the avatar and the name takes
 * the tap and opens the author's page.
 */
#include "circle/note/UserHeadView.h"

#include "navigation/BaseController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double nameLeft = 68;

} // namespace

UserHeadView::UserHeadView()
    : m_avatar(add<ui::ImageView>({14, 0, 40, 40})), m_level(add<ui::ImageView>({42, 28, 12, 12})),
      m_name(add<ui::Label>({nameLeft, 2, 0, 19.2}, QString(), ui::font(16), theme::darkText)),
      m_time(add<ui::Label>({nameLeft, 24.2, 0, 14.4}, QString(), ui::font(12), theme::lightText)),
      m_private(add<ui::Label>({0, 3, 38, 17}, "私密", ui::font(12), theme::greyText, Qt::AlignCenter)),
      m_readCount(add<ui::Label>({0, 24.2, 0, 14.4}, QString(), ui::font(12), theme::placeholderText)),
      m_tapArea(add<View>({0, 0, nameLeft, height}))
{
    m_avatar->setBackgroundColor(theme::line);
    m_avatar->setCornerRadius(20, true);
    m_private->setBorder(0.5, theme::greyText);
    m_private->setCornerRadius(7.5);
    m_private->setHidden(true);
    m_readCount->setHidden(true);
    m_tapArea->setObjectName("note_author");
    m_tapArea->onTap({this, [this] { touchHeadViewAction(); }});
}

void UserHeadView::setModel(const NotePointer &note)
{
    // A null note leaves the former author on show.
    if (!note || note == m_note)
        return;
    m_note = note;
    const UserModel &author = note->user_data;
    m_avatar->setImageUrl(author.avatar, "common_morentouxiang");
    m_level->setImage(author.levelImgName());
    m_name->setText(author.name());
    m_time->setText(note->create_time);
    // Set before placeTexts(), which gives the name less room while the mark is visible.
    m_private->setHidden(!note->isPrivate());
    m_readCount->setText(QString("%1阅读").arg(note->read_count));
    placeTexts();
}

void UserHeadView::setShowReadCount(bool shows)
{
    m_showsReadCount = shows;
    placeTexts();
}

void UserHeadView::layoutSubviews()
{
    placeTexts();
}

// A name of any length keeps the mark and the head's right end in view.
void UserHeadView::placeTexts()
{
    // The 45 is the mark's 38 points and the 7 before it. At a width of 375 the name gets up to
    // 198 points with the mark and 243 without; a very narrow head still leaves it 40.
    const double room = width() - nameLeft - 14 - (m_private->isHidden() ? 0 : 45) - 50;
    m_name->setWidth(std::clamp(m_name->sizeThatFits().width(), 0.0, std::max(room, 40.0)));
    m_private->setLeft(m_name->right() + 7);
    m_time->setWidth(std::min(m_time->sizeThatFits().width(), 160.0));
    m_readCount->setHidden(!m_showsReadCount);
    m_readCount->setLeft(m_time->right() + 10);
    m_readCount->setWidth(std::min(m_readCount->sizeThatFits().width(), 120.0));
    // Ends with the name, so a tap further right is not taken as one on the author.
    m_tapArea->setWidth(m_name->right());
}

void UserHeadView::touchHeadViewAction()
{
    if (!m_note || m_note->user_data.user_id.isEmpty())
        return;
    if (const BaseController *screen = screenOf(this); screen && screen->isUserPage())
        return;
    openRoute(route::OtherUser{.id = m_note->user_data.user_id}, this);
}
