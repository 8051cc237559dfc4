/*
 * Shows the album as a grid and hands the chosen pictures over together. The constructor asks for
 * the paths, listed makes a cell for each and restores the earlier choice, and toggle changes
 * m_chosen, whose order is the order of the result. m_cells and m_paths run in parallel, so one
 * index serves both. finish loads the chosen pictures at a larger size and calls back after the
 * last answer. From then on m_finishing blocks toggle, cancel and a second finish, so the
 * selection stays fixed while pictures are read.
 */
#include "foundation/widgets/pictures/PhotoPicker.h"

#include "foundation/text/Format.h"
#include "foundation/widgets/Messages.h"
#include "platform/system/PhotoAlbum.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <memory>

namespace {

constexpr double barHeight = 64;
constexpr int columns = 4;
constexpr double gap = 2;
constexpr QSize pictureSize{1500, 1500};

} // namespace

PhotoPicker *PhotoPicker::open(const Options &options, Callback<const QList<AlbumPicture> &> done,
                               Callback<> cancelled)
{
    ui::Window &window = ui::keyWindow();
    auto *picker = window.add<PhotoPicker>(window.bounds(), options);
    picker->m_donePicking = std::move(done);
    picker->m_cancelled = std::move(cancelled);
    return picker;
}

PhotoPicker::PhotoPicker(const Options &options) : ui::View(theme::white), m_options(options)
{
    setObjectName("photo_picker");
    auto *bar = add<ui::View>({0, 0, 375, barHeight}, theme::bar);
    bar->insertBottomLine(0, theme::line);
    bar->add<ui::Label>({80, 20, 215, 44}, "相册", ui::boldFont(17), theme::darkText, Qt::AlignCenter);
    auto *cancelButton = bar->add<ui::Button>({0, 20, 60, 44}, "取消", ui::font(15), theme::darkText);
    cancelButton->onTap({this, &PhotoPicker::cancel});
    m_done = bar->add<ui::Button>({295, 20, 80, 44}, "完成", ui::font(15), theme::green);
    m_done->onTap({this, &PhotoPicker::finish});

    m_scroll = add<ui::ScrollView>({0, barHeight, 375, 667 - barHeight});
    m_scroll->setAlwaysBounceVertical(true);
    m_empty = add<ui::Label>({0, 200, 375, 30}, "相册里还没有照片", ui::font(14), theme::lightText,
                             Qt::AlignCenter);
    m_empty->hide();

    // Asked for last, because listed uses m_scroll, m_empty and m_done, which must exist even if
    // the answer comes at once.
    photoAlbum::list({this, &PhotoPicker::listed});
}

void PhotoPicker::listed(const QStringList &paths)
{
    m_paths = paths;
    // Keeps the caller's order and drops ids that have left the album as well as duplicates: with
    // a and b in the album, an earlier choice of b, x, b becomes just b.
    for (const QString &id : m_options.chosen)
        if (paths.contains(id) && !m_chosen.contains(id))
            m_chosen.append(id);
    for (const QString &path : paths) {
        auto *cell = m_scroll->content()->add<ui::View>({}, theme::background);
        cell->setObjectName(QString("album_picture_%1").arg(m_cells.size()));
        cell->setTouches(Touches::Takes);
        auto *picture = cell->add<ui::ImageView>(ui::Rect());
        picture->setContentMode(ui::ImageView::ContentMode::AspectFill);
        auto *mark = cell->add<ui::ImageView>({}, "photo_unchosen");
        mark->setObjectName("photo_mark");
        photoAlbum::load(path, QSize(240, 240),
                         {picture, [picture](const QImage &image) { picture->setImage(image); }});
        cell->onTap({this, [this, path](QPointF) { toggle(path); }});
        m_cells.append(cell);
    }
    m_empty->setVisible(paths.isEmpty());
    layoutSubviews();
    showChoice();
}

