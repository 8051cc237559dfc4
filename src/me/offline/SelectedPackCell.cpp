/*
 * Shows one pack in one of two modes. setModel() stores the pack and setType() then chooses the
 * mode from it, so they must be called in that order. While the pack is coming, a timer calls
 * poll() every second to turn the ring; once it is kept, its size is counted a single time in the
 * background. Cancelling and deleting both remove the pack's entry and then post a notification,
 * on which the offline page reads its lists again.
 */
#include "me/offline/SelectedPackCell.h"

#include "foundation/Notifications.h"
#include "home/rows/ProgressLayer.h"
#include "media/downloads/AVRequestTask.h"
#include "media/player/AudioPlayer.h"
#include "platform/core/Background.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/storage/CacheManage.h"
#include "services/storage/DBManager.h"
#include "services/storage/MediaFiles.h"

namespace {

constexpr QColor titleColor = ui::rgb(0x333333);
constexpr QColor abstractColor = ui::rgb(0x808080);
constexpr QColor sizeColor = ui::rgb(0x989898);
constexpr QColor tagGreen = ui::rgb(0x3DD571);

} // namespace

SelectedPackCell::SelectedPackCell()
    : View(theme::white), m_coverView(add<ui::ImageView>(ui::Rect{})),
      m_titleLab(add<ui::Label>({}, QString(), ui::font(15), titleColor)),
      m_authorLab(add<ui::Label>({}, QString(), ui::font(14), abstractColor)),
      m_tipLab(add<ui::Label>({}, QString(), ui::font(11), tagGreen, Qt::AlignCenter)),
      m_sizeLab(add<ui::Label>({}, QString(), ui::font(14), sizeColor)),
      m_cancelBtn(add<ui::Button>(ui::Rect{}))
{
    m_coverView->setBackgroundColor(theme::background);
    m_coverView->setContentMode(ui::ImageView::ContentMode::AspectFill);
    m_coverView->setCornerRadius(0, true);
    m_tipLab->setBorder(1, tagGreen);
    m_tipLab->setCornerRadius(9);
    m_cancelBtn->setVisible(false);
    // One handler serves both modes, because m_type is read at the tap and not here. The button
    // stays hidden until setType() has given it a mode and an image.
    m_cancelBtn->onTap({this, [this] { m_type == Downloading ? cancelDownload() : deleteDownload(); }});
}

QString SelectedPackCell::kindTag(const QString &timeType)
{
    static const QMap<QString, QString> names{{"1", "早读"}, {"2", "晚读"}, {"4", "美文"},
                                              {"5", "名篇"}, {"6", "有料"}, {"7", "有趣"}};
    // A kind without a name is shown as it came: "1" gives "早读", but "3" gives "3".
    return names.value(timeType, timeType);
}

float SelectedPackCell::ringAngle(qint64 downloaded, qint64 total)
{
    // Also keeps the division below from a total of zero.
    if (total <= 0)
        return -90;
    // 25 of 100 bytes give 90 - 90 = 0 degrees. 150 of 100 would give 540, which is cut to 360 and
    // ends at 270.
    return std::min(float(downloaded) * 360 / float(total), 360.0f) - 90;
}

void SelectedPackCell::setModel(const BookBagModel &model)
{
    // Only a pack without both id and title is ignored; one of the two is enough to replace the
    // model.
    if (model.bookBag_id.isEmpty() && model.title.isEmpty())
        return;
    m_model = model;
    m_coverView->setImageUrl(model.top_img, "common_morenfengmian");
    m_titleLab->setText(model.title);
    // A pack without an abstract sets an empty text, so a reused cell does not keep the previous
    // pack's.
    m_authorLab->setText(model.pack_abs.value_or(QString()));
    m_tipLab->setText(kindTag(model.time_type));
    setAccessibleName(model.title);
}

