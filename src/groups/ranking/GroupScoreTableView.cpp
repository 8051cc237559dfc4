/*
 * Serves one table in two shapes, chosen by ranktype: members by points, with the viewer's own row
 * in a section above them when showsOwnRow() holds, or a summary tile over the list of groups. The
 * constructor hands the table a set of lambdas that read the public fields whenever they are
 * called, so those fields are the state shared with the owner. Section count, rows, height, cell
 * and selection branch on the same conditions and have to stay in agreement, or a row index would
 * be looked up in the wrong list.
 */
#include "groups/ranking/GroupScoreTableView.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPainter>

namespace {

constexpr double memberHeight = 70;
constexpr double groupHeight = 44;
constexpr double summaryHeight = 169;

// A ring, filled along its arc by the share it is given; only the empty ring without one.
class ShareArc : public ui::View
{
public:
    // To be set before the ring is painted: it is a plain field, and changing it asks for no
    // repaint.
    std::optional<double> share;

protected:
    void draw(QPainter &painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        // The pen is 4 wide and centred on the path, so half of it falls outside; the inset of 3
        // keeps the whole stroke within the bounds.
        const QRectF ring = QRectF(bounds()).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(theme::line, 4));
        painter.drawEllipse(ring);
        if (!share)
            return;
        painter.setPen(QPen(theme::green, 4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: 90
        // * 16 starts at the top and the minus sign turns it clockwise. A share of 0.5 spans
        // -2880, half a turn, and the clamp holds a share above 1 to one full turn.
        painter.drawArc(ring, 90 * 16, -int(std::clamp(*share, 0.0, 1.0) * 360 * 16));
    }
};

class MemberRow : public ui::View
{
public:
    MemberRow() : ui::View(theme::white)
    {
        num = add<ui::Label>({0, 0, 50, memberHeight}, QString(), ui::font(15), theme::greyText,
                             Qt::AlignCenter);
        avatar = add<ui::ImageView>({50, 15, 40, 40});
        avatar->setCornerRadius(20, true);
        name = add<ui::Label>({100, 0, 180, memberHeight}, QString(), ui::font(15), theme::darkText,
                              Qt::AlignLeft | Qt::AlignVCenter);
        score = add<ui::Label>({0, 0, 90, memberHeight}, QString(), ui::font(15), theme::green,
                               Qt::AlignRight | Qt::AlignVCenter);
        insertBottomLine(14, theme::line);
    }
    // The label is 90 wide, so a left edge of width() - 104 ends it 14 short of the row's right
    // edge. It is placed here because it depends on the row's final width.
    void layoutSubviews() override { score->setLeft(width() - 104); }

    ui::Label *num;
    ui::ImageView *avatar;
    ui::Label *name;
    ui::Label *score;
};

class GroupRow : public ui::View
{
public:
    GroupRow() : ui::View(theme::white)
    {
        rank = add<ui::Label>({0, 0, 50, groupHeight}, QString(), ui::font(14), theme::greyText,
                              Qt::AlignCenter);
        name = add<ui::Label>({50, 0, 200, groupHeight}, QString(), ui::font(14), theme::darkText,
                              Qt::AlignLeft | Qt::AlignVCenter);
        score = add<ui::Label>({0, 0, 90, groupHeight}, QString(), ui::font(14), theme::green,
                               Qt::AlignRight | Qt::AlignVCenter);
        insertBottomLine(14, theme::line);
    }
    void layoutSubviews() override { score->setLeft(width() - 104); }

