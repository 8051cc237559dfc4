/*
 * Shows one lesson as a table of three fixed rows: a top block with the texts, audio bar and
 * video, then the lesson body, then a bottom block with sharing and check-in. The constructor
 * builds the rows once with placeholders, and setBagModel fills them from a pack. Row heights are
 * read from the views themselves, so code that resizes a block has to call reloadData afterwards
 * for the table to follow. The audio bar and the video are handed both the pack and the response
 * while a pack is being shown, so setData has to come before setBagModel.
 */
#include "packs/tabs/PackContentTableView.h"

#include "foundation/Notifications.h"
#include "foundation/records/UserModel.h"
#include "foundation/text/Format.h"
#include "foundation/text/TextTools.h"
#include "media/bars/PackAudioView.h"
#include "media/video/PackVideoView.h"
#include "packs/common/LessonBodyView.h"
#include "packs/common/PackCheckInView.h"
#include "packs/common/PackShareRow.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "services/bridges/UMManage.h"
#include "services/session/SaveInfo.h"
#include "sharing/sheets/BookPackShareView.h"

namespace {

constexpr int lastCheckInType = 2; // Previews and articles come after: they have no check-in.
const QColor tagRed = ui::rgb(0xFE7277);

} // namespace

PackContentTableView::PackContentTableView()
{
    setBackgroundColor(theme::background);
    buildTop();
    m_body = content()->add(std::make_unique<LessonBodyView>());
    // The body can change its height after it was loaded, so each change makes the table ask for
    // the row heights again. Without this the bottom block would keep the place that it had under
    // the old height.
    m_body->didChangeHeight.add({this, [this](double) { reloadData(); }});
    buildBottom();
    // Set only after all three blocks exist, since the callbacks read their pointers without a
    // null check. An index outside 0 to 2 gives a height of 0 and no cell.
    setSource({.owner = this,
               .rows = [](int) { return 3; },
               .height =
                   [this](ui::IndexPath at) {
                       ui::View *const rows[] = {m_top, m_body, m_bottom};
                       return at.row >= 0 && at.row < 3 ? rows[at.row]->height() : 0.0;
                   },
               .cell =
                   [this](ui::IndexPath at) {
                       ui::View *const rows[] = {m_top, m_body, m_bottom};
                       return at.row >= 0 && at.row < 3 ? rows[at.row] : nullptr;
                   }});
    // The text size itself is not passed along: refreshH5 reads the kept one, so it has to be
    // saved before the notice is posted.
    NotificationCenter::observe(notice::kRefreshH5Notification,
                                {this, [this](const Notification &) { refreshH5(); }});
}

PackContentTableView::~PackContentTableView() = default;

// Build: grey bars stand for the texts until a pack comes.

void PackContentTableView::buildTop()
{
    const double W = ui::screenWidth;
    m_top = content()->add<ui::View>({0, 0, W, 260}, theme::white);
    m_targetLab = m_top->add<ui::Label>({28, 30, W - 42, 20});
    m_targetLab->setNumberOfLines(0);
    m_targetLab->setBackgroundColor(theme::background);
    m_tarTipLab = m_top->add<ui::Label>({28, m_targetLab->bottom() + 5, W - 42, 20}, QString(), ui::font(11),
                                        tagRed, Qt::AlignCenter);
    m_tarTipLab->setBackgroundColor(theme::background);
    m_timeLab = m_top->add<ui::Label>({28, m_tarTipLab->bottom() + 15, W - 42, 15}, QString(), ui::font(13),
                                      ui::rgb(0x666666));
    m_timeLab->setBackgroundColor(theme::background);
    // The line runs from the target's top at 30 down to the end of the reading time, hence the 30
    // taken off its height. layOutTop works it out again once the target text has its real height.
    m_rule = m_top->add<ui::View>({14, 30, 1, m_timeLab->bottom() - 30}, theme::line);
    m_titleLab = m_top->add<ui::Label>({14, m_timeLab->bottom() + 30, W - 28, 30}, QString(),
                                       ui::boldFont(18), ui::rgb(0x323232));
    m_titleLab->setNumberOfLines(0);
    m_titleLab->setBackgroundColor(theme::background);
}

void PackContentTableView::buildBottom()
{
    const double W = ui::screenWidth;
    m_bottom = content()->add<ui::View>({0, 0, W, 266}, theme::white);
    m_shareRow = m_bottom->add<PackShareRow>({0, 19.5, W, 35});
    m_shareRow->onShare = {this, &PackContentTableView::share};
    m_bottom->add<ui::View>({0, m_shareRow->bottom() + 20, W, 0.5}, theme::line);
    m_checkIn = m_bottom->add(std::make_unique<PackCheckInView>(PackCheckInView::tabMetrics()));
    // The share row ends at 54.5 and the line lies at 74.5, which leaves 35.5 of white above the
    // check-in.
    m_checkIn->setTop(110);
}

// Show

