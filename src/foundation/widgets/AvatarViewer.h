// One picture on black over the whole window, which grows out of its small version and shrinks back on a tap.
#pragma once

#include "platform/ui/Window.h"

namespace ui {
class ImageView;
class ScrollView;
} // namespace ui

class AvatarViewer : public ui::View, public ui::Dismissible
{
public:
    // Shows what `source` shows until the picture at `fullUrl` has come.
    static void open(const ui::ImageView &source, const QString &fullUrl, bool canSave);

    explicit AvatarViewer(const ui::ImageView &source);

    void goBack() override;

private:
    void grow();
    void load(const QString &fullUrl);
    void offerSaving();
    void save();

    ui::Rect m_sourceFrame;
    ui::ScrollView *m_scroller;
    ui::ImageView *m_picture;
};
