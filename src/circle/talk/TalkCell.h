// A line of the talk as a speech bubble beside the avatar of the reader who wrote it.
#pragma once

#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

struct TalkModel;
struct UserModel;

class TalkCell : public ui::View
{
public:
    // The lines of the one the talk answered stand on the right in green, the others on the left in white.
    enum class Side { Send, Receive };
    explicit TalkCell(Side side = Side::Send);

    Side side() const { return m_side; }
    void setModel(const TalkModel &line);
    // Whose avatar shows.
    void setUser(const UserModel &user);

    QString userId() const { return m_userId; } // Of the avatar shown.
    ui::ImageView *avatarView() const { return m_avatar; }
    ui::ImageView *bubbleImageView() const { return m_bubble; }
    ui::Label *contentLabel() const { return m_content; }

private:
    Side m_side;
    QString m_userId;
    ui::ImageView *m_avatar;
    ui::ImageView *m_bubble;
    ui::Label *m_content;
};

// The left-hand bubble, a type of its own so that a table reuses it only for lines of its side.
class ReceiveCell : public TalkCell
{
public:
    ReceiveCell() : TalkCell(Side::Receive) {}
};