void PhotoPicker::toggle(const QString &albumId)
{
    if (m_finishing || !m_paths.contains(albumId))
        return;
    // removeOne tells whether the picture was chosen, so this one call both tests and unchooses.
    // It comes before the check of the maximum, so a full selection can still be reduced.
    if (m_chosen.removeOne(albumId)) {
        showChoice();
        return;
    }
    // A full selection is not swapped: with a maximum of 1, a tap on another picture shows the
    // message until the first is unchosen.
    if (m_chosen.size() >= m_options.maximum) {
        hud::show(formatText("最多可选择%@张照片", m_options.maximum), this);
        return;
    }
    m_chosen.append(albumId);
    showChoice();
}

void PhotoPicker::showChoice()
{
    for (int i = 0; i < m_cells.size(); ++i) {
        auto *mark = m_cells[i]->findChild<ui::ImageView *>("photo_mark");
        mark->setImage(m_chosen.contains(m_paths[i]) ? "photo_chosen" : "photo_unchosen");
    }
    m_done->setTitle(m_chosen.isEmpty() ? QString("完成") : formatText("完成(%@)", int(m_chosen.size())));
}

void PhotoPicker::layoutSubviews()
{
    m_scroll->setFrame({0, barHeight, width(), height() - barHeight});
    // Three gaps separate four columns: a width of 375 gives (375 - 6) / 4 = 92.25 points a side.
    // Cell 5 is then in column 1 of row 1, at 94.25, 94.25.
    const double side = (width() - gap * (columns - 1)) / columns;
    for (int i = 0; i < m_cells.size(); ++i) {
        ui::View *cell = m_cells[i];
        cell->setFrame({(i % columns) * (side + gap), (i / columns) * (side + gap), side, side});
        for (ui::View *part : cell->subviews())
            part->setFrame(part->objectName() == "photo_mark" ? ui::Rect(side - 28, 4, 24, 24)
                                                              : cell->bounds());
    }
    // Rounds up, so a part-filled row counts: 5 cells give (5 + 3) / 4 = 2 rows.
    const int rows = int((m_cells.size() + columns - 1) / columns);
    m_scroll->setContentSize({width(), rows * (side + gap)});
}

void PhotoPicker::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    hud::showBusy("正在处理图片...", this);
    // Every picture is read at once; they are handed over together, in the order chosen.
    struct Reading {
        QList<AlbumPicture> pictures;
        int left = 0;
    };
    // Shared by the load callbacks, which outlive this call when answers come later.
    auto reading = std::make_shared<Reading>();
    // The full count is set before any load starts. Counting up as loads are issued would let an
    // early answer reach zero and hand over too soon.
    reading->left = int(m_chosen.size());
    for (const QString &id : m_chosen)
        reading->pictures.append({id, {}});
    const auto handOver = [this, reading] {
        QList<AlbumPicture> read;
        // Pictures that failed to load come back as null images. They were counted like the
        // others, so they cannot hold up the end, and are dropped here without disturbing the
        // order of the rest.
        for (const AlbumPicture &picture : reading->pictures)
            if (!picture.image.isNull())
                read.append(picture);
        const auto done = m_donePicking;
        removeFromSuperview();
        done(read);
    };
    // With nothing chosen no load would ever answer, so the empty list is handed over directly.
    if (m_chosen.isEmpty()) {
        handOver();
        return;
    }
    for (int i = 0; i < m_chosen.size(); ++i)
        photoAlbum::load(m_chosen[i], pictureSize, {this, [reading, i, handOver](const QImage &image) {
                                                        // Each answer fills its own slot, whatever order
                                                        // they arrive in: if the third of three comes first,
                                                        // it goes to slot 2 and left falls to 2.
                                                        reading->pictures[i].image = image;
                                                        if (--reading->left == 0)
                                                            handOver();
                                                    }});
}

void PhotoPicker::cancel()
{
    // Once finish has begun, Esc and the cancel button do nothing, so the caller does not get both
    // callbacks.
    if (m_finishing)
        return;
    const auto cancelled = m_cancelled;
    removeFromSuperview();
    cancelled();
}
