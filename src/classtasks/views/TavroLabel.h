// The likes line under an answer: the names of those who liked it, in green, each name a tap area.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/Label.h"

// Where one liker's name lies in the line.
struct LikeArea {
    QString uid;
    QRectF rect;
    bool operator==(const LikeArea &) const = default;
};

struct LikesLayout {
    ui::StyledText text;
    QList<LikeArea> areas;
    double height = 0;
};

// Names follow the room of the like icon, separated by "，"; a name that does not fit starts a line.
LikesLayout layOutLikes(const List &likers, double width);

class TavroLabel : public ui::Label
{
public:
    static constexpr double lineHeight = 24;

    TavroLabel();

    // Lays the likers out at the label's width and takes the height that they need.
    void setDigArr(const List &likers);
    const List &digArr() const { return m_likers; }
    // Areas laid out before, with the text that goes with them.
    void setRefArr(const QList<LikeArea> &areas) { m_areas = areas; }
    const QList<LikeArea> &refArr() const { return m_areas; }
    void setTouchBingoBlock(Callback<const QString &> block) { m_touched = std::move(block); }

    // The areas under the point call the block; false when none did.
    bool touchAt(QPointF point);

private:
    List m_likers;
    QList<LikeArea> m_areas;
    Callback<const QString &> m_touched;
};
