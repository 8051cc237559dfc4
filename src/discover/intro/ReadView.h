// The co-reading intro over the whole window: three guide pages and the free plan's page in a small
// pager, with a close button at its corner. It only reports what the reader chose.
#pragma once

#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {
class Button;
class Label;
class PageDots;
class ScrollView;
} // namespace ui

class ReadView : public ui::View, public ui::Dismissible
{
public:
    // The participation line, "已有%@人参加，了解详情": the number bold and dark, the last four
    // characters blue, the rest grey.
    static ui::StyledText convertString(const QString &text);
    // The number of readers that the line names: the configuration's, or a standing one.
    static QString joinNumber();

    ReadView();

    Callback<> joinPlanBlock;
    Callback<> planDescBlock;
    Callback<> closeViewBlock;

    // Esc, as the close button.
    void goBack() override { closeViewBlock(); }

    ui::ScrollView *pager() const { return m_scrollView; }
    ui::PageDots *pageDots() const { return m_pageCtrl; }
    ui::Button *closeButton() const { return m_close; }
    ui::Button *joinButton() const { return m_join; }
    ui::Label *linkLabel() const { return m_link; }

protected:
    void layoutSubviews() override;

private:
    void setupViews();
    void buildPlanView();

    ui::ScrollView *m_scrollView = nullptr;
    ui::PageDots *m_pageCtrl = nullptr;
    ui::Button *m_close = nullptr;
    ui::View *m_planView = nullptr;
    ui::Button *m_join = nullptr;
    ui::Label *m_link = nullptr;
};
