// "我的成就": the reader's level, medals, rewards and growth tasks over the blurred avatar, with a way to
// the ranking and a share of the achievements.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Value.h"

#include <memory>

class AwardView;
class FruitsHeaderView;
class LevelProgressView;
class MedalDetailCell;
class OwnBar;

namespace ui {
class ImageView;
class Label;
class TableView;
} // namespace ui

class MineFruitsController : public BaseController
{
public:
    explicit MineFruitsController(const route::MineFruits &route = {});
    ~MineFruitsController() override;

    ui::TableView *tableView() const { return m_table; }
    FruitsHeaderView *headerView() const { return m_header; }
    LevelProgressView *levelProgressView() const { return m_level; }
    AwardView *awardView() const { return m_awards; }
    MedalDetailCell *medalRow() const { return m_medalRow; }
    const List &taskList() const { return m_tasks; }
    OwnBar &ownBar() const { return *m_bar; }
    ui::ImageView *blurView() const { return m_blur; }

    // What the table shows as it scrolls: the bar's fade and the avatar that stretches or moves up.
    void scrolled();
    void openTask(const Value &task);
    void openReward(const Value &reward);

    // Shares to the platform that the share sheet gave.
    void share(int platform);

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

private:
    enum Section { Level, Medals, Rewards, Tasks, Contact, SectionCount };

    void setupViews();
    void fetchFruitsData();
    void fetchTaskList();
    void showFruits(const Value &data);
    ui::View *taskHeader();

    ui::ImageView *m_blur = nullptr;
    ui::TableView *m_table = nullptr;
    FruitsHeaderView *m_header = nullptr;
    LevelProgressView *m_level = nullptr;
    MedalDetailCell *m_medalRow = nullptr;
    AwardView *m_awards = nullptr;
    ui::Label *m_contact = nullptr;
    ui::View *m_taskHeader = nullptr;
    std::unique_ptr<OwnBar> m_bar;
    ui::Rect m_blurFrame;

    QString m_expString;
    QString m_sumDate;
    QString m_badgeSum;
    List m_prize;
    List m_tasks;
    double m_prizeCellHeight = 0;
};
