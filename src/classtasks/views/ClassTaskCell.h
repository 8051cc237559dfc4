// The row of one answer: its author, the average score, the text or a voice bubble that plays it, the
// bar of delete, like, comment and score, and the likes and comments under it. It keeps its answer's
// likes and comments current as their notices come, and then posts "ClassSessionRefresh".
#pragma once

#include "classtasks/records/ClassTaskModel.h"
#include "platform/core/Clock.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

struct Notification;
class DigComTableView;

class ClassCellHeadView : public ui::View
{
public:
    ClassCellHeadView();

    void setCreate_time(const QString &time) { m_time = time; }
    void setModel(const UserModel &user);

    ui::Label *userName() const { return m_name; }
    ui::Label *creatLab() const { return m_created; }

private:
    UserModel m_user;
    bool m_hasUser = false;
    QString m_time;
    ui::ImageView *m_avatar;
    ui::Label *m_name;
    ui::Label *m_created;
    ui::View *m_control;
};

class ClassCellBottomView : public ui::View
{
public:
    enum Event { Like = 1, Comment = 2, Score = 3, Delete = 4 };

    ClassCellBottomView();

    void setClassBottomClickBlock(Callback<int> block) { m_clicked = std::move(block); }
    // The delete button asks first; only "确定" passes the event on.
    void askDelete();

    ui::Button *delBtn() const { return m_delete; }
    ui::Button *zanBtn() const { return m_like; }
    ui::Button *comBtn() const { return m_comment; }
    ui::Button *ratBtn() const { return m_score; }

protected:
    void layoutSubviews() override;

private:
    void click(int event);

    Callback<int> m_clicked;
    ui::Button *m_delete;
    ui::Button *m_like;
    ui::Button *m_comment;
    ui::Button *m_score;
};

class ClassTaskCell : public ui::View
{
public:
    // The width of the bar and of the block under the text.
    static constexpr double blockInset = 82;
    static constexpr double left = 68;

    ClassTaskCell();

    ClassTaskCell *show(AnswerPointer model);
    const AnswerPointer &model() const { return m_model; }
    double cell_Height() const { return m_cellHeight; }
    // 40 + 170 sin(t / 300 · π / 2) for a recording of t seconds.
    static double voiceWidth(int seconds);
    // The row's height for an answer whose block is this high.
    static double heightFor(const ClassTaskModel &model, double blockHeight);

    void playVoice();
    bool isAnimating() const { return m_timer.isActive(); }

    ClassCellHeadView *headView() const { return m_head; }
    ClassCellBottomView *bottomView() const { return m_bottom; }
    DigComTableView *digComView() const { return m_digCom; }
    ui::Label *scorerLab() const { return m_score; }
    ui::Label *contentLab() const { return m_content; }
    ui::ImageView *voiceView() const { return m_voice; }
    ui::Label *timeLab() const { return m_time; }

protected:
    void layoutSubviews() override;

private:
    void reloadBlock();
    void startAnimation();
    void stopAnimation();
    void tick();
    bool isMine(const Notification &notification) const;
    void likeAdded(const Notification &notification);
    void likeRemoved(const Notification &notification);
    void commentAdded(const Notification &notification);
    void commentRemoved(const Notification &notification);
    void mediaFinished(const Notification &notification);

    AnswerPointer m_model;
    ClassCellHeadView *m_head;
    ui::Label *m_score;
    ui::Label *m_content;
    ui::ImageView *m_voice;
    ui::ImageView *m_wave;
    ui::Label *m_time;
    ui::ImageView *m_pointer;
    ClassCellBottomView *m_bottom;
    DigComTableView *m_digCom;
    ui::View *m_line;
    Timer m_timer;
    int m_count = 0;
    double m_blockHeight = 0;
    double m_cellHeight = 0;
};