void SelectedPackCell::setType(int type)
{
    m_type = type;
    m_timer.stop();
    if (m_progresslayer) {
        m_progresslayer->removeFromSuperview();
        // poll() tests this pointer before it turns the ring, so it must not go on pointing to the
        // removed layer.
        m_progresslayer = nullptr;
    }
    m_cancelBtn->setVisible(true);
    // Clears the size of the pack shown before; the new one appears only when the background count
    // is done.
    m_sizeLab->setText(QString());
    if (type == Downloading) {
        m_cancelBtn->setImage("discover_cancel_lager");
        m_progresslayer = m_cancelBtn->add<ProgressLayer>(ui::Rect{0, 0, 39, 39}, 39);
        m_progresslayer->setProgress(-90);
        m_bagIdArr = {m_model.bookBag_id};
        // Sets the ring at once; the timer's first call comes a second later.
        poll();
        m_timer.startRepeating(1.0, {this, &SelectedPackCell::poll});
        return;
    }
    m_cancelBtn->setImage("discover_offline_delete");
    const QString media = m_model.media;
    // Counts can overlap when the cell is reused. Each takes the next number, and a result whose
    // number is no longer the latest is dropped, so an older count cannot overwrite a newer one.
    const int run = ++m_sizeRun;
    // The media string is captured by value, so the background work does not read the cell, whose
    // model may change meanwhile.
    Background::run<qint64>([media] { return CacheManage::getSelectedPackForMeida(media); },
                            {this, [this, run](const qint64 &bytes) {
                                 // Bytes become mebibytes with two decimals: 1572864 bytes show as
                                 // "1.50M".
                                 if (run == m_sizeRun)
                                     m_sizeLab->setText(
                                         QString::asprintf("%.2fM", double(bytes) / 1024 / 1024));
                             }});
}

// Bytes on disk against the length that the download recorded; done once they are all there.
void SelectedPackCell::poll()
{
    const qint64 downloaded = CacheManage::getSelectedPackForMeida(m_model.media);
    const std::optional<AudioRow> row =
        DBManager::shareInstance().selectAudioWithTitle(mediaFiles::title(m_model.media));
    // Without a recorded row the total is 0, which ringAngle() draws as an empty ring.
    const qint64 total = row ? row->totalLength : 0;
    if (m_progresslayer)
        m_progresslayer->setProgress(ringAngle(downloaded, total));
    if (downloaded >= total)
        m_timer.stop();
}

// No confirmation: the queued download stops, and the pack leaves the list; what came stays on disk.
void SelectedPackCell::cancelDownload()
{
    AudioPlayer &player = AudioPlayer::shareInstance();
    const auto tasks = player.taskArr; // walked on a copy
    // An id without a task is passed over; the pack's entry is still deleted below.
    for (const QString &packId : m_bagIdArr)
        if (const auto task = tasks.value(packId)) {
            player.taskArr.remove(packId);
            task->stopDowmLoad();
        }
    m_timer.stop();
    CacheManage::deleteSelectedPackForBagId(m_model.bookBag_id);
    // Posted after the entry has gone, because the offline page answers by reading CacheManage
    // again: its books on this notification, its packs on the next.
    NotificationCenter::post(notice::TaskFinishNotification);
    NotificationCenter::post(notice::SelectPackNotification);
}

void SelectedPackCell::deleteDownload()
{
    // Copied now, because the cell may be showing another pack by the time the reader confirms.
    const QString media = m_model.media;
    const QString packId = m_model.bookBag_id;
    ui::showActionSheet("删除下载", {{"删除",
                                      {this,
                                       [media, packId] {
                                           // The entry first: the page never lists a pack whose
                                           // copy has gone, even if the app ends in between.
                                           CacheManage::deleteSelectedPackForBagId(packId);
                                           CacheManage::deleteSelectedAudioForMedia(media);
                                           NotificationCenter::post(notice::SelectPackNotification);
                                       }},
                                      ui::AlertAction::Style::Destructive},
                                     ui::cancelAction()});
}

void SelectedPackCell::layoutSubviews()
{
    // The width between the cover and the right margin: on a cell 375 wide, 375 - 28 - 10 - 75 =
    // 262, so the title runs from 99 to 361. The author line gives up 65 of it and ends at 296,
    // clear of the button that starts at 322. The frames build on one another, so the order of the
    // calls matters.
    const double g = width() - 28 - 10 - 75;
    m_coverView->setFrame({14, 14, 75, 75});
    m_titleLab->setFrame({m_coverView->right() + 10, 14, g, 20});
    m_authorLab->setFrame({m_titleLab->left(), m_titleLab->bottom() + 10, g - 65, 15});
    m_tipLab->setFrame({m_titleLab->left(), m_authorLab->bottom() + 13.5, 40, 18});
    m_sizeLab->setFrame({m_tipLab->right() + 10, m_authorLab->bottom() + 15, g, 15});
    m_cancelBtn->setFrame({width() - 53, m_titleLab->bottom() + 1.5, 39, 39});
}
