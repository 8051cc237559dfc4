// The head of a book list's page: collect, owner and share columns over the folded description.
#pragma once

#include "foundation/records/ShuDanModel.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class ShuDanHeaderView : public ui::View
{
public:
    ShuDanHeaderView();

    // The header is as high as the description area and the 98 points around it.
    static double heightFor(double areaHeight) { return areaHeight + 98; }

    void show(const ShuDanModel &list, bool ownsList);
    void setDescription(const ui::StyledText &text, double areaHeight);

    Callback<> onOwner;
    Callback<> onShare;
    Callback<> onCollect;
    Callback<> onExpand;

    ui::Button *expandButton() const { return m_expand; }
    ui::ImageView *collectIcon() const { return m_collectIcon; }
    ui::Label *collectCount() const { return m_collectCount; }
    ui::Label *description() const { return m_desc; }

protected:
    void layoutSubviews() override;

private:
    ui::ImageView *m_avatar;
    ui::Label *m_owner;
    ui::ImageView *m_collectIcon;
    ui::Label *m_collectCount;
    ui::Label *m_desc;
    ui::Button *m_expand;
    ui::View *m_band;
};