void PackContentTableView::setBagModel(const BookBagModel &pack)
{
    const double W = ui::screenWidth;
    // A new record apart from the caller's object, held by a shared pointer because the audio bar
    // and the video are given the same one.
    m_pack = std::make_shared<BookBagModel>(pack);
    m_tarTipLab->setText("今日目标");
    m_tarTipLab->setBorder(0.5, tagRed);
    m_tarTipLab->setFrame({28, 31, 52, 16});
    m_tarTipLab->setBackgroundColor(theme::white);
    // The tag overlaps the target label, as both start at 28, so it must stay in front; behind,
    // the label's white background would cover it.
    m_tarTipLab->raise();
    m_targetLab->setText(pack.target_mustr());
    m_targetLab->setBackgroundColor(theme::white);
    // Measured after the text is set, and at least 20 high, so a short or empty target still keeps
    // a full line. A target that needs 52 gets 52 and pushes the reading time down in layOutTop.
    m_targetLab->setFrame({28, 30, W - 42, std::max(20.0, m_targetLab->sizeThatFits(W - 42).height())});
    m_timeLab->setText(formatText("预计实体书阅读时长：%@", pack.read_time));
    m_timeLab->setBackgroundColor(theme::white);
    m_titleLab->setText(pack.title);
    m_titleLab->setBackgroundColor(theme::white);
    // The order matters from here: audio and video settle whether they are visible, then layOutTop
    // stacks what is visible, and the reload comes last, when the top and bottom blocks have their
    // new heights.
    showAudio();
    showVideo();
    layOutTop();
    m_body->load(pack.content, SaveInfo::getPackZoom());
    showCheckIn();
    reloadData();
}

void PackContentTableView::setMediaTime(const QString &length)
{
    if (!m_pack || m_pack->media_time == length)
        return;
    // A record of its own, so that the audio bar takes it as new and shows the length.
    m_pack = std::make_shared<BookBagModel>(*m_pack);
    m_pack->media_time = length;
    if (m_audio)
        m_audio->setBgModel(m_pack);
}

void PackContentTableView::setPackCheckBlock(Callback<> block)
{
    m_checkIn->checkedIn = std::move(block);
}

// The bar is made by the first pack with audio and reused by later ones. A pack without audio only
// hides it, so a set m_audio does not mean that the present pack has any; layOutTop therefore asks
// for visibility too.
void PackContentTableView::showAudio()
{
    if (m_pack->media.isEmpty()) {
        if (m_audio)
            m_audio->setVisible(false);
        return;
    }
    if (!m_audio) {
        const ui::Rect frame(14, 0, ui::screenWidth - 28, 70);
        m_audio = m_top->add<PackAudioView>(frame, frame, m_pack, 0);
    } else
        m_audio->setBgModel(m_pack);
    m_audio->setVisible(true);
    m_audio->setResponseobject(m_data);
    m_audio->setAudioInfo();
}

void PackContentTableView::showVideo()
{
    if (m_pack->oss_video.isEmpty()) {
        if (m_video) {
            m_video->pauseButtonClick();
            m_video->setVisible(false);
        }
        return;
    }
    // Margins of 14 on each side and a 16 to 9 picture: a screen 375 wide gives a width of 347 and
    // a height of about 195.
    const double width = ui::screenWidth - 28;
    if (!m_video)
        m_video = m_top->add<PackVideoView>({14, 0, width, width * 9 / 16});
    m_video->setVisible(true);
    m_video->setMoiveSource(videoSource(*m_pack));
    m_video->setBgModel(m_pack);
    m_video->setResponseobject(m_data);
}

// The title grows with the text size, and what lies under it moves down with it.
void PackContentTableView::layOutTop()
{
    const double W = ui::screenWidth;
    m_timeLab->setFrame({28, m_targetLab->bottom() + 15, W - 42, 15});
    m_rule->setFrame({14, 30, 1, m_timeLab->bottom() - 30});
    // Bold only as the placeholder before a pack; the lesson's title is set in the regular weight at the
    // kept text size.
    m_titleLab->setFont(ui::font(titleFontSize(SaveInfo::getPackZoom())));
    // The height depends on the font, so the font has to be set before the title is measured.
    m_titleLab->setFrame({14, m_timeLab->bottom() + 40, W - 28, m_titleLab->sizeThatFits(W - 28).height()});
    // This carries the end of the last visible block. A title ending at 200 puts an audio bar of
    // 70 at 220, which ends at 290; with no video the top block is then 310 high.
    double bottom = m_titleLab->bottom();
    if (m_audio && m_audio->isVisible()) {
        m_audio->setTop(bottom + 20);
        bottom = m_audio->bottom();
    }
    // A video in full screen comes back to the place that it has by then.
    if (m_video && m_video->isVisible() && !m_video->isFullscreenMode()) {
        m_video->setTop(bottom + 20);
        bottom = m_video->bottom();
    }
    m_top->setHeight(bottom + 20);
}

void PackContentTableView::showCheckIn()
{
    if (integerValue(m_pack->time_type) > lastCheckInType) {
        m_checkIn->clear();
        return;
    }
    m_checkIn->setPack(*m_pack);
    // The state is read after setPack, so that the height belongs to this pack and not to the one
    // before: 180 when there is nothing to check in, otherwise 266.
    m_bottom->setHeight(bottomHeight(m_checkIn->state()));
}

// Before a pack there is nothing to measure, and the later setBagModel reads the kept size anyway.
// The title follows the zoom in whole steps: 115 percent gives 18 + 15 / 10 = 19, since the
// division drops the rest.
void PackContentTableView::refreshH5()
{
    if (!m_pack)
        return;
    layOutTop();
    m_body->setTextZoom(SaveInfo::getPackZoom());
    reloadData();
}

// Act

void PackContentTableView::share(SocialPlatform platform)
{
    // The share row is built with the page, so a tap can come before there is a pack to share.
    if (!m_pack)
        return;
    UMManage::shareToSocialPlatform(
        platform, packShare(*m_pack, SaveInfo::getHost(), SaveInfo::getLoginModel().name()));
}
