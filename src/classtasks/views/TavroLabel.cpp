/*
 * Sets the likers' names as one styled text and works out, in the same pass, the rectangle each
 * name takes. setDigArr stores both, and touchAt later looks a tap up in those rectangles. Text
 * and areas come from the same measured widths, so they must change together.
 */
#include "classtasks/views/TavroLabel.h"

#include "classtasks/records/TaskCommentModel.h"

namespace {

constexpr double iconRoom = 20;
constexpr QColor nameColor = ui::rgb(0x17C052);

} // namespace

LikesLayout layOutLikes(const List &likers, double width)
{
    // The leading spaces and the starting x of 20 both hold the icon's room. With no likers this
    // blank line still gives the label a height.
    LikesLayout layout;
    layout.text = ui::StyledText("     ");
    double x = iconRoom;
    double y = 0;
    for (qsizetype i = 0; i < likers.size(); ++i) {
        const Value &liker = likers[i];
        const QString piece = liker["name"].text() + (i + 1 < likers.size() ? "，" : "");
        const ui::StyledText styled = lineSpacedText(piece, ui::boldFont(14), nameColor);
        const double w = styled.size().width();
        // Say the width is 200 and two names measure 100 and 90. The first ends at 120, so its
        // area starts at 20; the second would end at 210, so it moves to x 0, y 24.
        x += w;
        double left = x - w;
        if (x > width) {
            layout.text.append("\n");
            x = w;
            y += TavroLabel::lineHeight;
            left = 0;
        }
        layout.text.append(styled);
        layout.areas.append({liker["user_id"].text(), QRectF(left, y, w, TavroLabel::lineHeight)});
    }
    layout.text.setLineSpacing(5);
    layout.height = layout.text.size(width).height() + 10;
    return layout;
}

TavroLabel::TavroLabel() : ui::Label({}, ui::boldFont(14), nameColor)
{
    setNumberOfLines(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    onTap({this, [this](QPointF point) { touchAt(point); }});
}

void TavroLabel::setDigArr(const List &likers)
{
    m_likers = likers;
    // Uses the width that the label has now, so it must be set before the likers.
    const LikesLayout layout = layOutLikes(likers, width());
    m_areas = layout.areas;
    setText(layout.text);
    setHeight(layout.height);
}

bool TavroLabel::touchAt(QPointF point)
{
    if (!m_touched)
        return false;
    bool called = false;
    for (const LikeArea &area : m_areas)
        if (area.rect.contains(point)) {
            m_touched(area.uid);
            called = true;
        }
    return called;
}
