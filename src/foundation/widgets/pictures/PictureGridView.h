// Up to nine pictures in rows of three with an add cell after them; a tap on a picture offers to take it
// back ("撤销"). Editors place it under their text, as EditorWithPictures does.
#pragma once

#include "platform/ui/View.h"

#include <QImage>

namespace ui {
class Button;
class ImageView;
} // namespace ui

// Where the cells of a grid `width` points wide stand: squares of (width − 38) / 3, 5 points apart,
// `left` from the left and 14 from the top, with `bottom` points to spare below the last row.
struct PictureGridLayout {
    static constexpr int columns = 3;
    double width = 375;
    int maximum = 9;
    bool addCell = true;
    double left = 10;
    double bottom = 20;

    double side() const { return (width - 38) / 3; }
    ui::Rect cell(int index) const;
    // The add cell, where there is one, follows the pictures until they reach the maximum.
    bool hasAddCell(int count) const { return addCell && count < maximum; }
    int rows(int count) const;
    double height(int count) const;
};

class PictureGridView : public ui::View
{
public:
    explicit PictureGridView(int maximum = 9);

    void setPictures(const QList<QImage> &pictures);
    // Without its add cell the grid is only its pictures, with `bottom` points below them, or `bottom`
    // points high when there are none; its cells begin `left` points in.
    void setWithoutAddCell(double left, double bottom);
    int count() const { return int(m_pictures.size()); }
    int maximum() const { return m_layout.maximum; }
    // The height that shows every row at the present width.
    double heightThatFits() const;

    ui::Button *addButton() const { return m_add; }
    ui::ImageView *pictureView(int index) const;

    // A tap on the add cell.
    void onAdd(Callback<> callback) { m_addTapped = std::move(callback); }
    // A picture was tapped, just before the sheet shows: the place to take the keyboard away.
    void onPictureTapped(Callback<int> callback) { m_pictureTapped = std::move(callback); }
    // The sheet's "撤销" for the picture at that index; the owner removes it and sets the pictures again.
    void onRemove(Callback<int> callback) { m_remove = std::move(callback); }
    // Told whenever the height that fits changes.
    void onResize(Callback<> callback) { m_resized = std::move(callback); }

protected:
    void layoutSubviews() override;

private:
    void pictureTapped(int index);

    PictureGridLayout m_layout;
    QList<QImage> m_pictures;
    QList<ui::ImageView *> m_views;
    ui::Button *m_add;
    Callback<> m_addTapped;
    Callback<int> m_pictureTapped;
    Callback<int> m_remove;
    Callback<> m_resized;
};
