/*
 * Lays out a like count, an arrow and a right-aligned strip of round avatars, and opens the
 * likers' list on a tap. The count and the avatars are set separately, so neither setter changes
 * what the other shows.
 */
#include "circle/detail/NoteDiggView.h"

#include "foundation/text/Format.h"
#include "navigation/Router.h"
#include "platform/ui/ArrowView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

NoteDiggView::NoteDiggView() : ui::View(theme::white)
{
    add<ui::ImageView>({14, 14, 22, 22}, "common_good_da");
    m_count = add<ui::Label>({46, 14, 90, 22}, formatText("%@人赞过", "0"), ui::font(12), theme::lightText);
    add<ui::ArrowView>({ui::screenWidth - 44, 0, 44, 50}, "session_arrow_normal");
    m_avatars = add<ui::View>({0, 0, ui::screenWidth - 44, 50});
    // The strip covers the row up to the arrow, so it lets taps through to the row's own handler.
    m_avatars->setTouches(Touches::Ignores);
    insertTopLine(0, theme::line);
    // The likers open also when nobody has liked the note yet.
    onTap({this, [this](QPointF) { openRoute(route::Talent{.id = m_noteId, .type = 1}, this); }});
}

void NoteDiggView::setCount(const QString &count)
{
    m_count->setText(formatText("%@人赞过", count.isEmpty() ? QString("0") : count));
}

QString NoteDiggView::countText() const
{
    return m_count->text();
}

int NoteDiggView::avatarsShown(qsizetype likers, double screenWidth)
{
    return int(std::min<qsizetype>(likers, screenWidth <= 320 ? 5 : 6));
}

double NoteDiggView::avatarLeft(int index, int shown, double screenWidth)
{
    // Avatars stand 34 apart, 24 wide with a gap of 10, and the last ends where the arrow begins:
    // at width 375 with six shown they run from 137 to 307 + 24 = 331.
    return screenWidth - 44 - 34.0 * shown + 10 + 34.0 * index;
}

void NoteDiggView::setUserDatas(const List &likers)
{
    m_likers = likers;
    m_avatars->removeAllSubviews();
    const int shown = avatarsShown(likers.size(), ui::screenWidth);
    for (int i = 0; i < shown; ++i) {
        // Places go by index, so a skipped entry leaves a gap.
        if (!likers[i].isDict())
            continue;
        auto *avatar = m_avatars->add<ui::ImageView>({avatarLeft(i, shown, ui::screenWidth), 13, 24, 24});
        avatar->setCornerRadius(12, true);
        avatar->setImageUrl(likers[i]["avatar"].text(), "common_morentouxiang");
    }
}
