// The full-screen, black pager over the whole window in which a note's pictures are swiped, zoomed,
// turned and saved.
#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ScrollView.h"

#include <QImage>

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

// One page: the small picture at first, the large one when it has come. Only then can it be zoomed
// (Ctrl + wheel, between one and three times) or held to save it.
class ShowImgScrollView : public ui::ScrollView
{
public:
    ShowImgScrollView(const QImage &small, const QString &largeUrl);

    // Starts loading the large picture, once.
    void loadLagerImage();
    bool isLagerImage() const { return m_isLarge; }
    // Turns the picture by a quarter, clockwise for a positive count.
    void turn(int quarters);
    // Takes back zoom and turns, as leaving the page does.
    void reset();
    void restContentsize();

    ui::ImageView *imageView() const { return m_image; }
    QImage picture() const;
    Callback<> onLongPress;

private:
    void fitImage(QSizeF picture);

    ui::ImageView *m_image;
    QString m_url;
    bool m_isLarge = false;
    bool m_loading = false;
    View *m_ring = nullptr;
};

class ShowImgViewer : public ui::View
{
public:
    // Over the key window, opened at `current`; `smalls` are the tiles' pictures.
    static ShowImgViewer *open(const List &pictures, const QList<QImage> &smalls, int current,
                               const ui::Rect &fromTile);

    int currentPage() const { return m_current; }
    int pageCount() const { return int(m_pages.size()); }
    ShowImgScrollView *page(int index) const { return m_pages.value(index); }

    void showPage(int index);
    void turnLeftAction();
    void turnRightAction();
    void longPressAction();
    // Fades out and clears the mark that a viewer is open.
    void tapRecAction();

    ShowImgViewer(const List &pictures, const QList<QImage> &smalls, int current);

private:
    void pageSettled();
    void updateLabel();
    void save();

    ui::ScrollView *m_pager;
    QList<ShowImgScrollView *> m_pages;
    ui::Label *m_label;
    ui::Button *m_left;
    ui::Button *m_right;
    int m_current = 0;
    bool m_sheetOpen = false;
    bool m_closing = false;
};
