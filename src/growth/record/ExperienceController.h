// "我的阅历": the reader's days in co-reading, the counters of books, check-ins, likes and notes, the books
// being read, and the books read by month, more months as the list is pulled up.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"
#include "platform/core/Value.h"

#include <array>
#include <memory>

class OwnBar;
class YueLiView;

namespace ui {
class Label;
class TableView;
} // namespace ui

class ExperienceController : public BaseController
{
public:
    explicit ExperienceController(const route::Experience &route = {});
    ~ExperienceController() override;

    // The size of a cover on this screen.
    static QSizeF coverSize(double screenWidth = ui::screenWidth);

    ui::TableView *tableView() const { return m_table; }
    ui::Label *progressLabel() const { return m_progress; }
    const std::array<YueLiView *, 4> &tiles() const { return m_tiles; }
    const List &showingArr() const { return m_showing; }
    ui::View *transitionView() const { return m_transition; }
    OwnBar &ownBar() const { return *m_bar; }

    void loadMoreData();
    void scrolled();
    void openBook(const Value &book);

    // Shares to the platform that the share sheet gave.
    void share(int platform);

protected:
    void viewDidLoad() override;
    void rightItemAction() override;

private:
    void buildHeader();
    void fetchExperienceData();
    void showRecord(const Value &reply);
    ui::View *sectionHeader(int section);

    List m_nowReading;
    List m_readArr;
    List m_showing;
    Value m_achieve;
    QString m_avatar;
    ui::View *m_transition = nullptr;
    ui::TableView *m_table = nullptr;
    ui::Label *m_progress = nullptr;
    std::array<YueLiView *, 4> m_tiles{};
    std::array<ui::View *, 2> m_headers{};
    std::unique_ptr<OwnBar> m_bar;
};
