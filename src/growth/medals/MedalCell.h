// A row of the medal wall: up to three medal tiles, earned ones in colour with their date and the others
// in grey, the worn one with a check mark.
#pragma once

#include "growth/medals/MedalInfoModel.h"
#include "platform/ui/View.h"

#include <array>

namespace ui {
class ImageView;
class Label;
} // namespace ui

class MedalView : public ui::View
{
public:
    MedalView();

    void setModel(const MedalInfoModel &model);
    const MedalInfoModel &model() const { return m_model; }

    ui::ImageView *imageView() const { return m_image; }
    ui::ImageView *wornMark() const { return m_worn; }
    ui::Label *nameLabel() const { return m_name; }
    ui::Label *dateLabel() const { return m_date; }

protected:
    void layoutSubviews() override;

private:
    MedalInfoModel m_model;
    ui::ImageView *m_image;
    ui::ImageView *m_worn;
    ui::Label *m_name;
    ui::Label *m_date;
};

class MedalCell : public ui::View
{
public:
    MedalCell();

    MedalCell *setResourceArr(const QList<MedalInfoModel> &medals);
    const std::array<MedalView *, 3> &tiles() const { return m_tiles; }

    Callback<const MedalInfoModel &> tapBlock;

private:
    QList<MedalInfoModel> m_medals;
    std::array<MedalView *, 3> m_tiles{};
};
