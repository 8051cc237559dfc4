// The row of one book list in the reader's lists, a profile's list table and the list picker: cover,
// name and number of books.
#pragma once

#include "foundation/records/ShuDanModel.h"
#include "platform/ui/View.h"

namespace ui {
class ImageView;
class Label;
} // namespace ui

class ShuDanCell : public ui::View
{
public:
    ShuDanCell();

    ShuDanCell *setModel(const ShuDanModel &model);
    const ShuDanModel &model() const { return m_model; }
    // Callers hide it on the last row of a section.
    void hiddenBottomLine(bool hidden);
    bool isBottomLineHidden() const;
    // A chevron at the right end, as the reader's own lists show.
    void showArrow();

    ui::ImageView *bookCoverImgView() const { return m_cover; }
    ui::Label *bookNameLab() const { return m_name; }
    ui::Label *numbersLab() const { return m_numbers; }

protected:
    void layoutSubviews() override;

private:
    ShuDanModel m_model;
    ui::ImageView *m_cover;
    ui::Label *m_name;
    ui::Label *m_numbers;
    ui::View *m_bottomLine;
    ui::View *m_arrow = nullptr;
};
