// One option of a vote or a PK: a radio choice with the option's text, and once the activity is
// answered the option's result as a coloured bar with the server's result text.
#pragma once

#include "platform/ui/Button.h"

#include <QPointer>

struct OpinionModel;

namespace ui {
class Label;
}

class PKRadioButton : public ui::Button
{
public:
    // `width` is the button's; its height follows from what it shows.
    explicit PKRadioButton(double width);

    // The buttons of one group, at most one of them selected; every button of the list learns it.
    void setGroupButtons(const QList<PKRadioButton *> &buttons);
    // Deselects the others of the group; runs no action.
    void choose();
    // A tap selects this button first, then runs the action. Off: taps do nothing.
    void setReacts(bool reacts) { m_reacts = reacts; }
    bool reacts() const { return m_reacts; }
    void onChoose(Callback<> action) { m_action = std::move(action); }

    // An empty title leaves the one shown.
    void setOptionTitle(const QString &title);
    // Shows the option's result; the title hides, the radio image and the selection stay.
    void changeToOtherStyle(const OpinionModel &option);

    bool showsResult() const { return m_showsResult; }
    double progress() const { return m_progress; }
    QColor barColor() const { return m_barColor; }
    ui::Label *titleLabel() const { return m_titleLab; }
    ui::Label *percentLabel() const { return m_percentLab; }
    ui::Label *opinionLabel() const { return m_opinionLab; }

    // What a percent text fills of the bar, from 0 to 1.
    static double progressFor(const QString &percent);

protected:
    void layoutSubviews() override;

private:
    void tapped();

    std::shared_ptr<QList<QPointer<PKRadioButton>>> m_group;
    Callback<> m_action;
    ui::Label *m_opinionLab;
    ui::Label *m_percentLab;
    ui::View *m_track;
    ui::View *m_bar;
    ui::Label *m_titleLab;
    QColor m_barColor;
    double m_progress = 0;
    bool m_reacts = true;
    bool m_showsResult = false;
};
