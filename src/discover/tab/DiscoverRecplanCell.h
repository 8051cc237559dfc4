// The recommended co-reading plan of a discover page: the plan's picture and theme, one of its books,
// a join button and an arrow to the plan's page.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class DiscoverRecplanCell : public ui::View
{
public:
    // "%@人在读": the number in green, the words in grey.
    static ui::StyledText readersLine(const QString &joined);

    DiscoverRecplanCell();

    // A missing dictionary changes nothing; an empty one hides the card.
    DiscoverRecplanCell *setData(const Value &data);
    const Value &data() const { return m_data; }

    // The join button's tap; the tab answers it.
    Callback<> ClickRecPlanBlock;

    ui::View *card() const { return m_bgView; }
    ui::Label *descLabel() const { return m_descLab; }
    ui::Label *titleLabel() const { return m_titleLab; }
    ui::Label *authorLabel() const { return m_authorLab; }
    ui::Label *readCountLabel() const { return m_readCountLab; }
    ui::Label *introLabel() const { return m_introLab; }
    ui::Button *joinButton() const { return m_joinBtn; }
    ui::Button *arrowButton() const { return m_arrow; }

protected:
    void layoutSubviews() override;

private:
    void join();
    void openPlan();

    Value m_data;
    Value m_plan;
    Value m_book;
    ui::View *m_bgView;
    ui::ImageView *m_iconView;
    ui::Button *m_arrow;
    ui::Label *m_descLab;
    ui::View *m_line;
    ui::ImageView *m_coverView;
    ui::Label *m_titleLab;
    ui::Label *m_authorLab;
    ui::Label *m_readCountLab;
    ui::Label *m_introLab;
    ui::Button *m_joinBtn;
};
