// The top of the home tab: books read, check-ins, note words and reading time, and the two buttons to
// the user's book lists and plans. The screen is always 375 points wide.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class Label;
} // namespace ui

class HomeCountersView : public ui::View
{
public:
    static constexpr double panelWidth = 375;
    static constexpr double panelHeight = 224;

    HomeCountersView();

    // From a "home" reply; a missing or empty count shows as 0.
    void fill(const Value &response);

    Callback<> tapBlock;
    Callback<> onBookLists;
    Callback<> onPlans;

    ui::Label *readNumLab() const { return m_readNum; }
    ui::Label *checkNumLab() const { return m_checkNum; }
    ui::Label *noteWordsLab() const { return m_noteWords; }
    ui::Label *lengthLab() const { return m_length; }
    ui::Button *myBooklistBtn() const { return m_myBooklist; }
    ui::Button *myPlanlistBtn() const { return m_myPlanlist; }

private:
    ui::Label *m_readNum;
    ui::Label *m_checkNum;
    ui::Label *m_noteWords;
    ui::Label *m_length;
    ui::Button *m_myBooklist;
    ui::Button *m_myPlanlist;
};