    ui::Label *rank;
    ui::Label *name;
    ui::Label *score;
};

} // namespace

// Drops the last character unread, as the unit, and parses the rest: "45%" gives 0.45, while "%"
// is too short and "--%" is no number. The range is not checked here; ShareArc clamps it.
std::optional<double> leadShare(const QString &rate)
{
    if (rate.size() < 2)
        return std::nullopt;
    bool number = false;
    const double value = rate.left(rate.size() - 1).toDouble(&number);
    return number ? std::optional(value / 100) : std::nullopt;
}

GroupScoreTableView::GroupScoreTableView()
{
    setBackgroundColor(theme::background);
    setSource({.owner = this,
               .sections = [this] { return sectionCount(); },
               .rows =
                   [this](int section) {
                       if (ranktype == Groups)
                           return section == 0 ? 1 : int(groupUsers.size());
                       // With the own row shown, section 0 is that single row and section 1 the
                       // list; without it the list itself is section 0. The cell and select
                       // lambdas repeat this test for the same reason.
                       return showsOwnRow() && section == 0 ? 1 : int(groupUsers.size());
                   },
               .height =
                   [this](ui::IndexPath at) {
                       if (ranktype == Groups)
                           return at.section == 0 ? summaryHeight : groupHeight;
                       return memberHeight;
                   },
               .cell = [this](ui::IndexPath at) -> ui::View * {
                   if (ranktype == Groups)
                       return at.section == 0 ? summaryRow() : groupRow(groupUsers[at.row]);
                   if (showsOwnRow() && at.section == 0)
                       return memberRow(mineInfo);
                   return memberRow(groupUsers[at.row]);
               },
               .headerHeight = [](int) { return 10.0; },
               .select =
                   [this](ui::IndexPath at) {
                       if (ranktype == Groups)
                           return;
                       const bool own = showsOwnRow() && at.section == 0;
                       // The viewer's own row opens the viewer's page, whatever the row says.
                       onSelectUser(own ? QString() : groupUsers[at.row]["user_id"].text());
                   }});
}

// The condition groups as (Groups or own row): the groups shape has two sections even with an
// empty list, the members shape only with the own row.
int GroupScoreTableView::sectionCount() const
{
    return ranktype == Groups || showsOwnRow() ? 2 : 1;
}

// Writes all four fields on each call, missing values included, so a row that is used again keeps
// nothing of an earlier member.
ui::View *GroupScoreTableView::memberRow(const Value &member)
{
    auto *row = dequeue<MemberRow>();
    row->num->setText(member["num"].text());
    row->avatar->setImageUrl(member["avatar"].text(), "common_morentouxiang");
    row->name->setText(member["name"].text());
    row->score->setText(member["score"].text());
    return row;
}

ui::View *GroupScoreTableView::groupRow(const Value &group)
{
    auto *row = dequeue<GroupRow>();
    row->rank->setText(group["rank"].text());
    row->name->setText(group["group_name"].text());
    row->score->setText(group["score"].text());
    return row;
}

// Built once the values have come; a missing one shows empty, and the arc needs a number.
ui::View *GroupScoreTableView::summaryRow()
{
    // The white tile is made on the first call, even before the values are there, so that the cell
    // lambda has a view to return.
    if (!m_summary)
        m_summary = content()->add<ui::View>({0, 0, width(), summaryHeight}, theme::white);
    // While scoreArr is empty the built flag stays false, and a later call can still fill the
    // tile. Once filled, it no longer follows changes to groupName, scoreArr or isClass.
    if (m_summaryBuilt || scoreArr.isEmpty())
        return m_summary;
    m_summaryBuilt = true;
    const double w = width();
    m_summary->add<ui::Label>({0, 15, w, 20}, groupName, ui::boldFont(16), theme::darkText, Qt::AlignCenter)
        ->setObjectName("ranking_group_name");
    const QStringList titles = isClass ? QStringList{"班级积分", "班级排名", "战胜对手比率"}
                                       : QStringList{"群积分", "群间排名", "战胜对手比率"};
    const double third = w / 3;
    for (int i = 0; i < 3; ++i) {
        // value() gives an empty text past the end of the list, so a shorter scoreArr still builds
        // all three columns.
        const QString value = scoreArr.value(i);
        // The ring is centred in the third column: at a width of 375 a column is 125, and the ring
        // starts at 250 + 27.5. It shares its top and height with the value label, which puts the
        // text in its middle.
        if (i == 2) {
            auto *arc = m_summary->add<ShareArc>({i * third + (third - 70) / 2, 50, 70, 70});
            arc->share = leadShare(value);
        }
        m_summary->add<ui::Label>({i * third, 50, third, 70}, value, ui::boldFont(i == 2 ? 15 : 22),
                                  theme::green, Qt::AlignCenter);
        m_summary->add<ui::Label>({i * third, 130, third, 20}, titles[i], ui::font(13), theme::lightText,
                                  Qt::AlignCenter);
    }
    return m_summary;
}
