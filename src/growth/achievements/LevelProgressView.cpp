/*
 * Draws the level bar by hand and places the score label over it. setExpStr turns the experience
 * text into a standing through the growth rules and keeps its fraction in m_progress, which both
 * draw and placeScore read. Badges and hint get their frames in layoutSubviews, while the score
 * and its marker move when new experience is set.
 */
#include "growth/achievements/LevelProgressView.h"

#include "growth/GrowthRules.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "services/session/SaveInfo.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QColor barColor = ui::rgb(0xFFB21E);
constexpr QColor trackColor = ui::rgb(0xE5E5E5);
constexpr double barHeight = 8;

} // namespace

LevelProgressView::LevelProgressView() : ui::View(theme::white)
{
    m_left = add<ui::ImageView>({14, 15, 15, 15});
    m_right = add<ui::ImageView>({0, 15, 15, 15});
    m_score = add<ui::Label>({35, 0, 0, 51}, QString(), ui::font(11), barColor, Qt::AlignCenter);
    m_hint = add<ui::Label>(ui::Rect{}, QString(), ui::font(11), ui::rgb(0x999999), Qt::AlignCenter);
    m_line = add<ui::View>(ui::Rect{}, ui::rgb(0xFFA201));
    m_line->setHidden(true);
}

void LevelProgressView::layoutSubviews()
{
    m_right->setFrame({width() - 14 - 15, 15, 15, 15});
    m_hint->setFrame({14, height() - 48, width() - 28, 48});
}

void LevelProgressView::draw(QPainter &painter)
{
    const QRectF track(15, (height() - barHeight) / 2, width() - 30, barHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(trackColor);
    painter.drawRoundedRect(track, barHeight / 2, barHeight / 2);
    if (m_progress <= 0)
        return;
    // The fill is a plain rectangle clipped to the rounded track, so its left end follows the
    // curve without a shape of its own.
    QPainterPath clip;
    clip.addRoundedRect(track, barHeight / 2, barHeight / 2);
    painter.setClipPath(clip);
    painter.setBrush(barColor);
    // A view 375 wide has a track of 345, so a progress of 0.4 fills 138. The cap keeps the fill
    // within the track.
    painter.drawRect(QRectF(track.topLeft(), QSizeF(track.width() * std::min(m_progress, 1.0), barHeight)));
}

void LevelProgressView::setExpStr(const QString &experience)
{
    m_score->setText(experience);
    const std::optional<growth::LevelProgress> standing = growth::levelProgress(experience);
    // Even without a standing the new text may have another width, so the label is placed again,
    // at the progress kept from before.
    if (!standing) {
        placeScore();
        return;
    }
    m_hint->setText(growth::levelHint(*standing));
    m_right->setImage(QString("level_%1_normal").arg(standing->nextLevel));
    m_left->setImage(QString("level_%1_light").arg(standing->currentLevel));
    SaveInfo::saveLoginInfo(SaveInfo::getLoginInfo().with("level", QString::number(standing->currentLevel)));
    // Must be set before placeScore, which works from the stored value and not from the standing.
    m_progress = standing->progress;
    update();
    placeScore();
}

void LevelProgressView::placeScore()
{
    const double labelWidth = m_score->sizeThatFits().width();
    const growth::ScorePlacement place = growth::scorePlacement(m_progress, labelWidth);
    m_line->setHidden(!place.markerShown);
    if (place.markerShown)
        m_line->setFrame({place.markerX, 22, 0.5, 22});
    m_score->setFrame({place.labelX, 0, labelWidth, 51});
}
