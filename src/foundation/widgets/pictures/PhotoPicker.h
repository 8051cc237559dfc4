// The album's pictures, newest first, of which the user chooses several up to a maximum; an earlier choice
// comes preselected. It lies over the whole window and removes itself when the user is done.
#pragma once

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QImage>

namespace ui {
class Button;
class Label;
class ScrollView;
} // namespace ui

// One chosen picture and the album's id for it (its path), by which a later choice preselects it.
struct AlbumPicture {
    QString albumId;
    QImage image;
};

class PhotoPicker : public ui::View, public ui::Dismissible
{
public:
    // Esc cancels.
    void goBack() override { cancel(); }

    struct Options {
        int maximum = 9;
        QStringList chosen; // Album ids, preselected when the album still holds them.
    };

    // Shows the picker over the key window. `done` gets the pictures in the order chosen; pictures that
    // can no longer be read are left out.
    static PhotoPicker *open(const Options &options, Callback<const QList<AlbumPicture> &> done,
                             Callback<> cancelled = {});

    explicit PhotoPicker(const Options &options);

    QStringList chosen() const { return m_chosen; }
    // Chooses or unchooses the picture, as a tap on it does.
    void toggle(const QString &albumId);

protected:
    void layoutSubviews() override;

private:
    void listed(const QStringList &paths);
    void showChoice();
    void finish();
    void cancel();

    Options m_options;
    QStringList m_paths;
    QStringList m_chosen;
    QList<ui::View *> m_cells;
    ui::ScrollView *m_scroll;
    ui::Label *m_empty;
    ui::Button *m_done;
    bool m_finishing = false;
    Callback<const QList<AlbumPicture> &> m_donePicking;
    Callback<> m_cancelled;
};
