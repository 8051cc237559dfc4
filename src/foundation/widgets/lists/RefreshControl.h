// What the pull-down header and the load-more footer share: a line of text, a spinner and an action.
#pragma once

#include "foundation/widgets/lists/ListAccessory.h"

namespace ui {
class Label;
class Spinner;
} // namespace ui

class RefreshControl : public ListAccessory
{
public:
    bool isRefreshing() const;

protected:
    RefreshControl(ui::ScrollView *list, Callback<> action);

    void showStatus(const QString &text, bool refreshing);
    void sendAction() const { m_action(); }
    // Where the spinner turns, left of the text.
    ui::Rect iconFrame() const;
    void layoutSubviews() override;

private:
    Callback<> m_action;
    ui::Label *m_label;
    ui::Spinner *m_spinner;
};
