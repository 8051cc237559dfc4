// The header that a profile page keeps pinned over its three lists: the follow and fan counts with the
// worn medal, and the tabs "随笔", "书单" and "计划" with their counts and a green underline.
#pragma once

#include "platform/ui/PagedTabs.h"

#include <QImage>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class OtherUserHeaderFooterView : public ui::View, public ui::TabRow
{
public:
    static constexpr double height = 114;

    OtherUserHeaderFooterView();

    // A null medal hides the medal area, and it stays hidden.
    void fillViewWithFollowCount(const QString &follows, const QString &fans, const QImage &medal);
    void changeFansCount(const QString &fans);
    // An empty count leaves its tab's title as it was.
    void fillNoteCount(const QString &notes, const QString &lists, const QString &plans);
    // Selects tab 0, 1 or 2 without telling anyone; the underline moves under it.
    void changeBottomViewFrame(int index);
    void showSelected(int index) override { changeBottomViewFrame(index); }

    int selectedIndex() const;
    ui::Button *tabButton(int index) const { return m_tabs.value(index); }
    ui::Label *followLab() const { return m_follow; }
    ui::Label *fansLab() const { return m_fans; }
    ui::ImageView *medalImageView() const { return m_medal; }
    ui::View *medalVerLine() const { return m_medalLine; }
    ui::View *underline() const { return m_underline; }

protected:
    void layoutSubviews() override;

private:
    void eventHandler(int index);
    void setupSelectedButton(int index);
    void placeUnderline(bool animated);

    QList<ui::Button *> m_tabs;
    ui::Button *m_selected = nullptr;
    ui::View *m_underline = nullptr;
    ui::View *m_dot = nullptr;
    ui::Label *m_follow = nullptr;
    ui::Label *m_fans = nullptr;
    ui::View *m_medalLine = nullptr;
    ui::ImageView *m_medal = nullptr;
    bool m_medalGone = false;
};
